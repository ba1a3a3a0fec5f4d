// Registry: every component type by name, with the fields a scene file may fill and the
// operations a button may call. A type declares them once, beside the class:
//
//   void GamePlay::describe(eng::Describe<GamePlay>& d) {
//       d.field("level_coins", &GamePlay::level_coins)
//        .op("Control", &GamePlay::Control);
//   }
//
// Registered fields are also what a copy of an object carries over (with references into the
// copied tree pointing into the copy), and registered Refs and Lists carry their field name
// so that a MissingReference can say which field was empty.
// A base class shares its fields through a template: `template <class D> static void
// describeBase(eng::Describe<D>& d)` called from each derived describe.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/FieldTraits.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <variant>
#include <vector>

namespace eng {

enum class ArgKind { None, Int, Float, String, Object };
using OpArg = std::variant<std::monostate, int, float, std::string, Ref<GameObject>>;

struct FieldInfo {
    std::string name;
    const char* internedName;
    std::function<bool(Component&, const nlohmann::json&, FieldContext&, std::string&)> read;
    std::function<void(Component&, const Component&, const CloneMap&)> copy;
    std::function<void(Component&)> bindName;
};

struct OpInfo {
    std::string name;
    ArgKind arg;
    std::function<void(Component&, const OpArg&)> call;
};

// The per-frame hooks a type may override. The engine walks, for each hook, only the
// components whose type overrides it: a scene holds thousands of colliders and renderers
// whose empty update would otherwise cost a cache miss each, three times a frame.
enum FrameHooks : unsigned {
    kFixedUpdateHook = 1u << 0,
    kUpdateHook = 1u << 1,
    kLateUpdateHook = 1u << 2,
    kAllFrameHooks = kFixedUpdateHook | kUpdateHook | kLateUpdateHook,
};

// A hook counts as overridden unless name lookup in T finds Component's own: a declaration
// anywhere between (even a private one, or an overload) keeps it, so no call is ever lost.
template <class T> constexpr unsigned overriddenFrameHooks() {
    using Plain = void (Component::*)();
    unsigned hooks = kAllFrameHooks;
    if constexpr (requires { requires std::is_same_v<decltype(&T::fixedUpdate), Plain>; })
        hooks &= ~kFixedUpdateHook;
    if constexpr (requires { requires std::is_same_v<decltype(&T::update), Plain>; })
        hooks &= ~kUpdateHook;
    if constexpr (requires { requires std::is_same_v<decltype(&T::lateUpdate), Plain>; })
        hooks &= ~kLateUpdateHook;
    return hooks;
}

struct TypeInfo {
    std::string name;
    std::type_index type;
    std::function<std::unique_ptr<Component>()> create;
    std::vector<FieldInfo> fields;
    std::vector<OpInfo> ops;
    unsigned frameHooks = kAllFrameHooks;

    const FieldInfo* field(std::string_view n) const;
    const OpInfo* op(std::string_view n) const;
};

template <class A> struct ArgTraits;
template <> struct ArgTraits<int> {
    static constexpr ArgKind kind = ArgKind::Int;
    static int get(const OpArg& a) { return std::holds_alternative<int>(a) ? std::get<int>(a) : 0; }
};
template <> struct ArgTraits<float> {
    static constexpr ArgKind kind = ArgKind::Float;
    static float get(const OpArg& a) {
        return std::holds_alternative<float>(a) ? std::get<float>(a) : 0.0f;
    }
};
template <> struct ArgTraits<std::string> {
    static constexpr ArgKind kind = ArgKind::String;
    static std::string get(const OpArg& a) {
        return std::holds_alternative<std::string>(a) ? std::get<std::string>(a) : std::string();
    }
};
template <> struct ArgTraits<Ref<GameObject>> {
    static constexpr ArgKind kind = ArgKind::Object;
    static Ref<GameObject> get(const OpArg& a) {
        return std::holds_alternative<Ref<GameObject>>(a) ? std::get<Ref<GameObject>>(a)
                                                         : Ref<GameObject>();
    }
};

struct Range {
    double min = -1e30;
    double max = 1e30;
};

template <class T> class Describe {
public:
    explicit Describe(TypeInfo& info) : info_(info) {}

    template <class F> Describe& field(const char* name, F T::*member, Range range = {}) {
        FieldInfo f;
        f.name = name;
        f.internedName = internName(name);
        const char* interned = f.internedName;
        f.read = [member, range, interned](Component& c, const nlohmann::json& j,
                                           FieldContext& ctx, std::string& err) {
            ctx.field = interned;
            ctx.rangeMin = range.min;
            ctx.rangeMax = range.max;
            return FieldTraits<F>::read(j, static_cast<T&>(c).*member, ctx, err);
        };
        f.copy = [member](Component& dst, const Component& src, const CloneMap& map) {
            FieldTraits<F>::copy(static_cast<T&>(dst).*member,
                                 static_cast<const T&>(src).*member, map);
        };
        f.bindName = [member, interned](Component& c) {
            FieldTraits<F>::bindName(static_cast<T&>(c).*member, interned);
        };
        info_.fields.push_back(std::move(f));
        return *this;
    }

    Describe& op(const char* name, void (T::*fn)()) {
        info_.ops.push_back({name, ArgKind::None,
                             [fn](Component& c, const OpArg&) { (static_cast<T&>(c).*fn)(); }});
        return *this;
    }
    template <class A> Describe& op(const char* name, void (T::*fn)(A)) {
        using Arg = std::remove_cvref_t<A>;
        info_.ops.push_back({name, ArgTraits<Arg>::kind, [fn](Component& c, const OpArg& a) {
                                 (static_cast<T&>(c).*fn)(ArgTraits<Arg>::get(a));
                             }});
        return *this;
    }

private:
    TypeInfo& info_;
};

class Registry {
public:
    template <class T> void add(const char* name) {
        auto info = std::make_unique<TypeInfo>(
            TypeInfo{name, std::type_index(typeid(T)), [] { return std::make_unique<T>(); }, {}, {},
                     overriddenFrameHooks<T>()});
        if constexpr (requires(Describe<T>& d) { T::describe(d); }) {
            Describe<T> d(*info);
            T::describe(d);
        }
        insert(std::move(info));
    }

    const TypeInfo* find(std::string_view name) const;
    const TypeInfo* find(std::type_index type) const;
    // A new component of the type, its registered Refs and Lists named after their fields.
    std::unique_ptr<Component> create(const TypeInfo& type) const;
    std::vector<std::string> names() const;

    // Reads an operation argument of the given kind from a scene file value.
    static bool readArg(ArgKind kind, const nlohmann::json& j, FieldContext& ctx, OpArg& out,
                        std::string& err);

private:
    void insert(std::unique_ptr<TypeInfo> info);
    std::map<std::string, std::unique_ptr<TypeInfo>, std::less<>> byName_;
    std::map<std::type_index, const TypeInfo*> byType_;
};

} // namespace eng
