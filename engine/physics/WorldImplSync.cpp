// Keeping Bullet in step with the components: who belongs to which body (regroup), and
// where everything is (syncPoses), driven by transform keys.
#include "engine/physics/WorldImpl.h"

#include "engine/core/Engine.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/CheckedAllocation.h"
#include "engine/physics/ShapeBuilder.h"
#include "engine/physics/TransformKey.h"

#include <algorithm>
#include <unordered_map>

namespace eng::physics::detail {

std::uint64_t WorldImpl::colliderKey(Collider& c, const Transform* stop, std::uint64_t& topo) {
    const KeyInputs inputs = keyInputs(c);
    std::uint64_t h = 0;
    if (c.keyCache_.find(stop, inputs, h, topo))
        return h;
    ChainKey k = chainKey(c.transform(), stop);
    h = k.full;
    // Inside a compound, the body's own scale still sizes and places its children.
    if (stop)
        h = mix(h, stop->lossyScale());
    h = mix(h, static_cast<std::uint64_t>(inputs.shape));
    h = mix(mix(mix(h, inputs.dims), inputs.center), static_cast<std::uint64_t>(inputs.isTrigger));
    topo = mix(k.topo, static_cast<std::uint64_t>(k.reachedStop));
    // A stop the chain never met lives in another tree, whose changes the cache cannot see.
    if (!stop || k.reachedStop)
        c.keyCache_.store(*c.transform().root(), stop, inputs, h, topo);
    else
        c.keyCache_.clear();
    return h;
}

std::uint64_t WorldImpl::propsKey(const Rigidbody& rb) {
    std::uint64_t h = mix(0x1234567ULL, rb.mass);
    h = mix(h, static_cast<std::uint64_t>(rb.isKinematic) |
                   static_cast<std::uint64_t>(rb.useGravity) << 1 |
                   static_cast<std::uint64_t>(rb.continuous) << 2);
    return mix(mix(mix(h, rb.drag), rb.angularDrag), rb.centerOfMass);
}

// A static collider or trigger: follow its Transform. False when its role has changed and
// the structure must be regrouped first.
bool WorldImpl::syncColliderBody(Body& b) {
    Collider* c = b.soleCollider();
    if (!live(c)) {
        structureDirty_ = true;
        return false;
    }
    std::uint64_t topo = 0;
    std::uint64_t key = colliderKey(*c, nullptr, topo);
    if (key == c->key_ && b.shape)
        return true;
    bool wantTrigger = c->isTrigger();
    if (wantTrigger != (b.kind == BodyKind::Trigger) || (topo != c->topo_ && b.shape)) {
        Rigidbody* owner = findOwner(*c);
        bool same = b.kind == BodyKind::Trigger ? wantTrigger && owner == b.rigidbody.get()
                                                : !wantTrigger && !owner;
        if (!same) {
            structureDirty_ = true;
            return false;
        }
    }
    Pose pose = colliderPose(*c);
    const ColliderGeometry geometry = geometryOf(*c);
    glm::vec3 dims = scaledDims(geometry, c->transform().lossyScale());
    if (dims != b.shapeDims || !b.shape) {
        std::unique_ptr<btCollisionShape> shape = makeShape(geometry.shape, dims);
        if (!shape) {
            // Out of the world until a shape can be made: tried again at every sync.
            reportShortage(*c);
            removeFromWorld(b);
            b.object->setCollisionShape(nullptr);
            b.shape.reset();
            b.shapeDims = glm::vec3(-1.0f);
            b.shapeless = true;
            return false;
        }
        // Statics leave the world while their shape changes so that no pair keeps the old one.
        bool wasIn = b.inWorld || b.shapeless;
        if (b.kind == BodyKind::Static)
            removeFromWorld(b);
        b.shape = std::move(shape);
        b.shapeDims = dims;
        b.shapeless = false;
        b.object->setCollisionShape(b.shape.get());
        if (wasIn && !b.inWorld) {
            b.object->setWorldTransform(toBt(pose.position, pose.rotation));
            addToWorld(b);
        }
    }
    b.object->setWorldTransform(toBt(pose.position, pose.rotation));
    if (b.inWorld)
        world_->updateSingleAabb(b.object.get());
    c->key_ = key;
    c->topo_ = topo;
    return true;
}

// The children of a rigid body: a changed pose, scale or size below the body rebuilds its
// compound. False when a child now belongs elsewhere.
bool WorldImpl::syncRigidChildren(Body& b) {
    Rigidbody* rb = b.rigidbody.get();
    const Transform* stop = &rb->transform();
    for (auto& r : b.colliders) {
        Collider* c = r.get();
        if (!live(c)) {
            structureDirty_ = true;
            return false;
        }
        std::uint64_t topo = 0;
        if (colliderKey(*c, stop, topo) == c->key_)
            continue;
        if (c->isTrigger() || (topo != c->topo_ && findOwner(*c) != rb)) {
            structureDirty_ = true;
            return false;
        }
        b.needsRebuild = true;
    }
    return true;
}

// --- synchronisation ---------------------------------------------------------------------

void WorldImpl::flush() {
    if (!busy_)
        sync();
}

void WorldImpl::sync() {
    // A pose pass can find a changed parent and ask for a regroup; two rounds settle it.
    for (int round = 0; round < 3; ++round) {
        if (structureDirty_)
            regroup();
        syncPoses();
        if (!structureDirty_)
            return;
    }
}

void WorldImpl::regroup() {
    structureDirty_ = false;
    for (auto& up : bodies_) {
        Body& b = *up;
        bool gone =
            b.kind == BodyKind::Rigid
                ? !live(b.rigidbody.get()) || b.rigidbody->body_ != &b
                : b.colliders.empty() || !live(b.colliders[0].get()) || b.colliders[0]->body_ != &b;
        if (gone)
            destroyBody(b);
    }
    // Rigid bodies pair with each other in the broadphase: bodies piled at one spot take
    // memory as the square of their count, and a scene asking for thousands would exhaust it.
    // Past the cap a Rigidbody gets no body, as if it were disabled, and its colliders none.
    std::size_t rigid = 0;
    for (auto& up : bodies_)
        rigid += !up->dead && up->kind == BodyKind::Rigid;
    for (auto& r : rigidbodies_) {
        Rigidbody* rb = r.get();
        if (!live(rb) || rb->body_)
            continue;
        if (rigid >= kMaxRigidBodies) {
            if (!bodyCapLogged_)
                engine_.log().error("physics: more than " + std::to_string(kMaxRigidBodies) +
                                    " rigid bodies in the scene; '" + rb->gameObject().path() +
                                    "' and any after it are left out");
            bodyCapLogged_ = true;
            continue;
        }
        Body* b = newBody(BodyKind::Rigid, rb->serial_);
        if (!b) {
            reportShortage(*rb);
            leftOut_ = true;
            continue;
        }
        ++rigid;
        b->rigidbody = Ref<Rigidbody>(rb);
        b->needsRebuild = true;
        rb->body_ = b;
    }
    for (auto& b : bodies_)
        b->wanted.clear();

    for (auto& r : colliders_) {
        Collider* c = r.get();
        if (!live(c))
            continue;
        Rigidbody* owner = findOwner(*c);
        Body* own = c->body_ && c->body_->kind != BodyKind::Rigid ? c->body_ : nullptr;
        if (!c->isTrigger() && owner) {
            if (own)
                destroyBody(*own);
            if (Body* ob = owner->body_) {
                if (makeRoom(ob->wanted)) {
                    ob->wanted.push_back(c);
                } else {
                    // Built without a collider it has, the body would be wrong: drop it.
                    reportShortage(*c);
                    destroyBody(*ob);
                    leftOut_ = true;
                }
            }
            continue;
        }
        BodyKind want = c->isTrigger() ? BodyKind::Trigger : BodyKind::Static;
        if (own && own->kind != want) {
            destroyBody(*own);
            own = nullptr;
        }
        if (!own) {
            own = makeRoom(adding_) ? newBody(want, c->serial_) : nullptr;
            if (!own) {
                reportShortage(*c);
                leftOut_ = true;
                continue;
            }
            own->colliders.push_back(Ref<Collider>(c));
            own->sole = c;
            own->soleTarget = own->colliders.back().handle().get();
            c->body_ = own;
            c->childIndex_ = -1;
            c->key_ = 0;
            adding_.push_back(own);
        }
        if (want == BodyKind::Trigger)
            own->rigidbody = Ref<Rigidbody>(owner);
    }

    for (auto& up : bodies_) {
        Body& b = *up;
        if (b.dead || b.kind != BodyKind::Rigid)
            continue;
        bool same = b.wanted.size() == b.colliders.size();
        for (std::size_t i = 0; same && i < b.wanted.size(); ++i)
            same = b.colliders[i].get() == b.wanted[i];
        if (same && !b.needsRebuild)
            continue;
        if (!makeRoom(adding_)) {
            reportShortage(*b.rigidbody.get());
            b.wanted.clear();
            destroyBody(b);
            leftOut_ = true;
            continue;
        }
        if (rebuildRigid(b))
            adding_.push_back(&b);
    }
    for (Body* b : adding_)
        if (b->kind != BodyKind::Rigid)
            syncColliderBody(*b);
    // Bodies enter Bullet in the order their components were made: runs repeat exactly.
    std::stable_sort(adding_.begin(), adding_.end(),
                     [](const Body* a, const Body* b) { return a->serial < b->serial; });
    for (Body* b : adding_)
        addToWorld(*b);
    adding_.clear();
    bodies_.erase(std::remove_if(bodies_.begin(), bodies_.end(),
                                 [](const std::unique_ptr<Body>& b) { return b->dead; }),
                  bodies_.end());
    ++bodiesShape_;
    probesValid_ = false;
}

bool WorldImpl::refreshProbes() {
    if (probesValid_)
        return true;
    // Not through the checked allocations: the probes are a shortcut, and without room for
    // them every body simply takes the full path.
    try {
        probes_.clear();
        probes_.reserve(bodies_.size());
    } catch (const std::bad_alloc&) {
        return false;
    } catch (const std::length_error&) {
        return false;
    }
    for (const auto& up : bodies_)
        probes_.push_back(probeOf(*up));
    listKinds();
    if (!groupStillTrees())
        return false;
    probesValid_ = true;
    livesKnown_ = false;
    return true;
}

void WorldImpl::listKinds() {
    listsShape_ = bodiesShape_ - 1;
    rigidAt_.clear();
    triggerAt_.clear();
    try {
        for (std::size_t i = 0; i < bodies_.size(); ++i) {
            const BodyKind kind = bodies_[i]->kind;
            if (kind == BodyKind::Rigid)
                rigidAt_.push_back(i);
            else if (kind == BodyKind::Trigger)
                triggerAt_.push_back(i);
        }
    } catch (const std::bad_alloc&) {
        return; // the step walks every body
    }
    listsShape_ = bodiesShape_;
}

bool WorldImpl::groupStillTrees() {
    treesKnown_ = false;
    stillTrees_.clear();
    loose_.clear();
    try {
        visit_.reserve(probes_.size());
        std::unordered_map<const RefTarget*, int> index;
        for (std::size_t i = 0; i < probes_.size(); ++i) {
            Probe& p = probes_[i];
            const RefTarget* root = p.quick ? p.sole->keyCache_.rootTarget() : nullptr;
            if (!root) {
                loose_.push_back(i);
                continue;
            }
            auto [at, added] = index.try_emplace(root, static_cast<int>(stillTrees_.size()));
            if (added) {
                StillTree& t = stillTrees_.emplace_back();
                t.root = p.sole->keyCache_.root();
                t.target = root;
            }
            p.tree = at->second;
            stillTrees_[p.tree].members.push_back(i);
        }
    } catch (const std::bad_alloc&) {
        return false;
    } catch (const std::length_error&) {
        return false;
    }
    return true;
}

void WorldImpl::syncPoses() {
    const std::size_t count = bodies_.size();
    const bool probed = refreshProbes();
    // Moves first, so that triggers and children riding on a moved body follow it this pass.
    const std::size_t movers = probed ? loose_.size() : count;
    for (std::size_t j = 0; j < movers; ++j) {
        const std::size_t i = probed ? loose_[j] : j;
        if (probed && probes_[i].quick)
            continue; // no Rigidbody of its own
        const Body& b = *bodies_[i];
        if (Rigidbody* rb = b.kind == BodyKind::Rigid && !b.dead ? b.rigidbody.get() : nullptr)
            applyMoves(*rb);
    }
    const unsigned long long lives = engine_.lifeChanges();
    const unsigned long long writes = colliderWrites_;
    const bool alive = probed && livesKnown_ && livesAt_ == lives;
    const bool unwritten = alive && treesKnown_ && writesAt_ == writes;
    // The bodies to look at, in bodies_ order: those in no tree and those of every tree
    // something may have changed in. (Room for all of them was made with the trees.)
    bool merged = false;
    if (probed) {
        visit_.assign(loose_.begin(), loose_.end());
        for (StillTree& t : stillTrees_) {
            const auto* root = static_cast<const Transform*>(t.target->object);
            t.seen = root ? root->treeVersion() : 0;
            if (unwritten && root && t.seen == t.version)
                continue;
            visit_.insert(visit_.end(), t.members.begin(), t.members.end());
            merged = true;
        }
        if (merged)
            std::sort(visit_.begin(), visit_.end());
    }
    // Checking a settled body is a few loads from objects scattered over the heap; asking
    // for those of the bodies a little ahead lets them arrive while this one is checked.
    constexpr std::size_t kAhead = 6;
    const std::size_t visits = probed ? visit_.size() : count;
    for (std::size_t j = 0; j < visits; ++j) {
        const std::size_t i = probed ? visit_[j] : j;
        std::size_t ahead = count; // none
        if (j + kAhead < visits)
            ahead = probed ? visit_[j + kAhead] : j + kAhead;
        // A body dropped during the pass leaves the others' probes as they were.
        if (probed && probes_[i].quick) {
            if (ahead < count) {
                // Only addresses: a prefetch reads nothing, so a collider gone since is harmless.
                if (!alive)
                    __builtin_prefetch(probes_[ahead].soleTarget);
                __builtin_prefetch(probes_[ahead].sole);
            }
            if (alive ? settledWhileAlive(probes_[i]) : settled(probes_[i])) {
                if (!inItsTree(probes_[i]))
                    probesValid_ = false; // sorted again at the next pass
                continue;
            }
        } else if (ahead < count) {
            __builtin_prefetch(bodies_[ahead].get());
        }
        Body& b = *bodies_[i];
        if (b.dead)
            continue;
        if (b.kind != BodyKind::Rigid) {
            if (!settled(b))
                syncColliderBody(b);
            // Its shape may have come or gone, and its key be stored under another root.
            if (probed) {
                const Probe was = probes_[i];
                probes_[i] = probeOf(b);
                probes_[i].tree = was.tree;
                if (probes_[i].quick != was.quick || (probes_[i].quick && !inItsTree(probes_[i])))
                    probesValid_ = false;
            }
            continue;
        }
        Rigidbody* rb = b.rigidbody.get();
        if (!live(rb)) {
            structureDirty_ = true;
            continue;
        }
        if (propsKey(*rb) != b.propsKey)
            b.needsRebuild = true;
        if (!syncRigidChildren(b))
            continue;
        if (b.needsRebuild) {
            if (!reserveFor(b.wanted, b.colliders.size())) {
                reportShortage(*rb);
                destroyBody(b);
                leftOut_ = true;
                continue;
            }
            for (auto& r : b.colliders)
                b.wanted.push_back(r.get());
            if (rebuildRigid(b))
                addToWorld(b);
            continue;
        }
        if (chainKey(rb->transform(), nullptr).full != b.poseKey)
            placeRigid(b, false);
    }
    // Every quick probe was found alive or sent down the full path, where a dead one asks
    // for the regroup that drops its body (and so the probes).
    // So every quick probe's collider is settled under the root version its tree saw.
    if (probed && probesValid_) {
        livesAt_ = lives;
        livesKnown_ = true;
        for (StillTree& t : stillTrees_)
            t.version = t.seen;
        writesAt_ = writes;
        treesKnown_ = true;
    }
}

} // namespace eng::physics::detail
