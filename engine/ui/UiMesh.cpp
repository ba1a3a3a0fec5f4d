#include "engine/ui/UiMesh.h"

#include "engine/core/GameObject.h"
#include "engine/ui/FontLibrary.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace eng {

namespace {

enum Mode { kShape = 0, kGlyph = 1, kSprite = 2 };

uint8_t channel(float v) {
    return uint8_t(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}

float drawScale(const glm::mat3& m) {
    return std::sqrt(std::abs(m[0][0] * m[1][1] - m[0][1] * m[1][0]));
}

// A quad's corners in pixels from its shape's centre.
using LocalQuad = std::array<glm::vec2, 4>;

bool sameState(const UiDraw& a, const UiDraw& b) {
    return a.program == b.program && a.page == b.page && a.sprite == b.sprite &&
           a.opaque == b.opaque && a.icon == b.icon;
}

class Emitter {
  public:
    explicit Emitter(UiMesh& mesh) : mesh_(mesh) {}

    // An icon's coverage is a texture of its own: it always starts a run.
    void use(UiProgram program, const AtlasPage* page, const std::string& sprite,
             bool opaque = false, const IconRaster* icon = nullptr) {
        UiDraw d;
        d.program = program;
        d.page = page;
        d.sprite = sprite;
        d.opaque = opaque;
        if (icon)
            d.icon = *icon;
        if (!mesh_.draws.empty()) {
            UiDraw& last = mesh_.draws.back();
            if (!icon && sameState(last, d))
                return;
            if (last.indexCount == 0) { // nothing drawn with it: reuse
                d.firstIndex = last.firstIndex;
                last = std::move(d);
                return;
            }
        }
        d.firstIndex = uint32_t(mesh_.quads() * 6);
        mesh_.draws.push_back(std::move(d));
    }

    // corners in node space, counter-clockwise from the bottom-left; local in pixels.
    void quad(const glm::mat3& m, const glm::vec2 (&corners)[4], const LocalQuad& local,
              const glm::vec2 (&uv)[4], glm::vec2 half, glm::vec4 color, glm::vec4 params) {
        for (int i = 0; i < 4; ++i) {
            glm::vec3 p = m * glm::vec3(corners[i], 1.0f);
            mesh_.vertices.push_back({p.x, p.y, local[i].x, local[i].y, half.x, half.y, uv[i].x,
                                      uv[i].y, channel(color.r), channel(color.g), channel(color.b),
                                      channel(color.a), params.x, params.y, params.z, params.w});
        }
        mesh_.draws.back().indexCount += 6;
    }

  private:
    UiMesh& mesh_;
};

// A plain shape as the shape program reads it: one rounded box, of which only a shell is
// kept. A solid shape's shell is deeper than the box, so it keeps all of it.
struct PlainShape {
    glm::vec2 half; // pixels
    float corner;
    float shell; // half the kept thickness
};

PlainShape plainShape(const Image& img, glm::vec2 half, float s) {
    const float m = std::min(half.x, half.y);
    const float solid = m + 2.0f;
    switch (img.shape) {
    case ImageShape::Rounded:
        return {half, std::clamp(img.radius * s, 0.0f, m), solid};
    case ImageShape::Circle:
        return {{m, m}, m, solid};
    case ImageShape::Ring:
        return {{m, m}, m, std::clamp(img.thickness * s, 0.5f, m) * 0.5f};
    default:
        return {half, 0.0f, solid};
    }
}

// Round shapes this big are drawn as polygons around what they cover rather than as their
// square: a ring's hole and a circle's corners are pixels the rasteriser would shade, blend
// and throw away. The polygons have kSides sides and stay a pixel outside the soft edge.
constexpr float kPolygonMinRadius = 16.0f;
constexpr int kSides = 16;

// Pieces of a shape as quads: a ring's sides at most.
struct Pieces {
    std::array<LocalQuad, kSides> quads;
    std::size_t count = 0;
    void add(const LocalQuad& q) {
        if (count < quads.size())
            quads[count++] = q;
    }
};

void polygonPieces(const PlainShape& p, bool ring, Pieces& out) {
    const float pi = 3.14159265f, step = 2.0f * pi / float(kSides);
    const float outer = (p.half.x + 1.0f) / std::cos(step * 0.5f); // sides clear the soft edge
    const float inner = p.half.x - 2.0f * p.shell - 1.0f;          // its chords lie inside the hole
    auto at = [&](float r, int k) {
        return glm::vec2(std::cos(step * float(k)), std::sin(step * float(k))) * r;
    };
    if (ring && inner > 0.0f) {
        for (int k = 0; k < kSides; ++k)
            out.add({at(inner, k), at(outer, k), at(outer, k + 1), at(inner, k + 1)});
        return;
    }
    for (int k = 0; k < kSides; k += 2) // fans of two triangles around the centre
        out.add({glm::vec2(0.0f), at(outer, k), at(outer, k + 1), at(outer, k + 2)});
}

// Larger than this on screen, an icon keeps the icon program rather than a texture.
constexpr int kMostIconTexels = 512 * 512;

// The icon's quad (its rect and a pixel of room for the soft edge) over a texture of its
// coverage whose texels are the screen pixels under it; false when it would be too big.
bool emitRasterIcon(Emitter& out, const UiNode& n, const Image& img, glm::vec4 color,
                    glm::vec2 half, float fillLimit) {
    const glm::mat3& m = n.drawToScreen;
    const float s = drawScale(m);
    const glm::vec2 c = n.rect.center();
    const glm::vec2 grow = half + glm::vec2(1.0f);
    const LocalQuad local{glm::vec2(-grow.x, -grow.y), glm::vec2(grow.x, -grow.y), grow,
                          glm::vec2(-grow.x, grow.y)};
    glm::vec2 corners[4], screen[4];
    glm::vec2 lo(INFINITY), hi(-INFINITY);
    for (int i = 0; i < 4; ++i) {
        corners[i] = c + local[std::size_t(i)] / s;
        screen[i] = glm::vec2(m * glm::vec3(corners[i], 1.0f));
        lo = glm::min(lo, screen[i]);
        hi = glm::max(hi, screen[i]);
    }
    if (!std::isfinite(lo.x) || !std::isfinite(lo.y) || !std::isfinite(hi.x) ||
        !std::isfinite(hi.y))
        return false;
    const glm::vec2 origin = glm::floor(lo), end = glm::ceil(hi);
    const glm::vec2 size = end - origin;
    if (size.x < 1.0f || size.y < 1.0f || size.x * size.y > float(kMostIconTexels))
        return false;
    IconRaster icon;
    icon.shape = int(img.shape);
    icon.half = half;
    icon.fillLimit = fillLimit;
    icon.toLocal = s * glm::inverse(glm::mat2(glm::vec2(m[0]), glm::vec2(m[1])));
    icon.centre = glm::vec2(m * glm::vec3(c, 1.0f)) - origin;
    icon.width = int(size.x);
    icon.height = int(size.y);
    glm::vec2 uv[4];
    for (int i = 0; i < 4; ++i)
        uv[i] = (screen[i] - origin) / size;
    out.use(UiProgram::Glyph, nullptr, std::string(), false, &icon);
    out.quad(m, corners, local, uv, half, color, {0, 0, 0, float(kGlyph)});
    return true;
}

void emitImage(Emitter& out, const UiNode& n, const Image& img) {
    glm::vec4 color = img.color * n.tint;
    if (color.a <= 0.0f || n.rect.size.x <= 0.0f || n.rect.size.y <= 0.0f)
        return;
    float s = drawScale(n.drawToScreen);
    if (s <= 0.0f)
        return;
    const glm::vec2 c = n.rect.center(), half = n.rect.size * 0.5f * s;
    float fill = std::clamp(img.fillAmount, 0.0f, 1.0f);
    float fillLimit = -half.x + 2.0f * half.x * fill;
    bool sprite = !img.sprite.empty();
    const bool plain = img.shape == ImageShape::Rect || img.shape == ImageShape::Rounded ||
                       img.shape == ImageShape::Circle || img.shape == ImageShape::Ring;
    // Upright and unrounded, with nothing cut off and no image: every pixel of the quad is the
    // colour, and its edges fall where the distance would have put them.
    const glm::mat3& m = n.drawToScreen;
    const bool upright = m[0][1] == 0.0f && m[1][0] == 0.0f;
    const bool square = img.shape == ImageShape::Rect ||
                        (img.shape == ImageShape::Rounded && img.radius * s < 0.5f);
    if (square && !sprite && fill >= 1.0f && upright) {
        const glm::vec2 local = half / s;
        const glm::vec2 corners[4] = {c - local, {c.x + local.x, c.y - local.y}, c + local,
                                      {c.x - local.x, c.y + local.y}};
        const glm::vec2 uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        out.use(UiProgram::Fill, nullptr, std::string(), channel(color.a) == 255);
        out.quad(m, corners, LocalQuad{}, uv, half, color, glm::vec4(0.0f));
        return;
    }
    if (!plain && !sprite && rastersIcon(img.shape) && emitRasterIcon(out, n, img, color, half, fillLimit))
        return;
    const UiProgram program =
        !plain ? UiProgram::Icon : sprite ? UiProgram::Sprite : UiProgram::Shape;
    const float mode = float(sprite ? kSprite : kShape);

    glm::vec2 boxHalf = half;
    glm::vec4 params(float(int(img.shape)), 0.0f, fillLimit, mode);
    Pieces pieces;
    if (plain) {
        const PlainShape p = plainShape(img, half, s);
        boxHalf = p.half;
        params = {p.corner, p.shell, fillLimit, mode};
        const bool round = img.shape == ImageShape::Circle || img.shape == ImageShape::Ring;
        if (round && p.half.x >= kPolygonMinRadius)
            polygonPieces(p, img.shape == ImageShape::Ring, pieces);
    }
    if (pieces.count == 0) {
        glm::vec2 grow = boxHalf + glm::vec2(1.0f); // one pixel of room for the soft edge
        pieces.add({glm::vec2(-grow.x, -grow.y), glm::vec2(grow.x, -grow.y), grow,
                    glm::vec2(-grow.x, grow.y)});
    }

    out.use(program, nullptr, sprite ? img.sprite : std::string());
    for (std::size_t q = 0; q < pieces.count; ++q) {
        const LocalQuad& local = pieces.quads[q];
        glm::vec2 corners[4], uv[4];
        for (int i = 0; i < 4; ++i) {
            corners[i] = c + local[std::size_t(i)] / s;
            uv[i] = (corners[i] - n.rect.min) / n.rect.size; // images are stored bottom row first
        }
        out.quad(n.drawToScreen, corners, local, uv, boxHalf, color, params);
    }
}

void emitText(Emitter& out, const UiNode& n, Text& text, FontLibrary& fonts) {
    glm::vec4 color = text.color * n.tint;
    if (color.a <= 0.0f || text.text.empty())
        return;
    float ps = n.pixelScale;
    const int designed = std::clamp(int(std::lround(text.fontSize * ps)), 0, 512);
    const int wanted = std::clamp(int(std::lround(text.fontSize * fonts.textScale() * ps)), 0, 512);
    if (wanted < 1)
        return;
    float boxW = n.rect.size.x * ps, boxH = n.rect.size.y * ps;
    const Text::Fitted fitted = text.layout(fonts, designed, wanted, boxW, boxH);
    FontAtlas* atlas = fonts.atlas(text.bold, fitted.pixelSize);
    if (!atlas)
        return;
    const TextLayout& lay = fitted.layout;
    float top = 0.0f;
    if (text.alignment.v == VAlign::Middle)
        top = (boxH - lay.height()) * 0.5f;
    if (text.alignment.v == VAlign::Bottom)
        top = boxH - lay.height();
    for (std::size_t li = 0; li < lay.lines.size(); ++li) {
        const TextLine& line = lay.lines[li];
        float x0 = 0.0f;
        if (text.alignment.h == HAlign::Center)
            x0 = (boxW - line.width) * 0.5f;
        if (text.alignment.h == HAlign::Right)
            x0 = boxW - line.width;
        // Whole pixels keep glyphs crisp when the canvas is not turned.
        float baseline = std::round(top + float(li) * lay.lineHeight + lay.ascent);
        x0 = std::round(x0);
        for (const PlacedGlyph& pg : line.glyphs) {
            const AtlasGlyph& g = atlas->glyph(pg.cp);
            if (g.page < 0)
                continue;
            const AtlasPage* page = atlas->pages()[std::size_t(g.page)].get();
            float gx = std::round(x0 + pg.x) + float(g.xoff), gy = baseline + float(g.yoff);
            // Text pixels run right and down from the rect's top-left; node space is y up.
            auto node = [&](float x, float y) {
                return glm::vec2(n.rect.min.x + x / ps, n.rect.max().y - y / ps);
            };
            glm::vec2 corners[4] = {node(gx, gy + float(g.height)),
                                    node(gx + float(g.width), gy + float(g.height)),
                                    node(gx + float(g.width), gy), node(gx, gy)};
            float u0 = float(g.x) / float(page->width),
                  u1 = float(g.x + g.width) / float(page->width);
            // Rows stay in texels here: a later glyph of this frame may still grow the page,
            // and a v taken from today's height would draw this glyph squashed for a frame.
            // buildUiMesh divides by the final height once every glyph is in.
            float v0 = float(g.y), v1 = float(g.y + g.height);
            glm::vec2 uv[4] = {{u0, v1}, {u1, v1}, {u1, v0}, {u0, v0}};
            const LocalQuad local{};
            out.use(UiProgram::Glyph, page, std::string());
            out.quad(n.drawToScreen, corners, local, uv, glm::vec2(0.0f), color,
                     {0, 0, 0, float(kGlyph)});
        }
    }
}

// A run of the same state drawn after others is moved in with an earlier run of its state
// when none of the quads it would now go under overlaps it: quads that share no pixel may be
// drawn in either order, and each change of state costs software GL a copy of all its
// texture and sampler slots (some thirty kilobytes) for every frame still being drawn.
void groupRuns(UiMesh& mesh, std::size_t firstDraw) {
    struct Box {
        glm::vec2 lo, hi;
    };
    struct Run {
        std::size_t draw; // whose state it has
        std::vector<std::size_t> quads;
        std::vector<Box> boxes;
    };
    const auto boxOf = [&](std::size_t q) {
        Box b{glm::vec2(INFINITY), glm::vec2(-INFINITY)};
        for (std::size_t v = q * 4; v < q * 4 + 4; ++v) {
            const glm::vec2 p(mesh.vertices[v].x, mesh.vertices[v].y);
            b.lo = glm::min(b.lo, p);
            b.hi = glm::max(b.hi, p);
        }
        return b;
    };
    const auto overlap = [](const Box& a, const Box& b) {
        // Not both finite (a corner thrown far off): assume it touches everything.
        if (!(a.lo.x <= a.hi.x && a.lo.y <= a.hi.y && b.lo.x <= b.hi.x && b.lo.y <= b.hi.y))
            return true;
        return a.lo.x < b.hi.x && b.lo.x < a.hi.x && a.lo.y < b.hi.y && b.lo.y < a.hi.y;
    };
    std::vector<Run> runs;
    for (std::size_t d = firstDraw; d < mesh.draws.size(); ++d) {
        const UiDraw& draw = mesh.draws[d];
        const std::size_t first = draw.firstIndex / 6, end = first + draw.indexCount / 6;
        for (std::size_t q = first; q < end; ++q) {
            const Box box = boxOf(q);
            Run* into = nullptr;
            for (std::size_t r = runs.size(); r-- > 0;) {
                if (sameState(mesh.draws[runs[r].draw], draw)) {
                    into = &runs[r];
                    break;
                }
                if (std::any_of(runs[r].boxes.begin(), runs[r].boxes.end(),
                                [&](const Box& b) { return overlap(b, box); }))
                    break;
            }
            if (!into) {
                runs.push_back({d, {}, {}});
                into = &runs.back();
            }
            into->quads.push_back(q);
            into->boxes.push_back(box);
        }
    }
    // What was in the mesh before this build stays as it was.
    const std::size_t kept = firstDraw < mesh.draws.size()
                                 ? std::size_t(mesh.draws[firstDraw].firstIndex) / 6 * 4
                                 : mesh.vertices.size();
    std::vector<UiVertex> vertices(mesh.vertices.begin(), mesh.vertices.begin() + long(kept));
    std::vector<UiDraw> draws(mesh.draws.begin(), mesh.draws.begin() + long(firstDraw));
    for (const Run& run : runs) {
        UiDraw d = mesh.draws[run.draw];
        d.firstIndex = uint32_t(vertices.size() / 4 * 6);
        d.indexCount = uint32_t(run.quads.size() * 6);
        for (std::size_t q : run.quads)
            vertices.insert(vertices.end(), mesh.vertices.begin() + long(q * 4),
                            mesh.vertices.begin() + long(q * 4 + 4));
        draws.push_back(std::move(d));
    }
    mesh.vertices = std::move(vertices);
    mesh.draws = std::move(draws);
}

} // namespace

void buildUiMesh(const std::vector<UiNode>& nodes, FontLibrary& fonts, UiMesh& mesh) {
    const std::size_t firstDraw = mesh.draws.size();
    Emitter out(mesh);
    for (const UiNode& n : nodes) {
        for (const auto& c : n.object->components()) {
            if (c->destroyed() || !c->isActiveAndEnabled())
                continue;
            if (auto* img = dynamic_cast<Image*>(c.get()))
                emitImage(out, n, *img);
            else if (auto* txt = dynamic_cast<Text*>(c.get()))
                emitText(out, n, *txt, fonts);
        }
    }
    // Pages only grow while glyphs are added, so their heights are final now.
    for (std::size_t d = firstDraw; d < mesh.draws.size(); ++d) {
        const UiDraw& draw = mesh.draws[d];
        if (!draw.page || draw.page->height <= 0)
            continue;
        const float rows = float(draw.page->height);
        const std::size_t first = std::size_t(draw.firstIndex) / 6 * 4;
        const std::size_t end = first + std::size_t(draw.indexCount) / 6 * 4;
        for (std::size_t v = first; v < end; ++v)
            mesh.vertices[v].v /= rows;
    }
    groupRuns(mesh, firstDraw);
}

} // namespace eng
