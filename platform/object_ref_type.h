// Fields that refer to scene objects or to components on them: written as object paths from the scene root.
#pragma once

#include <string>
#include <type_traits>

#include "platform/game_object.h"
#include "platform/value_type.h"

namespace tiga {

template <class T>
class ObjectRefType : public ValueTypeOf<Ref<T>> {
public:
    std::string name() const override {
        if constexpr (std::is_same_v<T, GameObject>)
            return "an object path from the scene root";
        else
            return "a path to an object with a " + std::string(T::typeName);
    }
    void read(void* value, const Json& json, ReadContext& ctx) const override {
        auto* ref = static_cast<Ref<T>*>(value);
        if (json.is_null()) {
            *ref = nullptr;
            return;
        }
        if (!json.is_string()) return ctx.expected(name(), json);
        std::string path = json.get<std::string>();
        // An empty path names no object, as null does (not the scene's root, which no field may hold).
        if (path.empty()) {
            *ref = nullptr;
            return;
        }
        ctx.later([ref, path, &ctx, this](const std::string& at) {
            GameObject* object = ctx.findObject(path);
            if (!object) return ctx.expectedAt(at, name(), "\"" + path + "\", which names nothing");
            if constexpr (std::is_same_v<T, GameObject>) {
                *ref = object;
            } else {
                T* c = object->GetComponent<T>();
                if (!c) return ctx.expectedAt(at, name(), "\"" + path + "\", which has none");
                *ref = c;
            }
        });
    }
    Json write(const void* value) const override {
        auto& ref = *static_cast<const Ref<T>*>(value);
        if (!ref) return ref.assigned() ? Json("(gone)") : Json(nullptr);
        if constexpr (std::is_same_v<T, GameObject>)
            return ref->path();
        else
            return ref->gameObject().path();
    }
    bool hasRefs() const override { return true; }
    void remap(void* value, const RefRemap& map) const override {
        auto& ref = *static_cast<Ref<T>*>(value);
        auto it = map.find(static_cast<const Object*>(ref.get()));
        if (it != map.end()) ref = Ref<T>(static_cast<T*>(it->second));
    }
    // Whether the path names an object (with the component) is known only once the scene is built.
    Json schema(SchemaDefs&) const override {
        std::string what;
        if constexpr (std::is_same_v<T, GameObject>)
            what = "an object path from the scene root";
        else
            what = "the path from the scene root of an object with a " + std::string(T::typeName);
        return {{"type", Json::array({"string", "null"})},
                {"description", what + ", like \"Canvas/Panel\"; null or \"\" names none"}};
    }
};

template <class T>
    requires std::is_base_of_v<Object, T>
struct ValueTraits<Ref<T>> {
    static const ValueType& type() {
        static const ObjectRefType<T> t;
        return t;
    }
};

}  // namespace tiga
