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

std::uint64_t mix(std::uint64_t h, std::uint64_t v);
std::uint64_t mix(std::uint64_t h, float f);
std::uint64_t mix(std::uint64_t h, const glm::vec3& v);

} // namespace eng::physics::detail
