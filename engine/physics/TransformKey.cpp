#include "engine/physics/TransformKey.h"

#include "engine/core/Transform.h"

#include <bit>

namespace eng::physics::detail {

std::uint64_t mix(std::uint64_t h, std::uint64_t v) {
    // A strong 64-bit finaliser: equal keys from different chains would hide a real move.
    std::uint64_t x = h ^ (v + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2));
    x ^= x >> 30;
    x *= 0xbf58476d1ce4e5b9ULL;
    x ^= x >> 27;
    x *= 0x94d049bb133111ebULL;
    x ^= x >> 31;
    return x;
}

std::uint64_t mix(std::uint64_t h, float f) {
    // The builtin: some standard libraries the game builds with lack std::bit_cast.
    return mix(h, static_cast<std::uint64_t>(__builtin_bit_cast(std::uint32_t, f)));
}

std::uint64_t mix(std::uint64_t h, const glm::vec3& v) {
    return mix(mix(mix(h, v.x), v.y), v.z);
}

ChainKey chainKey(const Transform& t, const Transform* stop) {
    ChainKey k;
    k.full = 0x51ed270b27e1a3c5ULL;
    k.topo = 0x2545f4914f6cdd1dULL;
    for (const Transform* p = &t; p; p = p->parent()) {
        if (p == stop) {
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
