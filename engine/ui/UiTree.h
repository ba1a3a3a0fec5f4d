// UiTree: the laid-out interface, walked in draw order (canvases by sortOrder, then scene
// order; inside a canvas parents before children, later siblings over earlier ones).
// Every node knows how its own space maps to drawable pixels, so drawing, hit-testing and
// screenRect agree by construction. Only objects active in the hierarchy are visited.
//
// Safe area: the insets (left, bottom, right, top, in drawable pixels) are the screen's edges
// that a notch or rounded corners spoil. A layer that covers its parent whole (anchors at the
// corners, no offset or size change, or no RectTransform) still covers the whole screen, so
// backgrounds and dim layers reach the edges; everything anchored inside such a layer is
// anchored to the safe part instead, so controls and texts keep clear of the spoilt edges.
#pragma once

#include "engine/ui/UiRect.h"

#include <glm/glm.hpp>
#include <optional>
#include <vector>

namespace eng {

class Canvas;
class GameObject;

struct UiNode {
    GameObject* object = nullptr;
    Canvas* canvas = nullptr;     // the root canvas the node belongs to
    glm::mat3 toScreen{1.0f};     // node space -> drawable pixels, y up
    UiRect rect;                  // in node space
    UiRect safe;                  // where children anchor: rect, less the insets on a cover layer
    glm::mat3 drawToScreen{1.0f}; // toScreen with the pressed look's scale applied
    glm::vec4 tint{1.0f};         // the looks of Selectables on the way down
    float pixelScale = 1.0f;      // drawable pixels per node unit (the uniform part)

    glm::vec2 toLocal(glm::vec2 pixel) const;
    bool contains(glm::vec2 pixel) const { return rect.contains(toLocal(pixel)); }
    // Bounding box of the rect in drawable pixels, (x, y, width, height).
    glm::vec4 screenBox() const;
};

class UiTree {
  public:
    // Appends the nodes of one root canvas on a screen of that many pixels.
    static void collect(Canvas& root, glm::vec2 screen, std::vector<UiNode>& out,
                        glm::vec4 safeInsets = glm::vec4(0.0f));
    // The root canvas of an object: the outermost enabled Canvas on it or above it.
    static Canvas* rootCanvas(const GameObject& object);
    // One object's node from its ancestors, or nothing when no canvas is above it.
    static std::optional<UiNode> nodeOf(GameObject& object, glm::vec2 screen,
                                        glm::vec4 safeInsets = glm::vec4(0.0f));

  private:
    static UiNode rootNode(Canvas& root, glm::vec2 screen, glm::vec4 safeInsets);
    static UiNode childNode(const UiNode& parent, GameObject& child);
    static void walk(const UiNode& node, std::vector<UiNode>& out);
};

} // namespace eng
