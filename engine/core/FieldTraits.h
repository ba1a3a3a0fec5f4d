// FieldTraits<T>: how a field of type T is read from a scene file value, copied into a copy
// of its object, and named. Supported: bool, int, float, std::string, glm::vec2/3/4 (a vec4
// also reads "#rrggbb" or "#rrggbbaa" colours), glm::quat (Euler degrees [x, y, z]), Ref<T>
// ("@path", "@path#Type", "$template" or null) and List<T> of any of these.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/List.h"
#include "engine/core/Ref.h"

#include <cmath>
#include <cstdio>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <type_traits>
#include <unordered_map>

namespace eng {

// What the scene loader offers a field while it is read.
class FieldContext {
public:
    virtual ~FieldContext() = default;
    // "@path", "@path#Type" or "$template" to the object or component it names; nullptr and
    // an error text when it does not resolve.
    virtual Object* resolve(const std::string& reference, std::string& error) = 0;

    // The field being read, and the range its numbers must lie in.
    const char* field = nullptr;
    // Both ends are inclusive, and the range applies to each number of a vector or list. The
    // defaults lie well inside what a float can hold (about 3.4e38), so narrowing a double that
    // passed them cannot overflow.
    double rangeMin = -1e30;
    double rangeMax = 1e30;
};

using CloneMap = std::unordered_map<const Object*, Object*>;

namespace detail {
bool readNumber(const nlohmann::json& j, double& out, FieldContext& ctx, std::string& err);
bool readFloats(const nlohmann::json& j, float* out, int n, FieldContext& ctx, std::string& err);
bool readColor(const nlohmann::json& j, glm::vec4& out, std::string& err);
glm::quat quatFromEulerDegrees(const glm::vec3& degrees);
} // namespace detail

// Declared without a body, so a field of an unsupported type fails to compile. The second
// parameter exists for specialisations chosen by a condition, such as the arithmetic one.
template <class T, class = void> struct FieldTraits;

// Base for types that hold no references: a copy is plain assignment and ignores the map. The
// empty bindName lets List call it on its elements whatever their type.
template <class T> struct PlainFieldTraits {
    static void copy(T& dst, const T& src, const CloneMap&) { dst = src; }
    static void bindName(T&, const char*) {}
};

template <> struct FieldTraits<bool> : PlainFieldTraits<bool> {
    static bool read(const nlohmann::json& j, bool& out, FieldContext&, std::string& err) {
        if (!j.is_boolean()) { err = "expected true or false"; return false; }
        out = j.get<bool>();
        return true;
    }
};

template <class T>
struct FieldTraits<T, std::enable_if_t<std::is_arithmetic_v<T> && !std::is_same_v<T, bool>>>
    : PlainFieldTraits<T> {
    // Every number arrives as a double, so an int field accepts 3.0 as well as 3 but refuses 3.5.
    // The context's range is tested first, then the limits of T.
    static bool read(const nlohmann::json& j, T& out, FieldContext& ctx, std::string& err) {
        double v = 0;
        if (!detail::readNumber(j, v, ctx, err)) return false;
        if constexpr (std::is_integral_v<T>) {
            if (v != std::floor(v)) { err = "expected a whole number"; return false; }
            // Past the type's own range the conversion below would be undefined.
            const double lo = static_cast<double>(std::numeric_limits<T>::min());
            // For a 32-bit int this is 2147483648, so 2147483647 passes and 2147483648 fails. The
            // test uses max + 1 because the maximum of a 64-bit type rounds up when made a double,
            // and comparing against it with > would let one value too many through.
            const double hi = std::ldexp(1.0, std::numeric_limits<T>::digits); // max + 1, exact
            if (v < lo || v >= hi) {
                char buf[160];
                std::snprintf(buf, sizeof buf, "%g is out of range [%g, %g]", v, lo,
                              static_cast<double>(std::numeric_limits<T>::max()));
                err = buf;
                return false;
            }
        }
        out = static_cast<T>(v);
        return true;
    }
};

template <> struct FieldTraits<std::string> : PlainFieldTraits<std::string> {
    static bool read(const nlohmann::json& j, std::string& out, FieldContext&, std::string& err) {
        if (!j.is_string()) { err = "expected a string"; return false; }
        out = j.get<std::string>();
        return true;
    }
};

template <int N> struct VecFieldTraits : PlainFieldTraits<glm::vec<N, float>> {
    static bool read(const nlohmann::json& j, glm::vec<N, float>& out, FieldContext& ctx,
                     std::string& err) {
        // Decided at compile time, since readColor takes a vec4 and the call would not compile for
        // other sizes. Colour channels come out between 0 and 1 whatever range the field has.
        if constexpr (N == 4) {
            if (j.is_string()) return detail::readColor(j, out, err);
        }
        return detail::readFloats(j, &out[0], N, ctx, err);
    }
};
template <> struct FieldTraits<glm::vec2> : VecFieldTraits<2> {};
template <> struct FieldTraits<glm::vec3> : VecFieldTraits<3> {};
template <> struct FieldTraits<glm::vec4> : VecFieldTraits<4> {};

template <> struct FieldTraits<glm::quat> : PlainFieldTraits<glm::quat> {
    static bool read(const nlohmann::json& j, glm::quat& out, FieldContext& ctx, std::string& err) {
        // The angles go to a local first, so a failed read leaves the rotation as it was. The
        // field's range is checked in degrees.
        glm::vec3 e;
        if (!detail::readFloats(j, &e[0], 3, ctx, err)) return false;
        out = detail::quatFromEulerDegrees(e);
        return true;
    }
};

template <class T> struct FieldTraits<Ref<T>> {
    static bool read(const nlohmann::json& j, Ref<T>& out, FieldContext& ctx, std::string& err) {
        // Taken before out is replaced and put back afterwards, so the new reference still carries
        // the field's name.
        const char* name = out.field();
        if (j.is_null()) { out = nullptr; return true; }
        if (!j.is_string()) { err = "expected a reference (\"@path\", \"$template\") or null"; return false; }
        Object* o = ctx.resolve(j.get<std::string>(), err);
        if (!o) return false;
        T* target = cast(o);
        if (!target) { err = "\"" + j.get<std::string>() + "\" is not of the field's type"; return false; }
        out = Ref<T>(target);
        out.setField(name);
        return true;
    }
    // A reference to something inside the copied tree is found in the map and moved to its
    // counterpart; one to an outside object, or an empty one, is taken over as it is. The
    // static_cast is unchecked, so the map must pair each original with a copy of the same type.
    static void copy(Ref<T>& dst, const Ref<T>& src, const CloneMap& map) {
        T* s = src.get();
        auto it = s ? map.find(s) : map.end();
        dst = it != map.end() ? Ref<T>(static_cast<T*>(it->second)) : src;
    }
    static void bindName(Ref<T>& r, const char* name) { r.setField(name); }

    // An exact type match wins. Otherwise a component stands in for its GameObject, and a
    // GameObject for its component of type T, so "@path" without "#Type" can still fill a
    // component field.
    static T* cast(Object* o) {
        if (auto* t = dynamic_cast<T*>(o)) return t;
        if constexpr (std::is_same_v<T, GameObject>) {
            if (auto* c = dynamic_cast<Component*>(o)) return &c->gameObject();
        } else if constexpr (std::is_base_of_v<Component, T>) {
            if (auto* go = dynamic_cast<GameObject*>(o)) return go->getComponent<T>();
        }
        return nullptr;
    }
};

template <class T> struct FieldTraits<List<T>> {
    static bool read(const nlohmann::json& j, List<T>& out, FieldContext& ctx, std::string& err) {
        if (!j.is_array()) { err = "expected an array"; return false; }
        const char* name = out.field();
        // Elements are read into a separate list that replaces out only once all have succeeded,
        // so one bad element leaves the old contents in place.
        List<T> items;
        items.setField(name);
        items.resize(j.size());
        for (std::size_t i = 0; i < j.size(); ++i) {
            // Naming must come before the read, because Ref and nested List readers take their
            // name from the element itself. A list named "grid" names its second element
            // "grid[1]", and a list inside that continues with "grid[1][0]".
            FieldTraits<T>::bindName(items[static_cast<long long>(i)],
                                     internName(std::string(name ? name : "") + "[" +
                                                std::to_string(i) + "]"));
            std::string inner;
            if (!FieldTraits<T>::read(j[i], items[static_cast<long long>(i)], ctx, inner)) {
                // Nested lists stack these prefixes, as in "element 1: element 0: expected a
                // number".
                err = "element " + std::to_string(i) + ": " + inner;
                return false;
            }
        }
        out = std::move(items);
        return true;
    }
    static void copy(List<T>& dst, const List<T>& src, const CloneMap& map) {
        // The destination keeps its own name, not the source's. The two must be different lists,
        // since dst is emptied before src is read.
        const char* name = dst.field();
        dst.clear();
        dst.resize(src.size());
        dst.setField(name);
        for (std::size_t i = 0; i < src.size(); ++i)
            FieldTraits<T>::copy(dst[static_cast<long long>(i)], src[static_cast<long long>(i)], map);
    }
    // Names only the list; read builds the element names from this one.
    static void bindName(List<T>& l, const char* name) { l.setField(name); }
};

} // namespace eng
