/*
 * Folds a chain of transforms into two running hashes from the leaf upwards, so the order of the
 * ancestors counts as well as their identity.
 */
#include "engine/physics/TransformKey.h"

#include "engine/core/Transform.h"

#include <bit>

namespace eng::physics::detail {

ChainKey chainKey(const Transform& t, const Transform* stop) {
    ChainKey k;
    k.full = 0x51ed270b27e1a3c5ULL;
    k.topo = 0x2545f4914f6cdd1dULL;
    for (const Transform* p = &t; p; p = p->parent()) {
        if (p == stop) {
            // Stays false when the walk runs past the root without meeting stop.
            k.reachedStop = true;
            break;
        }
        auto id = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(p));
        k.topo = mix(k.topo, id);
        k.full = mix(mix(k.full, id), static_cast<std::uint64_t>(p->version()));
    }
    return k;
}

} // namespace eng::physics::detail
