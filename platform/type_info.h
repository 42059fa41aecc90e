// The one table of every component type: its name, its fields and its public operations.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/component.h"
#include "platform/value_type.h"

namespace tiga {

// Describes component types at run time, so that code holding only a name or a Component& can
// create a component, reach its fields and call its operations. TypeRegistry::ensure<C>() builds a
// TypeInfo the first time C is asked for, and C::describe, if there is one, adds fields and
// operations through a TypeBuilder as type-erased lambdas. A call by name goes through
// OperationInfo::call, which converts the argument with argumentAs before it casts the component
// to C and runs the member function.
struct OperationInfo {
    std::string name;
    const ValueType* argType = nullptr;  // none: the operation takes no argument
    std::function<void(Component&, const Arg&, ReadContext&)> call;
};

struct TypeInfo {
    std::string name;
    std::type_index cppType = typeid(void);
    std::function<std::unique_ptr<Component>()> create;
    std::function<void*(Component*)> self;  // the component as its own type, for field access
    FieldTable fields;
    std::vector<OperationInfo> operations;

    const OperationInfo* operation(std::string_view opName) const;
    std::string operationNames() const;
    // self has to run first: f.at casts its void* straight to the described class, and a Component
    // base need not sit at the same address as the whole object.
    void* fieldOf(Component& c, const FieldInfo& f) const { return f.at(self(&c)); }
};

// Turns a named call's argument into the C++ parameter; errors go to `ctx`.
Json anyToJson(const std::any& value);
template <class P>
void argumentAs(const Arg& arg, P& out, ReadContext& ctx) {
    // An argument that already is a P is copied as it stands. Otherwise it goes through Json, so
    // an int 3 given to a float operation is read as the number 3.
    if (auto* v = std::any_cast<P>(&arg.anyValue())) {
        out = *v;
        return;
    }
    Json j = arg.hasJson() ? arg.jsonValue() : anyToJson(arg.anyValue());
    valueType<P>().read(&out, j, ctx);
}

template <class C>
class TypeBuilder {
public:
    explicit TypeBuilder(TypeInfo& info) : info_(info) {}

    // A member of C or of one of its bases (types that share their fields share a base).
    template <class V, class B>
        requires std::is_base_of_v<B, C>
    TypeBuilder& field(std::string name, V B::*member) {
        add(std::move(name), member, false);
        return *this;
    }
    template <class V, class B>
        requires std::is_base_of_v<B, C>
    TypeBuilder& state(std::string name, V B::*member) {
        add(std::move(name), member, true);
        return *this;
    }

    // An operation of C or of one of its bases.
    template <class R, class B>
        requires std::is_base_of_v<B, C>
    TypeBuilder& op(std::string name, R (B::*fn)()) {
        info_.operations.push_back({std::move(name), nullptr,
                                    [fn](Component& c, const Arg&, ReadContext&) { (static_cast<C&>(c).*fn)(); }});
        return *this;
    }
    template <class R, class B, class P>
        requires std::is_base_of_v<B, C>
    TypeBuilder& op(std::string name, R (B::*fn)(P)) {
        using D = std::remove_cvref_t<P>;
        info_.operations.push_back({std::move(name), &valueType<D>(), [fn](Component& c, const Arg& arg, ReadContext& ctx) {
                                        D value{};
                                        argumentAs(arg, value, ctx);
                                        // An argument that failed to convert must not reach the
                                        // component as the default D{}.
                                        if (ctx.ok()) (static_cast<C&>(c).*fn)(value);
                                    }});
        return *this;
    }

private:
    template <class V, class B>
    void add(std::string name, V B::*member, bool isState) {
        // The cast goes to C even when the member belongs to a base B, because the pointer handed
        // in comes from self, which yields a C*.
        info_.fields.fields.push_back({std::move(name), &valueType<V>(),
                                       [member](void* o) -> void* { return &(static_cast<C*>(o)->*member); }, isState});
    }
    TypeInfo& info_;
};

template <class C>
concept Describable = requires(TypeBuilder<C>& b) { C::describe(b); };

class TypeRegistry {
public:
    static TypeRegistry& global();

    template <class C>
    const TypeInfo& ensure() {
        static_assert(std::is_base_of_v<Component, C>);
        auto it = byType_.find(typeid(C));
        if (it != byType_.end()) return *it->second;
        auto info = std::make_unique<TypeInfo>();
        info->name = std::string(C::typeName);
        info->cppType = typeid(C);
        info->create = [] { return std::unique_ptr<Component>(std::make_unique<C>()); };
        info->self = [](Component* c) -> void* { return static_cast<C*>(c); };
        // A type without describe() is still registered and can be created; its fields and
        // operations stay empty.
        if constexpr (Describable<C>) {
            TypeBuilder<C> builder(*info);
            C::describe(builder);
        }
        return add(std::move(info));
    }
    const TypeInfo* find(std::string_view name) const;
    std::string names() const;
    // Every type, by name.
    std::vector<const TypeInfo*> all() const;

private:
    const TypeInfo& add(std::unique_ptr<TypeInfo> info);
    // Owns the infos. std::less<> lets find() search with a string_view without building a
    // std::string, and the sorted keys give names() and all() their order.
    std::map<std::string, std::unique_ptr<TypeInfo>, std::less<>> byName_;
    std::unordered_map<std::type_index, TypeInfo*> byType_;
};

}  // namespace tiga
