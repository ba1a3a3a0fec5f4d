// Every panel of the three scenes, shown in turn on every screen shape the game ships for,
// must keep its buttons and texts apart and on screen (inside the safe part on a notched one).
//
// What counts as shown together is found from the structure, not from names: a layer that
// covers its parent whole is one of several alternative panels, so showing it hides its
// covering siblings, and what starts hidden beside a panel comes with it unless it sits in the
// very same place (one timer per vehicle); a raycast target that covers the whole screen (a
// dim layer) hides everything drawn before it, as a later one covering a box hides that box;
// markers the game moves over the world each frame go where the world puts them; a box is never
// compared with its own ancestors (a label on its button, a card's rows on their plate). A text
// counts by the lines it draws, not by its rect, which is often stretched over its whole row; texts
// with nothing to say are left out. The objective banner goes when what it hands over to (a
// timer, the summary line) shows. The menu's toast is the one overlay by design: a passing
// message over whatever panel is up that presses through to it, so it only has to stay on screen.
#include "GameplayScene.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/UiTree.h"
#include "game/flow/Objective.h"
#include "game/menu/MenuToast.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <sstream>

namespace scenetest {
namespace {

struct Shape {
    glm::ivec2 size;
    glm::vec4 insets{0.0f}; // left, bottom, right, top
};

// 4:3, 16:9, 18:9, a phone's 19.5:9, 21:9, the common laptop, and that phone with its notch.
const Shape kShapes[] = {
    {{800, 600}},   {{1024, 768}},  {{1280, 720}},
    {{1920, 1080}}, {{2160, 1080}}, {{2340, 1080}},
    {{2560, 1080}}, {{1366, 768}},  {{2340, 1080}, {110, 40, 110, 0}},
};

std::string shapeName(const Shape& s) {
    std::ostringstream os;
    os << s.size.x << "x" << s.size.y;
    if (s.insets != glm::vec4(0.0f))
        os << " notched";
    return os.str();
}

bool coversParent(const eng::GameObject& go) {
    auto* rt = go.getComponent<eng::RectTransform>();
    return !rt || (rt->anchorMin == glm::vec2(0.0f) && rt->anchorMax == glm::vec2(1.0f) &&
                   rt->sizeDelta == glm::vec2(0.0f) && rt->anchoredPosition == glm::vec2(0.0f));
}

bool samePlace(const eng::GameObject& a, const eng::GameObject& b) {
    auto* ra = a.getComponent<eng::RectTransform>();
    auto* rb = b.getComponent<eng::RectTransform>();
    return ra && rb && ra->anchorMin == rb->anchorMin && ra->anchorMax == rb->anchorMax &&
           ra->pivot == rb->pivot && ra->anchoredPosition == rb->anchoredPosition &&
           ra->sizeDelta == rb->sizeDelta;
}

bool isAncestor(const eng::GameObject* a, const eng::GameObject* b) {
    for (const eng::Transform* t = b->transform().parent(); t; t = t->parent())
        if (&t->gameObject() == a)
            return true;
    return false;
}

bool isBox(const eng::GameObject& go) {
    if (auto* s = go.getComponent<eng::Selectable>(); s && s->isActiveAndEnabled())
        return true;
    auto* text = go.getComponent<eng::Text>();
    return text && text->isActiveAndEnabled() && !text->text.empty();
}

bool isRaycastTarget(const eng::UiNode& n) {
    for (eng::Graphic* g : n.object->getComponents<eng::Graphic>())
        if (g->raycastTarget && g->isActiveAndEnabled())
            return true;
    return false;
}

bool inside(glm::vec4 inner, glm::vec4 outer) {
    constexpr float e = 0.5f;
    return inner.x >= outer.x - e && inner.y >= outer.y - e &&
           inner.x + inner.z <= outer.x + outer.z + e && inner.y + inner.w <= outer.y + outer.w + e;
}

// A box drawn under a later raycast target that covers it whole cannot be seen or pressed
// (a lock laid over its level's button).
bool hiddenBehind(const std::vector<eng::UiNode>& nodes, size_t i) {
    glm::vec4 box = nodes[i].screenBox();
    for (size_t j = i + 1; j < nodes.size(); ++j)
        if (!isAncestor(nodes[i].object, nodes[j].object) && isRaycastTarget(nodes[j]) &&
            inside(box, nodes[j].screenBox()))
            return true;
    return false;
}

bool isBlocker(const eng::UiNode& n, glm::vec2 screen) {
    glm::vec4 b = n.screenBox();
    return isRaycastTarget(n) && b.x <= 0.5f && b.y <= 0.5f && b.x + b.z >= screen.x - 0.5f &&
           b.y + b.w >= screen.y - 0.5f;
}

// Where a node's text lines fall, in drawable pixels, as the interface draws them; and
// whether a word had to be split between letters to fit.
glm::vec4 inkBox(const eng::UiNode& n, eng::Text& text, eng::FontLibrary& fonts, bool& split) {
    const float ps = n.pixelScale;
    const float boxW = n.rect.size.x * ps, boxH = n.rect.size.y * ps;
    const int designed = int(std::max(1L, std::lround(text.fontSize * ps)));
    const int wanted = int(std::max(1L, std::lround(text.fontSize * fonts.textScale() * ps)));
    const eng::TextLayout& lay = text.layout(fonts, designed, wanted, boxW, boxH).layout;
    split = lay.splitWord;
    float w = lay.width(), h = lay.height();
    float x = 0.0f, top = 0.0f;
    if (text.alignment.h == eng::HAlign::Center)
        x = (boxW - w) * 0.5f;
    if (text.alignment.h == eng::HAlign::Right)
        x = boxW - w;
    if (text.alignment.v == eng::VAlign::Middle)
        top = (boxH - h) * 0.5f;
    if (text.alignment.v == eng::VAlign::Bottom)
        top = boxH - h;
    eng::UiNode ink = n;
    ink.rect = {{n.rect.min.x + x / ps, n.rect.max().y - (top + h) / ps}, {w / ps, h / ps}};
    return ink.screenBox();
}

// Each fault with the shapes it shows on, so that one bad anchor reads as one line.
using Faults = std::map<std::string, std::vector<std::string>>;

class ScreenLayout {
  public:
    explicit ScreenLayout(GameplayEngine& g) : g_(g), ui_(*g.engine.service<eng::UiSystem>()) {}

    // The objects under a canvas that the scene keeps hidden until something shows them.
    std::vector<eng::GameObject*> hiddenPanels() {
        std::vector<eng::GameObject*> out;
        for (const auto& o : g_.engine.scene().objects())
            if (!o->destroyed() && !o->activeSelf() && inShownCanvas(*o))
                out.push_back(o.get());
        return out;
    }

    // Shows PANEL (and the panels it sits in, each instead of its alternatives), checks every
    // shape, and puts every object back as it was.
    void check(eng::GameObject* panel, Faults& faults) {
        std::map<eng::GameObject*, bool> before;
        for (const auto& o : g_.engine.scene().objects())
            before[o.get()] = o->activeSelf();
        if (panel)
            show(*panel);
        for (const Shape& shape : kShapes)
            checkShape(shape, panel, faults);
        for (auto& [o, was] : before)
            if (!o->destroyed() && o->activeSelf() != was)
                o->setActive(was);
    }

    // Markers that the game places over the world every frame (the target arrow) go where
    // the world puts them; they are told by their position changing after the scene loaded.
    void rememberPlaces() {
        for (const auto& o : g_.engine.scene().objects())
            if (auto* rt = o->getComponent<eng::RectTransform>())
                loaded_[o.get()] = rt->anchoredPosition;
    }

  private:
    bool movedByGame(const eng::GameObject& o) const {
        auto it = loaded_.find(&o);
        auto* rt = o.getComponent<eng::RectTransform>();
        return it != loaded_.end() && rt && rt->anchoredPosition != it->second;
    }

    // A canvas the scene leaves off, or one whose every child is off, belongs to a mode the
    // level is not in (another vehicle's controls, the plane's throttle): the level's own
    // set-up shows it, not a panel switch.
    static bool inShownCanvas(const eng::GameObject& o) {
        eng::Canvas* root = eng::UiTree::rootCanvas(o);
        if (!root || !root->gameObject().activeInHierarchy() || &root->gameObject() == &o)
            return false;
        for (eng::Transform* t : root->gameObject().transform().children())
            if (t->gameObject().activeSelf())
                return true;
        return false;
    }

    void show(eng::GameObject& panel) {
        std::vector<eng::GameObject*> chain;
        for (eng::Transform* t = &panel.transform(); t; t = t->parent())
            chain.push_back(&t->gameObject());
        for (auto it = chain.rbegin(); it != chain.rend(); ++it)
            if (!(*it)->activeSelf())
                showInsteadOfAlternatives(**it);
        // The objective banner hands over to what it switches on (a timer, the summary line)
        // and removes itself: those never show beside it.
        for (const auto& o : g_.engine.scene().objects())
            if (auto* banner = o->getComponent<game::Objective>())
                for (const eng::Ref<eng::GameObject>* next : {&banner->Car_Timer, &banner->Bike_Timer,
                                                              &banner->Plane_Timer, &banner->summary})
                    if (std::find(chain.begin(), chain.end(), next->get()) != chain.end())
                        o->setActive(false);
        // What starts hidden beside the panel comes with it (a lock, its price and its buy
        // button), over the alternative that starts hidden too (the locked vehicle).
        eng::Transform* parent = panel.transform().parent();
        if (!parent)
            return;
        // Siblings laid out in the very same place are alternatives (one timer per vehicle).
        for (eng::Transform* t : parent->children()) {
            eng::GameObject& sibling = t->gameObject();
            bool taken = false;
            for (eng::Transform* u : parent->children())
                taken =
                    taken || (u->gameObject().activeSelf() && samePlace(sibling, u->gameObject()));
            if (!sibling.activeSelf() && !taken)
                showInsteadOfAlternatives(sibling);
        }
    }

    // A layer that covers its parent is one of several alternatives: it shows alone.
    static void showInsteadOfAlternatives(eng::GameObject& n) {
        if (coversParent(n) && n.transform().parent())
            for (eng::Transform* s : n.transform().parent()->children())
                if (&s->gameObject() != &n && coversParent(s->gameObject()))
                    s->gameObject().setActive(false);
        n.setActive(true);
    }

    void checkShape(const Shape& shape, eng::GameObject* panel, Faults& faults) {
        ui_.setScreenSize(shape.size);
        ui_.setSafeInsets(shape.insets);
        glm::vec2 screen(shape.size);
        std::vector<eng::UiNode> nodes = ui_.nodes();
        size_t first = 0;
        for (size_t i = 0; i < nodes.size(); ++i)
            if (isBlocker(nodes[i], screen))
                first = i;
        std::string where = panel ? "with " + panel->path() + " shown: " : "";
        if (ui_.fonts().textScale() != 1.0f)
            where = "text at " + std::to_string(std::lround(ui_.fonts().textScale() * 100)) +
                    " %, " + where;
        struct Box {
            const eng::GameObject* object;
            glm::vec4 px;
            bool passing; // part of a toast
        };
        std::vector<Box> boxes;
        std::set<const eng::GameObject*> hidden, passing;
        for (size_t i = first; i < nodes.size(); ++i) {
            const eng::GameObject* o = nodes[i].object;
            const eng::Transform* up = o->transform().parent();
            if ((up && hidden.count(&up->gameObject())) || movedByGame(*o) ||
                hiddenBehind(nodes, i)) {
                hidden.insert(o);
                continue;
            }
            if (o->getComponent<game::MenuToast>() || (up && passing.count(&up->gameObject())))
                passing.insert(o);
            if (!isBox(*o))
                continue;
            auto* text = nodes[i].object->getComponent<eng::Text>();
            bool selectable = nodes[i].object->getComponent<eng::Selectable>() != nullptr;
            bool split = false;
            glm::vec4 px = text && !selectable ? inkBox(nodes[i], *text, ui_.fonts(), split)
                                               : nodes[i].screenBox();
            if (split)
                faults[where + o->path() + " splits a word"].push_back(shapeName(shape));
            boxes.push_back({o, px, passing.count(o) > 0});
        }

        const std::string at = shapeName(shape);
        const glm::vec2 lo(shape.insets.x, shape.insets.y);
        const glm::vec2 hi = screen - glm::vec2(shape.insets.z, shape.insets.w);
        constexpr float kSlack = 0.5f;
        for (size_t i = 0; i < boxes.size(); ++i) {
            glm::vec4 a = boxes[i].px;
            if (a.x < lo.x - kSlack || a.y < lo.y - kSlack || a.x + a.z > hi.x + kSlack ||
                a.y + a.w > hi.y + kSlack)
                faults[where + boxes[i].object->path() + " leaves the screen"].push_back(at);
            for (size_t j = i + 1; j < boxes.size(); ++j) {
                const eng::GameObject* oa = boxes[i].object;
                const eng::GameObject* ob = boxes[j].object;
                if (isAncestor(oa, ob) || isAncestor(ob, oa) || boxes[i].passing ||
                    boxes[j].passing)
                    continue;
                glm::vec4 b = boxes[j].px;
                float w = std::min(a.x + a.z, b.x + b.z) - std::max(a.x, b.x);
                float h = std::min(a.y + a.w, b.y + b.w) - std::max(a.y, b.y);
                if (w > 1.0f && h > 1.0f)
                    faults[where + oa->path() + " overlaps " + ob->path()].push_back(at);
            }
        }
    }

    GameplayEngine& g_;
    eng::UiSystem& ui_;
    std::map<const eng::GameObject*, glm::vec2> loaded_;
};

struct SceneCase {
    const char* name;
    const char* scene;
    Kind kind;
    int level; // the cargo plane's level has a heads-up display of its own
};

class ScreenShapeLayoutTest : public ::testing::TestWithParam<SceneCase> {};

TEST_P(ScreenShapeLayoutTest, EveryPanelKeepsItsBoxesApartAndOnScreen) {
    GameplayEngine g;
    const SceneCase& c = GetParam();
    if (std::string(c.scene) == "MainMenu") {
        g.engine.scenes().load("MainMenu");
        g.engine.applyPendingScene();
        ASSERT_FALSE(g.engine.scenes().lastLoadFailed());
    } else {
        ASSERT_TRUE(g.load(c.kind, 1, c.level));
    }
    ScreenLayout layout(g);
    layout.rememberPlaces();
    g.run(3.0); // past the splash and the level's opening
    Faults faults;
    std::vector<eng::GameObject*> panels = layout.hiddenPanels();
    EXPECT_FALSE(panels.empty());
    // At each text size the settings offer.
    for (float textScale : {1.0f, 1.25f}) {
        g.engine.service<eng::UiSystem>()->fonts().setTextScale(textScale);
        layout.check(nullptr, faults);
        for (eng::GameObject* panel : panels)
            layout.check(panel, faults);
    }
    g.engine.service<eng::UiSystem>()->fonts().setTextScale(1.0f);
    std::ostringstream all;
    for (const auto& [fault, shapes] : faults) {
        all << "\n  " << fault << " at";
        for (const std::string& s : shapes)
            all << " " << s;
    }
    EXPECT_TRUE(faults.empty()) << faults.size() << " layout faults:" << all.str();
}

INSTANTIATE_TEST_SUITE_P(
    Scenes, ScreenShapeLayoutTest,
    ::testing::Values(SceneCase{"MainMenu", "MainMenu", Kind::Car, 0},
                      SceneCase{"Game_Play", "Game_Play", Kind::Car, 1},
                      SceneCase{"Game_Play_Bike", "Game_Play_Bike", Kind::Bike, 1},
                      SceneCase{"CargoPlane", "Game_Play", Kind::Car, 5},
                      SceneCase{"BikeCargoPlane", "Game_Play_Bike", Kind::Bike, 5}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace scenetest
