/*
 * Holds the GLSL for the interface: one vertex shader shared by all programs and one fragment body
 * compiled in four variants. The vertex stage places pixels on the screen and passes on each
 * quad's numbers. The fragment stage reads a glyph's coverage from its page, or works out a signed
 * distance to the shape and turns it into soft-edged coverage. The FAMILY number chooses the
 * variant and follows UiProgram.
 */
#include "engine/ui/UiShader.h"

#include "engine/render/Shaders.h"

#include <string>

namespace eng {

// Maps pixels to clip space: on a screen 1920 wide, x = 960 becomes 0 and x = 1920 becomes 1. Both
// spaces have y up, so nothing is flipped. The flat outputs must be declared flat in the fragment
// body too, or the program does not link.
const char* const kUiVertexShader = R"(#version 300 es
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aLocal;
layout(location = 2) in vec2 aHalf;
layout(location = 3) in vec2 aUv;
layout(location = 4) in vec4 aColor;
layout(location = 5) in vec4 aParams;
uniform vec2 uScreen;
// A quad's colour, size and numbers are the same at its four corners: flat spares the
// rasteriser interpolating them at every pixel.
out vec2 vLocal;
flat out vec2 vHalf;
out vec2 vUv;
flat out vec4 vColor;
flat out vec4 vParams;
void main() {
    vLocal = aLocal;
    vHalf = aHalf;
    vUv = aUv;
    vColor = aColor;
    vParams = aParams;
    gl_Position = vec4(aPos / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Distances are in pixels and negative inside, so cover is 1 at d = -0.5, one half on the edge and
// 0 at d = 0.5. For a ring with shell 3, a box distance of -3 gives -3, -6 gives 0 at the inner
// edge and -10 gives 4, in the hole. A solid shape's larger shell leaves inside distances
// unchanged. The second factor cuts at fillLimit: a half width of 50 filled to 0.25 keeps what
// lies left of x = -25. Icon distances are multiplied by r again, which keeps their edge one pixel
// wide at any size.
const char* const kUiFragmentBody = R"(
precision highp float;
in vec2 vLocal;
flat in vec2 vHalf;
in vec2 vUv;
flat in vec4 vColor;
flat in vec4 vParams;
uniform sampler2D uTexture;
out vec4 fragColor;

float sdBox(vec2 p, vec2 b) {
    vec2 d = abs(p) - b;
    return length(max(d, 0.0)) + min(max(d.x, d.y), 0.0);
}
float sdRounded(vec2 p, vec2 b, float r) {
    r = clamp(r, 0.0, min(b.x, b.y));
    return sdBox(p, b - vec2(r)) - r;
}
#if FAMILY == 3
float sdSegment(vec2 p, vec2 a, vec2 b) {
    vec2 pa = p - a, ba = b - a;
    float h = clamp(dot(pa, ba) / dot(ba, ba), 0.0, 1.0);
    return length(pa - ba * h);
}
float sdTriangle(vec2 p, vec2 p0, vec2 p1, vec2 p2) {
    vec2 e0 = p1 - p0, e1 = p2 - p1, e2 = p0 - p2;
    vec2 v0 = p - p0, v1 = p - p1, v2 = p - p2;
    vec2 pq0 = v0 - e0 * clamp(dot(v0, e0) / dot(e0, e0), 0.0, 1.0);
    vec2 pq1 = v1 - e1 * clamp(dot(v1, e1) / dot(e1, e1), 0.0, 1.0);
    vec2 pq2 = v2 - e2 * clamp(dot(v2, e2) / dot(e2, e2), 0.0, 1.0);
    float s = sign(e0.x * e2.y - e0.y * e2.x);
    vec2 d = min(min(vec2(dot(pq0, pq0), s * (v0.x * e0.y - v0.y * e0.x)),
                     vec2(dot(pq1, pq1), s * (v1.x * e1.y - v1.y * e1.x))),
                 vec2(dot(pq2, pq2), s * (v2.x * e2.y - v2.y * e2.x)));
    return -sqrt(d.x) * sign(d.y);
}
float sdStar5(vec2 p, float r, float rf) {
    const vec2 k1 = vec2(0.809016994375, -0.587785252292);
    const vec2 k2 = vec2(-k1.x, k1.y);
    p.x = abs(p.x);
    p -= 2.0 * max(dot(k1, p), 0.0) * k1;
    p -= 2.0 * max(dot(k2, p), 0.0) * k2;
    p.x = abs(p.x);
    p.y -= r;
    vec2 ba = rf * vec2(-k1.y, k1.x) - vec2(0.0, 1.0);
    float h = clamp(dot(p, ba) / dot(ba, ba), 0.0, r);
    return length(p - ba * h) * sign(p.y * ba.x - p.x * ba.y);
}

// Icons are drawn in a unit square (u = half the shorter side) and scaled back to pixels.
float icon(int shape, vec2 q) {
    if (shape == 4) { // arrow, pointing right
        return min(sdBox(q - vec2(-0.35, 0.0), vec2(0.5, 0.2)),
                   sdTriangle(q, vec2(0.95, 0.0), vec2(0.1, 0.75), vec2(0.1, -0.75)));
    }
    if (shape == 5) return sdTriangle(q, vec2(-0.95, -0.8), vec2(0.95, -0.8), vec2(0.0, 0.85));
    if (shape == 6) return sdTriangle(q, vec2(-0.7, -0.85), vec2(0.85, 0.0), vec2(-0.7, 0.85));
    if (shape == 7) return min(sdBox(q - vec2(-0.4, 0.0), vec2(0.2, 0.8)), sdBox(q - vec2(0.4, 0.0), vec2(0.2, 0.8)));
    if (shape == 8) return min(sdSegment(q, vec2(-0.7, -0.7), vec2(0.7, 0.7)),
                               sdSegment(q, vec2(-0.7, 0.7), vec2(0.7, -0.7))) - 0.17;
    if (shape == 9) return min(sdSegment(q, vec2(-0.7, 0.0), vec2(-0.2, -0.55)),
                               sdSegment(q, vec2(-0.2, -0.55), vec2(0.75, 0.6))) - 0.15;
    if (shape == 10) return sdStar5(q - vec2(0.0, -0.08), 0.95, 0.45);
    if (shape == 11) { // lock: body, shackle, keyhole cut out
        float body = sdRounded(q - vec2(0.0, -0.35), vec2(0.75, 0.55), 0.15);
        vec2 s = q - vec2(0.0, 0.2);
        float arc = s.y > 0.0 ? abs(length(s) - 0.45) - 0.12 : 1e3;
        float legs = min(sdSegment(q, vec2(-0.45, 0.2), vec2(-0.45, -0.3)),
                         sdSegment(q, vec2(0.45, 0.2), vec2(0.45, -0.3))) - 0.12;
        float hole = min(length(q - vec2(0.0, -0.28)) - 0.13, sdBox(q - vec2(0.0, -0.5), vec2(0.05, 0.17)));
        return min(max(body, -hole), min(arc, legs));
    }
    return length(q) - 0.98; // coin
}
#endif

#if FAMILY == 1 || FAMILY == 2
// Every plain shape is one rounded box with a shell: x is the corner radius, y half the
// shell's thickness (more than the box is deep for a solid shape). A circle is a square box
// rounded all the way; a ring keeps a shell of it.
float plainDistance(vec2 p) {
    float shell = vParams.y;
    return abs(sdRounded(p, vHalf, vParams.x) + shell) - shell;
}
#endif

void main() {
#if FAMILY == 0
    fragColor = vec4(vColor.rgb, vColor.a * texture(uTexture, vUv).r);
#else
#if FAMILY == 3
    int shape = int(vParams.x + 0.5);
    float r = min(vHalf.x, vHalf.y);
    float d = icon(shape, vLocal / r) * r;
#else
    float d = plainDistance(vLocal);
#endif
    float cover = clamp(0.5 - d, 0.0, 1.0) * clamp(vParams.z - vLocal.x + 0.5, 0.0, 1.0);
    vec4 color = vColor;
#if FAMILY == 3
    if (shape == 12) { // a coin's rim is darker than its face
        float rim = clamp(0.5 - (abs(length(vLocal) - 0.76 * r) - 0.06 * r), 0.0, 1.0);
        color.rgb *= mix(1.0, 0.72, rim);
    }
    if (int(vParams.w + 0.5) == 2) color *= texture(uTexture, vUv);
#elif FAMILY == 2
    color *= texture(uTexture, vUv);
#endif
    fragColor = vec4(color.rgb, color.a * cover);
#endif
}
)";

// The enum's value becomes FAMILY, so renumbering UiProgram means changing the #if tests in the
// body as well. Only the icon variant contains the icon distance functions, which keeps the other
// three programs short.
std::string uiFragmentShader(UiProgram program) {
    return shaders::variantSource(kUiFragmentBody, {{"FAMILY", static_cast<int>(program)}});
}

} // namespace eng
