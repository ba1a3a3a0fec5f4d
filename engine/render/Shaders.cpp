/*
 * Builds and stores the GLSL text for the renderer's passes; nothing here calls GL. The lit pair
 * lacks a #version line and has to go through litSource(), while the shadow, sky and present
 * sources carry their own and are complete as they stand. The lit vertex stage does the lighting
 * sums, and its fragment stage only takes the sun's share away, multiplies by the texture and
 * mixes in fog. Varyings, uniforms and attribute locations are matched by name or number alone, so
 * a change in one string has to be carried to its partner and to the code that feeds it.
 */
#include "engine/render/Shaders.h"

namespace eng::shaders {

// With TEXTURED 1 and SHADOWED 0 the result is the #version line, "#define TEXTURED 1", "#define
// SHADOWED 0", then the body. The body must not bring a #version line of its own.
std::string variantSource(const char* body,
                          std::initializer_list<std::pair<const char*, int>> defines) {
    // GLSL ES 3.00 takes #version only at the very start of the source, so it goes in before the
    // defines.
    std::string source = "#version 300 es\n";
    // A switch that is off is still written, as 0: GLSL ES treats an undefined name in #if as an
    // error, not as zero.
    for (const auto& [name, value] : defines)
        source += std::string("#define ") + name + " " + std::to_string(value) + "\n";
    return source + body;
}

// Both stages of one program need the same two flags: SHADOWED picks vAmbient and vSun or else
// vColor, and a fragment stage reading varyings its vertex stage does not write will not link.
std::string litSource(const char* body, bool textured, bool shadowed) {
    return variantSource(body, {{"TEXTURED", textured ? 1 : 0}, {"SHADOWED", shadowed ? 1 : 0}});
}

// Compiled once per variant with TEXTURED and SHADOWED defined to 0 or 1: a branch on a
// uniform would still cost both sides on software GL, and nothing on a phone is lost.
const char* const kLitVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 iModel0;
layout(location = 4) in vec4 iModel1;
layout(location = 5) in vec4 iModel2;
layout(location = 6) in vec4 iModel3;
layout(location = 7) in vec4 iColor;
uniform mat4 uViewProjection;
uniform vec3 uCameraPosition;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform float uEmissive;
#if SHADOWED
uniform mat4 uShadowTexture; // world to shadow map uv and depth, all in 0..1
uniform vec2 uNormalBias; // metres: the lookup's normal offset facing the sun, and at a slant
out vec3 vShadow;
#endif
#if TEXTURED
out vec2 vUv;
#endif
// Varyings go in fours, and software GL stores and sets up every slot of them for each
// triangle: alpha rides in a spare float instead of a slot of its own.
#if SHADOWED
out vec4 vAmbient; // rgb: light that shadows do not take away; a: alpha
out vec3 vSun;     // light that they do: diffuse and specular of the sun
#else
out vec4 vColor;   // with nothing to take light away, all of it, summed; a: alpha
#endif
void main() {
    // The bottom row of an object's matrix is always 0 0 0 1: it carries how far the object
    // moved since the shadow map it is lit by was drawn.
    vec3 moved = vec3(iModel0.w, iModel1.w, iModel2.w);
    mat4 model = mat4(vec4(iModel0.xyz, 0.0), vec4(iModel1.xyz, 0.0), vec4(iModel2.xyz, 0.0),
                      iModel3);
    vec4 world = model * vec4(aPosition, 1.0);
    // For rotation times scale, the inverse transpose is the matrix itself over the squared
    // axis lengths: no per-vertex inverse.
    mat3 m = mat3(model);
    vec3 s2 = max(vec3(dot(m[0], m[0]), dot(m[1], m[1]), dot(m[2], m[2])), vec3(1e-8));
    vec3 n = normalize(m * (aNormal / s2));
    // Our shapes are flat-faced or finely curved, so lighting per vertex looks the same as
    // per pixel and leaves the pixels (of a phone, or of software GL) only shadow and fog.
    vec3 l = -uLightDirection;
    float facing = max(dot(n, l), 0.0);
    vec3 v = normalize(uCameraPosition - world.xyz);
    float specular = facing > 0.0 ? pow(max(dot(n, normalize(l + v)), 0.0), 40.0) * 0.25 : 0.0;
    // Surfaces facing up catch more sky: boxes read as boxes even in shade.
    vec3 ambient = uEmissive > 0.5 ? iColor.rgb : iColor.rgb * uAmbient * (0.8 + 0.2 * n.y);
    vec3 sun = uEmissive > 0.5 ? vec3(0.0) : uLightColor * (iColor.rgb * facing + specular);
#if SHADOWED
    vAmbient = vec4(ambient, iColor.a);
    vSun = sun;
#else
    vColor = vec4(ambient + sun, iColor.a);
#endif
#if TEXTURED
    vUv = aUv;
#endif
#if SHADOWED
    // Out along the normal before the lookup, the further the more the face turns from the
    // sun (the tangent of the angle, held in bounds): a face at a slant to the sun spans a
    // steep run of depths within one texel.
    float slant = clamp(sqrt(max(1.0 - facing * facing, 0.0)) / max(facing, 0.1), 0.0, 3.0);
    float offset = uNormalBias.x + uNormalBias.y * slant;
    // The sun's view is orthographic: no divide needed per pixel.
    vShadow = (uShadowTexture * vec4(world.xyz - moved + n * offset, 1.0)).xyz;
#endif
    gl_Position = uViewProjection * world;
}
)";

// The fade starts at 0.85 of the disc's radius: 0.4625 from the map's centre gives 0.925, so half
// faded, and at 0.5 the sun is back in full. Points at or beyond depth 1 count as lit. The
// sampler2DShadow precision line is required, as that type has no default. With uFog = (100, 0.01,
// 1), a depth of 150 is half fog; alpha is left out of it.
const char* const kLitFragment = R"(
precision highp float;
precision highp sampler2DShadow;
#if SHADOWED
in vec3 vShadow;
uniform sampler2DShadow uShadowMap;
#endif
#if TEXTURED
in vec2 vUv;
uniform sampler2D uAlbedo;
#endif
#if SHADOWED
in vec4 vAmbient;
in vec3 vSun;
#else
in vec4 vColor;
#endif
uniform vec3 uFogColor;
uniform vec3 uFog; // start, 1 / (end - start), on
out vec4 fragColor;

void main() {
#if SHADOWED
    // One bilinear compare, the hardware's 2x2 percentage-closer filter: on software GL every
    // further compare costs each shadowed pixel as much again. The covered sphere is the disc
    // inscribed in the map; shadows fade out towards its rim.
    float fade = clamp((length(vShadow.xy - 0.5) * 2.0 - 0.85) * (1.0 / 0.15), 0.0, 1.0);
    float lit = vShadow.z >= 1.0 ? 1.0 : mix(texture(uShadowMap, vShadow), 1.0, fade);
    vec4 color = vec4(vAmbient.rgb + vSun * lit, vAmbient.a);
#else
    vec4 color = vColor;
#endif
#if TEXTURED
    color *= texture(uAlbedo, vUv);
#endif
    // 1 / w is the depth in front of the camera: distance fog without a position to carry.
    float fog = uFog.z * clamp((1.0 / gl_FragCoord.w - uFog.x) * uFog.y, 0.0, 1.0);
    fragColor = vec4(mix(color.rgb, uFogColor, fog), color.a);
}
)";

// Unlike the lit stage, this one uses the four model columns whole, so their w parts must be 0, 0,
// 0, 1 here; a movement left in them would alter w and distort the shadow.
const char* const kShadowVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 3) in vec4 iModel0;
layout(location = 4) in vec4 iModel1;
layout(location = 5) in vec4 iModel2;
layout(location = 6) in vec4 iModel3;
uniform mat4 uLightViewProjection;
void main() {
    mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
    gl_Position = uLightViewProjection * (model * vec4(aPosition, 1.0));
}
)";

// Depth is written without any help from the shader, but a GLES 3.0 program does not link without
// a fragment stage.
const char* const kShadowFragment = R"(#version 300 es
precision mediump float;
void main() {}
)";

// Vertices 0, 1 and 2 land at (-1, -1), (3, -1) and (-1, 3), with no attributes read. Depth comes
// out as exactly 1, so against a buffer cleared to 1 the test must let equal depths pass.
const char* const kSkyVertex = R"(#version 300 es
uniform mat4 uInverseViewProjection;
out vec3 vFar;
void main() {
    // One triangle that covers the screen, from the vertex number alone.
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    vec4 far = uInverseViewProjection * vec4(p, 1.0, 1.0);
    vFar = far.xyz / far.w;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

// The direction is normalized per pixel, since the interpolated point is not a unit vector.
// Upwards, d.y = 0.25 is already halfway to uTop; downwards, the horizon colour darkens to 80% by
// d.y = -0.25 and stays there.
const char* const kSkyFragment = R"(#version 300 es
precision highp float;
in vec3 vFar;
uniform vec3 uCameraPosition;
uniform vec3 uTop;
uniform vec3 uHorizon;
out vec4 fragColor;
void main() {
    vec3 d = normalize(vFar - uCameraPosition);
    vec3 color = d.y >= 0.0 ? mix(uHorizon, uTop, sqrt(d.y))
                            : mix(uHorizon, uHorizon * 0.8, min(-d.y * 4.0, 1.0));
    fragColor = vec4(color, 1.0);
}
)";

const char* const kPresentVertex = R"(#version 300 es
void main() {
    // One triangle that covers the screen, from the vertex number alone.
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    gl_Position = vec4(p, 0.0, 1.0);
}
)";

// Pixel centres lie at halves: on a screen 800 wide, x runs from 0.5 / 800 to 799.5 / 800, so a
// picture of any size is stretched to fit. This holds only while the viewport starts at the
// target's corner.
const char* const kPresentFragment = R"(#version 300 es
precision highp float;
uniform sampler2D uPicture;
uniform vec2 uPixel; // one over the screen's size
out vec4 fragColor;
void main() {
    fragColor = texture(uPicture, gl_FragCoord.xy * uPixel);
}
)";

} // namespace eng::shaders
