/*
 * Turns the scene's canvases into a flat, draw-ordered node list and answers both drawing and
 * pointer questions from it. nodes() lays everything out afresh for screen_ and safeInsets_ on
 * every call, so what is hit matches what is drawn. beginFrame takes the new screen size first,
 * then feeds each pointer event through routePointer, which finds a widget with hitTest and
 * handlerAt and remembers it in presses_ until release. The canvas list is cached and rebuilt only
 * after canvasesDirty_ is set.
 */
#include "engine/ui/UiSystem.h"

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiFocus.h"
#include "engine/ui/UiRenderer.h"

#include <algorithm>

namespace eng {

// fonts_ reads options_, so options_ has to stay declared before it. The renderer and focus
// receive *this while screen_ and the members after it are not yet initialised: their constructors
// may keep the reference but not use those members.
UiSystem::UiSystem(Engine& engine, UiOptions options)
    : engine_(engine), options_(std::move(options)), fonts_(engine.log(), options_.fonts),
      renderer_(std::make_unique<UiRenderer>(*this)), focus_(std::make_unique<UiFocus>(*this)) {}

UiSystem::~UiSystem() {
    // The renderer was given a bare pointer to renderer_, so it has to be withdrawn before
    // renderer_ is destroyed. The weak pointer covers a renderer that died first.
    if (auto r = drawnBy_.lock())
        r->removeOverlay(renderer_.get());
}

void UiSystem::attachRenderer(const std::shared_ptr<Renderer>& renderer) {
    if (auto old = drawnBy_.lock())
        old->removeOverlay(renderer_.get());
    drawnBy_ = renderer;
    if (renderer)
        renderer->addOverlay(renderer_.get());
}

OverlayPass& UiSystem::overlay() {
    return *renderer_;
}

void UiSystem::setScreenSize(glm::ivec2 pixels) {
    // A size with a zero or negative side is ignored and the last good one stays, so the layout
    // never divides by or scales to an empty screen.
    if (pixels.x > 0 && pixels.y > 0)
        screen_ = pixels;
}

float UiSystem::scaleFactor(const Canvas* canvas) const {
    glm::vec2 s(screen_);
    return canvas ? canvas->scaleFor(s) : Canvas::scaleFor(s, {1280.0f, 720.0f}, 0.5f);
}

glm::vec2 UiSystem::canvasSize(const Canvas* canvas) const {
    return glm::vec2(screen_) / scaleFactor(canvas);
}

std::vector<Canvas*> UiSystem::canvases() {
    // Activity is checked twice: here when the cache is filled, and again below on every call. A
    // canvas switched off later drops out at once, but one that was inactive during the rebuild
    // appears only after canvasesChanged().
    if (canvasesDirty_) {
        canvasesDirty_ = false;
        canvases_.clear();
        for (const auto& obj : engine_.scene().objects()) {
            if (!obj->activeInHierarchy() || obj->destroyed())
                continue;
            auto* c = obj->getComponent<Canvas>();
            if (c && c->isActiveAndEnabled() && UiTree::rootCanvas(*obj) == c)
                canvases_.emplace_back(c);
        }
    }
    std::vector<Canvas*> out;
    for (const auto& r : canvases_)
        if (Canvas* c = r.get(); c && c->isActiveAndEnabled())
            out.push_back(c);
    // Stable, so canvases of equal sortOrder keep their scene order: orders 1, 0, 1 come out as
    // the second, first, third canvas.
    std::stable_sort(out.begin(), out.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortOrder < b->sortOrder; });
    return out;
}

std::vector<UiNode> UiSystem::nodes() {
    std::vector<UiNode> out;
    for (Canvas* c : canvases())
        UiTree::collect(*c, glm::vec2(screen_), out, safeInsets_);
    return out;
}

GameObject* UiSystem::hitTest(glm::vec2 pixel) {
    std::vector<UiNode> all = nodes();
    // Nodes are in draw order, so walking backwards meets the topmost first. A node without an
    // enabled raycast target lets the pointer through to what lies below.
    for (auto it = all.rbegin(); it != all.rend(); ++it) {
        bool target = false;
        for (Graphic* g : it->object->getComponents<Graphic>())
            if (g->raycastTarget && g->isActiveAndEnabled())
                target = true;
        if (target && it->contains(pixel))
            return it->object;
    }
    return nullptr;
}

std::optional<UiNode> UiSystem::nodeOf(GameObject& object) {
    return UiTree::nodeOf(object, glm::vec2(screen_), safeInsets_);
}

glm::vec4 UiSystem::screenRect(GameObject& object) {
    auto node = nodeOf(object);
    return node ? node->screenBox() : glm::vec4(0.0f);
}

glm::vec4 UiSystem::screenRect(const RectTransform& rect) {
    return screenRect(rect.gameObject());
}

Selectable* UiSystem::handlerAt(glm::vec2 pixel) {
    GameObject* hit = hitTest(pixel);
    if (!hit)
        return nullptr;
    Canvas* root = UiTree::rootCanvas(*hit);
    // Climbs from the hit object to its root canvas, whose own Selectable still counts. A
    // Selectable with interactable off is returned too, so it blocks the press rather than passing
    // it to one further up.
    for (GameObject* g = hit; g;
         g = g->transform().parent() ? &g->transform().parent()->gameObject() : nullptr) {
        if (auto* s = g->getComponent<Selectable>(); s && s->isActiveAndEnabled())
            return s;
        if (root && g == &root->gameObject())
            break;
    }
    return nullptr;
}

Selectable* UiSystem::pressedBy(int pointerId) const {
    auto it = presses_.find(pointerId);
    return it == presses_.end() ? nullptr : it->second.get();
}

void UiSystem::release(int pointerId, glm::vec2 pixel, bool allowClick) {
    auto it = presses_.find(pointerId);
    if (it == presses_.end())
        return;
    Ref<Selectable> held = it->second;
    // The entry goes before pointerUp runs: a click may unload the scene, which clears presses_
    // and would invalidate the iterator.
    presses_.erase(it);
    Selectable* s = held.get();
    if (!s || s->destroyed())
        return;
    // A click needs the release to resolve to the same widget that took the press; sliding off and
    // back on still counts.
    bool over = allowClick && handlerAt(pixel) == s;
    s->pointerUp(pointerId, pixel, over);
}

void UiSystem::routePointer(const PointerEvent& e) {
    switch (e.phase) {
    case PointerPhase::Began: {
        // If this id still holds a widget because its end never arrived, that press is closed
        // without a click before a new one starts.
        release(e.id, e.position, false);
        Selectable* s = handlerAt(e.position);
        if (!s || !s->interactable)
            return; // a blocker, or a widget that cannot be used
        auto node = nodeOf(s->gameObject());
        if (!node)
            return;
        // Recorded before pointerDown, so if that call unloads the scene, the clearing of presses_
        // also covers this press.
        presses_[e.id] = Ref<Selectable>(s);
        s->pointerDown(e.id, e.position, *node);
        break;
    }
    case PointerPhase::Moved: {
        Selectable* s = pressedBy(e.id);
        if (!s || s->destroyed())
            return;
        // The node is laid out again for each move, since the widget or the screen may have
        // changed since the press. The held widget gets the move even when the pointer has left
        // it.
        if (auto node = nodeOf(s->gameObject()))
            s->pointerMoved(e.id, e.position, *node);
        break;
    }
    case PointerPhase::Ended:
        release(e.id, e.position, true);
        break;
    case PointerPhase::Stationary:
        break;
    }
}

void UiSystem::beginFrame(Engine& engine) {
    if (screenSource_)
        setScreenSize(screenSource_());
    Input* input = engine.service<Input>();
    if (!input)
        return;
    // The list is copied: a click may load a scene or change what Input holds.
    std::vector<PointerEvent> events = input->pointerEvents();
    for (const PointerEvent& e : events)
        routePointer(e);
    focus_->update(*input, engine.time().unscaledDeltaTime());
}

void UiSystem::sceneUnloading(Engine&) {
    // Held widgets belong to the scene that is going, so their presses are dropped without a
    // pointerUp.
    presses_.clear();
    canvasesDirty_ = true;
    focus_->reset();
}

} // namespace eng
