/*
 * Lays out a canvas hierarchy top down: rootNode makes the first node from the screen size, and
 * childNode derives each further one from its parent alone. walk does this for a whole subtree and
 * nodeOf for the single path to one object, so both give the same result. Each node carries two
 * matrices: toScreen is the plain layout, used for measuring, while drawToScreen also includes the
 * pressed or disabled look.
 */
#include "engine/ui/UiTree.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {

// glm matrices are column-major, so m[2] is the translation column.
glm::mat3 translation(glm::vec2 t) {
    glm::mat3 m(1.0f);
    m[2] = glm::vec3(t, 1.0f);
    return m;
}

// Scales first, then rotates counter-clockwise with y up. With 90 degrees and scale (2, 1), the
// point (1, 0) lands on (0, 2).
glm::mat3 rotationScale(float degrees, glm::vec2 s) {
    float r = glm::radians(degrees), c = std::cos(r), sn = std::sin(r);
    glm::mat3 m(1.0f);
    m[0] = glm::vec3(c * s.x, sn * s.x, 0.0f);
    m[1] = glm::vec3(-sn * s.y, c * s.y, 0.0f);
    return m;
}

// Reads right to left: the pivot moves to the origin, the turn and scale happen there, and it
// moves back, so the pivot itself stays put.
glm::mat3 around(glm::vec2 pivot, float degrees, glm::vec2 scale) {
    return translation(pivot) * rotationScale(degrees, scale) * translation(-pivot);
}

// Pressed and disabled looks reach the whole subtree of a Selectable: its label greys with it.
void applyLook(UiNode& n) {
    auto* sel = n.object->getComponent<Selectable>();
    if (!sel || !sel->isActiveAndEnabled())
        return;
    // Children copy tint and drawToScreen from their parent, so nested looks multiply: two scales
    // of 0.5 draw the inner label at 0.25. toScreen is left alone, so screenBox and toLocal don't
    // shift while a widget is pressed.
    n.tint *= sel->lookTint();
    float s = sel->lookScale();
    if (s != 1.0f)
        n.drawToScreen = n.drawToScreen * around(n.rect.center(), 0.0f, glm::vec2(s));
}

bool coversParent(const RectTransform& rt) {
    return rt.anchorMin == glm::vec2(0.0f) && rt.anchorMax == glm::vec2(1.0f) &&
           rt.sizeDelta == glm::vec2(0.0f) && rt.anchoredPosition == glm::vec2(0.0f) &&
           rt.rotation == 0.0f;
}

} // namespace

glm::vec2 UiNode::toLocal(glm::vec2 pixel) const {
    glm::vec3 p = glm::inverse(toScreen) * glm::vec3(pixel, 1.0f);
    return {p.x, p.y};
}

// The upright box around all four transformed corners; a rotated rect gives a box larger than
// itself, about 141 pixels wide for a 100-pixel square at 45 degrees.
glm::vec4 UiNode::screenBox() const {
    glm::vec2 corners[4] = {
        rect.min, {rect.max().x, rect.min.y}, rect.max(), {rect.min.x, rect.max().y}};
    glm::vec2 lo(1e30f), hi(-1e30f);
    for (glm::vec2 c : corners) {
        glm::vec3 p = toScreen * glm::vec3(c, 1.0f);
        lo = glm::min(lo, glm::vec2(p));
        hi = glm::max(hi, glm::vec2(p));
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

UiNode UiTree::rootNode(Canvas& root, glm::vec2 screen, glm::vec4 safeInsets) {
    UiNode n;
    n.object = &root.gameObject();
    n.canvas = &root;
    // The scale comes from the safe part: a layout made to fit the screen fits what is left.
    glm::vec4 in = glm::max(safeInsets, glm::vec4(0.0f));
    // Kept to at least one pixel a side, so insets larger than the screen can't give a zero or
    // negative size to scale by.
    glm::vec2 safeSize = glm::max(screen - glm::vec2(in.x + in.z, in.y + in.w), glm::vec2(1.0f));
    n.pixelScale = root.scaleFor(safeSize);
    // rect spans the whole screen and safe only the part inside the insets, both in canvas units.
    // At scale 2, a 1280x720 screen with left inset 40 and bottom inset 20 gives a rect of 640x360
    // and a safe area of 620x350 starting at (20, 10).
    n.rect = {glm::vec2(0.0f), screen / n.pixelScale};
    n.safe = {glm::vec2(in.x, in.y) / n.pixelScale, safeSize / n.pixelScale};
    n.toScreen = rotationScale(0.0f, glm::vec2(n.pixelScale));
    n.drawToScreen = n.toScreen;
    applyLook(n);
    return n;
}

UiNode UiTree::childNode(const UiNode& parent, GameObject& child) {
    UiNode n;
    n.object = &child;
    n.canvas = parent.canvas;
    n.tint = parent.tint;
    glm::vec2 pivot;
    float rotation = 0.0f;
    glm::vec2 scale(child.transform().localScale());
    auto* rt = child.getComponent<RectTransform>();
    // A child that exactly fills its parent takes the full rect and hands safe on unchanged: a
    // backdrop reaches the screen's edges while the controls inside it still keep clear of the
    // insets. Any other child is placed within safe, and its own rect then bounds its children.
    if (!rt || (coversParent(*rt) && scale == glm::vec2(1.0f))) {
        n.rect = parent.rect;
        n.safe = parent.safe;
        pivot = parent.rect.center();
    } else {
        n.rect = rt->rectIn(parent.safe);
        n.safe = n.rect;
        pivot = rt->pivotIn(parent.safe);
        rotation = rt->rotation;
    }
    glm::mat3 local = (rotation == 0.0f && scale == glm::vec2(1.0f))
                          ? glm::mat3(1.0f)
                          : around(pivot, rotation, scale);
    n.toScreen = parent.toScreen * local;
    n.drawToScreen = parent.drawToScreen * local;
    // The geometric mean of the two axes stands in for an uneven scale: (4, 1) counts as 2. abs
    // keeps the root real when one axis is mirrored.
    n.pixelScale = parent.pixelScale * std::sqrt(std::abs(scale.x * scale.y));
    applyLook(n);
    return n;
}

void UiTree::walk(const UiNode& node, std::vector<UiNode>& out) {
    // A parent is added before its children, and siblings in order, so later entries draw on top.
    out.push_back(node);
    for (Transform* t : node.object->transform().children()) {
        GameObject& child = t->gameObject();
        if (!child.activeInHierarchy() || child.destroyed())
            continue;
        walk(childNode(node, child), out);
    }
}

void UiTree::collect(Canvas& root, glm::vec2 screen, std::vector<UiNode>& out,
                     glm::vec4 safeInsets) {
    if (!root.gameObject().activeInHierarchy())
        return;
    walk(rootNode(root, screen, safeInsets), out);
}

Canvas* UiTree::rootCanvas(const GameObject& object) {
    Canvas* found = nullptr;
    // The climb goes on past the first match, so the outermost enabled Canvas wins and nested ones
    // are laid out as part of it.
    for (const Transform* t = &object.transform(); t; t = t->parent())
        if (auto* c = t->gameObject().getComponent<Canvas>(); c && c->enabled())
            found = c;
    return found;
}

std::optional<UiNode> UiTree::nodeOf(GameObject& object, glm::vec2 screen, glm::vec4 safeInsets) {
    Canvas* root = rootCanvas(object);
    if (!root)
        return std::nullopt;
    std::vector<GameObject*> chain;
    // Collected from the object upwards, then replayed in reverse, because childNode needs the
    // finished parent. The loop ends because rootCanvas found the root on this same parent chain.
    // Unlike walk, it doesn't check activity, so an inactive object still gets a node.
    for (GameObject* g = &object; g != &root->gameObject();
         g = &g->transform().parent()->gameObject())
        chain.push_back(g);
    UiNode n = rootNode(*root, screen, safeInsets);
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        n = childNode(n, **it);
    return n;
}

} // namespace eng
