/*
 * Keeps two object trees, the full-screen ad and the banner strip, in step with the test networks.
 * sync() reads the screen's current ad and the visible banner, builds a missing tree, refreshes
 * the texts and switches the trees on or off. Presses travel the other way: the card and close
 * buttons call the shared screen, whose visibility listener may run sync() again within the same
 * press.
 */
#include "adsdk/TestAdOverlay.h"

#include "adsdk/TestAdNetworks.h"
#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

#include <cmath>
#include <string>

namespace adsdk {

namespace {

// The pivot is the midpoint of the anchors, so an element anchored to a corner or edge is also
// positioned by it: anchors {1, 1} and {1, 1} give pivot {1, 1}, while {0, 0.5} and {1, 0.5} give
// {0.5, 0.5}.
eng::GameObject* element(eng::Engine& e, const char* name, eng::GameObject* parent, glm::vec2 aMin,
                         glm::vec2 aMax, glm::vec2 size, glm::vec2 pos = glm::vec2(0.0f)) {
    eng::GameObject* go = e.createObject(name, parent);
    auto* r = go->addComponent<eng::RectTransform>();
    r->setAnchors(aMin, aMax);
    r->pivot = (aMin + aMax) * 0.5f;
    r->sizeDelta = size;
    r->anchoredPosition = pos;
    return go;
}

eng::Image* image(eng::GameObject* go, glm::vec4 color,
                  eng::ImageShape shape = eng::ImageShape::Rect, float radius = 12.0f) {
    auto* i = go->addComponent<eng::Image>();
    i->color = color;
    i->shape = shape;
    i->radius = radius;
    return i;
}

eng::Text* text(eng::GameObject* go, const std::string& t, float size, glm::vec4 color, bool bold) {
    auto* x = go->addComponent<eng::Text>();
    x->text = t;
    x->fontSize = size;
    x->color = color;
    x->bold = bold;
    // Labels take no presses, so a tap on the words still reaches the button beneath them.
    x->raycastTarget = false;
    return x;
}

} // namespace

TestAdOverlay::~TestAdOverlay() {
    // Replaced networks take their objects with them; a dying engine has already.
    if (!engine_)
        return;
    if (ad_)
        engine_->destroy(ad_.get());
    if (banner_)
        engine_->destroy(banner_.get());
}

void TestAdOverlay::sync(eng::Engine& engine, TestAdNetworks& nets) {
    // Leaving before engine_ is set also leaves the destructor with nothing to take down.
    if (!engine.service<eng::UiSystem>())
        return;
    engine_ = &engine;
    TestAdScreen& screen = nets.screen();
    const TestAd* shown = screen.current();
    if (shown && !ad_)
        buildAd(engine, nets);
    if (ad_) {
        // The tree is kept and hidden between ads, not destroyed, so the next ad reuses it and
        // only its texts change.
        ad_->setActive(shown != nullptr);
        if (shown) {
            network_->text = "from the " + shown->network;
            // Rounding up keeps the count at 1 until the time is really over: 2.3 seconds left
            // reads 3, 0.2 reads 1, and 0 moves on to the final text.
            const int left = static_cast<int>(std::ceil(screen.remaining(nets.context().now())));
            if (!shown->video)
                countdown_->text = "Closes by itself";
            else if (left > 0)
                countdown_->text =
                    (shown->rewarded ? "Reward in " : "Ends in ") + std::to_string(left);
            else
                countdown_->text = shown->rewarded ? "Reward earned" : "";
        }
    }

    auto banner = nets.banner().visibleBanner();
    // With no banner on screen the edge counts as top, so a leftover bottom strip is destroyed
    // below, while a top strip is only hidden.
    const bool top = !banner || banner->position() == AdPosition::Top;
    if (banner_ && bannerTop_ != top) {
        engine.destroy(banner_.get());
        // Emptied at once so that the check below can build the strip at its new edge in this same
        // call.
        banner_ = nullptr;
    }
    if (banner && !banner_)
        buildBanner(engine, top);
    if (banner_)
        banner_->setActive(banner != nullptr);
}

void TestAdOverlay::buildAd(eng::Engine& e, TestAdNetworks& nets) {
    eng::GameObject* root = e.createObject("TestAd");
    // Stays inactive while it is put together; sync() switches it on right after this returns.
    root->setActive(false);
    root->addComponent<eng::Canvas>()->sortOrder = kAdSortOrder;
    // The backdrop swallows every press; the card itself is the ad a player may tap.
    image(element(e, "Body", root, {0, 0}, {1, 1}, {0, 0}), {0.05f, 0.07f, 0.12f, 0.97f});
    // The buttons hold the context weakly: a press that comes after the networks are gone finds
    // nothing to lock and does nothing, and the scene objects don't keep the context alive.
    std::weak_ptr<TestAdContext> ctx = nets.contextHandle();

    eng::GameObject* card = element(e, "Card", root, {0.5f, 0.5f}, {0.5f, 0.5f}, {760, 420});
    image(card, {0.96f, 0.62f, 0.13f, 1.0f}, eng::ImageShape::Rounded, 36.0f);
    card->addComponent<eng::Button>()->addClickListener([ctx] {
        if (auto c = ctx.lock())
            c->screen.click();
    });
    eng::GameObject* inner = element(e, "Inner", card, {0, 0}, {1, 1}, {-16, -16});
    // This panel covers most of the card, so it must let presses through to the card's button.
    image(inner, {0.13f, 0.18f, 0.30f, 1.0f}, eng::ImageShape::Rounded, 28.0f)->raycastTarget =
        false;
    text(element(e, "Title", card, {0, 0.5f}, {1, 0.5f}, {0, 120}, {0, 70}), "Test ad", 88.0f,
         {1, 1, 1, 1}, true);
    network_ = text(element(e, "Network", card, {0, 0.5f}, {1, 0.5f}, {0, 50}, {0, -20}), "", 30.0f,
                    {0.75f, 0.82f, 0.95f, 1.0f}, false);
    countdown_ = text(element(e, "Countdown", card, {0, 0.5f}, {1, 0.5f}, {0, 50}, {0, -110}), "",
                      34.0f, {0.98f, 0.80f, 0.30f, 1.0f}, true);

    eng::GameObject* close = element(e, "Close", root, {1, 1}, {1, 1}, {88, 88}, {-70, -70});
    image(close, {1, 1, 1, 0.92f}, eng::ImageShape::Circle);
    image(element(e, "Cross", close, {0.5f, 0.5f}, {0.5f, 0.5f}, {40, 40}),
          {0.1f, 0.12f, 0.18f, 1.0f}, eng::ImageShape::Cross)
        ->raycastTarget = false;
    // Closing runs the visibility listener inside this press. sync() then only deactivates the
    // tree, so the button handling the press is not destroyed under it.
    close->addComponent<eng::Button>()->addClickListener([ctx] {
        if (auto c = ctx.lock())
            c->screen.close(c->now());
    });
    ad_ = root;
}

void TestAdOverlay::buildBanner(eng::Engine& e, bool top) {
    eng::GameObject* root = e.createObject("TestBanner");
    root->addComponent<eng::Canvas>()->sortOrder = kBannerSortOrder;
    // The same y serves as anchor and pivot, so the strip lies inside the screen: 1 lines its
    // upper side up with the top edge, 0 its lower side with the bottom.
    const float edge = top ? 1.0f : 0.0f;
    eng::GameObject* strip = element(e, "Strip", root, {0, edge}, {1, edge}, {0, 56});
    strip->getComponent<eng::RectTransform>()->pivot = {0.5f, edge};
    image(strip, {0.97f, 0.97f, 0.95f, 1.0f});
    eng::GameObject* tag = element(e, "Tag", strip, {0, 0.5f}, {0, 0.5f}, {52, 30}, {40, 0});
    image(tag, {0.96f, 0.62f, 0.13f, 1.0f}, eng::ImageShape::Rounded, 6.0f)->raycastTarget = false;
    text(element(e, "AdMark", tag, {0, 0}, {1, 1}, {0, 0}), "Ad", 20.0f, {1, 1, 1, 1}, true);
    text(element(e, "Label", strip, {0, 0}, {1, 1}, {0, 0}), "Test banner", 26.0f,
         {0.25f, 0.28f, 0.35f, 1.0f}, true);
    banner_ = root;
    bannerTop_ = top;
}

} // namespace adsdk
