// MapMarker: puts its object on the radar. When it starts it makes an icon under the radar's
// marker group; every frame it hands itself to the radar to be placed and keeps the icon
// upright; the icon dies with the marker. A marker that is not active never shows. Without a
// radar in the scene the marker's object has no business being there and is destroyed.
#pragma once

#include "engine/core/Engine.h"
#include "engine/core/Registry.h"
#include "engine/ui/Image.h"

#include <glm/glm.hpp>
#include <string>

namespace game {

class MapMarker : public eng::Behaviour {
  public:
    // A PNG under assets/, or the name of one of the interface's drawn shapes ("circle",
    // "star" ...), so that markers need no art of their own.
    std::string markerSprite;
    float markerSize = 6.5f;
    bool isActive = true;
    // The icon's tint; the opacity the radar gives it multiplies its alpha.
    glm::vec4 markerColor{1.0f};

    eng::Ref<eng::Image> markerImage;

    static void describe(eng::Describe<MapMarker>& d);
    static constexpr const char* kNoSprite = " Please, specify the marker sprite.";

    void start() override;
    void update() override;
    void onDestroy() override;

    glm::vec3 getPosition() const;
    bool isVisible() const;
    void show();
    void hide();
    void setLocalPos(const glm::vec2& position);
    void setOpacity(float opacity);
};

} // namespace game
