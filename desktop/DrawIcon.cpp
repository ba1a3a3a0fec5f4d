// Draws the game's desktop icon, a white parking "P" on a blue tile with a yellow plane in the
// corner, as PNGs of the given square sizes: `draw-icon OUTDIR NAME SIZE...` writes
// OUTDIR/SIZExSIZE/NAME.png for each. The icon is drawn from shapes rather than scaled from
// one bitmap so that every size is sharp; below 32 pixels the plane is left out, where it
// would only be a smudge beside the letter.
#include <stb_image_write.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

struct Vec {
    double x, y;
};
Vec operator-(Vec a, Vec b) {
    return {a.x - b.x, a.y - b.y};
}
Vec operator+(Vec a, Vec b) {
    return {a.x + b.x, a.y + b.y};
}
Vec operator*(Vec a, double s) {
    return {a.x * s, a.y * s};
}
double dot(Vec a, Vec b) {
    return a.x * b.x + a.y * b.y;
}
double length(Vec a) {
    return std::sqrt(dot(a, a));
}

struct Colour {
    double r, g, b, a;
};

// Distances are in icon units: the tile spans 0..1 both ways, y down.
double segmentDistance(Vec p, Vec a, Vec b) {
    const Vec ab = b - a;
    const double t = std::clamp(dot(p - a, ab) / dot(ab, ab), 0.0, 1.0);
    return length(p - (a + ab * t));
}

bool insideRoundedSquare(Vec p, double inset, double radius) {
    const double lo = inset + radius, hi = 1.0 - inset - radius;
    const Vec nearest{std::clamp(p.x, lo, hi), std::clamp(p.y, lo, hi)};
    return length(p - nearest) <= radius;
}

bool insidePolygon(Vec p, const std::vector<Vec>& poly) {
    bool inside = false;
    for (std::size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
        const Vec a = poly[i], b = poly[j];
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x)
            inside = !inside;
    }
    return inside;
}

// The letter: a stem and a bowl, stroked with round ends like a road sign's lettering.
bool insideLetterP(Vec p) {
    constexpr double half = 0.075, stemX = 0.32, top = 0.29, bottom = 0.78, bowlY = 0.56;
    constexpr double bowlR = (bowlY - top) / 2.0, bowlX = 0.45;
    const Vec centre{bowlX, top + bowlR};
    double d = segmentDistance(p, {stemX, top}, {stemX, bottom});
    d = std::min(d, segmentDistance(p, {stemX, top}, {bowlX, top}));
    d = std::min(d, segmentDistance(p, {stemX, bowlY}, {bowlX, bowlY}));
    if (p.x >= bowlX)
        d = std::min(d, std::abs(length(p - centre) - bowlR));
    return d <= half;
}

// A plane seen from above, nose up and to the right, in the tile's top-right corner.
bool insidePlane(Vec p) {
    const Vec centre{0.765, 0.235};
    constexpr double scale = 0.14, angle = 0.785398; // 45 degrees
    const Vec d = p - centre;
    // Into the plane's own frame: nose towards -y.
    const double c = std::cos(angle), s = std::sin(angle);
    const Vec q{(d.x * c + d.y * s) / scale, (-d.x * s + d.y * c) / scale};
    if (segmentDistance(q, {0.0, -0.85}, {0.0, 0.75}) <= 0.13)
        return true;
    static const std::vector<Vec> wings{{-0.95, 0.15}, {-0.95, 0.32}, {0.95, 0.32},
                                        {0.95, 0.15},  {0.12, -0.25}, {-0.12, -0.25}};
    static const std::vector<Vec> tail{{-0.4, 0.8}, {-0.4, 0.92}, {0.4, 0.92},
                                       {0.4, 0.8},  {0.06, 0.55}, {-0.06, 0.55}};
    return insidePolygon(q, wings) || insidePolygon(q, tail);
}

Colour over(Colour top, Colour under) {
    const double a = top.a + under.a * (1.0 - top.a);
    if (a <= 0.0)
        return {0, 0, 0, 0};
    auto mix = [&](double t, double u) { return (t * top.a + u * under.a * (1.0 - top.a)) / a; };
    return {mix(top.r, under.r), mix(top.g, under.g), mix(top.b, under.b), a};
}

// One sample of the icon at P.
Colour sample(Vec p, bool withPlane) {
    Colour c{0, 0, 0, 0};
    if (insideRoundedSquare(p, 0.03, 0.17)) {
        // A blue that darkens downwards, with a pale rim like a sign's border.
        const double t = std::clamp(p.y, 0.0, 1.0);
        c = {0.13 - 0.07 * t, 0.47 - 0.17 * t, 0.87 - 0.22 * t, 1.0};
        if (!insideRoundedSquare(p, 0.075, 0.125))
            c = {0.90, 0.94, 1.0, 1.0};
    }
    if (insideLetterP(p))
        c = over({1.0, 1.0, 1.0, 1.0}, c);
    if (withPlane && insidePlane(p))
        c = over({1.0, 0.76, 0.03, 1.0}, c);
    return c;
}

std::vector<unsigned char> draw(int size) {
    constexpr int kSub = 5; // samples per pixel side: smooth edges at every size
    const bool withPlane = size >= 32;
    std::vector<unsigned char> rgba(static_cast<std::size_t>(size) * size * 4);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Premultiplied sums, so that a half-covered edge keeps its colour.
            std::array<double, 4> sum{};
            for (int sy = 0; sy < kSub; ++sy)
                for (int sx = 0; sx < kSub; ++sx) {
                    const Vec p{(x + (sx + 0.5) / kSub) / size, (y + (sy + 0.5) / kSub) / size};
                    const Colour c = sample(p, withPlane);
                    sum[0] += c.r * c.a;
                    sum[1] += c.g * c.a;
                    sum[2] += c.b * c.a;
                    sum[3] += c.a;
                }
            unsigned char* out = &rgba[(static_cast<std::size_t>(y) * size + x) * 4];
            const double alpha = sum[3] / (kSub * kSub);
            for (int i = 0; i < 3; ++i)
                out[i] = static_cast<unsigned char>(
                    std::lround(sum[3] > 0 ? 255.0 * sum[i] / sum[3] : 0.0));
            out[3] = static_cast<unsigned char>(std::lround(255.0 * alpha));
        }
    return rgba;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: %s OUTDIR NAME SIZE...\n", argv[0]);
        return 2;
    }
    const std::filesystem::path outDir = argv[1];
    const std::string name = argv[2];
    for (int i = 3; i < argc; ++i) {
        const int size = std::atoi(argv[i]);
        if (size < 8 || size > 1024) {
            std::fprintf(stderr, "draw-icon: bad size '%s'\n", argv[i]);
            return 2;
        }
        const std::string label = std::to_string(size) + "x" + std::to_string(size);
        std::error_code ec;
        std::filesystem::create_directories(outDir / label, ec);
        const std::string file = (outDir / label / (name + ".png")).string();
        const std::vector<unsigned char> rgba = draw(size);
        if (!stbi_write_png(file.c_str(), size, size, 4, rgba.data(), size * 4)) {
            std::fprintf(stderr, "draw-icon: cannot write %s\n", file.c_str());
            return 1;
        }
    }
    return 0;
}
