#include "engine/ui/IconRaster.h"
#include "engine/ui/ImageShape.h"

#include <gtest/gtest.h>

namespace eng::test {
namespace {

// A pause icon of half size 20 near the middle of a 42 x 42 texture: bars from 4 to 12 pixels
// either side of the centre, 16 pixels up and down. Its centre lies on a column's centre.
IconRaster pause() {
    IconRaster icon;
    icon.shape = int(ImageShape::Pause);
    icon.half = {20, 20};
    icon.fillLimit = 20;
    icon.centre = {21.5f, 21};
    icon.width = icon.height = 42;
    return icon;
}

std::uint8_t at(const std::vector<std::uint8_t>& cover, const IconRaster& icon, int x, int y) {
    return cover[std::size_t(y) * std::size_t(icon.width) + std::size_t(x)];
}

TEST(IconRasterTest, TexelsHoldThePixelsCoverage) {
    const IconRaster icon = pause();
    const std::vector<std::uint8_t> cover = rasterIcon(icon);
    ASSERT_EQ(cover.size(), 42u * 42u);
    EXPECT_EQ(at(cover, icon, 21 - 8, 21), 255);  // in the left bar
    EXPECT_EQ(at(cover, icon, 21 + 7, 30), 255);  // in the right bar
    EXPECT_EQ(at(cover, icon, 21, 21), 0);        // the gap
    EXPECT_EQ(at(cover, icon, 21 - 8, 40), 0);    // above the bars
    EXPECT_EQ(at(cover, icon, 0, 0), 0);
    // The bar's edge falls at 4 pixels from the centre: the texel across it is half covered.
    EXPECT_NEAR(at(cover, icon, 21 + 4, 21), 128, 1);
}

TEST(IconRasterTest, HalfATurnMirrorsTheIconBothWays) {
    IconRaster upright = pause();
    upright.shape = int(ImageShape::Arrow);
    upright.centre = {21, 21}; // the texture's middle
    IconRaster turned = upright;
    turned.toLocal = glm::mat2(-1.0f);
    const std::vector<std::uint8_t> a = rasterIcon(upright), b = rasterIcon(turned);
    int lit = 0;
    for (int y = 0; y < upright.height; ++y)
        for (int x = 0; x < upright.width; ++x) {
            EXPECT_EQ(at(b, turned, x, y), at(a, upright, upright.width - 1 - x,
                                                upright.height - 1 - y));
            lit += at(a, upright, x, y) > 0;
        }
    EXPECT_GT(lit, 100);
    EXPECT_EQ(at(a, upright, 21 + 15, 21), 255); // the head points right
    EXPECT_EQ(at(a, upright, 21 - 15, 21 + 10), 0);
}

TEST(IconRasterTest, APartlyFilledIconStopsAtItsLimit) {
    IconRaster icon = pause();
    icon.fillLimit = 0; // half filled
    const std::vector<std::uint8_t> cover = rasterIcon(icon);
    EXPECT_EQ(at(cover, icon, 21 - 8, 21), 255);
    EXPECT_EQ(at(cover, icon, 21 + 8, 21), 0);
}

} // namespace
} // namespace eng::test
