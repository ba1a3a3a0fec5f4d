/*
 * Turns an icon's shape into anti-aliased coverage bytes. rasterIcon carries each texel's centre
 * into the icon's own pixels, iconDistance measures it against a shape built from the sd helpers,
 * and that distance becomes coverage. Distances are negative inside, so min joins parts, max with
 * a negated part cuts it out, and subtracting a constant thickens a line.
 */
#include "engine/ui/IconRaster.h"

#include "engine/ui/ImageShape.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {

// The icon program's distance functions, line for line: what a texel holds must be what the
// pixel would have shown.
float sdBox(glm::vec2 p, glm::vec2 b) {
    const glm::vec2 d = glm::abs(p) - b;
    return glm::length(glm::max(d, 0.0f)) + std::min(std::max(d.x, d.y), 0.0f);
}
float sdRounded(glm::vec2 p, glm::vec2 b, float r) {
    // The box shrinks by r and the distance grows back by it, so the outer size stays b; without
    // the clamp a large r would turn the inner box inside out.
    r = std::clamp(r, 0.0f, std::min(b.x, b.y));
    return sdBox(p, b - glm::vec2(r)) - r;
}
float sdSegment(glm::vec2 p, glm::vec2 a, glm::vec2 b) {
    const glm::vec2 pa = p - a, ba = b - a;
    // The clamp keeps the nearest point between the ends. a and b must differ, or this divides by
    // zero.
    const float h = std::clamp(glm::dot(pa, ba) / glm::dot(ba, ba), 0.0f, 1.0f);
    return glm::length(pa - ba * h);
}
float sign(float v) {
    return v > 0.0f ? 1.0f : v < 0.0f ? -1.0f : 0.0f;
}
float cross(glm::vec2 a, glm::vec2 b) {
    return a.x * b.y - a.y * b.x;
}
float sdTriangle(glm::vec2 p, glm::vec2 p0, glm::vec2 p1, glm::vec2 p2) {
    const glm::vec2 e0 = p1 - p0, e1 = p2 - p1, e2 = p0 - p2;
    const glm::vec2 v0 = p - p0, v1 = p - p1, v2 = p - p2;
    const glm::vec2 pq0 = v0 - e0 * std::clamp(glm::dot(v0, e0) / glm::dot(e0, e0), 0.0f, 1.0f);
    const glm::vec2 pq1 = v1 - e1 * std::clamp(glm::dot(v1, e1) / glm::dot(e1, e1), 0.0f, 1.0f);
    const glm::vec2 pq2 = v2 - e2 * std::clamp(glm::dot(v2, e2) / glm::dot(e2, e2), 0.0f, 1.0f);
    // s cancels the winding, so the corners may come in either order.
    const float s = sign(e0.x * e2.y - e0.y * e2.x);
    // The components are minimised separately: x is the smallest squared distance to an edge, y is
    // positive only when p is inside all three.
    const glm::vec2 d = glm::min(glm::min(glm::vec2(glm::dot(pq0, pq0), s * cross(v0, e0)),
                                          glm::vec2(glm::dot(pq1, pq1), s * cross(v1, e1))),
                                 glm::vec2(glm::dot(pq2, pq2), s * cross(v2, e2)));
    return -std::sqrt(d.x) * sign(d.y);
}
float sdStar5(glm::vec2 p, float r, float rf) {
    const glm::vec2 k1(0.809016994375f, -0.587785252292f);
    const glm::vec2 k2(-k1.x, k1.y);
    // The mirrorings fold the star's ten half points onto one, so a single edge is enough to
    // measure.
    p.x = std::abs(p.x);
    p -= 2.0f * std::max(glm::dot(k1, p), 0.0f) * k1;
    p -= 2.0f * std::max(glm::dot(k2, p), 0.0f) * k2;
    p.x = std::abs(p.x);
    p.y -= r;
    // With r as the clamp's upper end, the edge runs from the tip to the inner corner at radius r
    // * rf, for the icon 0.95 * 0.45 = 0.43.
    const glm::vec2 ba = rf * glm::vec2(-k1.y, k1.x) - glm::vec2(0.0f, 1.0f);
    const float h = std::clamp(glm::dot(p, ba) / glm::dot(ba, ba), 0.0f, r);
    return glm::length(p - ba * h) * sign(p.y * ba.x - p.x * ba.y);
}

using glm::vec2;

// In a unit square (1 = half the shorter side).
float iconDistance(ImageShape shape, vec2 q) {
    switch (shape) {
    case ImageShape::Arrow:
        return std::min(sdBox(q - vec2(-0.35f, 0.0f), vec2(0.5f, 0.2f)),
                        sdTriangle(q, vec2(0.95f, 0.0f), vec2(0.1f, 0.75f), vec2(0.1f, -0.75f)));
    case ImageShape::Triangle:
        return sdTriangle(q, vec2(-0.95f, -0.8f), vec2(0.95f, -0.8f), vec2(0.0f, 0.85f));
    case ImageShape::Play:
        return sdTriangle(q, vec2(-0.7f, -0.85f), vec2(0.85f, 0.0f), vec2(-0.7f, 0.85f));
    case ImageShape::Pause:
        return std::min(sdBox(q - vec2(-0.4f, 0.0f), vec2(0.2f, 0.8f)),
                        sdBox(q - vec2(0.4f, 0.0f), vec2(0.2f, 0.8f)));
    case ImageShape::Cross:
        return std::min(sdSegment(q, vec2(-0.7f, -0.7f), vec2(0.7f, 0.7f)),
                        sdSegment(q, vec2(-0.7f, 0.7f), vec2(0.7f, -0.7f))) -
               0.17f;
    case ImageShape::Check:
        return std::min(sdSegment(q, vec2(-0.7f, 0.0f), vec2(-0.2f, -0.55f)),
                        sdSegment(q, vec2(-0.2f, -0.55f), vec2(0.75f, 0.6f))) -
               0.15f;
    case ImageShape::Star:
        return sdStar5(q - vec2(0.0f, -0.08f), 0.95f, 0.45f);
    case ImageShape::Lock: { // body, shackle, keyhole cut out
        const float body = sdRounded(q - vec2(0.0f, -0.35f), vec2(0.75f, 0.55f), 0.15f);
        const vec2 s = q - vec2(0.0f, 0.2f);
        // Only the upper half of the ring counts: 1e3 loses every min below, where the straight
        // legs carry on into the body.
        const float arc = s.y > 0.0f ? std::abs(glm::length(s) - 0.45f) - 0.12f : 1e3f;
        const float legs = std::min(sdSegment(q, vec2(-0.45f, 0.2f), vec2(-0.45f, -0.3f)),
                                    sdSegment(q, vec2(0.45f, 0.2f), vec2(0.45f, -0.3f))) -
                           0.12f;
        const float hole = std::min(glm::length(q - vec2(0.0f, -0.28f)) - 0.13f,
                                    sdBox(q - vec2(0.0f, -0.5f), vec2(0.05f, 0.17f)));
        return std::min(std::max(body, -hole), std::min(arc, legs));
    }
    default:
        return glm::length(q) - 0.98f;
    }
}

} // namespace

bool rastersIcon(ImageShape shape) {
    // Relies on the enum's order: a shape added between Arrow and Lock is accepted here and needs
    // its own case in iconDistance, or it comes out as the default disc.
    return shape >= ImageShape::Arrow && shape <= ImageShape::Lock;
}

std::vector<std::uint8_t> rasterIcon(const IconRaster& icon) {
    std::vector<std::uint8_t> out;
    if (icon.width <= 0 || icon.height <= 0)
        return out;
    // Starts as zeros, so a rect without area still gives a full-sized, blank texture.
    out.resize(std::size_t(icon.width) * std::size_t(icon.height));
    const auto shape = static_cast<ImageShape>(icon.shape);
    const float r = std::min(icon.half.x, icon.half.y);
    if (r <= 0.0f)
        return out; // nothing to cover
    for (int y = 0; y < icon.height; ++y)
        for (int x = 0; x < icon.width; ++x) {
            const vec2 local =
                icon.toLocal * (vec2(float(x) + 0.5f, float(y) + 0.5f) - icon.centre);
            // Scaled back to pixels, so the edge ramp below is one pixel wide at any icon size: d
            // = -0.5 gives 255, d = 0 gives 128, d = 0.5 gives 0.
            const float d = iconDistance(shape, local / r) * r;
            // The second factor cuts at fillLimit along the icon's own x axis, so the cut turns
            // with the icon.
            const float cover = std::clamp(0.5f - d, 0.0f, 1.0f) *
                                std::clamp(icon.fillLimit - local.x + 0.5f, 0.0f, 1.0f);
            out[std::size_t(y) * std::size_t(icon.width) + std::size_t(x)] =
                std::uint8_t(cover * 255.0f + 0.5f);
        }
    return out;
}

} // namespace eng
