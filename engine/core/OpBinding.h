// OpBinding: a component operation with its argument, chosen in a scene file
// ({"target": "@Canvas/Menu#MainMenu_Manger", "op": "Selectoin", "arg": "car"}), as a
// button's click carries it. Invoking it runs inside the engine's callback guard.
#pragma once

#include "engine/core/Registry.h"

namespace eng {

struct OpBinding {
    Ref<Component> target;
    const OpInfo* op = nullptr;
    OpArg arg;

    bool bound() const { return op != nullptr; }
    // Calls the operation when the target is alive; false (and a logged error) otherwise.
    bool invoke(Engine& engine) const;
    std::string opName() const { return op ? op->name : std::string(); }
    // The argument as text, for scripts that pick a button by operation and argument.
    std::string argText() const;
};

template <> struct FieldTraits<OpBinding> {
    static bool read(const nlohmann::json& j, OpBinding& out, FieldContext& ctx, std::string& err);
    static void copy(OpBinding& dst, const OpBinding& src, const CloneMap& map);
    static void bindName(OpBinding& b, const char* name) { b.target.setField(name); }
};

} // namespace eng
