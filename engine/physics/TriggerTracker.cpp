/*
 * Finds what is inside each trigger and tells both sides about changes, in two phases. collect
 * tests one trigger, compares the result with the set stored in its body and queues events without
 * calling any component. deliver then empties the queue into callbacks, which may destroy or
 * disable things, so registrations are checked again before each call. The scratch vectors are
 * members so that their storage is reused between triggers.
 */
#include "engine/physics/TriggerTracker.h"

#include "engine/core/Engine.h"
#include "engine/physics/WorldImpl.h"

#include <algorithm>
#include <btBulletCollisionCommon.h>

namespace eng::physics::detail {

namespace {

struct CandidateQuery : btBroadphaseAabbCallback {
    explicit CandidateQuery(std::vector<const btCollisionObject*>& out) : out_(out) {}
    bool process(const btBroadphaseProxy* proxy) override {
        // Bullet's collision world stores the collision object itself as the proxy's client
        // pointer.
        out_.push_back(static_cast<const btCollisionObject*>(proxy->m_clientObject));
        return true;
    }
    std::vector<const btCollisionObject*>& out_;
};

// Keeps the compound child index of every point that really penetrates; Bullet also
// reports points that merely come close.
struct PenetrationQuery : btCollisionWorld::ContactResultCallback {
    PenetrationQuery(const btCollisionObject* other, std::vector<int>& hits)
        : other_(other), hits_(hits) {}
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int i0,
                             const btCollisionObjectWrapper*, int, int i1) override {
        if (cp.getDistance() < 0)
            hits_.push_back(w0->getCollisionObject() == other_ ? i0 : i1);
        return 0;
    }
    const btCollisionObject* other_;
    std::vector<int>& hits_;
};

bool byPresence(const Inside& a, const Inside& b) {
    return a.presence < b.presence;
}

} // namespace

// The pointer alone cannot show that a collider was registered anew since the stamp was taken;
// comparing presence does.
bool TriggerTracker::stillThere(const Collider* c, std::uint64_t presence) {
    return WorldImpl::live(c) && c->presence_ == presence;
}

void TriggerTracker::collect(btCollisionWorld& world, Body& trigger) {
    Collider* self = trigger.colliders.empty() ? nullptr : trigger.colliders[0].get();
    // Forgetting the set here means a dead trigger sends no Exit for what was inside it.
    if (!WorldImpl::live(self)) {
        trigger.inside.clear();
        return;
    }
    btCollisionObject* obj = trigger.object.get();
    btVector3 lo, hi;
    // Computed from the object's present pose, so the query does not rely on a box stored earlier
    // in the broadphase.
    obj->getCollisionShape()->getAabb(obj->getWorldTransform(), lo, hi);
    candidates_.clear();
    CandidateQuery query(candidates_);
    world.getBroadphase()->aabbTest(lo, hi, query);

    const Rigidbody* ridesOn = trigger.rigidbody.get();
    current_.clear();
    for (const btCollisionObject* cand : candidates_) {
        Body* b = bodyOf(cand);
        if (!b || b->kind != BodyKind::Rigid || b->colliders.empty())
            continue;
        // Without this, a trigger mounted on a body would report that body's own colliders. A
        // trigger that rides on nothing excludes nobody.
        if (ridesOn && b->rigidbody.get() == ridesOn)
            continue;
        hits_.clear();
        PenetrationQuery pen(cand, hits_);
        world.contactPairTest(obj, const_cast<btCollisionObject*>(cand), pen);
        ++pairTests_;
        for (int index : hits_) {
            // One compound body can hold several colliders, and the child index tells which of
            // them was touched.
            Collider* c = b->colliderAt(index);
            if (WorldImpl::live(c))
                current_.push_back({c->presence_, Ref<Collider>(c)});
        }
    }
    // Several contact points on one collider give repeated entries; sorting puts them side by side
    // for unique to drop, and the merge below needs the order too.
    std::sort(current_.begin(), current_.end(), byPresence);
    current_.erase(
        std::unique(current_.begin(), current_.end(),
                    [](const Inside& a, const Inside& b) { return a.presence == b.presence; }),
        current_.end());

    // Both lists are sorted by presence: one merge finds who came, who stays and who left.
    std::vector<Event> enters, stays, exits;
    auto prev = trigger.inside.begin();
    // If the last set was 3, 5, 12 and the current one is 5, 9, then 3 exits, 5 stays, 9 enters
    // and stays, and the loop after this one makes 12 exit.
    for (const Inside& now : current_) {
        while (prev != trigger.inside.end() && prev->presence < now.presence) {
            Collider* gone = prev->collider.get();
            // A collider that was disabled or registered again since the last step leaves
            // silently.
            if (stillThere(gone, prev->presence))
                exits.push_back({Kind::Exit, self, self->presence_, gone, prev->presence});
            ++prev;
        }
        bool known = prev != trigger.inside.end() && prev->presence == now.presence;
        if (known)
            ++prev;
        Collider* c = now.collider.get();
        if (!known)
            enters.push_back({Kind::Enter, self, self->presence_, c, now.presence});
        stays.push_back({Kind::Stay, self, self->presence_, c, now.presence});
    }
    for (; prev != trigger.inside.end(); ++prev) {
        Collider* gone = prev->collider.get();
        if (stillThere(gone, prev->presence))
            exits.push_back({Kind::Exit, self, self->presence_, gone, prev->presence});
    }
    // The new set becomes the trigger's memory for the next step; the old one lands in the scratch
    // vector, which the next collect clears.
    trigger.inside.swap(current_);
    // Within one trigger, Enters go out before Stays and Stays before Exits.
    events_.insert(events_.end(), enters.begin(), enters.end());
    events_.insert(events_.end(), stays.begin(), stays.end());
    events_.insert(events_.end(), exits.begin(), exits.end());
}

GameObject* TriggerTracker::rigidbodyObject(const Collider& c) {
    Rigidbody* rb = nullptr;
    if (c.body_ && c.body_->kind != BodyKind::Static)
        rb = c.body_->rigidbody.get();
    // Null also when the body's object is the collider's own, since deliver already lists that
    // object and would otherwise notify it twice.
    if (!rb || &rb->gameObject() == &c.gameObject())
        return nullptr;
    return &rb->gameObject();
}

void TriggerTracker::send(Engine& engine, const Event& e, GameObject& host, Collider& other) {
    // Callbacks may add components; only those there when the event started hear it.
    std::vector<Component*> receivers;
    receivers.reserve(host.components().size());
    for (const auto& c : host.components())
        receivers.push_back(c.get());
    for (Component* c : receivers) {
        // An earlier receiver may have ended the overlap by destroying or disabling either
        // collider, so the whole event stops; the test below skips just one receiver.
        if (!stillThere(e.trigger, e.triggerPresence) || !stillThere(e.other, e.otherPresence))
            return;
        if (c->destroyed() || host.destroyed() || !c->isActiveAndEnabled())
            continue;
        switch (e.kind) {
        case Kind::Enter:
            engine.guarded(*c, "onTriggerEnter", [&] { c->onTriggerEnter(other); });
            break;
        case Kind::Stay:
            engine.guarded(*c, "onTriggerStay", [&] { c->onTriggerStay(other); });
            break;
        case Kind::Exit:
            engine.guarded(*c, "onTriggerExit", [&] { c->onTriggerExit(other); });
            break;
        }
    }
}

void TriggerTracker::deliver(Engine& engine) {
    std::vector<Event> events;
    // Swapping leaves the member queue empty and the loop on a private list, so anything queued
    // during callbacks cannot disturb the iteration.
    events.swap(events_);
    for (const Event& e : events) {
        // Callbacks of an earlier event in this same list may have removed either side.
        if (!stillThere(e.trigger, e.triggerPresence) || !stillThere(e.other, e.otherPresence))
            continue;
        GameObject* triggerRider = rigidbodyObject(*e.trigger);
        GameObject* otherBody = rigidbodyObject(*e.other);
        // Pointers stay valid through the step: nothing is freed before the end of the frame.
        GameObject* hosts[4] = {&e.trigger->gameObject(), triggerRider, &e.other->gameObject(),
                                otherBody};
        for (int i = 0; i < 4; ++i) {
            if (!hosts[i])
                continue;
            // The first two hosts are on the trigger's side and hear about the other collider; the
            // last two hear about the trigger.
            send(engine, e, *hosts[i], i < 2 ? *e.other : *e.trigger);
        }
    }
}

} // namespace eng::physics::detail
