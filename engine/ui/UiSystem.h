// UiSystem: the interface's service. It knows the root canvases, lays them out for the
// current drawable size, routes pointers and draws through its UiRenderer (an OverlayPass).
//
// Pointer routing, once per frame after Input's beginFrame: a pointer that begins goes to
// the topmost raycast target under it (later canvases and later siblings are on top) and
// from there to the nearest Selectable on that object or above it; a target with no
// Selectable above it swallows the press. Each pointer is routed on its own. A Button
// clicks when the pointer that pressed it is let go over it. Screen positions are drawable
// pixels, origin bottom-left, y up, as Input reports them.
#pragma once

#include "engine/core/Ref.h"
#include "engine/core/System.h"
#include "engine/ui/FontLibrary.h"
#include "engine/ui/UiTree.h"

#include <functional>
#include <glm/glm.hpp>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace eng {

class Canvas;
class Engine;
class OverlayPass;
class Platform;
class RectTransform;
class Renderer;
class Selectable;
class UiFocus;
class UiRenderer;
struct PointerEvent;

struct UiOptions {
    FontPaths fonts;
    // Where Image sprites are read from; a sprite names a PNG relative to it.
    std::string assetsDir = "assets";
};

class UiSystem : public System {
  public:
    UiSystem(Engine& engine, UiOptions options = {});
    ~UiSystem() override;

    // Follows the platform's drawable size every frame; the platform's GL context is the
    // one the interface's GL objects are freed in.
    void attach(Platform& platform);
    // Draws the interface as one of the renderer's overlays, until this system dies.
    void attachRenderer(const std::shared_ptr<Renderer>& renderer);
    void setScreenSize(glm::ivec2 pixels);
    glm::ivec2 screenSize() const { return screen_; }
    // The edges a notch or rounded corners spoil, (left, bottom, right, top) in drawable
    // pixels; controls keep clear of them (see UiTree). Zero on a plain screen.
    void setSafeInsets(glm::vec4 pixels) { safeInsets_ = glm::max(pixels, glm::vec4(0.0f)); }
    glm::vec4 safeInsets() const { return safeInsets_; }
    // One object's laid-out node on the current screen, or nothing when no canvas is above it.
    std::optional<UiNode> nodeOf(GameObject& object);
    // Canvas units across the screen, for a canvas (or the default 1280x720, match 0.5).
    glm::vec2 canvasSize(const Canvas* canvas = nullptr) const;
    float scaleFactor(const Canvas* canvas = nullptr) const;

    // The topmost raycast target under the pixel, or nullptr.
    GameObject* hitTest(glm::vec2 pixel);
    // (x, y, width, height) in drawable pixels; zero when the object is under no canvas.
    glm::vec4 screenRect(const RectTransform& rect);
    glm::vec4 screenRect(GameObject& object);
    // The laid-out interface in draw order.
    std::vector<UiNode> nodes();
    std::vector<Canvas*> canvases();

    // The widget a pointer is holding, if any.
    Selectable* pressedBy(int pointerId) const;
    void routePointer(const PointerEvent& event);

    void beginFrame(Engine& engine) override;
    void sceneUnloading(Engine& engine) override;
    void canvasesChanged() { canvasesDirty_ = true; }

    OverlayPass& overlay();
    UiRenderer& renderer() { return *renderer_; }
    FontLibrary& fonts() { return fonts_; }
    // The keyboard's and the pad's focus, moved once a frame after the pointers.
    UiFocus& focus() { return *focus_; }
    const UiOptions& options() const { return options_; }
    Engine& engine() { return engine_; }

  private:
    friend class UiFocus;
    Selectable* handlerAt(glm::vec2 pixel);
    void release(int pointerId, glm::vec2 pixel, bool allowClick);

    Engine& engine_;
    UiOptions options_;
    FontLibrary fonts_;
    std::unique_ptr<UiRenderer> renderer_;
    std::unique_ptr<UiFocus> focus_;
    glm::ivec2 screen_{1280, 720};
    glm::vec4 safeInsets_{0.0f};
    std::function<glm::ivec2()> screenSource_;
    std::weak_ptr<Renderer> drawnBy_;
    std::vector<Ref<Canvas>> canvases_;
    bool canvasesDirty_ = true;
    std::map<int, Ref<Selectable>> presses_;
};

} // namespace eng
