/*
 * Draws two boxes side by side, one with a texture inside the assets folder and one whose path
 * climbs out of it, and tells from the screenshot and the log which texture was used.
 */
#include "RenderFixture.h"

#include <stb_image_write.h>

namespace eng::test {
namespace {

class TextureTest : public RenderFixture {};

TEST_F(TextureTest, PngUnderAssetsIsDrawnAndAPathOutsideIsRefused) {
    // A blue picture in an assets folder of our own.
    std::string png = tempPng("blue.png");
    // The folder holding the picture becomes the assets folder, so "assets/blue.png" names the
    // file directly inside it, although no folder there is called assets.
    const std::string assets = std::filesystem::path(png).parent_path().string();
    std::vector<unsigned char> blue(4 * 4 * 3);
    for (std::size_t i = 0; i < blue.size(); i += 3)
        blue[i + 2] = 255;
    ASSERT_TRUE(stbi_write_png(png.c_str(), 4, 4, 3, blue.data(), 4 * 3));
    renderer->setAssetsDir(assets);

    Camera* cam = addCamera({0, 0, -5}, {0, 0, 0}, "color");
    cam->clearColor = {0, 0, 0, 1};
    GameObject* textured = addBox({-1, 0, 0}, {1, 1, 1}, {1, 1, 1, 1});
    textured->getComponent<MeshRenderer>()->texture = "assets/blue.png";
    GameObject* escaping = addBox({1, 0, 0}, {1, 1, 1}, {0.9f, 0.1f, 0.1f, 1});
    escaping->getComponent<MeshRenderer>()->texture = "../blue.png";

    drawFrame();
    Picture pic = shoot();
    // The box is 1 deep around z 0, so -0.5 is the face towards the camera at z -5.
    glm::ivec3 left = pic.at(renderer->worldToScreen(*cam, {-1, 0, -0.5f}));
    EXPECT_GT(left.b, 2 * left.r + 40) << "blue from the texture";
    EXPECT_TRUE(reddish(pic.at(renderer->worldToScreen(*cam, {1, 0, -0.5f}))))
        << "plain colour where the texture was refused";
    EXPECT_TRUE(engine.log().contains("\"../blue.png\" is not a path under assets/"));
}

} // namespace
} // namespace eng::test
