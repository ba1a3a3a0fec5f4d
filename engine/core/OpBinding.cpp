/*
 * Turns a scene file's target, operation and argument into a binding that can be called later.
 * Reading resolves the target first, because its registered type supplies the operation, and the
 * operation in turn decides how the argument is parsed. Invoking hands the stored argument to the
 * operation inside the engine's guard.
 */
#include "engine/core/OpBinding.h"

#include "engine/core/Engine.h"

namespace eng {

bool OpBinding::invoke(Engine& engine) const {
    // An unbound binding is not an error, so it returns without logging.
    if (!op) return false;
    Component* c = target.get();
    // A Ref empties only when its object is destructed, so a component merely marked as destroyed
    // needs the second test.
    if (!c || c->destroyed()) {
        engine.log().error("operation " + op->name + " not called: its target is gone");
        return false;
    }
    return engine.guarded(*c, op->name.c_str(), [&] { op->call(*c, arg); });
}

std::string OpBinding::argText() const {
    if (std::holds_alternative<int>(arg)) return std::to_string(std::get<int>(arg));
    if (std::holds_alternative<float>(arg)) {
        std::string s = std::to_string(std::get<float>(arg));
        // The decimal point stops the stripping: 2.5 goes from "2.500000" to "2.5", and 10 from
        // "10.000000" to "10." and then "10".
        s.erase(s.find_last_not_of('0') + 1);
        if (!s.empty() && s.back() == '.') s.pop_back();
        return s;
    }
    if (std::holds_alternative<std::string>(arg)) return std::get<std::string>(arg);
    if (std::holds_alternative<Ref<GameObject>>(arg)) {
        GameObject* go = std::get<Ref<GameObject>>(arg).get();
        return go ? go->name() : std::string();
    }
    return {};
}

bool FieldTraits<OpBinding>::read(const nlohmann::json& j, OpBinding& out, FieldContext& ctx,
                                  std::string& err) {
    // Null unbinds; the target keeps its field name because assigning a Ref does not replace a
    // name already set.
    if (j.is_null()) { out = OpBinding{}; return true; }
    if (!j.is_object() || !j.contains("target") || !j.contains("op")) {
        err = "expected {\"target\": \"@path#Type\", \"op\": name, \"arg\": value}";
        return false;
    }
    for (auto it = j.begin(); it != j.end(); ++it)
        if (it.key() != "target" && it.key() != "op" && it.key() != "arg") {
            err = "unknown key \"" + it.key() + "\" in an operation binding";
            return false;
        }
    if (!j["target"].is_string() || !j["op"].is_string()) {
        err = "\"target\" and \"op\" must be strings";
        return false;
    }
    const char* name = out.target.field();
    Object* o = ctx.resolve(j["target"].get<std::string>(), err);
    if (!o) return false;
    auto* c = dynamic_cast<Component*>(o);
    if (!c) {
        err = "the target \"" + j["target"].get<std::string>() + "\" must name a component (\"@path#Type\")";
        return false;
    }
    const TypeInfo* type = c->typeInfo();
    const std::string opName = j["op"].get<std::string>();
    // This points into the type's own list of operations, so that TypeInfo must outlive the
    // binding.
    const OpInfo* op = type ? type->op(opName) : nullptr;
    if (!op) {
        err = std::string("type ") + c->typeName() + " has no operation \"" + opName + "\"";
        return false;
    }
    OpArg arg;
    std::string argErr;
    // A missing "arg" is passed as null, the one value that an operation without an argument
    // accepts.
    if (!Registry::readArg(op->arg, j.contains("arg") ? j["arg"] : nlohmann::json(), ctx, arg, argErr)) {
        err = "argument of " + opName + ": " + argErr;
        return false;
    }
    // Nothing in out changes until every check has passed, so a failed read leaves the earlier
    // binding whole.
    out.target = Ref<Component>(c);
    out.target.setField(name);
    out.op = op;
    out.arg = std::move(arg);
    return true;
}

void FieldTraits<OpBinding>::copy(OpBinding& dst, const OpBinding& src, const CloneMap& map) {
    FieldTraits<Ref<Component>>::copy(dst.target, src.target, map);
    dst.op = src.op;
    dst.arg = src.arg;
    // An object argument is a reference and must go through the clone map like the target; other
    // kinds are complete once copied.
    if (std::holds_alternative<Ref<GameObject>>(src.arg)) {
        Ref<GameObject> a;
        FieldTraits<Ref<GameObject>>::copy(a, std::get<Ref<GameObject>>(src.arg), map);
        dst.arg = a;
    }
}

} // namespace eng
