// ColliderKeyCache: the last key the world made for a collider, and what it made it from. A
// collider's key folds its chain of transforms (up to a stop, or to the root) and its own shape
// fields. While the root of its tree reports no change (Transform::treeVersion) and the fields
// are the same bit for bit, hashing again would give the same key, so the world takes the
// stored one: most of a level never moves, and rehashing it every step was most of a step.
// A root that has died reads as a change. Private to the physics layer.
#pragma once

#include "engine/core/Object.h"
#include "engine/core/Transform.h"

#include <array>
#include <cstdint>

namespace eng::physics::detail {

// The collider's own inputs to its key, as raw bits: shape, dims, center, trigger.
using KeyInputs = std::array<std::uint32_t, 8>;

class ColliderKeyCache {
  public:
    // The stored key and topology key, when they were made with this stop and these inputs
    // and the tree has not changed since.
    bool find(const Transform* stop, const KeyInputs& inputs, std::uint64_t& key,
              std::uint64_t& topo) const {
        if (!root_ || stop != stop_ || inputs != inputs_)
            return false;
        const auto* root = static_cast<const Transform*>(root_->object);
        if (!root || root->treeVersion() != treeVersion_)
            return false;
        key = key_;
        topo = topo_;
        return true;
    }

    // root: the root of the collider's tree now; stop must be on the collider's chain (or null).
    void store(const Transform& root, const Transform* stop, const KeyInputs& inputs,
               std::uint64_t key, std::uint64_t topo) {
        if (root_ != root.refHandle())
            root_ = root.refHandle();
        treeVersion_ = root.treeVersion();
        stop_ = stop;
        inputs_ = inputs;
        key_ = key;
        topo_ = topo;
    }

    void clear() { root_.reset(); }

  private:
    RefHandle root_;
    unsigned long long treeVersion_ = 0;
    const Transform* stop_ = nullptr;
    KeyInputs inputs_{};
    std::uint64_t key_ = 0;
    std::uint64_t topo_ = 0;
};

} // namespace eng::physics::detail
