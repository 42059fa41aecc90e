// The plain value types of scene fields.
#include "platform/value_type.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>

#include "platform/number_text.h"
#include "platform/text_limits.h"

namespace tiga {

// The default goes through JSON, so a type gets its text from write() alone; FloatType overrides
// it.
std::string ValueType::text(const void* value) const { return jsonText(write(value)); }

// JSON has no infinity or NaN, so those become text. Whole values become integers, 3.0f as 3, and
// the 1e15 bound keeps the cast well inside long long. The rest go through numberText, because
// widening 0.1f directly would give 0.10000000149011612.
Json floatJson(float value) {
    if (!std::isfinite(value)) return numberText(value);
    if (value == std::trunc(value) && std::fabs(value) < 1e15f) return static_cast<long long>(value);
    return std::stod(numberText(value));
}

std::string jsonText(const Json& json) {
    if (json.is_string()) return json.get<std::string>();
    // Tested before is_number(), which is true for integers as well.
    if (json.is_number_integer()) return std::to_string(json.get<long long>());
    if (json.is_number()) return numberText(json.get<double>());
    if (json.is_null()) return "none";
    return json.dump();
}

// Finds state fields too, which names() leaves out. The pointer goes into `fields`, so it lasts
// only as long as that list is unchanged.
const FieldInfo* FieldTable::find(std::string_view name) const {
    for (auto& f : fields)
        if (f.name == name) return &f;
    return nullptr;
}

std::string FieldTable::names() const {
    std::string out;
    for (auto& f : fields) {
        if (f.state) continue;
        if (!out.empty()) out += ", ";
        out += f.name;
    }
    return out.empty() ? "no fields" : out;
}

// Types are told apart by address, not by name: a second call for the same type returns the first
// def, whatever name it passes, and does not call `make`.
Json SchemaDefs::ref(const ValueType& type, const std::string& name, const std::function<Json(SchemaDefs&)>& make) {
    auto known = names_.find(&type);
    if (known != names_.end()) return {{"$ref", pointer(known->second)}};
    // Def names go into "$ref" URIs: letters, digits, '_' and '-' only.
    std::string base;
    // A name such as "a list [x]" becomes "a_list__x_". The cast is needed because isalnum is
    // undefined for negative chars.
    for (char c : name) base += std::isalnum(static_cast<unsigned char>(c)) || c == '-' ? c : '_';
    std::string key = base;
    // Different names can clean up to the same base, so the first type gets "Item", the next
    // "Item_2", then "Item_3".
    for (int n = 2; taken_.count(key); ++n) key = base + "_" + std::to_string(n);
    taken_[key] = &type;
    // Named before it is made, so a record that holds itself refers to its own def.
    names_[&type] = key;
    put(key, make(*this));
    return {{"$ref", pointer(key)}};
}

// The whole key must be digits: "", "-1" and "12a" fail, and so does a number too large for
// size_t. "12a" still leaves 12 in `index`, so use it only when the result is true.
bool parseIndex(std::string_view key, size_t& index) {
    auto [end, ec] = std::from_chars(key.data(), key.data() + key.size(), index);
    return ec == std::errc() && end == key.data() + key.size();
}

// For "position.x" this asks the start for "position", then that member for "x". An empty path
// returns the start itself; an unknown key gives a member with no type, which ends the walk.
ValueType::Member followPath(ValueType::Member at, std::string_view path) {
    while (at.type && !path.empty()) {
        size_t dot = path.find('.');
        std::string_view key = path.substr(0, dot);
        at = at.type->member(at.ptr, key);
        path = dot == std::string_view::npos ? std::string_view{} : path.substr(dot + 1);
    }
    return at;
}

namespace {

class BoolType : public ValueTypeOf<bool> {
public:
    std::string name() const override { return "true or false"; }
    void read(void* v, const Json& j, ReadContext& ctx) const override {
        // No conversion from 0, 1 or "true"; a refused value leaves the field as it was, as in the
        // other readers here.
        if (!j.is_boolean()) return ctx.expected(name(), j);
        *static_cast<bool*>(v) = j.get<bool>();
    }
    Json write(const void* v) const override { return *static_cast<const bool*>(v); }
    Json schema(SchemaDefs&) const override { return {{"type", "boolean"}, {"description", name()}}; }
};

class IntType : public ValueTypeOf<int> {
public:
    std::string name() const override { return "a whole number"; }
    void read(void* v, const Json& j, ReadContext& ctx) const override {
        // 2.0 passes as 2, while 2.5 is refused.
        bool whole = j.is_number_integer() || (j.is_number_float() && j.get<double>() == std::trunc(j.get<double>()));
        if (!whole) return ctx.expected(name(), j);
        // A double holds every 32-bit integer exactly, so the range is checked before the cast,
        // which would be undefined for a value like 1e300.
        double d = j.get<double>();
        if (d < std::numeric_limits<int>::min() || d > std::numeric_limits<int>::max())
            return ctx.expected("a whole number that fits in 32 bits", j);
        *static_cast<int*>(v) = static_cast<int>(d);
    }
    Json write(const void* v) const override { return *static_cast<const int*>(v); }
    // JSON Schema's integers take 2.0 as read() does.
    Json schema(SchemaDefs&) const override {
        return {{"type", "integer"},
                {"minimum", std::numeric_limits<int>::min()},
                {"maximum", std::numeric_limits<int>::max()},
                {"description", name()}};
    }
};

class FloatType : public ValueTypeOf<float> {
public:
    std::string name() const override { return "a number"; }
    void read(void* v, const Json& j, ReadContext& ctx) const override {
        if (!j.is_number()) return ctx.expected(name(), j);
        *static_cast<float*>(v) = j.get<float>();
    }
    Json write(const void* v) const override { return floatJson(*static_cast<const float*>(v)); }
    // Formats the float itself; the default would first turn it into an integer or a double.
    std::string text(const void* v) const override { return numberText(*static_cast<const float*>(v)); }
    Json schema(SchemaDefs&) const override { return {{"type", "number"}, {"description", name()}}; }
};

class StringType : public ValueTypeOf<std::string> {
public:
    std::string name() const override { return "a text"; }
    void read(void* v, const Json& j, ReadContext& ctx) const override {
        if (!j.is_string()) return ctx.expected(name(), j);
        const std::string& text = j.get_ref<const std::string&>();
        // A view into the string held by `j`, cut at kLongestText characters; a size smaller than
        // the original is what tells that something was lost.
        std::string_view kept = withinLength(text);
        *static_cast<std::string*>(v) = kept;
        // Kept as far as the screen can lay it out; the scene is built all the same.
        if (kept.size() < text.size()) ctx.ignored("the text is " + tooLongMessage(characterCount(text)));
    }
    Json write(const void* v) const override { return *static_cast<const std::string*>(v); }
    Json schema(SchemaDefs&) const override { return {{"type", "string"}, {"description", name()}}; }
};

// Vectors and colours are lists of numbers; a colour may leave out its alpha, which is then 1.
template <class T, size_t N, size_t Min = N>
class FloatsType : public ValueTypeOf<T> {
public:
    // `unit`: the numbers mean 0..1 (a colour's); read() takes any, the painter clamps, but an author
    // writing 255 has made a mistake that the schema can show.
    explicit FloatsType(std::string name, bool unit = false) : name_(std::move(name)), unit_(unit) {}
    std::string name() const override { return name_; }
    void read(void* v, const Json& j, ReadContext& ctx) const override {
        // Length and items are all checked before the first write, so a list with a bad last item
        // changes nothing.
        bool ok = j.is_array() && j.size() >= Min && j.size() <= N;
        for (size_t i = 0; ok && i < j.size(); ++i) ok = j[i].is_number();
        if (!ok) return ctx.expected(name_, j);
        // T is used as N floats in a row, here and in write() and member(), so a type given to
        // this template must be laid out exactly so.
        float* out = reinterpret_cast<float*>(static_cast<T*>(v));
        // Only a list shorter than N is filled up, which needs Min below N: the colour [1, 0, 0]
        // becomes [1, 0, 0, 1].
        for (size_t i = 0; i < N; ++i) out[i] = i < j.size() ? j[i].get<float>() : 1.0f;
    }
    Json write(const void* v) const override {
        const float* in = reinterpret_cast<const float*>(static_cast<const T*>(v));
        Json out = Json::array();
        for (size_t i = 0; i < N; ++i) out.push_back(floatJson(in[i]));
        return out;
    }
    // The letters depend on N: four numbers answer to r, g, b, a, fewer to the first N of x, y, z.
    // The pointer leads into the value itself, so writing through it changes that one component.
    ValueType::Member member(void* v, std::string_view key) const override {
        static constexpr std::string_view names[] = {"x", "y", "z", "w"};
        static constexpr std::string_view colour[] = {"r", "g", "b", "a"};
        for (size_t i = 0; i < N; ++i)
            if (key == (N == 4 ? colour[i] : names[i])) return {reinterpret_cast<float*>(v) + i, &valueType<float>()};
        return {};
    }
    Json schema(SchemaDefs&) const override {
        Json item{{"type", "number"}};
        if (unit_) {
            item["minimum"] = 0;
            item["maximum"] = 1;
        }
        return {{"type", "array"}, {"items", item}, {"minItems", Min}, {"maxItems", N}, {"description", name_}};
    }

private:
    std::string name_;
    bool unit_;
};

class JsonType : public ValueTypeOf<Json> {
public:
    std::string name() const override { return "any value"; }
    void read(void* v, const Json& j, ReadContext&) const override { *static_cast<Json*>(v) = j; }
    Json write(const void* v) const override { return *static_cast<const Json*>(v); }
    // Anything, as `true` would be, with words for the editor to show.
    Json schema(SchemaDefs&) const override { return {{"description", name()}}; }
};

}  // namespace

// Each type() returns one instance, made on first use and kept to the end of the program.
// SchemaDefs::ref() relies on that fixed address to know a type again.
const ValueType& ValueTraits<bool>::type() {
    static const BoolType t;
    return t;
}
const ValueType& ValueTraits<int>::type() {
    static const IntType t;
    return t;
}
const ValueType& ValueTraits<float>::type() {
    static const FloatType t;
    return t;
}
const ValueType& ValueTraits<std::string>::type() {
    static const StringType t;
    return t;
}
const ValueType& ValueTraits<Vec2>::type() {
    static const FloatsType<Vec2, 2> t("a list of two numbers [x, y]");
    return t;
}
const ValueType& ValueTraits<Vec3>::type() {
    static const FloatsType<Vec3, 3> t("a list of three numbers [x, y, z]");
    return t;
}
const ValueType& ValueTraits<Color>::type() {
    // Min is 3 here, so alpha may be missing; `true` puts the 0 to 1 limits in the schema only.
    static const FloatsType<Color, 4, 3> t("a colour [r, g, b, a] of numbers from 0 to 1", true);
    return t;
}
const ValueType& ValueTraits<Json>::type() {
    static const JsonType t;
    return t;
}

}  // namespace tiga
