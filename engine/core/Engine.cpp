// The frame, in this order (a contract the game relies on):
//   1. time advances: real time by the frame's real step, game time by step x timeScale;
//   2. systems' beginFrame (input, ad networks);
//   3. start of every component awoken since the last frame, enabled and active;
//   4. fixed steps, 0..n of 0.02 s game time each: every fixedUpdate, then each system's
//      fixedStep (the physics step and its trigger callbacks). None at time scale 0;
//   5. start of components that became live during the fixed steps;
//   6. every update;
//   7. resumed sequences whose wait is over;
//   8. every lateUpdate;
//   9. systems' render;
//  10. destruction of what was marked during the frame, then a requested scene change.
// Load, copy and activation run awake and onEnable synchronously (see GameObject.h).
#include "engine/core/Engine.h"

#include <algorithm>
#include <unordered_set>

namespace eng {

// An unnamed live scene exists from the start, so createObject has somewhere to put objects before
// any scene is loaded.
Engine::Engine()
    : scene_(std::make_unique<Scene>("", false)), templates_(std::make_unique<Scene>("templates", true)) {}

Engine::~Engine() {
    // The scene goes first, while the templates, the log and the lists still exist, because its
    // onDisable and onDestroy hooks may use them. Coroutine frames that are left are then
    // destroyed by hand, since a handle does not free its frame.
    unloadScene();
    for (auto& s : sequences_) s.handle.destroy();
    sequences_.clear();
    templates_.reset();
    scene_.reset();
}

Settings& Engine::settings() {
    if (!settings_) throw MissingReference("settings", "no settings store is installed");
    return *settings_;
}

void Engine::removeSystem(System* system) {
    systems_.erase(std::remove(systems_.begin(), systems_.end(), system), systems_.end());
}

// --- the frame -----------------------------------------------------------------------

void Engine::frame(float realDelta) {
    // A negative step becomes 0 and a long stall is cut to the maximum before scaling, which also
    // limits how many fixed steps one frame can owe.
    float unscaled = std::clamp(realDelta, 0.0f, Time::kMaximumDeltaTime);
    time_.unscaledDeltaTime_ = unscaled;
    time_.deltaTime_ = unscaled * time_.timeScale_;
    time_.unscaledTime_ += unscaled;
    time_.time_ += time_.deltaTime_;
    ++time_.frameCount_;

    for (System* s : systems_) s->beginFrame(*this);
    runStarts();
    runFixedSteps();
    runStarts();
    runHook("update", &Component::update, updaters_);
    resumeSequences();
    runHook("lateUpdate", &Component::lateUpdate, lateUpdaters_);
    for (System* s : systems_) s->render(*this);
    destroyMarked();
    applyPendingScene();
}

void Engine::runFixedSteps() {
    // Game time not used up by whole steps carries over: with 0.05 s added to an empty
    // accumulator, two steps of 0.02 s run and 0.01 s waits for the next frame.
    time_.fixedAccumulator_ += time_.deltaTime_;
    const double step = time_.fixedDeltaTime_;
    // A hair of tolerance keeps 50 steps in 60 frames of 1/60 s despite rounding.
    while (time_.fixedAccumulator_ + 1e-7 >= step) {
        time_.fixedAccumulator_ -= step;
        time_.fixedTime_ += step;
        ++time_.fixedStepCount_;
        time_.inFixedStep_ = true;
        runHook("fixedUpdate", &Component::fixedUpdate, fixedUpdaters_);
        for (System* s : systems_) s->fixedStep(*this, time_.fixedDeltaTime_);
        time_.inFixedStep_ = false;
    }
    // The tolerance can let a step run slightly early and leave a tiny negative rest: 0.01999995
    // passes the test and leaves -0.00000005, which is dropped here.
    if (time_.fixedAccumulator_ < 0) time_.fixedAccumulator_ = 0;
}

template <class Hook>
void Engine::runHook(const char* name, Hook hook, const std::vector<Component*>& list) {
    // Components that become live during this pass wait for the next frame (after start).
    for (std::size_t i = 0, n = list.size(); i < n; ++i) {
        Component* c = list[i];
        // The test is for dead_, not destroyed_, so a component marked for destruction in update
        // still gets its lateUpdate in the same frame. The list can grow during the pass, hence
        // the index; entries leave it only in freeDead.
        if (c->dead_ || !c->started_ || !c->enabled_ || !c->gameObject_->activeInHierarchy_) continue;
        guarded(*c, name, [&] { (c->*hook)(); });
    }
}

void Engine::runStarts() {
    std::vector<Component*> waiting;
    // The size is read afresh on each turn, so a component awoken by another's start() is started
    // in this same pass. Those that are disabled or inactive are collected in waiting and tried
    // again at the next call.
    for (std::size_t i = 0; i < pendingStart_.size(); ++i) {
        Component* c = pendingStart_[i];
        if (c->dead_ || c->started_) continue;
        if (!c->enabled_ || !c->gameObject_->activeInHierarchy_) {
            waiting.push_back(c);
            continue;
        }
        // Set before the hook runs, so a start() that throws is not repeated, and the component
        // still gets its updates.
        c->started_ = true;
        guarded(*c, "start", [c] { c->start(); });
    }
    pendingStart_.swap(waiting);
}

void Engine::reportFailure(Component& c, const char* callback, std::exception_ptr e) {
    std::string where = std::string(c.typeName()) + "." + callback + " on '" +
                        (c.gameObject_ ? c.gameObject_->path() : std::string("?")) + "'";
    // An exception_ptr can only be examined by throwing it again; the handlers then sort it by
    // type into one log line such as "Exception in GamePlay.update on '...'".
    try {
        std::rethrow_exception(e);
    } catch (const MissingReference& m) {
        log_.error("MissingReference in " + where + ": field '" + m.field() + "' " + m.detail());
    } catch (const std::exception& x) {
        log_.error("Exception in " + where + ": " + x.what());
    } catch (...) {
        log_.error("Unknown exception in " + where);
    }
}

// --- sequences -----------------------------------------------------------------------

void Engine::startSequence(Component& host, Sequence&& sequence, const char* name) {
    // From here the handle is owned by the engine: it is either destroyed on refusal or stored in
    // sequences_, where dropStoppedSequences frees it.
    Sequence::Handle h = sequence.release();
    if (!h) return;
    if (!host.gameObject_ || !host.gameObject_->activeInHierarchy_ || host.dead_) {
        log_.warning(std::string("sequence ") + name + " not started: '" +
                     (host.gameObject_ ? host.gameObject_->path() : "?") + "' is inactive");
        h.destroy();
        return;
    }
    // The object's disableEpoch_ is stored with the sequence. If the object is switched off and on
    // again between two passes it looks active, but its epoch has moved on, say from 3 to 4, and
    // resumeSequences ends the sequence.
    sequences_.push_back({Ref<Component>(&host), host.gameObject_->disableEpoch_, h, 0.0,
                          time_.frameCount_, name, false});
    resume(sequences_.size() - 1);
}

void Engine::stopSequences(Component& host) {
    // Only flags are set, so a sequence may stop its own host's sequences while it runs; its frame
    // stays alive until dropStoppedSequences.
    for (auto& s : sequences_)
        if (s.host.get() == &host) s.stopped = true;
}

// Runs the routine up to its next wait; false when it has ended (and is destroyed).
bool Engine::resume(std::size_t index) {
    Sequence::Handle h = sequences_[index].handle;
    Component* host = sequences_[index].host.get();
    const char* name = sequences_[index].name;
    // The routine may start further sequences, which grows sequences_ and invalidates references
    // into it. That is why the handle, host and name are copied out before this call and the entry
    // is looked up again after it.
    h.resume();
    RunningSequence& s = sequences_[index]; // the vector may have grown meanwhile
    auto& promise = h.promise();
    if (promise.exception) {
        if (host) reportFailure(*host, name, promise.exception);
        promise.exception = nullptr;
        s.stopped = true;
        return false;
    }
    if (h.done()) {
        // Ending only sets the flag. The frame is freed later by dropStoppedSequences, so the
        // indices used by a running resumeSequences pass stay valid.
        s.stopped = true;
        return false;
    }
    // The wait is measured in game time, so it stretches with the time scale and does not run out
    // at scale 0.
    s.wakeAt = time_.time_ + promise.requestedWait;
    s.suspendedFrame = time_.frameCount_;
    return true;
}

void Engine::resumeSequences() {
    for (std::size_t i = 0, n = sequences_.size(); i < n; ++i) {
        RunningSequence& s = sequences_[i];
        if (s.stopped) continue;
        Component* host = s.host.get();
        // The component's own enabled flag is not tested: disabling just the host leaves its
        // sequences running, while deactivating its object ends them.
        if (!host || host->dead_ || !host->gameObject_->activeInHierarchy_ ||
            host->gameObject_->disableEpoch_ != s.epoch) {
            s.stopped = true;
            continue;
        }
        // A sequence that suspended in this frame waits at least until the next one, even if it
        // asked for a wait of 0; otherwise one started in update would run twice in the same
        // frame.
        if (s.suspendedFrame >= time_.frameCount_) continue;
        if (time_.time_ + 1e-9 < s.wakeAt) continue;
        resume(i);
    }
    dropStoppedSequences();
}

void Engine::dropStoppedSequences() {
    // A partition keeps the stopped entries intact at the end, so their handles can still be
    // destroyed; remove_if would leave unspecified values there. The stable form keeps the
    // remaining sequences in the order they were started.
    auto ended = std::stable_partition(sequences_.begin(), sequences_.end(),
                                       [](const RunningSequence& s) { return !s.stopped; });
    for (auto it = ended; it != sequences_.end(); ++it) it->handle.destroy();
    sequences_.erase(ended, sequences_.end());
}

// --- objects -------------------------------------------------------------------------

GameObject* Engine::createObject(const std::string& name, GameObject* parent) {
    Scene& target = parent ? parent->scene() : *scene_;
    target.objects_.push_back(std::make_unique<GameObject>(*this, target, name));
    GameObject* go = target.objects_.back().get();
    if (parent) {
        go->transform_->parent_ = parent->transform_;
        parent->transform_->children_.push_back(go->transform_);
    }
    go->activeInHierarchy_ = !target.holdsTemplates() && (!parent || parent->activeInHierarchy_);
    // During a build the object is only noted down, and endBuild wakes it once everything around
    // it exists.
    if (building_ > 0) builtWhileBuilding_.push_back(go);
    return go;
}

GameObject* Engine::createTemplate(const std::string& name, GameObject* parent) {
    // A live object cannot be the parent of a template; such a parent is ignored and the template
    // becomes a root.
    if (parent && !parent->isTemplate()) parent = nullptr;
    Scene& target = *templates_;
    target.objects_.push_back(std::make_unique<GameObject>(*this, target, name));
    GameObject* go = target.objects_.back().get();
    if (parent) {
        go->transform_->parent_ = parent->transform_;
        parent->transform_->children_.push_back(go->transform_);
    }
    return go;
}

void Engine::dropTemplate(GameObject& root) {
    // Only a whole template tree can be dropped. Erasing an inner object would leave its parent's
    // children_ pointing at freed memory.
    if (!root.isTemplate() || root.transform_->parent_)
        return;
    // The tree is collected before anything is erased, because finding the children means reading
    // objects that are about to go.
    std::unordered_set<const GameObject*> tree{&root};
    std::vector<GameObject*> stack{&root};
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        for (Transform* c : o->transform_->children_) {
            tree.insert(c->gameObject_);
            stack.push_back(c->gameObject_);
        }
    }
    auto& objs = templates_->objects_;
    auto inTree = [&tree](const std::unique_ptr<GameObject>& o) { return tree.count(o.get()) > 0; };
    objs.erase(std::remove_if(objs.begin(), objs.end(), inTree), objs.end());
}

GameObject* Engine::copyTree(GameObject& original, GameObject* parent, CloneMap& map,
                             std::vector<std::pair<Component*, const Component*>>& pairs) {
    GameObject* copy = createObject(original.name(), parent);
    copy->tag_ = original.tag_;
    copy->activeSelf_ = original.activeSelf_;
    // The parent's state is final before its children are copied, so each child can work out its
    // own from it. An inactive object makes its whole copied subtree inactive, whatever the
    // children's own flags say.
    copy->activeInHierarchy_ = copy->activeSelf_ && (!parent || parent->activeInHierarchy_);
    Transform& t = *copy->transform_;
    t.localPosition_ = original.transform_->localPosition_;
    t.localRotation_ = original.transform_->localRotation_;
    t.localScale_ = original.transform_->localScale_;
    t.forgetLocalMatrix();
    map[&original] = copy;
    map[original.transform_] = copy->transform_;
    for (const auto& c : original.components_) {
        // The new object already has its transform, whose values and map entry were set above;
        // adding another would duplicate it. Components marked for destruction are left out.
        if (c.get() == original.transform_ || c->destroyed_) continue;
        if (!c->type_) {
            log_.error(std::string("instantiate: cannot copy unregistered component ") + c->typeName() +
                       " of '" + original.path() + "'");
            continue;
        }
        Component* dst = copy->addComponent(registry_.create(*c->type_));
        // The flag is written directly, since setEnabled could call a hook before the fields are
        // copied.
        dst->enabled_ = c->enabled_;
        map[c.get()] = dst;
        pairs.emplace_back(dst, c.get());
    }
    for (Transform* child : original.transform_->children_)
        if (!child->gameObject_->destroyed_) copyTree(*child->gameObject_, copy, map, pairs);
    return copy;
}

GameObject* Engine::instantiate(GameObject& original, GameObject* parent) {
    beginBuild();
    GameObject* copy = nullptr;
    try {
        CloneMap map;
        std::vector<std::pair<Component*, const Component*>> pairs;
        // Two passes are needed: the tree is built first, which completes the map, and the fields
        // are copied after it. A field may refer to an object or component further on in the tree,
        // whose copy would not exist yet in a single pass.
        copy = copyTree(original, parent, map, pairs);
        for (auto& [dst, src] : pairs)
            for (const auto& f : src->type_->fields) f.copy(*dst, *src, map);
    } catch (...) {
        // Close the build before the error travels on, or nothing would ever wake again.
        endBuild();
        throw;
    }
    endBuild();
    return copy;
}

void Engine::endBuild() {
    // Builds nest, and only the outermost end wakes objects: with two open, the first call takes
    // the count to 1 and returns, the second reaches 0 and goes on.
    if (building_ == 0 || --building_ > 0) return;
    std::vector<GameObject*> built;
    // The list is taken over before any hook runs, because an awake may open a build of its own
    // and add to the member list. An object may be listed twice; the flags in awakeComponent and
    // enableComponent make the second wake harmless.
    built.swap(builtWhileBuilding_);
    for (GameObject* go : built)
        if (!go->destroyed_ && go->activeInHierarchy_) wake(*go);
}

void Engine::wake(GameObject& go) {
    // Walking by index allows hooks to add components to this object. Each component gets awake
    // and onEnable before the next one's awake, and a hook that deactivates the object stops the
    // walk.
    for (std::size_t i = 0; i < go.components_.size(); ++i) {
        Component* c = go.components_[i].get();
        if (c == go.transform_ || c->destroyed_) continue;
        if (!go.activeInHierarchy_) return;
        awakeComponent(*c);
        if (go.activeInHierarchy_) enableComponent(*c);
    }
}

void Engine::awakeComponent(Component& c) {
    if (c.awoken_) return;
    c.awoken_ = true;
    live_.push_back(&c);
    // The type's hook flags keep a component out of lists for hooks it does not have. Without type
    // information it goes into all of them.
    const unsigned hooks = c.type_ ? c.type_->frameHooks : kAllFrameHooks;
    if (hooks & kFixedUpdateHook) fixedUpdaters_.push_back(&c);
    if (hooks & kUpdateHook) updaters_.push_back(&c);
    if (hooks & kLateUpdateHook) lateUpdaters_.push_back(&c);
    pendingStart_.push_back(&c);
    guarded(c, "awake", [&c] { c.awake(); });
}

void Engine::enableComponent(Component& c) {
    if (c.onEnableCalled_ || !c.enabled_ || !c.awoken_ || c.dead_) return;
    // This flag pairs the two hooks: onDisable runs only after an onEnable. It is set before the
    // call, so an onEnable that disables its own component gets the matching onDisable.
    c.onEnableCalled_ = true;
    guarded(c, "onEnable", [&c] { c.onEnable(); });
}

void Engine::disableComponent(Component& c) {
    if (!c.onEnableCalled_) return;
    c.onEnableCalled_ = false;
    guarded(c, "onDisable", [&c] { c.onDisable(); });
}

void Engine::componentAdded(Component& c) {
    GameObject& go = *c.gameObject_;
    if (go.isTemplate()) return;
    if (building_ > 0) {
        builtWhileBuilding_.push_back(&go);
        return;
    }
    if (!go.activeInHierarchy_) return;
    awakeComponent(c);
    if (go.activeInHierarchy_) enableComponent(c);
}

void Engine::componentEnabledChanged(Component& c) {
    ++lifeChanges_;
    GameObject& go = *c.gameObject_;
    // Before the component is awoken, or while its object is inactive, only the flag changes;
    // wake() reads it when the object becomes active.
    if (go.isTemplate() || !go.activeInHierarchy_ || !c.awoken_) return;
    if (c.enabled_)
        enableComponent(c);
    else
        disableComponent(c);
}

void Engine::setHierarchyActive(GameObject& go, bool active) {
    if (go.activeInHierarchy_ == active) return;
    ++lifeChanges_;
    go.activeInHierarchy_ = active;
    if (active) {
        if (building_ > 0)
            builtWhileBuilding_.push_back(&go);
        else
            wake(go);
    } else {
        // The epoch moves before the hooks run, so sequences from before this point end even if an
        // onDisable reactivates the object.
        ++go.disableEpoch_;
        for (std::size_t i = 0; i < go.components_.size(); ++i) disableComponent(*go.components_[i]);
    }
}

void Engine::propagateActive(GameObject& go, bool parentActive) {
    setHierarchyActive(go, parentActive && go.activeSelf_);
    // Read again after the hooks, which may have switched the object themselves, so the children
    // follow its actual state.
    const bool now = go.activeInHierarchy_;
    // Copy: a callback may reparent children while we walk them.
    std::vector<Transform*> children = go.transform_->children_;
    for (Transform* child : children) propagateActive(*child->gameObject_, now);
}

void Engine::objectActivated(GameObject& go) {
    Transform* p = go.transform_->parent_;
    propagateActive(go, !p || p->gameObject_->activeInHierarchy_);
}

// Both directions share one path, because propagateActive takes the wanted state from activeSelf_,
// not from the caller.
void Engine::objectDeactivated(GameObject& go) { objectActivated(go); }

void Engine::objectReparented(GameObject& go) {
    if (go.isTemplate()) return;
    objectActivated(go);
}

void Engine::destroy(GameObject* go) {
    if (!go || go->destroyed_) return;
    if (go->isTemplate()) {
        log_.error("destroy: '" + go->path() + "' is a template and cannot be destroyed");
        return;
    }
    ++lifeChanges_;
    std::vector<GameObject*> stack{go};
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        // The whole subtree is marked at once, so later destroy calls on its objects return early,
        // but only the root is queued; destroyTree finds the rest.
        o->destroyed_ = true;
        for (Transform* c : o->transform_->children_) stack.push_back(c->gameObject_);
    }
    destroyQueue_.push_back(go);
}

void Engine::destroy(Component* c) {
    if (!c || c->destroyed_ || !c->gameObject_) return;
    // An object cannot exist without its transform, so destroying that destroys the object.
    if (c == c->gameObject_->transform_) {
        destroy(c->gameObject_);
        return;
    }
    ++lifeChanges_;
    c->destroyed_ = true;
    componentDestroyQueue_.push_back(c);
}

void Engine::destroyTree(GameObject& go) {
    // The way out mirrors the way in: onDisable of what was enabled, then onDestroy of what
    // was awoken, parents before children.
    ++lifeChanges_;
    // The list grows while it is walked, level by level, which puts every parent before its
    // children.
    std::vector<GameObject*> order{&go};
    for (std::size_t i = 0; i < order.size(); ++i)
        for (Transform* c : order[i]->transform_->children_) order.push_back(c->gameObject_);
    for (GameObject* o : order) {
        o->destroyed_ = true;
        if (o->activeInHierarchy_) ++o->disableEpoch_;
        for (auto& c : o->components_) disableComponent(*c);
    }
    for (GameObject* o : order)
        for (auto& c : o->components_)
            if (c->awoken_ && !c->dead_) {
                // Marked before the hook, so that onDestroy cannot run a second time.
                c->dead_ = true;
                guarded(*c, "onDestroy", [&c] { c->onDestroy(); });
            }
    // This also catches components that were never awoken, which the loop above passes over.
    // freeDead removes an object by its transform's mark.
    for (GameObject* o : order)
        for (auto& c : o->components_) c->dead_ = true;
    // Only the root has to be unlinked, as its descendants go with it; a surviving parent would
    // otherwise keep a pointer to a freed transform.
    if (Transform* p = go.transform_->parent_) {
        go.transform_->bumpTree();
        auto& siblings = p->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), go.transform_), siblings.end());
        go.transform_->parent_ = nullptr;
    }
}

void Engine::destroyMarked() {
    // onDestroy may destroy more; keep going until nothing is left.
    while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
        std::vector<Component*> comps;
        // The queue is emptied before hooks run, so destroy calls made by them go into the member
        // queue and not into the vector being walked.
        comps.swap(componentDestroyQueue_);
        for (Component* c : comps) {
            if (c->dead_) continue;
            disableComponent(*c);
            if (c->awoken_) guarded(*c, "onDestroy", [c] { c->onDestroy(); });
            c->dead_ = true;
        }
        std::vector<GameObject*> objects;
        objects.swap(destroyQueue_);
        for (GameObject* o : objects)
            if (!o->components_.front()->dead_) destroyTree(*o);
        freeDead();
    }
}

void Engine::freeDead() {
    ++lifeChanges_;
    auto isDead = [](Component* c) { return c->dead_; };
    // The raw pointers in these lists must go before the components they point at are freed below.
    for (auto* list : {&live_, &fixedUpdaters_, &updaters_, &lateUpdaters_})
        list->erase(std::remove_if(list->begin(), list->end(), isDead), list->end());
    pendingStart_.erase(std::remove_if(pendingStart_.begin(), pendingStart_.end(), isDead),
                        pendingStart_.end());
    for (auto& s : sequences_) {
        Component* h = s.host.get();
        if (h && h->dead_) s.stopped = true;
    }
    auto& objs = scene_->objects_;
    for (auto& o : objs) {
        if (o->transform_->dead_) continue;
        auto& comps = o->components_;
        // The search starts at the second entry, since the first is the transform, which goes only
        // with the whole object.
        comps.erase(std::remove_if(comps.begin() + 1, comps.end(),
                                   [](const std::unique_ptr<Component>& c) { return c->dead_; }),
                    comps.end());
    }
    objs.erase(std::remove_if(objs.begin(), objs.end(),
                              [](const std::unique_ptr<GameObject>& o) { return o->transform_->dead_; }),
               objs.end());
}

GameObject* Engine::findWithTag(const std::string& tag) const {
    // Objects are searched in creation order and inactive ones are skipped. One marked for
    // destruction is still found until the end of the frame.
    for (const auto& o : scene_->objects_)
        if (o->activeInHierarchy_ && o->tag_ == tag && !o->transform_->dead_) return o.get();
    return nullptr;
}

std::vector<GameObject*> Engine::findAllWithTag(const std::string& tag) const {
    std::vector<GameObject*> out;
    for (const auto& o : scene_->objects_)
        if (o->activeInHierarchy_ && o->tag_ == tag && !o->transform_->dead_) out.push_back(o.get());
    return out;
}

// --- scenes --------------------------------------------------------------------------

void Engine::unloadScene() {
    for (GameObject* root : scene_->roots())
        if (!root->transform_->dead_) destroyTree(*root);
    // Whatever was queued belongs to the scene just destroyed, so the pointers must be dropped
    // before freeDead frees their targets. freeDead in turn flags the sequences that the last call
    // removes.
    destroyQueue_.clear();
    componentDestroyQueue_.clear();
    freeDead();
    dropStoppedSequences();
}

void Engine::applyPendingScene() {
    if (!scenes_.hasPending_) return;
    // The name is copied and the request cleared first, so a scene requested by a hook or the
    // loader during this change is kept for the end of the next frame.
    std::string name = scenes_.pending_;
    scenes_.hasPending_ = false;
    for (System* s : systems_) s->sceneUnloading(*this);
    unloadScene();
    scene_ = std::make_unique<Scene>(name, false);

    beginBuild();
    bool ok = false;
    if (scenes_.loader_)
        ok = scenes_.loader_(*this, name);
    else
        log_.error("no scene loader is installed; cannot load \"" + name + "\"");
    if (!ok) {
        // A scene that failed to build is not half-started: drop it unawoken.
        builtWhileBuilding_.clear();
        destroyQueue_.clear();
        componentDestroyQueue_.clear();
        // Set to zero outright, which also closes builds the loader left open when it failed.
        building_ = 0;
        scene_ = std::make_unique<Scene>(name, false);
    } else {
        // All objects of the new scene wake here, before active_ changes, so their awake and
        // onEnable still see the previous scene's name there; their start waits for the next
        // frame.
        endBuild();
    }
    // The name is recorded even after a failure, when the scene is empty; lastFailed_ tells the
    // two cases apart, and the systems are told in both.
    scenes_.active_ = name;
    scenes_.lastFailed_ = !ok;
    ++scenes_.loadCount_;
    for (System* s : systems_) s->sceneLoaded(*this);
}

} // namespace eng
