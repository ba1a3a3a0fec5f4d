#include "UiFixture.h"

#include "engine/platform/Platform.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/ui/UiRenderer.h"

#include <filesystem>
#include <stb_image.h>
#include <unistd.h>

namespace eng::test {
namespace {

// A small canvas drawn offscreen and read back through a real screenshot.
class UiRenderTest : public UiFixture {
  protected:
    // A quarter of the 1280 x 720 reference in both directions, so one canvas unit is 0.25 pixel
    // and a shape of 600 units is 150 pixels wide.
    static constexpr int kWidth = 320;
    static constexpr int kHeight = 180;

    void SetUp() override {
        PlatformOptions options;
        options.headless = true;
        options.width = kWidth;
        options.height = kHeight;
        platform = Platform::create(options, engine.log());
        if (!platform->ensureGraphics())
            GTEST_SKIP() << "no GL context on this machine";
        // The platform pumps first, then input, interface and drawing.
        engine.removeSystem(input);
        // UiFixture added these two already, and systems run in the order they were added. They
        // are taken out and put back so that the platform can go in front.
        engine.removeSystem(ui);
        engine.addSystem(platform.get());
        engine.addSystem(input);
        engine.addSystem(ui);
        renderer = std::make_shared<Renderer>(*platform, engine.log());
        engine.addService(renderer);
        engine.addSystem(renderer.get());
        input->attach(*platform);
        ui->attach(*platform);
        ui->attachRenderer(renderer);

        auto* cam = engine.createObject("Camera")->addComponent<Camera>();
        // A black background, so that whatever litPixels counts was drawn by the interface.
        cam->clearFlags = "color";
        cam->clearColor = {0, 0, 0, 1};
    }

    void TearDown() override {
        // Graphics objects have to go while the platform's context still exists. This runs before
        // the members are destroyed, and also after a skipped SetUp, when renderer is still null.
        ui->renderer().releaseGraphics();
        if (renderer)
            engine.removeSystem(renderer.get());
        // The engine belongs to the base class and outlives this class's members, so it must not
        // keep a raw pointer to the platform.
        if (platform)
            engine.removeSystem(platform.get());
        if (!dir_.empty()) std::filesystem::remove_all(dir_);
    }

    // Rows top first, as the PNG stores them.
    std::vector<unsigned char> shoot(int& w, int& h) {
        // The order matters: the frame is requested, then run, and only then is there a picture to
        // save.
        renderer->requestFrame();
        frame();
        // The process number keeps test programs running side by side out of each other's folder.
        // Later shots of one test overwrite the same file.
        dir_ = std::filesystem::temp_directory_path() / ("ui-render-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir_);
        std::string file = (dir_ / "ui.png").string();
        EXPECT_TRUE(renderer->screenshot(file));
        int channels = 0;
        // The last argument asks for three bytes per pixel whatever the file holds; channels
        // receives the file's own count and is not used.
        unsigned char* data = stbi_load(file.c_str(), &w, &h, &channels, 3);
        if (!data)
            return {};
        // Copied into a vector so that the loader's buffer can be freed here and the caller owns
        // plain data.
        std::vector<unsigned char> rgb(data, data + std::size_t(w) * std::size_t(h) * 3);
        stbi_image_free(data);
        return rgb;
    }

    // Pixels brighter than the background inside a rect given bottom-up, as screenRect is.
    static int litPixels(const std::vector<unsigned char>& rgb, int w, int h, glm::vec4 r) {
        int lit = 0;
        // Edges are cut to whole pixels and the far edge is left out: from 242.5 with width 10 the
        // columns are 242 to 251, ten of them.
        for (int y = int(r.y); y < int(r.y + r.w); ++y)
            for (int x = int(r.x); x < int(r.x + r.z); ++x) {
                if (x < 0 || y < 0 || x >= w || y >= h)
                    continue;
                // The rect counts rows from the bottom, the picture from the top: y = 0 reads row
                // h - 1, which is 179 here.
                const unsigned char* p =
                    &rgb[(std::size_t(h - 1 - y) * std::size_t(w) + std::size_t(x)) * 3];
                // The three channels add up to 765 for white, so 150 is about a fifth of full
                // brightness and lets soft edges count.
                if (p[0] + p[1] + p[2] > 150)
                    ++lit;
            }
        return lit;
    }

    std::unique_ptr<Platform> platform;
    std::shared_ptr<Renderer> renderer;
    std::filesystem::path dir_;
};

TEST_F(UiRenderTest, TextAndShapesShowWhereTheirRectsAre) {
    Canvas* c = canvas();
    GameObject* title = element("Title", &c->gameObject(), {-300, 200}, {500, 150});
    auto* text = title->addComponent<Text>();
    text->text = "PARK";
    text->fontSize = 110;
    text->bold = true;
    GameObject* dot = element("Dot", &c->gameObject(), {350, -150}, {200, 200});
    auto* img = dot->addComponent<Image>();
    img->shape = ImageShape::Circle;
    img->color = {1, 0.2f, 0.2f, 1};
    GameObject* hidden = element("Hidden", &c->gameObject(), {-350, -150}, {200, 200});
    hidden->addComponent<Image>();
    hidden->setActive(false);

    int w = 0, h = 0;
    std::vector<unsigned char> rgb = shoot(w, h);
    ASSERT_EQ(w, kWidth);
    ASSERT_EQ(h, kHeight);

    glm::vec4 textRect = ui->screenRect(*title->getComponent<RectTransform>());
    int inText = litPixels(rgb, w, h, textRect);
    float area = textRect.z * textRect.w;
    EXPECT_GT(inText, area * 0.08f) << "the letters cover part of their rect";
    EXPECT_LT(inText, area * 0.8f) << "but not all of it: they are letters, not a block";

    glm::vec4 dotRect = ui->screenRect(*dot->getComponent<RectTransform>());
    // The middle fifth of the circle's rect each way, well inside the disc. The dot is 50 pixels
    // wide, so this is a 10 by 10 square in which all 100 pixels must be lit.
    glm::vec4 centre(dotRect.x + dotRect.z * 0.4f, dotRect.y + dotRect.w * 0.4f, dotRect.z * 0.2f,
                     dotRect.w * 0.2f);
    EXPECT_EQ(litPixels(rgb, w, h, centre), int(centre.z) * int(centre.w));
    // The corners of the circle's rect stay background.
    EXPECT_EQ(litPixels(rgb, w, h, {dotRect.x, dotRect.y, 4, 4}), 0);

    // An inactive object still has a rect, which tells where its image would have been.
    glm::vec4 hiddenRect = ui->screenRect(*hidden->getComponent<RectTransform>());
    EXPECT_EQ(litPixels(rgb, w, h, hiddenRect), 0);
    EXPECT_EQ(ui->renderer().lastDrawCalls(), 2); // one for the shapes, one for the glyphs
}

// The player's text size draws every Text larger by the same factor, in the same rect.
TEST_F(UiRenderTest, TextScaleDrawsTheLettersLarger) {
    Canvas* c = canvas();
    GameObject* title = element("Title", &c->gameObject(), {0, 0}, {900, 300});
    auto* text = title->addComponent<Text>();
    text->text = "PARK";
    text->fontSize = 60;
    const glm::vec4 rect = ui->screenRect(*title->getComponent<RectTransform>());
    auto lit = [&] {
        int w = 0, h = 0;
        std::vector<unsigned char> rgb = shoot(w, h);
        return litPixels(rgb, w, h, rect);
    };
    const int normal = lit();
    ui->fonts().setTextScale(1.25f);
    const int larger = lit();
    ASSERT_GT(normal, 0);
    // Ink grows with the square of the size: 1.25 squared is about 1.56.
    EXPECT_NEAR(double(larger) / normal, 1.5625, 0.15);
    ui->fonts().setTextScale(1.0f);
    EXPECT_EQ(lit(), normal);
}

// Glyphs first used after the page reached the screen (text typing out) must show too.
TEST_F(UiRenderTest, GlyphsAddedLaterAreDrawn) {
    Canvas* c = canvas();
    GameObject* line = element("Line", &c->gameObject(), {0, 0}, {1200, 150});
    auto* text = line->addComponent<Text>();
    text->text = "II";
    text->fontSize = 110;
    int w = 0, h = 0;
    std::vector<unsigned char> first = shoot(w, h);
    glm::vec4 rect = ui->screenRect(*line->getComponent<RectTransform>());
    const int before = litPixels(first, w, h, rect);
    ASSERT_GT(before, 0);
    // W and M were not needed for the first shot, so their pixels must reach the graphics card
    // after the page was already in use. The rect stays valid because its size is set by hand, not
    // by the text.
    text->text = "IIWWMM";
    const int after = litPixels(shoot(w, h), w, h, rect);
    EXPECT_GT(after, before * 3) << "the new letters are wider than the first two";
}

// Big round shapes are drawn as polygons around them: the polygons must not clip the shape,
// and a ring's hole must stay empty. Lit pixels are compared with the shape's own area.
TEST_F(UiRenderTest, RoundShapesCoverTheirAreaAndNoMore) {
    struct Case {
        const char* name;
        ImageShape shape;
        float thickness; // canvas units
        float size;      // canvas units, square
    };
    const Case cases[] = {
        {"thin ring", ImageShape::Ring, 40, 600},
        {"thick ring", ImageShape::Ring, 130, 600},
        {"ring with no hole", ImageShape::Ring, 400, 600},
        {"big circle", ImageShape::Circle, 0, 600},
        {"small circle, drawn as a square", ImageShape::Circle, 0, 100},
    };
    const float pi = 3.14159265f;
    Canvas* c = canvas();
    // One object serves all cases and is resized for each, so a shape must also draw correctly
    // after another one was shown.
    GameObject* go = element("Shape", &c->gameObject(), {0, 0}, {1, 1});
    auto* img = go->addComponent<Image>();
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        go->getComponent<RectTransform>()->sizeDelta = {k.size, k.size};
        img->shape = k.shape;
        img->thickness = k.thickness;
        img->color = {1, 1, 1, 1};

        int w = 0, h = 0;
        std::vector<unsigned char> rgb = shoot(w, h);
        glm::vec4 rect = ui->screenRect(*go->getComponent<RectTransform>());
        // The scale is taken back from the laid-out rect, 150 / 600 = 0.25, so the expected area
        // follows the layout.
        const float scale = rect.z / k.size;
        const float r = rect.z * 0.5f;
        // A ring can't be thicker than its radius. For thickness 400 this means 100 pixels against
        // a radius of 75, so t is 75, inner is 0 and the ring is a full disc.
        const float t = std::min(k.thickness * scale, r);
        const float inner = k.shape == ImageShape::Ring ? r - t : 0.0f;
        // A pixel counts as lit at about a fifth of its coverage, a third of a pixel out.
        const float outer = r + 0.3f, hole = std::max(inner - 0.3f, 0.0f);
        // For the thin ring r is 75 and inner 65, so outer is 75.3 and hole 64.7, and the area
        // comes to about 4662 pixels.
        const float area = pi * (outer * outer - hole * hole);
        // The rect is widened by 2 pixels so that anything drawn past the shape counts too. The
        // tolerance is 0.3 pixel along both edges plus 10, about 274 for the thin ring.
        EXPECT_NEAR(float(litPixels(rgb, w, h, {rect.x - 2, rect.y - 2, rect.z + 4, rect.w + 4})),
                    area, 0.3f * 2.0f * pi * (outer + hole) + 10.0f);
        if (inner > 2.0f) {
            // A square reaching 0.6 of the inner radius each way has its corners at about 0.85 of
            // it, so it lies wholly in the hole. Discs and closed rings have no hole and skip
            // this.
            const float empty = inner * 0.6f;
            EXPECT_EQ(litPixels(rgb, w, h,
                                {rect.x + r - empty, rect.y + r - empty, 2 * empty, 2 * empty}),
                      0);
        }
    }
}

// Fills are drawn in order with everything else: an opaque one hides what is under it, pixel
// for pixel up to its edges, and a see-through one still lets it show.
TEST_F(UiRenderTest, FillsCoverWhatIsUnderThemAndBlendWhenSeeThrough) {
    Canvas* c = canvas();
    GameObject* under = element("Under", &c->gameObject(), {0, 0}, {1600, 800});
    under->addComponent<Image>()->color = {1, 0, 0, 1};
    GameObject* cover = element("Cover", &c->gameObject(), {-200, 0}, {400, 400});
    auto* coverImage = cover->addComponent<Image>();
    coverImage->color = {0, 0, 1, 1};
    GameObject* veil = element("Veil", &c->gameObject(), {300, 0}, {400, 400});
    auto* veilImage = veil->addComponent<Image>();
    veilImage->shape = ImageShape::Rounded;
    veilImage->radius = 0;
    veilImage->color = {0, 1, 0, 0.5f};

    int w = 0, h = 0;
    const std::vector<unsigned char> rgb = shoot(w, h);
    ASSERT_EQ(w, kWidth);
    const auto pixel = [&](int x, int y) { // y up
        const unsigned char* p = &rgb[(std::size_t(h - 1 - y) * std::size_t(w) + std::size_t(x)) * 3];
        return glm::ivec3(p[0], p[1], p[2]);
    };
    const glm::vec4 r = ui->screenRect(*cover->getComponent<RectTransform>());
    int wrong = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const float cx = float(x) + 0.5f, cy = float(y) + 0.5f;
            // A pixel whose centre is in the rect is the cover's; those outside stay red.
            const bool inside = cx > r.x && cx < r.x + r.z && cy > r.y && cy < r.y + r.w;
            const bool edge = std::abs(cx - r.x) < 0.01f || std::abs(cx - r.x - r.z) < 0.01f ||
                              std::abs(cy - r.y) < 0.01f || std::abs(cy - r.y - r.w) < 0.01f;
            if (edge || cx >= r.x + r.z + 2.0f) // the veil's side is checked below
                continue;
            if (pixel(x, y) != (inside ? glm::ivec3(0, 0, 255) : glm::ivec3(255, 0, 0)))
                ++wrong;
        }
    EXPECT_EQ(wrong, 0);
    const glm::vec2 v = centreOf(veil);
    const glm::ivec3 mixed = pixel(int(v.x), int(v.y));
    EXPECT_NEAR(mixed.r, 128, 2);
    EXPECT_NEAR(mixed.g, 128, 2);
    EXPECT_EQ(mixed.b, 0);
}

// An icon drawn from its coverage shows its own shape where its rect is: both bars of a pause
// sign lit, the gap between them and the space around dark.
TEST_F(UiRenderTest, IconsShowTheirShape) {
    Canvas* c = canvas();
    GameObject* go = element("Pause", &c->gameObject(), {0, 0}, {400, 400});
    auto* img = go->addComponent<Image>();
    img->shape = ImageShape::Pause;
    img->color = {1, 1, 1, 1};

    int w = 0, h = 0;
    const std::vector<unsigned char> rgb = shoot(w, h);
    ASSERT_EQ(w, kWidth);
    const glm::vec4 r = ui->screenRect(*go->getComponent<RectTransform>());
    const float u = r.z * 0.5f; // the bars: 0.2 to 0.6 of it either side, 0.8 of it up and down
    const glm::vec2 m(r.x + u, r.y + r.w * 0.5f);
    const auto box = [&](float x0, float x1, float y0, float y1) {
        return glm::vec4(m.x + x0 * u, m.y + y0 * u, (x1 - x0) * u, (y1 - y0) * u);
    };
    const glm::vec4 left = box(-0.55f, -0.25f, -0.7f, 0.7f), right = box(0.25f, 0.55f, -0.7f, 0.7f);
    EXPECT_EQ(litPixels(rgb, w, h, left), int(left.z) * int(left.w));
    EXPECT_EQ(litPixels(rgb, w, h, right), int(right.z) * int(right.w));
    EXPECT_EQ(litPixels(rgb, w, h, box(-0.12f, 0.12f, -0.7f, 0.7f)), 0);
    EXPECT_EQ(litPixels(rgb, w, h, box(-0.9f, 0.9f, 0.88f, 1.0f)), 0);
}

} // namespace
} // namespace eng::test
