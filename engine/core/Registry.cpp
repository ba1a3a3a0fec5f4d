/*
 * Holds the component types and looks them up by name for scene files or by C++ type for live
 * components. The name map owns each TypeInfo and the type map borrows it. Components made here
 * get their type and field names before anyone else sees them. Operation arguments are parsed by
 * declared kind into a variant.
 */
#include "engine/core/Registry.h"

namespace eng {

const FieldInfo* TypeInfo::field(std::string_view n) const {
    for (const auto& f : fields)
        if (f.name == n) return &f;
    return nullptr;
}

const OpInfo* TypeInfo::op(std::string_view n) const {
    for (const auto& o : ops)
        if (o.name == n) return &o;
    return nullptr;
}

void Registry::insert(std::unique_ptr<TypeInfo> info) {
    // The borrowed pointer stays good after the move below, which passes on ownership without
    // moving the TypeInfo itself.
    byType_[info->type] = info.get();
    std::string name = info->name;
    byName_[name] = std::move(info);
}

const TypeInfo* Registry::find(std::string_view name) const {
    // The map's std::less<> comparator lets a string_view be looked up without building a string.
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : it->second.get();
}

const TypeInfo* Registry::find(std::type_index type) const {
    auto it = byType_.find(type);
    return it == byType_.end() ? nullptr : it->second;
}

std::unique_ptr<Component> Registry::create(const TypeInfo& type) const {
    std::unique_ptr<Component> c = type.create();
    c->type_ = &type;
    for (const auto& f : type.fields) f.bindName(*c);
    return c;
}

std::vector<std::string> Registry::names() const {
    std::vector<std::string> out;
    for (const auto& [name, info] : byName_) out.push_back(name);
    return out;
}

bool Registry::readArg(ArgKind kind, const nlohmann::json& j, FieldContext& ctx, OpArg& out,
                       std::string& err) {
    // The context may still hold the range of the field whose binding is being read; resetting it
    // to Range's defaults keeps those limits off the argument.
    ctx.rangeMin = -1e30;
    ctx.rangeMax = 1e30;
    switch (kind) {
    case ArgKind::None:
        if (!j.is_null()) { err = "the operation takes no argument"; return false; }
        out = std::monostate{};
        return true;
    case ArgKind::Int: {
        // Each kind is read into a local, so out is untouched when the read fails.
        int v = 0;
        if (!FieldTraits<int>::read(j, v, ctx, err)) return false;
        out = v;
        return true;
    }
    case ArgKind::Float: {
        float v = 0;
        if (!FieldTraits<float>::read(j, v, ctx, err)) return false;
        out = v;
        return true;
    }
    case ArgKind::String: {
        std::string v;
        if (!FieldTraits<std::string>::read(j, v, ctx, err)) return false;
        out = v;
        return true;
    }
    case ArgKind::Object: {
        Ref<GameObject> v;
        if (!FieldTraits<Ref<GameObject>>::read(j, v, ctx, err)) return false;
        out = v;
        return true;
    }
    }
    return false;
}

} // namespace eng
