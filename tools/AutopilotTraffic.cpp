#include "tools/AutopilotTraffic.h"

#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace tools {

namespace {

constexpr float kMargin = 1.2f;        // m kept between the bot's body and a hit box
constexpr float kWaitingMargin = 2.2f; // m asked for before a wait ends
constexpr float kGap = 1.5f;           // m left before the first place the two could meet
constexpr float kInTheWay = 0.3f;      // m: this close to where it will pass is in its way
constexpr float kSearch = 80.0f;       // m of the bot's way looked along for that place
constexpr float kSearchStep = 0.5f;
constexpr float kSlowDown = 2.0f; // m/s^2 the bot slows at when its path asks

glm::vec2 flat(const glm::vec3& v) {
    return {v.x, v.z};
}

glm::vec2 unit(const glm::vec2& v, const glm::vec2& fallback) {
    const float len = glm::length(v);
    return len > 1e-5f ? v / len : fallback;
}

glm::vec2 across(const glm::vec2& heading) {
    return {heading.y, -heading.x};
}

// Half the extent of a box along an axis.
float reach(const AutopilotFootprint& f, const glm::vec2& axis, float grow) {
    return (f.half.x + grow) * std::fabs(glm::dot(across(f.heading), axis)) +
           (f.half.y + grow) * std::fabs(glm::dot(f.heading, axis));
}

float radius(const AutopilotFootprint& f) {
    return glm::length(f.half);
}

// Where a run of footprints can reach: the box round their centres and their widest radius.
// Two runs whose boxes lie further apart than both radii and the margin have no moment at
// which near() could hold, so weighing them step by step can be skipped.
struct Reach {
    glm::vec2 lo{0.0f};
    glm::vec2 hi{0.0f};
    float radius = 0.0f;
    bool known = false; // finite values seen and nothing else: a NaN never rules anything out

    Reach() = default; // rules nothing out

    explicit Reach(const std::vector<AutopilotFootprint>& run) {
        if (run.empty())
            return;
        lo = hi = run.front().centre;
        known = true;
        for (const AutopilotFootprint& f : run) {
            const float r = tools::radius(f);
            known = known && std::isfinite(f.centre.x) && std::isfinite(f.centre.y) &&
                    std::isfinite(r);
            lo = glm::min(lo, f.centre);
            hi = glm::max(hi, f.centre);
            radius = std::max(radius, r);
        }
    }

    // Footprints of half size `half` whose centres stay within the box from lo to hi.
    Reach(const glm::vec2& lo, const glm::vec2& hi, const glm::vec2& half)
        : lo(lo), hi(hi), radius(glm::length(half)) {
        known = std::isfinite(lo.x) && std::isfinite(lo.y) && std::isfinite(hi.x) &&
                std::isfinite(hi.y) && std::isfinite(radius);
    }

    // Footprints of half size `half` whose centres stay within `spread` of `at`.
    Reach(const glm::vec2& at, float spread, const glm::vec2& half)
        : Reach(at - spread, at + spread, half) {}

    bool apart(const Reach& other, float margin) const {
        if (!known || !other.known)
            return false;
        const glm::vec2 gap = glm::max(other.lo - hi, lo - other.hi);
        // A centimetre to spare, so that rounding in near()'s distance cannot decide it.
        return std::max(gap.x, gap.y) > radius + other.radius + margin + 0.01f;
    }
};

// Where the bot's body can be over the horizon, whether it drives on briskly or gently,
// without working either way out: it stays on the stretch of path that its speed can take it
// along, and that speed never rises above the faster of where it starts and the fastest the
// path asks for anywhere, nor faster than the brisker acceleration allows. The stretch is held
// as boxes, one for each few metres, grown a little for rounding, so that together they hold
// every footprint either way ahead would make. A vehicle kept apart from every box could come
// near neither way ahead at any moment.
class Stretch {
  public:
    Stretch(const AutopilotPath& path, float s, float speed, float accelBrisk, float accelGentle,
            const glm::vec2& half, float centreAhead) {
        const float top = path.topSpeed();
        // Only a drive whose arc length only grows is bounded so.
        if (!(s >= 0.0f) || !std::isfinite(s) || !std::isfinite(speed) || !std::isfinite(top) ||
            !(accelBrisk >= 0.0f) || !(accelGentle >= 0.0f) || !std::isfinite(centreAhead) ||
            !std::isfinite(accelBrisk) || !std::isfinite(accelGentle))
            return;
        constexpr float kStep = AutopilotTraffic::kStep;
        const int steps = static_cast<int>(std::lround(AutopilotTraffic::kHorizon / kStep));
        const float fastest = std::max(speed, top) * 1.001f + 0.01f;
        const float accel = std::max(accelBrisk, accelGentle) * 1.001f;
        float travel = 0.0f;
        for (int k = 1; k <= steps; ++k)
            travel += std::min(fastest, speed + accel * kStep * static_cast<float>(k)) * kStep;
        const float far = s + travel * 1.01f + 1.0f;
        if (!std::isfinite(far))
            return;
        const float piece = std::max(kPiece, (far - s) / static_cast<float>(kMaxPieces));
        const float grow = std::fabs(centreAhead) * 1.001f + 0.05f;
        float from = s;
        glm::vec2 wholeLo(std::numeric_limits<float>::infinity()), wholeHi = -wholeLo;
        for (; count_ < kMaxPieces && from < far; from += piece) {
            glm::vec2 lo, hi;
            path.boundsBetween(from, std::min(far, from + piece), lo, hi);
            pieces_[count_++] = Reach(lo - grow, hi + grow, half);
            wholeLo = glm::min(wholeLo, lo - grow);
            wholeHi = glm::max(wholeHi, hi + grow);
        }
        whole_ = Reach(wholeLo, wholeHi, half);
        // Rounding in the piece's length could leave the far end out: then it rules nothing
        // out.
        covered_ = count_ > 0 && from >= far;
    }

    bool apart(const Reach& other, float margin) const {
        if (!covered_)
            return false;
        // Apart from the box round them all is apart from each.
        if (whole_.apart(other, margin))
            return true;
        for (int i = 0; i < count_; ++i)
            if (!pieces_[i].apart(other, margin))
                return false;
        return true;
    }

  private:
    static constexpr float kPiece = 4.0f; // m of path in each box
    static constexpr int kMaxPieces = 32;
    std::array<Reach, kMaxPieces> pieces_{};
    Reach whole_;
    int count_ = 0;
    bool covered_ = false;
};

} // namespace

bool AutopilotFootprint::near(const AutopilotFootprint& other, float margin) const {
    const glm::vec2 d = other.centre - centre;
    const float grow = 0.5f * margin;
    if (glm::length(d) > radius(*this) + radius(other) + margin)
        return false;
    const glm::vec2 axes[4] = {heading, across(heading), other.heading, across(other.heading)};
    for (const glm::vec2& axis : axes)
        if (std::fabs(glm::dot(d, axis)) > reach(*this, axis, grow) + reach(other, axis, grow))
            return false;
    return true;
}

void AutopilotTraffic::clear() {
    movers_.clear();
    nextScan_ = -1.0;
    scannedIn_ = nullptr;
}

void AutopilotTraffic::add(eng::GameObject& object) {
    Mover m;
    m.object = &object;
    m.follower = object.getComponent<eng::WaypointFollower>();
    // The biggest box it carries is its hit box: what must not be touched.
    float best = -1.0f;
    const glm::quat toLocal = glm::inverse(object.transform().rotation());
    for (eng::BoxCollider* box : object.getComponentsInChildren<eng::BoxCollider>()) {
        const eng::Transform& t = box->gameObject().transform();
        const glm::vec3 size = glm::abs(box->size() * t.lossyScale());
        if (size.x * size.z <= best)
            continue;
        best = size.x * size.z;
        m.half = {0.5f * size.x, 0.5f * size.z};
        m.centre =
            flat(toLocal * (t.transformPoint(box->center()) - object.transform().position()));
    }
    movers_.push_back(m);
}

void AutopilotTraffic::refresh(eng::Engine& engine, float rescanSeconds) {
    const double now = engine.time().time();
    std::erase_if(movers_, [](const Mover& m) { return !m.object || !m.follower; });
    if (scannedIn_ == &engine && now < nextScan_)
        return;
    scannedIn_ = &engine;
    nextScan_ = now + rescanSeconds;
    movers_.clear();
    for (eng::GameObject* o : engine.findAllWithTag("Traffic"))
        if (o->getComponent<eng::WaypointFollower>())
            add(*o);
}

std::vector<AutopilotFootprint> AutopilotTraffic::predict(std::size_t i) const {
    std::vector<AutopilotFootprint> out;
    if (i >= movers_.size())
        return out;
    const Mover& m = movers_[i];
    const eng::GameObject* object = m.object.get();
    const eng::WaypointFollower* f = m.follower.get();
    if (!object || !f)
        return out;
    const int steps = static_cast<int>(std::lround(kHorizon / kStep));
    glm::vec2 pos = flat(object->transform().position());
    glm::vec2 heading = unit(flat(object->transform().forward()), {0.0f, 1.0f});

    // The loop as the follower will drive it.
    std::vector<glm::vec2> points;
    if (f->waypoints.empty()) {
        points.reserve(static_cast<std::size_t>(std::max(f->points.count(), 0)));
        for (long long k = 0; k < f->points.count(); ++k)
            points.push_back(flat(f->points[k]));
    }
    const std::vector<glm::vec2>& loop = f->waypoints.empty() ? points : waypointsOf(m, *f);
    const int n = static_cast<int>(loop.size());
    int target = n > 0 ? std::clamp(f->targetIndex(), 0, n - 1) : 0;
    bool moving = n > 0 && !f->finished() && f->speed > 0.0f;

    auto footprint = [&](glm::vec2 at, glm::vec2 dir) {
        AutopilotFootprint fp;
        fp.heading = dir;
        fp.centre = at + across(dir) * m.centre.x + dir * m.centre.y;
        fp.half = m.half;
        return fp;
    };
    // Grown one footprint at a time, the list would be copied over again half a dozen times
    // for every vehicle at every frame.
    out.reserve(static_cast<std::size_t>(steps) + 1);
    out.push_back(footprint(pos, heading));
    for (int k = 1; k <= steps; ++k) {
        float budget = moving ? f->speed * kStep : 0.0f;
        for (int guard = 0; guard < 2 * n + 1 && budget > 0.0f; ++guard) {
            const glm::vec2 to = loop[target] - pos;
            const float d = glm::length(to);
            if (d > budget) {
                heading = to / d;
                pos += heading * budget;
                break;
            }
            if (d > 1e-5f)
                heading = to / d;
            pos = loop[target];
            budget -= d;
            if (++target >= n) {
                if (!f->loop) {
                    target = n - 1;
                    moving = false;
                    break;
                }
                target = 0;
            }
        }
        out.push_back(footprint(pos, heading));
    }
    return out;
}

const std::vector<glm::vec2>& AutopilotTraffic::waypointsOf(const Mover& m,
                                                              const eng::WaypointFollower& f) {
    Loop& loop = m.waypoints;
    bool same = loop.known && loop.from.size() == static_cast<std::size_t>(f.waypoints.count());
    std::size_t link = 0;
    for (std::size_t k = 0; same && k < loop.from.size(); ++k) {
        const eng::GameObject* w = f.waypoints[static_cast<long long>(k)].get();
        // A waypoint gone since, or another one in its place, changes the loop.
        if (w != loop.from[k].get() || (w != nullptr) != loop.wasLive[k]) {
            same = false;
            break;
        }
        if (!w)
            continue;
        for (const eng::Transform* t = &w->transform(); same && t; t = t->parent(), ++link)
            same = link < loop.links.size() && loop.links[link] == t &&
                   loop.versions[link] == t->version();
        // Each chain ends where it ended before: the next waypoint's starts with itself.
        same = same && link < loop.links.size() && loop.links[link] == nullptr;
        ++link; // past the chain's end mark
    }
    if (same && link == loop.links.size())
        return loop.points;
    loop = Loop{};
    loop.known = true;
    for (long long k = 0; k < f.waypoints.count(); ++k) {
        loop.from.push_back(f.waypoints[k]);
        const eng::GameObject* w = f.waypoints[k].get();
        loop.wasLive.push_back(w != nullptr);
        if (!w)
            continue;
        loop.points.push_back(flat(w->transform().position()));
        for (const eng::Transform* t = &w->transform(); t; t = t->parent()) {
            loop.links.push_back(t);
            loop.versions.push_back(t->version());
        }
        loop.links.push_back(nullptr); // the chain's end
        loop.versions.push_back(0);
    }
    return loop.points;
}

namespace {
constexpr float kChord = 0.5f; // m either side of the rear axle that give the body's heading
} // namespace

AutopilotFootprint AutopilotTraffic::selfAt(const AutopilotPath& path, float s, const Self& self) {
    return selfAt(path, path.around(s, kChord), s, self);
}

AutopilotFootprint AutopilotTraffic::selfAt(const AutopilotPath& path,
                                            const AutopilotPath::Around& near, float s,
                                            const Self& self) {
    // A vehicle that keeps its rear axle on the path points along the path there, so in a
    // bend its nose swings out beyond the line, as a lorry's does.
    AutopilotFootprint f;
    // The path's own direction only where the chord is too short to give one: asked for
    // thousands of times a frame, it is not worked out for nothing.
    const glm::vec2 chord = flat(near.ahead) - flat(near.behind);
    const float len = glm::length(chord);
    f.heading = len > 1e-5f ? chord / len : flat(path.directionAt(s));
    f.centre = flat(near.here) + f.heading * self.centreAhead;
    f.half = self.half;
    return f;
}

const AutopilotFootprint& AutopilotTraffic::Drive::step(std::size_t k) {
    while (at.size() <= k) {
        const AutopilotPath::Around near = path->around(s, kChord);
        at.push_back(selfAt(*path, near, s, *self));
        const float allowed = near.speed;
        const bool reacting = static_cast<float>(at.size() - 1) * kStep < self->reaction;
        if (!reacting)
            speed = speed < allowed ? std::min(allowed, speed + accel * kStep)
                                    : std::max(allowed, speed - kSlowDown * kStep);
        s = std::min(path->length(), s + speed * kStep);
    }
    return at[k];
}

bool AutopilotTraffic::conflicts(Drive& drive, const std::vector<AutopilotFootprint>& future,
                                 float margin) {
    for (std::size_t k = 0; k < future.size(); ++k)
        if (drive.step(k).near(future[k], margin))
            return true;
    return false;
}

AutopilotTraffic::Decision AutopilotTraffic::assess(const AutopilotPath& path, float s, float speed,
                                                    const Self& self, bool wasYielding) const {
    Decision decision;
    if (movers_.empty() || path.empty())
        return decision;
    const float margin = wasYielding ? kWaitingMargin : kMargin;
    const AutopilotFootprint me = selfAt(path, s, self);
    std::vector<std::size_t> inRange;
    std::vector<glm::vec2> inRangeAt; // where each of them is now, from above
    for (std::size_t i = 0; i < movers_.size(); ++i) {
        const Mover& m = movers_[i];
        const eng::WaypointFollower* f = m.follower.get();
        const eng::GameObject* o = m.object.get();
        if (!f || !o || !o->activeInHierarchy())
            continue;
        // Too far off to meet within the horizon, whatever either does.
        const glm::vec2 at = flat(o->transform().position());
        const float apart = glm::length(at - me.centre);
        if (apart > (std::max(speed, 0.0f) + 15.0f + f->speed) * kHorizon + 20.0f)
            continue;
        inRange.push_back(i);
        inRangeAt.push_back(at);
    }
    if (inRange.empty())
        return decision;

    // However it drives its loop, a vehicle gets no further than its speed takes it.
    auto couldReach = [&](std::size_t j) {
        const Mover& m = movers_[inRange[j]];
        const float travel = std::max(m.follower->speed, 0.0f) * kHorizon;
        return Reach(inRangeAt[j], travel * 1.001f + glm::length(m.centre) + 0.05f, m.half);
    };
    const float from = std::max(speed, 0.0f);
    // Most frames no vehicle can come near the bot's stretch of path at all: then neither
    // way ahead is worth making, and the answer is the one the full check would give.
    const Stretch stretch(path, s, from, self.accelBrisk, self.accelGentle, self.half,
                          self.centreAhead);
    bool allApart = true;
    for (std::size_t j = 0; j < inRange.size() && allApart; ++j)
        allApart = stretch.apart(couldReach(j), margin);
    if (allApart)
        return decision;

    Drive brisk{&path, &self, self.accelBrisk, s, from, {}};
    Drive gentle{&path, &self, self.accelGentle, s, from, {}};
    const auto horizonSteps = static_cast<std::size_t>(std::lround(kHorizon / kStep)) + 1;
    brisk.at.reserve(horizonSteps);
    gentle.at.reserve(horizonSteps);
    // Both ways ahead in full: most vehicles are then ruled out by where each can reach.
    brisk.step(horizonSteps - 1);
    gentle.step(horizonSteps - 1);
    const Reach briskReach(brisk.at);
    const Reach gentleReach(gentle.at);

    std::vector<std::size_t> ids;
    std::vector<std::vector<AutopilotFootprint>> futures;
    for (std::size_t j = 0; j < inRange.size(); ++j) {
        // One that cannot come near either way ahead needs no prediction.
        const std::size_t i = inRange[j];
        const Reach could = couldReach(j);
        if (briskReach.apart(could, margin) && gentleReach.apart(could, margin))
            continue;
        ids.push_back(i);
        futures.push_back(predict(i));
    }
    if (futures.empty())
        return decision;
    std::vector<AutopilotFootprint> along; // the bot's body at each search step, made once
    for (std::size_t j = 0; j < futures.size(); ++j) {
        const Reach theirs(futures[j]);
        if ((briskReach.apart(theirs, margin) || !conflicts(brisk, futures[j], margin)) &&
            (gentleReach.apart(theirs, margin) || !conflicts(gentle, futures[j], margin)))
            continue;
        // The first place along the way where this vehicle could be met at some moment, with
        // the plain margin: a wider one would move it back onto the bot that waits for it.
        float block = -1.0f;
        const float until = std::min(path.length(), s + kSearch);
        std::size_t n = 0;
        for (float at = s; at <= until && block < 0.0f; at += kSearchStep, ++n) {
            if (n == along.size())
                along.push_back(selfAt(path, at, self));
            const AutopilotFootprint& here = along[n];
            for (const AutopilotFootprint& there : futures[j])
                if (here.near(there, kMargin)) {
                    block = at;
                    break;
                }
        }
        if (block < 0.0f)
            continue;
        // Standing in its way already: stopping there is the one thing not to do.
        bool inItsWay = false;
        for (const AutopilotFootprint& there : futures[j])
            inItsWay = inItsWay || me.near(there, kInTheWay);
        if (inItsWay)
            continue;
        const float stopAt = std::max(s, block - kGap);
        if (!decision.yield || stopAt < decision.stopAt) {
            decision.yield = true;
            decision.stopAt = stopAt;
            decision.blocker = static_cast<int>(ids[j]);
        }
    }
    return decision;
}

} // namespace tools
