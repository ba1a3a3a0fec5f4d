// TriggerTracker: turns overlaps into onTriggerEnter/Stay/Exit. For each trigger, after the
// step, the broadphase gives candidate bodies by bounding box only; each candidate is then
// confirmed with an exact narrow-phase test (penetration below zero), per collider of a
// compound. The confirmed set is diffed against the trigger's last set by registration, so
// every collider inside hears exactly one Enter, one Stay per step (the first in the same step
// as the Enter) and one Exit. Only solid colliders that belong to a Rigidbody count (dynamic
// or kinematic, not the one the trigger rides on): static geometry and other triggers never
// trigger anything. A collider that is destroyed or deactivated while inside
// just leaves the set without an Exit, and hears nothing more.
//
// Each event goes to the enabled components of the trigger's object (and of the Rigidbody's
// object it rides on, if that is another object) with the other collider, and to those of the
// other collider's object (and of its Rigidbody's object, if another) with the trigger.
#pragma once

#include "engine/physics/Body.h"

#include <cstdint>
#include <vector>

class btCollisionWorld;
class btCollisionObject;

namespace eng {
class Engine;
class GameObject;
} // namespace eng

namespace eng::physics::detail {

class TriggerTracker {
  public:
    // Confirms the overlaps of one trigger body and queues the events they cause.
    void collect(btCollisionWorld& world, Body& trigger);
    // Sends the queued events; the world may change under the callbacks.
    void deliver(Engine& engine);
    void clear() { events_.clear(); }

    // Narrow-phase pair tests of the current step (for benchmarks and tests).
    void beginStep() { pairTests_ = 0; }
    int pairTests() const { return pairTests_; }

  private:
    enum class Kind { Enter, Stay, Exit };
    struct Event {
        Kind kind;
        Collider* trigger;
        std::uint64_t triggerPresence;
        Collider* other;
        std::uint64_t otherPresence;
    };
    static bool stillThere(const Collider* c, std::uint64_t presence);
    static GameObject* rigidbodyObject(const Collider& c);
    void send(Engine& engine, const Event& e, GameObject& host, Collider& other);

    std::vector<Event> events_;
    std::vector<const btCollisionObject*> candidates_;
    std::vector<Inside> current_;
    std::vector<int> hits_;
    int pairTests_ = 0;
};

} // namespace eng::physics::detail
