/*
 * Checks how a game image is centred in a drawable of another shape, and how points map between
 * game coordinates, with y up, and output pixels, with y down. Two tables of window sizes go
 * through Letterbox::Fit, one with free scaling and one with whole multiples. The last test takes
 * a fitted box and maps points through it in both directions.
 */
#include "engine/render/letterbox.hpp"

#include <string>

#include <gtest/gtest.h>

namespace Engine {
namespace {

struct FitCase {
  std::string name;
  int drawableW, drawableH, gameW, gameH;
  Letterbox expected;  // x, y, width, height, scale
};

class LetterboxFit : public testing::TestWithParam<FitCase> {};

TEST_P(LetterboxFit, KeepsTheGameAspectCentredWithBars) {
  const FitCase& c = GetParam();
  const Letterbox box = Letterbox::Fit(c.drawableW, c.drawableH, c.gameW, c.gameH);
  EXPECT_EQ(box.x, c.expected.x);
  EXPECT_EQ(box.y, c.expected.y);
  EXPECT_EQ(box.width, c.expected.width);
  EXPECT_EQ(box.height, c.expected.height);
  EXPECT_FLOAT_EQ(box.scale, c.expected.scale);
}

// For the 1920x1080 window the height decides: the scale is 1080 / 1280 = 0.84375, the width 720 *
// 0.84375 = 607.5 rounds to 608, and the left bar is (1920 - 608) / 2 = 656. An empty drawable
// gives an empty box but keeps scale 1.
INSTANTIATE_TEST_SUITE_P(
    WindowSizes, LetterboxFit,
    testing::Values(
        FitCase{"ExactFit", 720, 1280, 720, 1280, {0, 0, 720, 1280, 1}},
        FitCase{"WiderWindowBarsLeftAndRight", 1000, 1280, 720, 1280, {140, 0, 720, 1280, 1}},
        FitCase{"TallerWindowBarsTopAndBottom", 720, 1600, 720, 1280, {0, 160, 720, 1280, 1}},
        FitCase{"LandscapeWindowPortraitGame",
                1920,
                1080,
                720,
                1280,
                {656, 0, 608, 1080, 1080.0f / 1280}},
        FitCase{"HighDpiDoubles", 1440, 2560, 720, 1280, {0, 0, 1440, 2560, 2}},
        FitCase{"LandscapeGameInPortraitPhone",
                1080,
                2340,
                1280,
                720,
                {0, 866, 1080, 608, 1080.0f / 1280}},
        FitCase{"OddRemainderLeavesTheExtraPixelRight", 721, 1280, 720, 1280, {0, 0, 720, 1280, 1}},
        FitCase{"MinimisedWindowDrawsNothing", 0, 0, 720, 1280, {0, 0, 0, 0, 1}}),
    [](const testing::TestParamInfo<FitCase>& info) { return info.param.name; });

// Carries no game size, because the test fixes it at 720x1280.
struct WholeCase {
  std::string name;
  int drawableW, drawableH;
  Letterbox expected;
};

class LetterboxWholeMultiples : public testing::TestWithParam<WholeCase> {};

// Sharp pixels: the 720x1280 image at the largest whole multiple that fits, else as it fits.
TEST_P(LetterboxWholeMultiples, DrawTheImageAtAWholeMultipleWhenItFits) {
  const WholeCase& c = GetParam();
  const Letterbox box = Letterbox::Fit(c.drawableW, c.drawableH, 720, 1280, true);
  EXPECT_EQ(box.x, c.expected.x);
  EXPECT_EQ(box.y, c.expected.y);
  EXPECT_EQ(box.width, c.expected.width);
  EXPECT_EQ(box.height, c.expected.height);
  EXPECT_FLOAT_EQ(box.scale, c.expected.scale);
}

// 1400x2500 would allow a scale of about 1.94, which drops to 1 and leaves bars of (1400 - 720) /
// 2 = 340 and (2500 - 1280) / 2 = 610. At 540x960 even 1 is too large, so the fractional 0.75 is
// used instead of dropping to 0.
INSTANTIATE_TEST_SUITE_P(
    WindowSizes, LetterboxWholeMultiples,
    testing::Values(WholeCase{"AlmostTwiceStaysOnce", 1400, 2500, {340, 610, 720, 1280, 1}},
                    WholeCase{"ExactlyTwice", 1440, 2560, {0, 0, 1440, 2560, 2}},
                    WholeCase{"ThreeAndABitIsThree", 2200, 4000, {20, 80, 2160, 3840, 3}},
                    WholeCase{"TooSmallForOnceFitsAsUsual", 540, 960, {0, 0, 540, 960, 0.75f}}),
    [](const testing::TestParamInfo<WholeCase>& info) { return info.param.name; });

TEST(Letterbox, TargetAndToGameMapTheCornersBothWays) {
  // Scale 1 with bars of (1000 - 720) / 2 = 140 pixels left and right.
  const Letterbox box = Letterbox::Fit(1000, 1280, 720, 1280);
  DrawList list;
  list.Begin(box.Target());
  // The game's bottom-left corner is the image's lower-left output pixel corner.
  EXPECT_EQ(list.ToOutput({0, 0}), (Vector2{140, 1280}));
  // The opposite corner lands at x = 140 + 720 = 860 on the top row, y = 0.
  EXPECT_EQ(list.ToOutput({720, 1280}), (Vector2{860, 0}));
  Vector2 game;
  // Back from output to game: 500 - 140 = 360, and y flips to 1280 - 0.5 = 1279.5.
  EXPECT_TRUE(box.ToGame(500, 0.5f, game));
  EXPECT_EQ(game, (Vector2{360, 1279.5f}));
  // The image starts at x = 140, so 100 lies outside it and the result must be false.
  EXPECT_FALSE(box.ToGame(100, 640, game)) << "on the left bar";
}

}  // namespace
}  // namespace Engine
