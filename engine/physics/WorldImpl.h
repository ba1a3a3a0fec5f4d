// WorldImpl: the Bullet side of PhysicsWorld. It keeps one Body per enabled Rigidbody (a
// compound of its colliders), per static collider and per trigger, in the order their
// components first registered, and brings them up to date with the Transforms before each
// step: structure first (who belongs to which body), then poses, scales and fields, detected
// by transform keys rather than by recomputing every pose. Private to the physics layer.
// Its code is split by theme: WorldImpl.cpp (life, registration, the step, queries),
// WorldImplSync.cpp (regrouping and following Transforms), WorldImplBodies.cpp (Bullet objects).
#pragma once

#include "engine/physics/Body.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/TriggerTracker.h"

#include <btBulletDynamicsCommon.h>
#include <memory>
#include <vector>

namespace eng {
class Engine;
}

namespace eng::physics::detail {

class WorldImpl {
  public:
    // The most rigid bodies one world holds (a scene of the game has a few dozen).
    static constexpr std::size_t kMaxRigidBodies = 512;

    explicit WorldImpl(Engine& engine);
    ~WorldImpl();
    WorldImpl(const WorldImpl&) = delete;
    WorldImpl& operator=(const WorldImpl&) = delete;

    // Registers every live physics component of the scene not registered yet, in creation
    // order: those that went live before the world existed, or found no memory to join it.
    void takeInLive();
    void registerCollider(Collider& c);
    void unregisterCollider(Collider& c);
    void registerRigidbody(Rigidbody& rb);
    void unregisterRigidbody(Rigidbody& rb);
    // A registered collider's shape, centre or trigger flag was set.
    void colliderWritten() { ++colliderWrites_; }

    // One fixed step: sync, pre-step hooks, one Bullet step, write-back, trigger events.
    void step(float dt);
    // Brings Bullet up to date with the components now; does nothing inside a step.
    void flush();
    bool busy() const { return busy_; }
    // Drops every body and starts a fresh Bullet world (a scene is going away).
    void clear();

    // object: the Bullet object hit, for kits' raycasters.
    bool raycast(const glm::vec3& from, const glm::vec3& to, RaycastHit& hit,
                 const RaycastFilter& filter, const btCollisionObject** object = nullptr);

    void attachAction(Rigidbody& rb, std::shared_ptr<btActionInterface> action);
    void detachAction(Rigidbody& rb, btActionInterface* action);

    // Whoever holds the Bullet world may change it: asking for it counts as using it.
    btDiscreteDynamicsWorld& world() {
        worldUsed_ = true;
        return *world_;
    }
    Engine& engine() { return engine_; }
    long long steps() const { return steps_; }
    int triggerPairTests() const { return triggers_.pairTests(); }
    const std::vector<std::unique_ptr<Body>>& bodies() const { return bodies_; }
    glm::vec3 gravity() const { return gravity_; }
    void setGravity(const glm::vec3& g);

    // The nearest enabled, registered Rigidbody on the collider's object or above it.
    static Rigidbody* findOwner(const Collider& c);
    // Registered, enabled, active, and neither it nor its object marked for destruction.
    // (A component's destroyed() covers its object's.)
    static bool live(const Component* c, std::uint64_t presence) {
        return c && presence != 0 && !c->destroyed() && c->isActiveAndEnabled();
    }
    static bool live(const Collider* c) { return c && live(c, c->presence_); }
    static bool live(const Rigidbody* rb) { return rb && live(rb, rb->presence_); }

  private:
    void createWorld();
    void destroyWorld();
    void dropAll();
    void sync();
    void regroup();
    void syncPoses();
    void writeBack();
    void clampFastMotion(Body& b);
    void refreshTriggers();

    // Null when there is no memory for it (nothing is left behind then).
    Body* newBody(BodyKind kind, std::uint64_t serial);
    // One error per scene for bodies left out for want of memory.
    void reportShortage(const Component& c);
    void destroyBody(Body& b);
    void addToWorld(Body& b);
    void removeFromWorld(Body& b);
    // False when there was no memory for the new compound: the body is then dropped, and its
    // Rigidbody tried again at the next regroup.
    bool rebuildRigid(Body& b);
    void placeRigid(Body& b, bool teleport);
    static void applyMoves(Rigidbody& rb);
    bool syncColliderBody(Body& b);
    bool syncRigidChildren(Body& b);

    static std::uint64_t colliderKey(Collider& c, const Transform* stop, std::uint64_t& topo);
    static KeyInputs keyInputs(const Collider& c) {
        ColliderGeometry g = geometryOf(c);
        return {static_cast<int>(g.shape), g.dims, c.center_, c.isTrigger_};
    }
    // What geometry() says, read straight from the fields of our own kinds.
    static ColliderGeometry geometryOf(const Collider& c) {
        if (c.shapeKnown_) {
            switch (c.ownShape_) {
            case ColliderShape::Box:
                return {ColliderShape::Box, static_cast<const BoxCollider&>(c).size()};
            case ColliderShape::Sphere:
                return {ColliderShape::Sphere,
                        {static_cast<const SphereCollider&>(c).radius(), 0.0f, 0.0f}};
            case ColliderShape::Capsule: {
                const auto& capsule = static_cast<const CapsuleCollider&>(c);
                return {ColliderShape::Capsule, {capsule.radius(), capsule.height(), 0.0f}};
            }
            }
        }
        return c.geometry();
    }
    // Whether the collider's key inputs are still those its stored key was made from.
    static bool keyUnchanged(const Collider& c) {
        std::uint64_t key = 0;
        std::uint64_t topo = 0;
        return c.keyCache_.find(nullptr, keyInputs(c), key, topo) && key == c.key_;
    }
    // A static collider or trigger whose tree, fields and registration are what its last sync
    // saw: syncColliderBody would find nothing to do. Most of a level, at every sync, so it
    // is checked here inline, without rehashing or calling through.
    static bool settled(const Body& b) {
        if (!b.shape)
            return false;
        const Collider* c = b.soleCollider();
        if (!live(c))
            return false;
        return keyUnchanged(*c);
    }
    static std::uint64_t propsKey(const Rigidbody& rb);

    // What settled() reads of a body, one per body in bodies_ order and side by side, so that
    // the pass over a level's hundreds of still colliders does not first load each Body from
    // wherever the heap put it. quick: a static or trigger body with a shape, alive, whose
    // collider and its target are these; anything else takes the pass's full path.
    // tree: the StillTree of the root its collider's stored key was made under, or -1.
    struct Probe {
        Collider* sole = nullptr;
        const RefTarget* soleTarget = nullptr;
        int tree = -1;
        bool quick = false;
    };
    static Probe probeOf(const Body& b) {
        const bool quick = !b.dead && b.kind != BodyKind::Rigid && b.shape && b.soleTarget;
        return {b.sole, b.soleTarget, -1, quick};
    }
    // The quick probes' colliders under one root. A level's hundreds of still colliders hang
    // from a handful of roots; while a root's treeVersion stays where the last full look at
    // its colliders left it, no collider was written (colliderWritten) and nothing lived or
    // died, every one of them is settled, and the pass passes them by without a load.
    struct StillTree {
        RefHandle root; // keeps target alive
        const RefTarget* target = nullptr;
        unsigned long long version = 0;   // its treeVersion when its colliders were settled
        unsigned long long seen = 0;      // ... as this pass found it
        std::vector<std::size_t> members; // its probes, in order
    };
    // Sorts the quick probes into stillTrees_ and the rest into loose_; false without room.
    bool groupStillTrees();
    // Whether probe i's collider still keeps its stored key under its tree's root: a collider
    // that moved to another root must be sorted again before its tree can vouch for it.
    bool inItsTree(const Probe& p) const {
        const RefTarget* tree = p.tree >= 0 ? stillTrees_[p.tree].target : nullptr;
        return p.sole->keyCache_.rootTarget() == tree;
    }
    static bool settled(const Probe& p) {
        const Collider* c = p.soleTarget->object == static_cast<const Object*>(p.sole) ? p.sole
                                                                                       : nullptr;
        if (!live(c))
            return false;
        return keyUnchanged(*c);
    }
    // settled() for a quick probe whose collider was found alive by the last pass, with no
    // change of life in the engine (Engine::lifeChanges) nor registration since: the
    // collider, its object and its target are then not looked at, only its own fields.
    static bool settledWhileAlive(const Probe& p) { return keyUnchanged(*p.sole); }
    // Rebuilt at the next pass after bodies were made, dropped or removed.
    bool refreshProbes();
    // Fills rigidAt_ and triggerAt_ for bodies_ as it is.
    void listKinds();
    // Whether rigidAt_ and triggerAt_ describe bodies_ as it is.
    bool kindsListed() const { return listsShape_ == bodiesShape_; }
    // Calls f(i) for the index of every body of that kind, in bodies_ order (with every other
    // body too when the lists are out of date: f checks the kind itself).
    template <class F> void forKind(BodyKind kind, F f) {
        if (kindsListed() && kind != BodyKind::Static) {
            for (std::size_t i : kind == BodyKind::Rigid ? rigidAt_ : triggerAt_)
                if (i < bodies_.size())
                    f(i);
            return;
        }
        for (std::size_t i = 0; i < bodies_.size(); ++i)
            f(i);
    }

    Engine& engine_;
    glm::vec3 gravity_{0.0f, -9.81f, 0.0f};
    std::unique_ptr<btDefaultCollisionConfiguration> config_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<btDbvtBroadphase> broadphase_;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
    std::unique_ptr<btDiscreteDynamicsWorld> world_;

    std::vector<Ref<Collider>> colliders_; // registered, in registration order
    std::vector<Ref<Rigidbody>> rigidbodies_;
    std::vector<std::unique_ptr<Body>> bodies_; // in creation order
    std::vector<Body*> adding_;                 // made during a regroup, added in serial order
    std::vector<Probe> probes_;
    bool probesValid_ = false;
    std::vector<StillTree> stillTrees_;
    // The rigid bodies and the triggers among bodies_, by index in order, for the step's
    // walks over them: a level's hundreds of still colliders are nothing to those walks.
    std::vector<std::size_t> rigidAt_;
    std::vector<std::size_t> triggerAt_;
    unsigned long long bodiesShape_ = 0; // bumped whenever bodies_ gains or loses an entry
    unsigned long long listsShape_ = ~0ULL;
    std::vector<std::size_t> loose_; // probes in no tree: bodies of Rigidbodies among them
    std::vector<std::size_t> visit_; // the probes a pass looks at
    // stillTrees_' versions and writesAt_ hold (set by a pass that looked at every probe).
    bool treesKnown_ = false;
    unsigned long long writesAt_ = 0;
    // The engine's count of life changes when a pass last found every quick probe's collider
    // alive (or sent it down the full path); livesKnown_ false: no such pass since.
    unsigned long long livesAt_ = 0;
    bool livesKnown_ = false;
    // Field writes to registered colliders (colliderWritten), ever.
    unsigned long long colliderWrites_ = 0;
    TriggerTracker triggers_;
    std::uint64_t nextSerial_ = 1;
    std::uint64_t nextPresence_ = 1;
    long long steps_ = 0;
    bool structureDirty_ = false;
    bool busy_ = false;
    bool worldUsed_ = false; // anything added, stepped, queried or handed out since made
    bool bodyCapLogged_ = false;
    bool shortageLogged_ = false;
    bool leftOut_ = false; // a body was left out for want of memory: regroup at the next step
    bool unregistered_ = false; // a component found no room to register: take it in then
};

} // namespace eng::physics::detail
