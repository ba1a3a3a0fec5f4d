// ColliderKeyCache: the last key the world made for a collider, and what it made it from. A
// collider's key folds its chain of transforms (up to a stop, or to the root) and its own shape
// fields. While the root of its tree reports no change (Transform::treeVersion) and the fields
// are the same bit for bit, hashing again would give the same key, so the world takes the
// stored one: most of a level never moves, and rehashing it every step was most of a step.
// The check runs for every static collider at every sync, so it compares the raw fields it
// was given and touches nothing else. A root that has died reads as a change. Private to the
// physics layer.
#pragma once

#include "engine/core/Object.h"
#include "engine/core/Transform.h"

#include <cstdint>
#include <glm/glm.hpp>

namespace eng {
enum class ColliderShape;
}

namespace eng::physics::detail {

// The collider's own inputs to its key: shape, dims, center, trigger. Compared as bits, so
// that a NaN or a signed zero written into a field still counts as a change or as none the
// same way at every step.
struct KeyInputs {
    int shape = 0;
    glm::vec3 dims{0.0f};
    glm::vec3 center{0.0f};
    bool isTrigger = false;

    bool sameBits(const KeyInputs& o) const {
        return shape == o.shape && isTrigger == o.isTrigger && sameBits(dims, o.dims) &&
               sameBits(center, o.center);
    }
    // The builtin: some standard libraries the game builds with lack std::bit_cast.
    static bool sameBits(const glm::vec3& a, const glm::vec3& b) {
        auto bits = [](float f) { return __builtin_bit_cast(std::uint32_t, f); };
        return bits(a.x) == bits(b.x) && bits(a.y) == bits(b.y) && bits(a.z) == bits(b.z);
    }
};

class ColliderKeyCache {
  public:
    // The stored key and topology key, when they were made with this stop and these inputs
    // and the tree has not changed since.
    bool find(const Transform* stop, const KeyInputs& inputs, std::uint64_t& key,
              std::uint64_t& topo) const {
        if (!rootTarget_ || stop != stop_ || !inputs.sameBits(inputs_))
            return false;
        const auto* root = static_cast<const Transform*>(rootTarget_->object);
        if (!root || root->treeVersion() != treeVersion_)
            return false;
        key = key_;
        topo = topo_;
        return true;
    }

    // root: the root of the collider's tree now; stop must be on the collider's chain (or null).
    void store(const Transform& root, const Transform* stop, const KeyInputs& inputs,
               std::uint64_t key, std::uint64_t topo) {
        if (root_ != root.refHandle()) {
            root_ = root.refHandle();
            rootTarget_ = root_.get();
        }
        treeVersion_ = root.treeVersion();
        stop_ = stop;
        inputs_ = inputs;
        key_ = key;
        topo_ = topo;
    }

    void clear() {
        root_.reset();
        rootTarget_ = nullptr;
    }

    // The root the stored key was made under (empty when none is stored).
    const RefHandle& root() const { return root_; }
    const RefTarget* rootTarget() const { return rootTarget_; }

  private:
    RefHandle root_;                         // keeps rootTarget_ alive
    const RefTarget* rootTarget_ = nullptr; // root_.get(), one load nearer
    unsigned long long treeVersion_ = 0;
    const Transform* stop_ = nullptr;
    KeyInputs inputs_{};
    std::uint64_t key_ = 0;
    std::uint64_t topo_ = 0;
};

} // namespace eng::physics::detail
