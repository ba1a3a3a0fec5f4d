#include "tools/AutopilotPath.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace tools {

namespace {

glm::vec2 flat(const glm::vec3& v) {
    return {v.x, v.z};
}

// Positive when b points to the left of a, so between two legs it means a left turn; the sign
// picks both the corner radius and the side of the arc.
float cross(const glm::vec2& a, const glm::vec2& b) {
    return a.x * b.y - a.y * b.x;
}

// Right of a direction of travel in the ground plane (x east, z north: right of north is east).
glm::vec2 rightOf(const glm::vec2& d) {
    return {d.y, -d.x};
}

// A vector too short to have a direction gives +z instead of a division by zero.
glm::vec2 unit(const glm::vec2& v) {
    const float len = glm::length(v);
    return len > 1e-6f ? v / len : glm::vec2(0.0f, 1.0f);
}

// The bend through three points, 1/m (the circle through them).
float bendOf(const glm::vec2& a, const glm::vec2& b, const glm::vec2& c) {
    const float ab = glm::length(b - a), bc = glm::length(c - b), ca = glm::length(a - c);
    // The cross product is twice the triangle's area, and curvature is four areas over the product
    // of the sides. On the unit circle, (1, 0), (0, 1) and (-1, 0) give 2 * 2 / 4 = 1. Points in
    // line give 0.
    const float area2 = std::fabs(cross(b - a, c - a));
    const float denominator = ab * bc * ca;
    return denominator > 1e-6f ? 2.0f * area2 / denominator : 0.0f;
}

// Grows the box lo..hi round p; a point that is not a number, which would slip through min and
// max unseen, makes it the whole plane and answers false.
bool takeIn(const glm::vec2& p, glm::vec2& lo, glm::vec2& hi) {
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) {
        lo = glm::vec2(-std::numeric_limits<float>::infinity());
        hi = -lo;
        return false;
    }
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
    return true;
}

} // namespace

std::vector<glm::vec3> AutopilotPath::keepRight(const std::vector<glm::vec3>& centre,
                                                const std::vector<float>& offsets) {
    const std::size_t n = centre.size();
    if (n < 2)
        return centre;
    // Offsets belong to legs, not points; a leg without an entry stays on the centre line.
    auto offsetOf = [&](std::size_t leg) { return leg < offsets.size() ? offsets[leg] : 0.0f; };
    std::vector<glm::vec2> dir(n - 1), right(n - 1);
    for (std::size_t i = 0; i + 1 < n; ++i) {
        dir[i] = unit(flat(centre[i + 1]) - flat(centre[i]));
        right[i] = rightOf(dir[i]);
    }
    std::vector<glm::vec3> out;
    out.reserve(n);
    auto lift = [](const glm::vec2& p, float y) { return glm::vec3(p.x, y, p.y); };
    out.push_back(lift(flat(centre[0]) + right[0] * offsetOf(0), centre[0].y));
    for (std::size_t k = 1; k + 1 < n; ++k) {
        const glm::vec2 p1 = flat(centre[k]) + right[k - 1] * offsetOf(k - 1);
        const glm::vec2 p2 = flat(centre[k]) + right[k] * offsetOf(k);
        // North then east round (0, 0) with 2 m offsets: p1 is (2, 0), p2 is (0, -2), c is -1, and
        // the lines cross at (2, -2). Dividing by c would throw the crossing far away for legs
        // within about 3 degrees of parallel, hence the threshold.
        const float c = cross(dir[k - 1], dir[k]);
        glm::vec2 at = p2;
        // Two kerb lines meet where they cross. Nearly in line, the lane it comes along holds
        // to the corner, and the next leg moves over to its own lane along its length.
        if (std::fabs(c) > 0.05f)
            at = p1 + dir[k - 1] * (cross(p2 - p1, dir[k]) / c);
        else
            at = p1;
        out.push_back(lift(at, centre[k].y));
    }
    out.push_back(lift(flat(centre[n - 1]) + right[n - 2] * offsetOf(n - 2), centre[n - 1].y));
    return out;
}

AutopilotPath AutopilotPath::through(const std::vector<glm::vec3>& input, float leftRadius,
                                     float rightRadius, float straightEnd) {
    // Points within 1 cm of the last one kept are dropped, since a leg without length has no
    // direction. Only ground distance counts, so a pure height difference is dropped too.
    std::vector<glm::vec3> pts;
    for (const glm::vec3& p : input)
        if (pts.empty() || glm::length(flat(p) - flat(pts.back())) > 0.01f)
            pts.push_back(p);
    AutopilotPath path;
    // A lone point becomes a 1 cm stub, which still has a segment to project on and a direction;
    // no points at all leave the path empty.
    if (pts.size() < 2) {
        if (!pts.empty())
            path.resample({pts[0], pts[0] + glm::vec3(0, 0, 0.01f)});
        return path;
    }
    const std::size_t n = pts.size();
    std::vector<float> legLength(n - 1);
    for (std::size_t i = 0; i + 1 < n; ++i)
        legLength[i] = glm::length(flat(pts[i + 1]) - flat(pts[i]));

    // How far back along each leg a corner's rounding starts: what the radius asks for,
    // shared out where two corners want more of one leg than it has; the last leg keeps the
    // straight the arrival needs.
    std::vector<float> turn(n, 0.0f), tangent(n, 0.0f);
    std::vector<glm::vec2> dir(n - 1);
    for (std::size_t i = 0; i + 1 < n; ++i)
        dir[i] = unit(flat(pts[i + 1]) - flat(pts[i]));
    for (std::size_t k = 1; k + 1 < n; ++k) {
        turn[k] = std::acos(std::clamp(glm::dot(dir[k - 1], dir[k]), -1.0f, 1.0f));
        const float radius = cross(dir[k - 1], dir[k]) > 0.0f ? leftRadius : rightRadius;
        // A 90 degree turn at 10 m radius starts 10 * tan(45 degrees) = 10 m before the corner.
        // The 3 rad cap keeps the tangent finite near a U-turn, and turns under 0.02 rad stay
        // unrounded.
        if (turn[k] >= 0.02f && radius > 0.0f)
            tangent[k] = radius * std::tan(0.5f * std::min(turn[k], 3.0f));
    }
    for (std::size_t leg = 0; leg + 1 < n; ++leg) {
        float room = legLength[leg];
        if (leg + 2 == n)
            room = std::max(0.0f, room - straightEnd);
        // Two corners asking 10 m each of a 15 m leg get 7.5 m each. Tangents only shrink in this
        // loop, so a leg already dealt with still fits afterwards.
        const float asked = tangent[leg] + tangent[leg + 1];
        if (asked > room && asked > 0.0f) {
            tangent[leg] *= room / asked;
            tangent[leg + 1] *= room / asked;
        }
    }

    std::vector<glm::vec3> raw{pts[0]};
    for (std::size_t k = 1; k + 1 < n; ++k) {
        const float t0 = tangent[k];
        if (t0 < 0.05f) {
            raw.push_back(pts[k]);
            continue;
        }
        // The radius is worked back from the tangent length granted, so a right-angle corner cut
        // to 7.5 m gets a 7.5 m arc that still touches both legs.
        const glm::vec2 d1 = dir[k - 1], d2 = dir[k];
        // A true arc, so that a bend asks for one steady lock (or one steady bank) all round.
        const float r = t0 / std::tan(0.5f * std::min(turn[k], 3.0f));
        const float side = cross(d1, d2) > 0.0f ? 1.0f : -1.0f; // left turns count up
        const glm::vec2 a = flat(pts[k]) - d1 * t0;
        // The centre lies one radius from the arc's start, square to the incoming leg: on its left
        // for a left turn, otherwise on its right.
        const glm::vec2 centre = a + glm::vec2(-d1.y, d1.x) * (side * r);
        const float from = std::atan2(a.y - centre.y, a.x - centre.x);
        // Heights follow the legs, so a bend at the foot of a ramp starts to climb in time.
        const float ya =
            pts[k].y + (pts[k - 1].y - pts[k].y) * (t0 / std::max(legLength[k - 1], 1e-3f));
        const float yb =
            pts[k].y + (pts[k + 1].y - pts[k].y) * (t0 / std::max(legLength[k], 1e-3f));
        const int steps = std::max(2, static_cast<int>(std::ceil(r * turn[k] / kSpacing)));
        for (int i = 0; i <= steps; ++i) {
            const float t = static_cast<float>(i) / static_cast<float>(steps);
            const float angle = from + side * turn[k] * t;
            raw.emplace_back(centre.x + r * std::cos(angle), ya + (yb - ya) * t,
                             centre.y + r * std::sin(angle));
        }
    }
    raw.push_back(pts[n - 1]);
    path.resample(raw);
    return path;
}

void AutopilotPath::resample(const std::vector<glm::vec3>& raw) {
    points_.clear();
    s_.clear();
    points_.push_back(raw.front());
    s_.push_back(0.0f);
    float travelled = 0.0f;
    float nextMark = kSpacing;
    for (std::size_t i = 1; i < raw.size(); ++i) {
        const glm::vec3 a = raw[i - 1], b = raw[i];
        const float len = glm::length(flat(b) - flat(a));
        // A leg of no finite length would be sampled without end: it is left out.
        if (!std::isfinite(len))
            continue;
        while (len > 0.0f && nextMark <= travelled + len) {
            const float t = (nextMark - travelled) / len;
            points_.push_back(a + (b - a) * t);
            s_.push_back(nextMark);
            nextMark += kSpacing;
        }
        travelled += len;
    }
    if (travelled - s_.back() > 1e-3f) {
        points_.push_back(raw.back());
        s_.push_back(travelled);
    }
    const std::size_t n = points_.size();
    curvature_.assign(n, 0.0f);
    constexpr std::size_t kReach = 4; // two metres either side: smooth, yet sharp enough
    for (std::size_t i = 0; i < n; ++i) {
        const std::size_t lo = i >= kReach ? i - kReach : 0;
        const std::size_t hi = std::min(n - 1, i + kReach);
        if (lo == i || hi == i)
            continue;
        curvature_[i] = bendOf(flat(points_[lo]), flat(points_[i]), flat(points_[hi]));
    }
    speed_.assign(n, 0.0f);
    noteTopSpeed();
    blockLo_.clear();
    blockHi_.clear();
    for (std::size_t first = 0; first + 1 < n; first += kBlock) {
        glm::vec2 lo(std::numeric_limits<float>::infinity()), hi = -lo;
        for (std::size_t i = first; i <= std::min(n - 1, first + kBlock); ++i)
            if (!takeIn(flat(points_[i]), lo, hi))
                break;
        blockLo_.push_back(lo);
        blockHi_.push_back(hi);
    }
}

glm::vec3 AutopilotPath::directionAt(float s) const {
    if (points_.size() < 2)
        return {0.0f, 0.0f, 1.0f};
    std::size_t i = indexAt(s);
    // The last point has no successor, so the end takes the final segment's direction.
    if (i + 1 >= points_.size())
        i = points_.size() - 2;
    const glm::vec2 d = unit(flat(points_[i + 1]) - flat(points_[i]));
    return {d.x, 0.0f, d.y};
}

float AutopilotPath::curvatureAt(float s) const {
    return curvature_.empty() ? 0.0f : curvature_[indexAt(s)];
}

float AutopilotPath::nearest(const glm::vec3& p, float from, float to) const {
    if (points_.size() < 2)
        return 0.0f;
    // The window keeps a caller on its own stretch where the line passes near itself; the plane
    // looks from 20 m behind to 400 m ahead. A window starting past the end skips the loop and
    // returns the end.
    const std::size_t lo = indexAt(std::max(0.0f, from));
    const std::size_t hi = std::min(points_.size() - 2, indexAt(std::max(from, to)));
    float best = std::numeric_limits<float>::max();
    float bestS = s_[lo];
    const glm::vec2 q = flat(p);
    for (std::size_t i = lo; i <= hi; ++i) {
        const glm::vec2 a = flat(points_[i]), b = flat(points_[i + 1]);
        const glm::vec2 ab = b - a;
        const float len2 = glm::dot(ab, ab);
        const float t = len2 > 0.0f ? std::clamp(glm::dot(q - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
        const float d = glm::length(q - (a + ab * t));
        if (d < best) {
            best = d;
            bestS = s_[i] + (s_[i + 1] - s_[i]) * t;
        }
    }
    return bestS;
}

void AutopilotPath::planSpeeds(const Speeds& speeds) {
    constexpr float kLockSpare = 1.25f; // ask for at most 80 % of the lock there is
    constexpr float kCrawl = 1.0f;
    for (std::size_t i = 0; i < speed_.size(); ++i) {
        const float k = std::max(curvature_[i], 1e-4f);
        float v = std::min(speeds.top, std::sqrt(speeds.lateralAccel / k));
        if (speeds.wheelbase > 0.0f && speeds.lockAtRest > speeds.lockAtSpeed) {
            const float need = glm::degrees(std::atan(k * speeds.wheelbase)) * kLockSpare;
            const float fits = (speeds.lockAtRest - need) /
                               (speeds.lockAtRest - speeds.lockAtSpeed) * speeds.lockFadeSpeed;
            v = std::min(v, std::max(kCrawl, fits));
        }
        speed_[i] = v;
    }
    if (!speed_.empty())
        speed_.back() = std::min(speed_.back(), speeds.endSpeed);
    brakeAhead(speeds.decel);
    noteTopSpeed();
}

void AutopilotPath::capSpeeds(float fromS, float toS, float cap, float decel) {
    for (std::size_t i = 0; i < speed_.size(); ++i)
        if (s_[i] >= fromS && s_[i] <= toS)
            speed_[i] = std::min(speed_[i], cap);
    brakeAhead(decel);
    noteTopSpeed();
}

void AutopilotPath::noteTopSpeed() {
    topSpeed_ = 0.0f;
    for (float v : speed_) {
        if (!std::isfinite(v) || v < 0.0f) {
            topSpeed_ = std::numeric_limits<float>::quiet_NaN();
            return;
        }
        topSpeed_ = std::max(topSpeed_, v);
    }
}

void AutopilotPath::boundsBetween(float from, float to, glm::vec2& lo, glm::vec2& hi) const {
    if (!std::isfinite(from) || !std::isfinite(to)) {
        lo = glm::vec2(-std::numeric_limits<float>::infinity());
        hi = glm::vec2(std::numeric_limits<float>::infinity());
        return;
    }
    lo = hi = glm::vec2(0.0f);
    if (points_.empty())
        return;
    if (from > to)
        std::swap(from, to);
    // pointAt(x) for x in [from, to] lies between the points either side of x (the ends
    // stand for anything before or beyond the path).
    const std::size_t first = indexAt(from);
    const std::size_t last = std::min(points_.size() - 1, indexAt(to) + 1);
    lo = glm::vec2(std::numeric_limits<float>::infinity());
    hi = -lo;
    for (std::size_t i = first; i <= last; ++i) {
        if (i % kBlock == 0 && i + kBlock <= last && i / kBlock < blockLo_.size()) {
            lo = glm::min(lo, blockLo_[i / kBlock]);
            hi = glm::max(hi, blockHi_[i / kBlock]);
            i += kBlock - 1; // the block's last point starts the next run
            continue;
        }
        if (!takeIn(flat(points_[i]), lo, hi))
            return;
    }
}

void AutopilotPath::brakeAhead(float decel) {
    // Runs from the end backwards so that each limit reaches all earlier points. With 2 m/s^2 and
    // a stop at the end, 4 m before it allows sqrt(2 * 2 * 4) = 4 m/s. Speeding up is not limited
    // here.
    for (std::size_t i = speed_.size(); i-- > 1;) {
        const float ds = s_[i] - s_[i - 1];
        speed_[i - 1] =
            std::min(speed_[i - 1], std::sqrt(speed_[i] * speed_[i] + 2.0f * decel * ds));
    }
}

} // namespace tools
