// Change detection for transforms without a change signal of their own. A key folds the
// identity and version of every transform on the way up to (not including) a stop, so a move,
// turn or rescale of any of them, or a change of parent, gives a different key. Keys are only
// ever compared for equality within one run: they hold addresses and never order anything.
#pragma once

#include <cstdint>
#include <glm/glm.hpp>

namespace eng {
class Transform;
}

namespace eng::physics::detail {

struct ChainKey {
    std::uint64_t full = 0; // identities and versions: any change of pose, scale or parent
    std::uint64_t topo = 0; // identities only: a change of parent somewhere on the chain
    bool reachedStop = false;
};

// Walks from t up to stop (exclusive); stop == nullptr walks to the root.
ChainKey chainKey(const Transform& t, const Transform* stop);

// Inline: every key folds a dozen values or more, and the sync makes keys all the time.
inline std::uint64_t mix(std::uint64_t h, std::uint64_t v) {
    // A strong 64-bit finaliser: equal keys from different chains would hide a real move.
    std::uint64_t x = h ^ (v + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2));
    x ^= x >> 30;
    x *= 0xbf58476d1ce4e5b9ULL;
    x ^= x >> 27;
    x *= 0x94d049bb133111ebULL;
    x ^= x >> 31;
    return x;
}

inline std::uint64_t mix(std::uint64_t h, float f) {
    // The builtin: some standard libraries the game builds with lack std::bit_cast.
    return mix(h, static_cast<std::uint64_t>(__builtin_bit_cast(std::uint32_t, f)));
}

inline std::uint64_t mix(std::uint64_t h, const glm::vec3& v) {
    return mix(mix(mix(h, v.x), v.y), v.z);
}

} // namespace eng::physics::detail
