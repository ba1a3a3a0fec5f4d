// AutopilotPath: a line to follow in the ground plane, evenly sampled, with its corners
// rounded and a speed for every point. The bot steers towards a point a little ahead on it
// and drives at the speed written there: slow in the bends (the sideways grip a vehicle has),
// slower again wherever the caller asks (ramps, a parking bay) and down to a stop at the end,
// braking early enough to get there gently. Heights ride along (ramps, decks) but only the
// ground plane counts for distances.
#pragma once

#include <glm/glm.hpp>

#include <algorithm>
#include <vector>

namespace tools {

class AutopilotPath {
  public:
    static constexpr float kSpacing = 0.5f;

    // The centre line of a route with every leg moved `offsets[i]` metres to the right of
    // its direction of travel (one offset per leg: corners.size() - 1 of them), meeting at
    // the corners as kerbs do. Where two legs run on in line with different offsets, the
    // second one moves across over its length.
    static std::vector<glm::vec3> keepRight(const std::vector<glm::vec3>& centre,
                                            const std::vector<float>& offsets);
    // A path through the points with each corner rounded off: a left turn over up to
    // `leftRadius` metres, a right turn (the tight one, from the kerbside lane) over up to
    // `rightRadius`; the last `straightEnd` metres stay straight, so an arrival is lined up.
    static AutopilotPath through(const std::vector<glm::vec3>& points, float leftRadius,
                                 float rightRadius, float straightEnd = 0.0f);

    bool empty() const { return points_.size() < 2; }
    float length() const { return points_.empty() ? 0.0f : s_.back(); }
    const std::vector<glm::vec3>& points() const { return points_; }

    glm::vec3 pointAt(float s) const;
    // Unit direction of travel (ground plane) at s.
    glm::vec3 directionAt(float s) const;
    // How sharply it bends at s, 1/m.
    float curvatureAt(float s) const;
    // The arc length in [from, to] of the point nearest to p.
    float nearest(const glm::vec3& p, float from, float to) const;

    // Speeds: at most `top`, at most what `lateralAccel` allows in each bend and slow
    // enough that the steering, whose lock narrows with speed, can still make the bend with
    // some to spare; braking at `decel` to `endSpeed` at the end.
    struct Speeds {
        float top = 12.0f;
        float lateralAccel = 2.5f;
        float decel = 2.0f;
        float endSpeed = 0.0f;
        float wheelbase = 0.0f;   // m; 0: no steering limit
        float lockAtRest = 35.0f; // degrees
        float lockAtSpeed = 10.0f;
        float lockFadeSpeed = 28.0f; // m/s where the lock has narrowed to lockAtSpeed
    };
    void planSpeeds(const Speeds& speeds);
    // Lowers the speeds from fromS to toS to at most cap (and brakes ahead of it); plan first.
    void capSpeeds(float fromS, float toS, float cap, float decel);
    float speedAt(float s) const;
    // pointAt(s - reach), pointAt(s), pointAt(s + reach) and speedAt(s) in one go, for the
    // traffic check, which asks for all four at each of its thousands of places a frame:
    // each search for a point starts from where the one before it ended.
    struct Around {
        glm::vec3 behind, here, ahead;
        float speed;
    };
    Around around(float s, float reach) const;
    // The highest speed written anywhere on the path; not a number where some speed is
    // negative or not finite, since no bound on a drive along it follows from such a one.
    float topSpeed() const { return topSpeed_; }
    // The ground-plane box round every point that pointAt gives between arc lengths from and
    // to (the whole plane where either is not finite).
    void boundsBetween(float from, float to, glm::vec2& lo, glm::vec2& hi) const;

  private:
    void resample(const std::vector<glm::vec3>& raw);
    void brakeAhead(float decel);
    void noteTopSpeed();
    std::size_t indexAt(float s) const;
    // Where the search for s's index starts: the path is evenly sampled, so the division
    // lands on it or next to it, and the index is found without a search (the bot asks
    // thousands of times a frame when it weighs up traffic).
    std::size_t firstGuess(float s) const;
    // indexAt(s) searched for from `from` (the answer does not depend on where it starts).
    std::size_t indexFrom(float s, std::size_t from) const;
    // pointAt(s) and speedAt(s), whose index is searched for from *hint and left there.
    glm::vec3 pointFrom(float s, std::size_t& hint) const;
    float speedFrom(float s, std::size_t& hint) const;
    // values (points_ or speed_) at arc length s, between index i and the next.
    template <class T> T between(const std::vector<T>& values, std::size_t i, float s) const;

    std::vector<glm::vec3> points_;
    std::vector<float> s_;
    std::vector<float> curvature_;
    std::vector<float> speed_;
    float topSpeed_ = 0.0f;
    // The box round each run of kBlock + 1 points from every kBlock-th one (the whole plane
    // where one is not finite), for boundsBetween to take whole.
    static constexpr std::size_t kBlock = 8;
    std::vector<glm::vec2> blockLo_;
    std::vector<glm::vec2> blockHi_;
};

// Inline: the bot's traffic check asks for points and speeds along its way thousands of
// times a frame.
inline std::size_t AutopilotPath::firstGuess(float s) const {
    return s > 0.0f && s < length() ? static_cast<std::size_t>(s / kSpacing) : 0;
}

inline std::size_t AutopilotPath::indexAt(float s) const {
    return indexFrom(s, firstGuess(s));
}

inline std::size_t AutopilotPath::indexFrom(float s, std::size_t from) const {
    const std::size_t n = points_.size();
    if (n < 2 || s <= 0.0f)
        return 0;
    if (s >= s_.back())
        return n - 1;
    std::size_t i = std::min(from, n - 2);
    while (i > 0 && s_[i] > s)
        --i;
    while (i + 2 < n && s_[i + 1] <= s)
        ++i;
    return i;
}

template <class T>
inline T AutopilotPath::between(const std::vector<T>& values, std::size_t i, float s) const {
    if (i + 1 >= values.size())
        return values.back();
    const float span = s_[i + 1] - s_[i];
    const float t = span > 0.0f ? (s - s_[i]) / span : 0.0f;
    return values[i] + (values[i + 1] - values[i]) * t;
}

inline glm::vec3 AutopilotPath::pointFrom(float s, std::size_t& hint) const {
    if (points_.empty())
        return glm::vec3(0.0f);
    if (s <= 0.0f)
        return points_.front();
    if (s >= length())
        return points_.back();
    hint = indexFrom(s, hint);
    return between(points_, hint, s);
}

inline float AutopilotPath::speedFrom(float s, std::size_t& hint) const {
    if (speed_.empty())
        return 0.0f;
    if (s >= length())
        return speed_.back();
    hint = indexFrom(std::max(0.0f, s), hint);
    return between(speed_, hint, s);
}

inline AutopilotPath::Around AutopilotPath::around(float s, float reach) const {
    Around a;
    // Each search starts where the one before it ended.
    std::size_t hint = firstGuess(s - reach);
    a.behind = pointFrom(s - reach, hint);
    a.here = pointFrom(s, hint);
    a.ahead = pointFrom(s + reach, hint);
    a.speed = speedFrom(s, hint);
    return a;
}

inline glm::vec3 AutopilotPath::pointAt(float s) const {
    std::size_t hint = firstGuess(s);
    return pointFrom(s, hint);
}

inline float AutopilotPath::speedAt(float s) const {
    std::size_t hint = firstGuess(std::max(0.0f, s));
    return speedFrom(s, hint);
}

} // namespace tools
