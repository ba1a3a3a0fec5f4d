/*
 * Gives a world object an icon on the radar. start() builds the icon as a separate object under
 * the radar's marker group, and each update() hands the marker to MapCanvasController::checkIn(),
 * which calls back into show(), hide(), setLocalPos() and setOpacity(). markerImage is the link
 * between the two objects: those calls do nothing once it is empty, and onDestroy() uses it to
 * remove the icon.
 */
#include "game/minimap/MapMarker.h"

#include "engine/ui/RectTransform.h"
#include "game/minimap/MapCanvasController.h"
#include "game/minimap/UiRotation.h"

namespace game {

namespace {
// Made through the registry, so the icon is a scene object like any other: its fields carry
// their names, and a copy of the radar carries the icons along.
template <class T> T* addRegistered(eng::Engine& engine, eng::GameObject& go) {
    if (const eng::TypeInfo* type = engine.registry().find(std::type_index(typeid(T))))
        return static_cast<T*>(go.addComponent(engine.registry().create(*type)));
    // A type the registry does not know is still added, just not through the registry.
    return go.addComponent<T>();
}
} // namespace

void MapMarker::describe(eng::Describe<MapMarker>& d) {
    d.field("markerSprite", &MapMarker::markerSprite)
        .field("markerSize", &MapMarker::markerSize, eng::Range{0.0, 1e6})
        .field("isActive", &MapMarker::isActive)
        .field("markerColor", &MapMarker::markerColor);
}

void MapMarker::start() {
    if (markerSprite.empty())
        log().error(kNoSprite);
    MapCanvasController* radar = MapCanvasController::Instance(engine());
    if (!radar) {
        // Without a single usable radar, the whole object carrying the marker is destroyed, not
        // only this component.
        engine().destroy(&gameObject());
        return;
    }
    game::MarkerGroup* group = radar->MarkerGroup();
    eng::GameObject* parent = group ? &group->gameObject() : nullptr;
    eng::GameObject* icon = engine().createObject("Marker", parent);
    auto* rect = addRegistered<eng::RectTransform>(engine(), *icon);
    rect->sizeDelta = glm::vec2(markerSize);
    rect->anchoredPosition = glm::vec2(0.0f);
    icon->transform().setLocalScale(glm::vec3(1.0f));
    auto* image = addRegistered<eng::Image>(engine(), *icon);
    // markerSprite may name a built-in shape; text that does not parse as one is used as the
    // sprite.
    if (eng::ImageShape shape; eng::parseImageShape(markerSprite, shape))
        image->shape = shape;
    else
        image->sprite = markerSprite;
    image->color = markerColor;
    image->raycastTarget = false;
    markerImage = image;
    // The icon starts hidden, so it does not flash at the centre before checkIn() has placed it.
    icon->setActive(false);
}

void MapMarker::update() {
    if (gameObject().destroyed())
        return; // sent away at start, gone at the frame's end
    MapCanvasController* radar = MapCanvasController::Instance(engine());
    if (!radar || !markerImage)
        return;
    radar->checkIn(*this);
    // The world rotation is reset every frame so that the icon stays upright while rotateMap turns
    // the panel above it.
    if (auto* rect = markerImage->getComponent<eng::RectTransform>())
        setWorldRotation(*rect, 0.0f);
}

void MapMarker::onDestroy() {
    if (auto* image = markerImage.get())
        engine().destroy(&image->gameObject());
}

glm::vec3 MapMarker::getPosition() const {
    return transform().position();
}

// Looks at the icon's own switch, the one show() and hide() set, so a closed parent panel does not
// make it read as hidden.
bool MapMarker::isVisible() const {
    auto* image = markerImage.get();
    return image && image->gameObject().activeSelf();
}

void MapMarker::show() {
    if (auto* image = markerImage.get())
        image->gameObject().setActive(true);
}

void MapMarker::hide() {
    if (auto* image = markerImage.get())
        image->gameObject().setActive(false);
}

void MapMarker::setLocalPos(const glm::vec2& position) {
    if (auto* image = markerImage.get())
        if (auto* rect = image->getComponent<eng::RectTransform>())
            rect->anchoredPosition = position;
}

void MapMarker::setOpacity(float opacity) {
    // Starts from markerColor each time, so repeated calls do not compound: alpha 0.8 at opacity
    // 0.5 gives 0.4 on every frame.
    if (auto* image = markerImage.get())
        image->color = glm::vec4(glm::vec3(markerColor), markerColor.a * opacity);
}

} // namespace game
