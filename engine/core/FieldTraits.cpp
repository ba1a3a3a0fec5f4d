/*
 * Turns JSON values into numbers, float arrays, colours and rotations for the field readers.
 * Arrays go element by element through the single-number check, so finiteness and the context's
 * range hold for vectors and Euler angles too, while colour strings bypass it. Failure is a false
 * return with a message in err, and nothing is kept between calls.
 */
#include "engine/core/FieldTraits.h"

#include <cstdio>

namespace eng::detail {

bool readNumber(const nlohmann::json& j, double& out, FieldContext& ctx, std::string& err) {
    if (!j.is_number()) { err = "expected a number"; return false; }
    double v = j.get<double>();
    if (!std::isfinite(v)) { err = "the number is not finite"; return false; }
    if (v < ctx.rangeMin || v > ctx.rangeMax) {
        char buf[160];
        std::snprintf(buf, sizeof buf, "%g is out of range [%g, %g]", v, ctx.rangeMin, ctx.rangeMax);
        err = buf;
        return false;
    }
    out = v;
    return true;
}

bool readFloats(const nlohmann::json& j, float* out, int n, FieldContext& ctx, std::string& err) {
    if (!j.is_array() || j.size() != static_cast<std::size_t>(n)) {
        err = "expected an array of " + std::to_string(n) + " numbers";
        return false;
    }
    for (int i = 0; i < n; ++i) {
        double v = 0;
        if (!readNumber(j[static_cast<std::size_t>(i)], v, ctx, err)) return false;
        // Elements before a bad one are already written when the read fails.
        out[i] = static_cast<float>(v);
    }
    return true;
}

bool readColor(const nlohmann::json& j, glm::vec4& out, std::string& err) {
    const std::string s = j.get<std::string>();
    auto hex = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    };
    if ((s.size() != 7 && s.size() != 9) || s[0] != '#') {
        err = "expected a colour \"#rrggbb\" or \"#rrggbbaa\"";
        return false;
    }
    float c[4] = {0, 0, 0, 1};
    // Each pass takes two digits: "#ff8000" gives 1, 0.502 and 0 and leaves alpha at 1; nine
    // characters also set alpha.
    for (std::size_t i = 0; i * 2 + 1 < s.size(); ++i) {
        int hi = hex(s[1 + i * 2]), lo = hex(s[2 + i * 2]);
        if (hi < 0 || lo < 0) { err = "bad hex digit in colour \"" + s + "\""; return false; }
        c[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    out = glm::vec4(c[0], c[1], c[2], c[3]);
    return true;
}

glm::quat quatFromEulerDegrees(const glm::vec3& degrees) {
    // Roll about Z first, then pitch about X, then yaw about Y.
    glm::vec3 r = glm::radians(degrees);
    glm::quat qx = glm::angleAxis(r.x, glm::vec3(1, 0, 0));
    glm::quat qy = glm::angleAxis(r.y, glm::vec3(0, 1, 0));
    glm::quat qz = glm::angleAxis(r.z, glm::vec3(0, 0, 1));
    // The rightmost factor acts first: [90, 90, 0] pitches (0, 0, 1) to (0, -1, 0), which the yaw
    // then leaves alone.
    return qy * qx * qz;
}

} // namespace eng::detail
