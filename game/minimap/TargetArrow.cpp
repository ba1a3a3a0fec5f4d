#include "game/minimap/TargetArrow.h"

#include "engine/render/Camera.h"
#include "engine/render/RenderWorld.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiTree.h"
#include "game/minimap/UiRotation.h"

#include <algorithm>
#include <cmath>

namespace game {

void TargetArrow::describe(eng::Describe<TargetArrow>& d) {
    d.field("target", &TargetArrow::target)
        .field("targetName", &TargetArrow::targetName)
        .field("arrow", &TargetArrow::arrow)
        .field("glyph", &TargetArrow::glyph)
        .field("distanceText", &TargetArrow::distanceText)
        .field("fromVehicle", &TargetArrow::fromVehicle, eng::Range{0.0, 1e4})
        .field("edgeInset", &TargetArrow::edgeInset, eng::Range{0.0, 1e4})
        .field("hideWithin", &TargetArrow::hideWithin, eng::Range{0.0, 1e6});
}

namespace {
float degreesOf(glm::vec2 v) {
    return glm::degrees(std::atan2(v.y, v.x));
}
} // namespace

TargetArrow::Placement TargetArrow::place(glm::vec2 size, glm::vec3 vehicle, glm::vec3 target,
                                          float fromVehicle, float inset) {
    Placement p;
    const glm::vec2 centre = size * 0.5f;
    const glm::vec2 t(target);
    // Behind the camera the vehicle has no screen point; the lower middle stands in.
    const glm::vec2 v = vehicle.z > 0.0f ? glm::vec2(vehicle) : glm::vec2(centre.x, size.y / 3);
    const bool inView = target.z > 0.0f && t.x >= inset && t.x <= size.x - inset && t.y >= inset &&
                        t.y <= size.y - inset;
    glm::vec2 towards;
    if (inView) {
        // A far target low on the horizon can stand right above the vehicle on the screen;
        // the way to it is still the way the arrow points.
        towards = t - v;
        if (glm::length(towards) < 1e-3f)
            towards = glm::vec2(0.0f, 1.0f);
    } else {
        // The side of the screen to turn to. A point behind the camera projects through the
        // centre to the opposite side, so its side is the mirror of where it lands.
        towards = target.z > 0.0f ? t - centre : centre - t;
        if (glm::length(towards) < 1e-3f)
            towards = glm::vec2(0.0f, -1.0f); // straight behind: turn round
    }
    // The arrow stays by the vehicle, where the player is looking and no control sits.
    towards = glm::normalize(towards);
    p.offScreen = !inView;
    p.position = v + towards * fromVehicle;
    p.degrees = degreesOf(towards);
    return p;
}

eng::Camera* TargetArrow::viewCamera(eng::Engine& engine) {
    eng::Camera* best = nullptr;
    for (eng::Camera* c : eng::RenderWorld::of(engine).cameras) {
        if (c->orthographic || c->viewport.z < 0.99f || c->viewport.w < 0.99f)
            continue;
        if (!best || c->depth >= best->depth)
            best = c;
    }
    return best;
}

eng::GameObject* TargetArrow::findTarget() {
    if (!target && !targetName.empty()) {
        const auto& objects = engine().scene().objects();
        eng::GameObject* newest = objects.empty() ? nullptr : objects.back().get();
        const int loads = engine().scenes().loadCount();
        if (miss_.happened && miss_.name == targetName && miss_.loads == loads &&
            miss_.objects == objects.size() && miss_.newest.get() == newest)
            return nullptr;
        const auto found = engine().scene().findByTail(targetName);
        if (found.size() == 1) {
            target = found.front();
            miss_ = Miss{};
        } else {
            miss_ = Miss{true, targetName, loads, objects.size(), newest};
        }
    }
    return target.get();
}

eng::RectTransform* TargetArrow::heldArrowRect() {
    eng::GameObject* a = arrow.get();
    if (!a)
        return nullptr;
    if (rectOwner_.get() != a || !arrowRect_) {
        rectOwner_ = a;
        arrowRect_ = a->getComponent<eng::RectTransform>();
    }
    return arrowRect_.get();
}

void TargetArrow::hide() {
    if (auto* a = arrow.get(); a && a->activeSelf())
        a->setActive(false);
}

void TargetArrow::lateUpdate() {
    eng::GameObject* goal = findTarget();
    eng::GameObject* player = player_.get(engine());
    eng::Camera* camera = viewCamera(engine());
    eng::RectTransform* arrowRect = heldArrowRect();
    if (!goal || !goal->activeInHierarchy() || !player || !camera || !arrowRect)
        return hide();
    const glm::vec3 to = goal->transform().position();
    const glm::vec3 from = player->transform().position();
    const float metres = glm::length(glm::vec2(to.x - from.x, to.z - from.z));
    if (metres < hideWithin)
        return hide();

    auto* ui = engine().service<eng::UiSystem>();
    const glm::ivec2 pixels = ui ? ui->screenSize() : glm::ivec2(1280, 720);
    const auto layer = eng::UiTree::nodeOf(gameObject(), glm::vec2(pixels),
                                           ui ? ui->safeInsets() : glm::vec4(0.0f));
    if (!layer)
        return hide();
    // Camera points come top-left first; the interface counts from the bottom-left.
    auto screenPoint = [&](glm::vec3 world) {
        const glm::vec3 s = camera->worldToScreen(world, pixels.x, pixels.y);
        return glm::vec3(s.x, float(pixels.y) - s.y, s.z);
    };
    const float unit = layer->pixelScale > 0.0f ? layer->pixelScale : 1.0f;
    const Placement p = place(glm::vec2(pixels), screenPoint(from + glm::vec3(0, 0.8f, 0)),
                              screenPoint(to), fromVehicle * unit, edgeInset * unit);
    if (!arrow->activeSelf())
        arrow->setActive(true);
    const glm::vec2 local = layer->toLocal(p.position);
    arrowRect->anchoredPosition =
        local - arrowRect->pivotIn(layer->rect) + arrowRect->anchoredPosition;
    if (auto* g = glyph.get())
        setWorldRotation(*g, p.degrees);
    if (auto* t = distanceText.get())
        t->text = std::to_string(static_cast<int>(std::lround(metres))) + " m";
}

} // namespace game
