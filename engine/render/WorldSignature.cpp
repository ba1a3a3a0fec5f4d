/*
 * Folds the inputs of the picture into one 64-bit number by passing their bytes, in a fixed order,
 * through Fingerprint. A value goes from add to bytes, which cuts it into eight-byte words, and
 * mix chains each word into the running hash, so order counts as well as content. Lists put their
 * length first. Meshes are refreshed for the frame's stamp on the way, before their matrix and
 * shape are read.
 */
#include "engine/render/WorldSignature.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/DirectionalLight.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderWorld.h"

#include <cstring>
#include <functional>
#include <glm/glm.hpp>
#include <string>

namespace eng {

namespace {

// The values' exact bytes in order, so that any change at all shows, eight at a time: a level
// has thousands of meshes to go over every frame.
class Fingerprint {
public:
    void bytes(const void* data, std::size_t size) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (; size >= 8; p += 8, size -= 8) {
            std::uint64_t word;
            std::memcpy(&word, p, 8);
            mix(word);
        }
        // The tail starts as the number of bytes left over, so zero bytes still count: one gives
        // 0x100, two give 0x20000. At most seven bytes follow the count, so nothing is shifted
        // out.
        std::uint64_t tail = size;
        for (std::size_t i = 0; i < size; ++i)
            tail = (tail << 8) | p[i];
        mix(tail);
    }
    template <class T> void add(const T& value) { bytes(&value, sizeof value); }
    void add(const std::string& text) {
        add(text.size());
        bytes(text.data(), text.size());
    }
    std::uint64_t value() const { return hash_; }

private:
    void mix(std::uint64_t word) {
        // Both multipliers are odd and the shift-xor can be undone, so a step loses nothing: two
        // inputs of equal length that differ in a single word end in different hashes.
        hash_ = (hash_ ^ (word * 0x9e3779b97f4a7c15ull)) * 0xbf58476d1ce4e5b9ull;
        hash_ ^= hash_ >> 31;
    }
    std::uint64_t hash_ = 0xcbf29ce484222325ull;
};

} // namespace

std::uint64_t worldSignature(const RenderWorld* world, int width, int height, int shadowMapSize,
                             unsigned long long frameStamp) {
    Fingerprint f;
    f.add(width);
    f.add(height);
    f.add(shadowMapSize);
    if (!world)
        return f.value();
    f.add(world->cameras.size());
    for (const Camera* c : world->cameras) {
        f.add(c->viewProjection(width, height));
        f.add(c->pixelRect(width, height));
        f.add(c->transform().position());
        f.add(c->clearMode());
        f.add(c->clearColor);
        f.add(c->depth);
        f.add(c->gameObject().compareTag("MainCamera"));
    }
    f.add(world->lights.size());
    if (!world->lights.empty()) {
        // Only the first light is hashed in detail; further ones show through the count above.
        const DirectionalLight& sun = *world->lights.front();
        f.add(sun.direction());
        f.add(sun.color);
        f.add(sun.intensity);
        f.add(sun.shadows);
    }
    f.add(world->settings.size());
    if (!world->settings.empty()) {
        const RenderSettings& s = *world->settings.front();
        f.add(s.ambientColor);
        f.add(s.fog);
        f.add(s.fogColor);
        f.add(s.fogStart);
        f.add(s.fogEnd);
        f.add(s.skyTopColor);
        f.add(s.skyHorizonColor);
        f.add(s.shadowDistance);
    }
    f.add(world->meshes().size());
    for (MeshRenderer* m : world->meshes()) {
        const MeshRenderer::Drawable& d = m->refresh(frameStamp);
        f.add(m);
        f.add(d.valid);
        f.add(d.meshKey);
        f.add(d.model);
        f.add(m->color);
        f.add(m->texture);
        f.add(m->castShadows);
        f.add(m->emissive);
    }
    return f.value();
}

} // namespace eng
