// The table of component types.
#include "platform/type_info.h"

namespace tiga {

// Looks up operations and component types by exact name, joins their names into lists, and holds
// the one process-wide registry that add() fills and find(), names() and all() read.
const OperationInfo* TypeInfo::operation(std::string_view opName) const {
    for (auto& op : operations)
        if (op.name == opName) return &op;
    return nullptr;
}

std::string TypeInfo::operationNames() const {
    std::string out;
    for (auto& op : operations) out += (out.empty() ? "" : ", ") + op.name;
    return out.empty() ? "no operations" : out;
}

// The pointer form of any_cast matches only the exact stored type, so a long or a Vec2 falls
// through to null, just as an empty value does.
Json anyToJson(const std::any& value) {
    if (!value.has_value()) return nullptr;
    if (auto* v = std::any_cast<float>(&value)) return *v;
    if (auto* v = std::any_cast<double>(&value)) return *v;
    if (auto* v = std::any_cast<int>(&value)) return *v;
    if (auto* v = std::any_cast<bool>(&value)) return *v;
    if (auto* v = std::any_cast<std::string>(&value)) return *v;
    if (auto* v = std::any_cast<const char*>(&value)) return *v;
    return nullptr;
}

TypeRegistry& TypeRegistry::global() {
    static TypeRegistry registry;
    return registry;
}

const TypeInfo* TypeRegistry::find(std::string_view name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : it->second.get();
}

std::string TypeRegistry::names() const {
    std::string out;
    for (auto& [name, info] : byName_) out += (out.empty() ? "" : ", ") + name;
    return out;
}

std::vector<const TypeInfo*> TypeRegistry::all() const {
    std::vector<const TypeInfo*> out;
    for (auto& [name, info] : byName_) out.push_back(info.get());
    return out;
}

const TypeInfo& TypeRegistry::add(std::unique_ptr<TypeInfo> info) {
    TypeInfo& ref = *info;
    // byType_ keeps a plain pointer to the object that byName_ owns. Moving the unique_ptr does
    // not move that object, so ref stays valid after the next line.
    byType_[ref.cppType] = &ref;
    byName_[ref.name] = std::move(info);
    return ref;
}

}  // namespace tiga
