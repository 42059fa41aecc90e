// Values that scene files, the runner and copies can read, write and walk: one description per C++ type.
#pragma once

#include <any>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/math.h"
#include "platform/read_context.h"

namespace tiga {

class Object;
class ValueType;
// Original objects of a copied subtree to their copies.
using RefRemap = std::unordered_map<const Object*, Object*>;

// The shared parts of a JSON Schema being made: records go into "$defs" once and are referred to by "$ref".
class SchemaDefs {
public:
    // Every operation name of every component type, for the calls of event lists.
    std::vector<std::string> operations;

    // Keeps `name` for a def made elsewhere (a component type's), so no record takes it.
    void reserve(const std::string& name) { taken_.emplace(name, nullptr); }
    void put(const std::string& name, Json schema) { defs_[name] = std::move(schema); }
    // {"$ref": ...} to the def of `type`, made by `make` the first time; named `name`, or a variant of
    // it when that is taken.
    Json ref(const ValueType& type, const std::string& name, const std::function<Json(SchemaDefs&)>& make);
    // Sorted by name, for output that does not change from run to run.
    const std::map<std::string, Json>& all() const { return defs_; }
    static std::string pointer(const std::string& name) { return "#/$defs/" + name; }

private:
    std::map<std::string, const ValueType*> taken_;
    std::map<const ValueType*, std::string> names_;
    std::map<std::string, Json> defs_;
};

class ValueType {
public:
    virtual ~ValueType() = default;
    // What a scene file must hold here, for messages: "a number", "a list of Question".
    virtual std::string name() const = 0;
    virtual void read(void* value, const Json& json, ReadContext& ctx) const = 0;
    virtual Json write(const void* value) const = 0;
    virtual void copy(void* dst, const void* src) const = 0;
    // A fresh value of this type, for checking what would be read.
    virtual std::shared_ptr<void> make() const = 0;
    // Values that hold references into the scene are re-pointed when their object is copied.
    virtual bool hasRefs() const { return false; }
    virtual void remap(void*, const RefRemap&) const {}

    // A part of a record or list, for paths like players.0.lives.
    struct Member {
        void* ptr = nullptr;
        const ValueType* type = nullptr;
    };
    virtual Member member(void*, std::string_view) const { return {}; }
    // The value as the game writes it: numbers short, texts as they are.
    virtual std::string text(const void* value) const;
    // A JSON Schema that accepts whatever read() accepts, for authors' editors. Anything, unless a type
    // says better.
    virtual Json schema(SchemaDefs&) const { return {{"description", name()}}; }
};

// Json for a float without the noise of its double widening (0.1f stays 0.1).
Json floatJson(float value);
std::string jsonText(const Json& json);

template <class T>
struct ValueTraits;  // specialised for every type a field may have

template <class T>
const ValueType& valueType() {
    return ValueTraits<T>::type();
}

// Common copying for types with value semantics.
template <class T>
class ValueTypeOf : public ValueType {
public:
    void copy(void* dst, const void* src) const override { *static_cast<T*>(dst) = *static_cast<const T*>(src); }
    std::shared_ptr<void> make() const override { return std::make_shared<T>(); }
};

// ---- fields of records and components

struct FieldInfo {
    std::string name;
    const ValueType* type;
    std::function<void*(void*)> at;  // the field inside an object of its owner's type
    bool state = false;               // state is read and shown, but scene files do not set it
};

class FieldTable {
public:
    const FieldInfo* find(std::string_view name) const;
    std::string names() const;  // "question, image, audio"
    std::vector<FieldInfo> fields;
};

template <class T>
class RecordBuilder {
public:
    explicit RecordBuilder(FieldTable& table) : table_(table) {}
    template <class V>
    RecordBuilder& field(std::string name, V T::*member) {
        table_.fields.push_back({std::move(name), &valueType<V>(),
                                 [member](void* o) -> void* { return &(static_cast<T*>(o)->*member); }, false});
        return *this;
    }

private:
    FieldTable& table_;
};

// ---- plain types

template <>
struct ValueTraits<bool> {
    static const ValueType& type();
};
template <>
struct ValueTraits<int> {
    static const ValueType& type();
};
template <>
struct ValueTraits<float> {
    static const ValueType& type();
};
template <>
struct ValueTraits<std::string> {
    static const ValueType& type();
};
template <>
struct ValueTraits<Vec2> {
    static const ValueType& type();
};
template <>
struct ValueTraits<Vec3> {
    static const ValueType& type();
};
template <>
struct ValueTraits<Color> {
    static const ValueType& type();
};
template <>
struct ValueTraits<Json> {
    static const ValueType& type();
};

// ---- enumerations: specialise EnumNames<E> with a list of {value, "name"}

template <class E>
struct EnumNames;

template <class E>
class EnumType : public ValueTypeOf<E> {
public:
    std::string name() const override {
        std::string out = "one of";
        for (auto& [v, n] : EnumNames<E>::list) out += std::string(" \"") + n + "\"";
        return out;
    }
    void read(void* value, const Json& json, ReadContext& ctx) const override {
        if (json.is_string())
            for (auto& [v, n] : EnumNames<E>::list)
                if (json.get<std::string>() == n) {
                    *static_cast<E*>(value) = v;
                    return;
                }
        ctx.expected(name(), json);
    }
    Json write(const void* value) const override {
        for (auto& [v, n] : EnumNames<E>::list)
            if (*static_cast<const E*>(value) == v) return n;
        return nullptr;
    }
    std::string text(const void* value) const override { return write(value).template get<std::string>(); }
    Json schema(SchemaDefs&) const override {
        Json names = Json::array();
        for (auto& [v, n] : EnumNames<E>::list) names.push_back(n);
        return {{"type", "string"}, {"enum", names}, {"description", name()}};
    }
};

template <class E>
    requires std::is_enum_v<E> && requires { EnumNames<E>::list; }
struct ValueTraits<E> {
    static const ValueType& type() {
        static const EnumType<E> t;
        return t;
    }
};

// ---- records: a struct with `static void describe(RecordBuilder<T>&)`

template <class T>
class RecordType : public ValueTypeOf<T> {
public:
    explicit RecordType(std::string name) : name_(std::move(name)) {
        RecordBuilder<T> builder(table_);
        T::describe(builder);
        for (auto& f : table_.fields) refs_ = refs_ || f.type->hasRefs();
    }
    std::string name() const override { return "a " + name_ + " (an object with " + table_.names() + ")"; }
    void read(void* value, const Json& json, ReadContext& ctx) const override {
        if (!json.is_object()) return ctx.expected(name(), json);
        for (auto& [key, v] : json.items()) {
            auto scope = ctx.at(key);
            const FieldInfo* f = table_.find(key);
            if (!f) {
                ctx.error("unknown field \"" + key + "\" of " + name_ + "; expected one of " + table_.names());
                continue;
            }
            f->type->read(f->at(value), v, ctx);
        }
    }
    Json write(const void* value) const override {
        Json out = Json::object();
        for (auto& f : table_.fields) out[f.name] = f.type->write(f.at(const_cast<void*>(value)));
        return out;
    }
    bool hasRefs() const override { return refs_; }
    void remap(void* value, const RefRemap& map) const override {
        for (auto& f : table_.fields)
            if (f.type->hasRefs()) f.type->remap(f.at(value), map);
    }
    ValueType::Member member(void* value, std::string_view key) const override {
        const FieldInfo* f = table_.find(key);
        return f ? ValueType::Member{f->at(value), f->type} : ValueType::Member{};
    }
    Json schema(SchemaDefs& defs) const override {
        return defs.ref(*this, name_, [this](SchemaDefs& d) {
            T fresh{};
            Json properties = Json::object();
            for (auto& f : table_.fields) {
                Json field = f.type->schema(d);
                field["default"] = f.type->write(f.at(&fresh));
                properties[f.name] = std::move(field);
            }
            return Json{{"type", "object"}, {"description", name()}, {"properties", properties}, {"additionalProperties", false}};
        });
    }

private:
    std::string name_;
    FieldTable table_;
    bool refs_ = false;
};

template <class T>
    requires requires(RecordBuilder<T>& b) {
        T::describe(b);
        T::recordName;
    }
struct ValueTraits<T> {
    static const ValueType& type() {
        static const RecordType<T> t{std::string(T::recordName)};
        return t;
    }
};

// ---- lists

bool parseIndex(std::string_view key, size_t& index);

template <class T>
class ListType : public ValueTypeOf<std::vector<T>> {
public:
    std::string name() const override { return "a list of " + valueType<T>().name(); }
    void read(void* value, const Json& json, ReadContext& ctx) const override {
        auto& list = *static_cast<std::vector<T>*>(value);
        if (!json.is_array()) return ctx.expected(name(), json);
        list.clear();
        list.resize(json.size());
        for (size_t i = 0; i < json.size(); ++i) {
            auto scope = ctx.at(i);
            valueType<T>().read(&list[i], json[i], ctx);
        }
    }
    Json write(const void* value) const override {
        Json out = Json::array();
        for (auto& e : *static_cast<const std::vector<T>*>(value)) out.push_back(valueType<T>().write(&e));
        return out;
    }
    bool hasRefs() const override { return valueType<T>().hasRefs(); }
    void remap(void* value, const RefRemap& map) const override {
        for (auto& e : *static_cast<std::vector<T>*>(value)) valueType<T>().remap(&e, map);
    }
    ValueType::Member member(void* value, std::string_view key) const override {
        auto& list = *static_cast<std::vector<T>*>(value);
        size_t i = 0;
        if (!parseIndex(key, i) || i >= list.size()) return {};
        return {&list[i], &valueType<T>()};
    }
    Json schema(SchemaDefs& defs) const override {
        return {{"type", "array"}, {"items", valueType<T>().schema(defs)}, {"description", name()}};
    }
};

template <class T>
struct ValueTraits<std::vector<T>> {
    static const ValueType& type() {
        static const ListType<T> t;
        return t;
    }
};

// A list that several holders share: copies and assignments share the one list object.
template <class T>
using SharedList = std::shared_ptr<std::vector<T>>;

template <class T>
class SharedListType : public ValueTypeOf<SharedList<T>> {
public:
    std::string name() const override { return valueType<std::vector<T>>().name(); }
    void read(void* value, const Json& json, ReadContext& ctx) const override {
        auto list = std::make_shared<std::vector<T>>();
        valueType<std::vector<T>>().read(list.get(), json, ctx);
        *static_cast<SharedList<T>*>(value) = std::move(list);
    }
    Json write(const void* value) const override {
        auto& list = *static_cast<const SharedList<T>*>(value);
        return list ? valueType<std::vector<T>>().write(list.get()) : Json::array();
    }
    ValueType::Member member(void* value, std::string_view key) const override {
        auto& list = *static_cast<SharedList<T>*>(value);
        return list ? valueType<std::vector<T>>().member(list.get(), key) : ValueType::Member{};
    }
    Json schema(SchemaDefs& defs) const override { return valueType<std::vector<T>>().schema(defs); }
};

template <class T>
struct ValueTraits<SharedList<T>> {
    static const ValueType& type() {
        static const SharedListType<T> t;
        return t;
    }
};

// ---- a value or none: `null` in a scene file is none

template <class T>
class OptionalType : public ValueTypeOf<std::optional<T>> {
public:
    std::string name() const override { return valueType<T>().name() + " or null"; }
    void read(void* value, const Json& json, ReadContext& ctx) const override {
        auto& optional = *static_cast<std::optional<T>*>(value);
        if (json.is_null()) {
            optional.reset();
            return;
        }
        T read{};
        valueType<T>().read(&read, json, ctx);
        optional = std::move(read);
    }
    Json write(const void* value) const override {
        auto& optional = *static_cast<const std::optional<T>*>(value);
        return optional ? valueType<T>().write(&*optional) : Json(nullptr);
    }
    std::string text(const void* value) const override {
        auto& optional = *static_cast<const std::optional<T>*>(value);
        return optional ? valueType<T>().text(&*optional) : "none";
    }
    bool hasRefs() const override { return valueType<T>().hasRefs(); }
    void remap(void* value, const RefRemap& map) const override {
        if (auto& optional = *static_cast<std::optional<T>*>(value)) valueType<T>().remap(&*optional, map);
    }
    Json schema(SchemaDefs& defs) const override {
        return {{"anyOf", Json::array({valueType<T>().schema(defs), Json{{"type", "null"}}})}, {"description", name()}};
    }
};

template <class T>
struct ValueTraits<std::optional<T>> {
    static const ValueType& type() {
        static const OptionalType<T> t;
        return t;
    }
};

// ---- maps by name

template <class T>
class MapType : public ValueTypeOf<std::map<std::string, T>> {
public:
    std::string name() const override { return "an object of " + valueType<T>().name() + " by name"; }
    void read(void* value, const Json& json, ReadContext& ctx) const override {
        auto& map = *static_cast<std::map<std::string, T>*>(value);
        if (!json.is_object()) return ctx.expected(name(), json);
        map.clear();
        for (auto& [key, v] : json.items()) {
            auto scope = ctx.at(key);
            valueType<T>().read(&map[key], v, ctx);
        }
    }
    Json write(const void* value) const override {
        Json out = Json::object();
        for (auto& [k, e] : *static_cast<const std::map<std::string, T>*>(value)) out[k] = valueType<T>().write(&e);
        return out;
    }
    bool hasRefs() const override { return valueType<T>().hasRefs(); }
    void remap(void* value, const RefRemap& map) const override {
        for (auto& [k, e] : *static_cast<std::map<std::string, T>*>(value)) valueType<T>().remap(&e, map);
    }
    ValueType::Member member(void* value, std::string_view key) const override {
        auto& map = *static_cast<std::map<std::string, T>*>(value);
        auto it = map.find(std::string(key));
        return it == map.end() ? ValueType::Member{} : ValueType::Member{&it->second, &valueType<T>()};
    }
    Json schema(SchemaDefs& defs) const override {
        return {{"type", "object"}, {"additionalProperties", valueType<T>().schema(defs)}, {"description", name()}};
    }
};

template <class T>
struct ValueTraits<std::map<std::string, T>> {
    static const ValueType& type() {
        static const MapType<T> t;
        return t;
    }
};

// ---- walking a value by a dotted path

// Follows "players.0.lives" from a value; an empty result when a step names nothing.
ValueType::Member followPath(ValueType::Member start, std::string_view dottedPath);

}  // namespace tiga
