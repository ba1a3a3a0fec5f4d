// UiMesh: the interface of one frame as quads, built on the CPU in draw order, with a new
// draw call only where the texture or the program changes; a quad joins an earlier run of its
// state when nothing drawn since overlaps it. Shapes carry the half size and
// numbers of their distance function, so the fragment shader draws them with anti-aliased
// edges at any scale; big circles and rings are polygons hugging what they cover. Text
// becomes textured glyph quads from the font atlases. Building needs no GL, so the layout of
// what would be drawn can be checked headless. An upright rectangle of one colour (the panels,
// bars and backdrops that cover most of a screen) is a quad of exactly its size for the fill
// program, drawn without blending when it is opaque: software GL shades, reads and blends
// every pixel of it otherwise.
#pragma once

#include "engine/ui/IconRaster.h"
#include "engine/ui/UiTree.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace eng {

class FontLibrary;
struct AtlasPage;

struct UiVertex {
    float x, y;   // drawable pixels, y up
    float lx, ly; // position from the rect's centre, in pixels
    float hx, hy; // half size of the rect, in pixels
    float u, v;
    uint8_t r, g, b, a;
    // Icons: their ImageShape. Plain shapes: corner radius and half the shell's thickness.
    float shape, param, fillLimit, mode; // mode: 0 shape, 1 glyph, 2 sprite
};

// Which fragment program draws a run of quads (see UiShader).
enum class UiProgram : int {
    Glyph = 0,  // text from an atlas page
    Shape = 1,  // rect, rounded, circle, ring
    Sprite = 2, // those shapes filled with an image
    Icon = 3,   // the other shapes, with or without an image
    Fill = 4,   // an upright rectangle of one colour: no distance to work out; drawn by the
                // glyph program over a full texel
};
constexpr int kUiProgramCount = 5;

struct UiDraw {
    UiProgram program = UiProgram::Shape;
    const AtlasPage* page = nullptr; // glyphs
    std::string sprite;              // sprites; both empty: no texture
    bool opaque = false;             // fills whose colour hides what is below: no blending
    std::optional<IconRaster> icon;  // an icon drawn by the glyph program from its coverage
    uint32_t firstIndex = 0;
    uint32_t indexCount = 0;
};

struct UiMesh {
    std::vector<UiVertex> vertices;
    std::vector<UiDraw> draws;
    std::size_t quads() const { return vertices.size() / 4; }
    void clear() {
        vertices.clear();
        draws.clear();
    }
};

// Appends every enabled Image and Text of the nodes, in node order.
void buildUiMesh(const std::vector<UiNode>& nodes, FontLibrary& fonts, UiMesh& mesh);

} // namespace eng
