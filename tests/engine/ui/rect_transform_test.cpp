/*
 * Checks where widgets land on the screen, given their anchors, pivot, offsets and size, and how
 * the canvas scales to different screens. Rectangles are x, y, width, height in pixels with the
 * origin at the lower left, and y grows upwards. Tests build widgets with Box, change their fields
 * and compare ScreenRect with the expected rectangle. No frame is stepped between a change and the
 * reading, so the layout has to follow new values at once.
 */
#include "engine/ui/rect_transform.hpp"

#include <string>

#include <gtest/gtest.h>

#include "support/rect_checks.hpp"
#include "tests/engine/ui/ui_fixture.hpp"

namespace Engine {
namespace {

struct LayoutCase {
  std::string name;
  bool inPanel;  // under a 400x200 panel centred on the screen (160, 540 to 560, 740)
  float panelScale;
  // Anchors are fractions of the parent's rectangle, and the pivot is a fraction of the widget's
  // own. Equal anchors pin the widget to a point; anchors that differ stretch it along with the
  // parent.
  Vector2 anchorMin, anchorMax, pivot;
  // The size is added to the span between the anchors, so it is the full size of a pinned widget
  // and a negative inset for a stretched one.
  Vector2 anchoredPosition, sizeDelta;
  Rect want;  // screen pixels
};

// Takes just the parameter interface, because the fixture already brings the gtest base class and
// TestWithParam would add a second one.
class LayoutTest : public Testing::UIFixture, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(LayoutTest, AnchorsOffsetsAndPivotGiveTheScreenRectangle) {
  const LayoutCase& c = GetParam();
  GameObject* parent = canvas;
  if (c.inPanel) {
    RectTransform* panel = Box(canvas, "Panel", {160, 540}, {400, 200});
    // Scaling works about the panel's pivot in its middle. At 2 the 400x200 panel grows to 800x400
    // around 360, 640, so its left half starts at -40, 440 and measures 400x400.
    panel->transform().localScale({c.panelScale, c.panelScale, 1});
    parent = &panel->gameObject();
  }
  // Starts out empty, since the five layout fields are all overwritten below.
  RectTransform* rt = Box(parent, "Widget", {}, {});
  rt->anchorMin = c.anchorMin;
  rt->anchorMax = c.anchorMax;
  rt->pivot = c.pivot;
  rt->anchoredPosition = c.anchoredPosition;
  rt->sizeDelta = c.sizeDelta;
  Testing::ExpectRect(rt->ScreenRect(), c.want);
}

const Vector2 kMid{0.5f, 0.5f};
// StretchedAndInset shows the whole sum. The span of 720x1280 with -60, -80 added gives 660x1200.
// The pivot sits at the middle, 360, 640, moved by -10, -10 to 350, 630. Taking off half the size
// leaves the lower-left corner at 20, 30.
INSTANTIATE_TEST_SUITE_P(
    Layouts, LayoutTest,
    ::testing::Values(
        LayoutCase{
            "PinnedToTheCentre", false, 1, kMid, kMid, kMid, {}, {100, 50}, {310, 615, 100, 50}},
        LayoutCase{"PinnedLowerLeftByItsCorner",
                   false,
                   1,
                   {0, 0},
                   {0, 0},
                   {0, 0},
                   {10, 20},
                   {100, 50},
                   {10, 20, 100, 50}},
        LayoutCase{"PinnedUpperRightByItsCorner",
                   false,
                   1,
                   {1, 1},
                   {1, 1},
                   {1, 1},
                   {-10, -20},
                   {100, 50},
                   {610, 1210, 100, 50}},
        LayoutCase{"PivotMovesThePlaceNotTheSize",
                   false,
                   1,
                   kMid,
                   kMid,
                   {0, 1},
                   {},
                   {100, 50},
                   {360, 590, 100, 50}},
        LayoutCase{
            "StretchedOverTheScreen", false, 1, {0, 0}, {1, 1}, kMid, {}, {}, {0, 0, 720, 1280}},
        LayoutCase{"StretchedAndInset",
                   false,
                   1,
                   {0, 0},
                   {1, 1},
                   kMid,
                   {-10, -10},
                   {-60, -80},
                   {20, 30, 660, 1200}},
        LayoutCase{"TopBarStretchedAcross",
                   false,
                   1,
                   {0, 1},
                   {1, 1},
                   {0.5f, 1},
                   {},
                   {0, 80},
                   {0, 1200, 720, 80}},
        LayoutCase{
            "InPanelLeftHalf", true, 1, {0, 0}, {0.5f, 1}, kMid, {}, {}, {160, 540, 200, 200}},
        LayoutCase{"InPanelFillToAQuarter",
                   true,
                   1,
                   {0, 0},
                   {0.25f, 1},
                   {0, 0.5f},
                   {},
                   {},
                   {160, 540, 100, 200}},
        LayoutCase{"InPanelPinnedLeftMiddle",
                   true,
                   1,
                   {0, 0.5f},
                   {0, 0.5f},
                   {0, 0.5f},
                   {10, 0},
                   {50, 20},
                   {170, 630, 50, 20}},
        LayoutCase{"InPanelScaledAboutItsPivot",
                   true,
                   2,
                   {0, 0},
                   {0.5f, 1},
                   kMid,
                   {},
                   {},
                   {-40, 440, 400, 400}}),
    [](const ::testing::TestParamInfo<LayoutCase>& info) { return info.param.name; });

using RectTransformTest = Testing::UIFixture;

TEST_F(RectTransformTest, SettingOneCornerKeepsTheOther) {
  RectTransform* rt = Box(canvas, "Bar", {100, 100}, {200, 40});
  // The right edge goes from 300 to 250 while the left stays at 100, so the width drops to 150;
  // neither position nor size has to be set by hand.
  rt->offsetMax(rt->offsetMax() - Vector2{50, 0});  // a bar losing a quarter from the right
  Testing::ExpectRect(rt->ScreenRect(), {100, 100, 150, 40});
  rt->offsetMin(rt->offsetMin() + Vector2{0, 10});
  Testing::ExpectRect(rt->ScreenRect(), {100, 110, 150, 30});
  // Axis 0 is the width. The bar's middle is at 175, so a width of 300 reaches from 25 to 325, and
  // the height is left alone.
  rt->SetSizeWithCurrentAnchors(0, 300);  // about the pivot: both sides move
  Testing::ExpectRect(rt->ScreenRect(), {25, 110, 300, 30});
}

struct ScreenCase {
  std::string name;
  int width, height;
  // Pixels per canvas unit.
  float scale;
  Vector2 units;  // the screen in canvas units
};

class CanvasScalingTest : public Testing::UIFixture,
                          public ::testing::WithParamInterface<ScreenCase> {};

// The scale is the shorter side divided by 720, whichever way the screen is turned: 1080 by 2400
// gives 1.5. The longer side is not squeezed to fit but gets more units, here 2400 / 1.5 = 1600.
TEST_P(CanvasScalingTest, TheShorterSideMatchesTheReference) {
  const ScreenCase& c = GetParam();
  Screen::Current().width = c.width;
  Screen::Current().height = c.height;
  EXPECT_FLOAT_EQ(canvas->GetComponent<Canvas>()->scaleFactor(), c.scale);
  // A 100-unit button 10 units in from the upper-right corner, and a stretched panel.
  RectTransform* button = Box(canvas, "Button", {}, {100, 100});
  button->anchorMin = button->anchorMax = button->pivot = {1, 1};
  button->anchoredPosition = {-10, -10};
  const float k = c.scale;
  // Position and size both scale. The button's left edge lies 10 + 100 units from the right side,
  // which at 1.5 is 165 pixels, so on a 1080 wide screen it starts at 915.
  Testing::ExpectRect(button->ScreenRect(),
                      {c.width - 110 * k, c.height - 110 * k, 100 * k, 100 * k});
  RectTransform* panel = Box(canvas, "Panel", {}, {});
  panel->anchorMin = {0, 0};
  panel->anchorMax = {1, 1};
  // Width and height are in canvas units, while ScreenRect gives pixels, so the same panel
  // measures differently by the two.
  EXPECT_FLOAT_EQ(panel->width(), c.units.x);
  EXPECT_FLOAT_EQ(panel->height(), c.units.y);
  Testing::ExpectRect(panel->ScreenRect(), {0, 0, float(c.width), float(c.height)});
}

INSTANTIATE_TEST_SUITE_P(
    Screens, CanvasScalingTest,
    ::testing::Values(ScreenCase{"PortraitReference", 720, 1280, 1, {720, 1280}},
                      ScreenCase{"PortraitFullHd", 1080, 1920, 1.5f, {720, 1280}},
                      ScreenCase{"PortraitTallPhone", 1080, 2400, 1.5f, {720, 1600}},
                      ScreenCase{"PortraitSmall", 360, 640, 0.5f, {720, 1280}},
                      ScreenCase{"LandscapeHd", 1280, 720, 1, {1280, 720}},
                      ScreenCase{"LandscapeFullHd", 1920, 1080, 1.5f, {1280, 720}},
                      ScreenCase{"LandscapeUltraWide", 2520, 1080, 1.5f, {1680, 720}}),
    [](const ::testing::TestParamInfo<ScreenCase>& info) { return info.param.name; });

TEST_F(RectTransformTest, ARootCanvasSpansTheScreenWhateverItsAnchorsAndItsOffsetsInsetIt) {
  auto* rt = canvas->AddComponent<RectTransform>();
  rt->anchorMin = rt->anchorMax = {0.5f, 0.5f};  // ignored: a root canvas always stretches
  Testing::ExpectRect(rt->ScreenRect(), {0, 0, 720, 1280});
  // The offsets move the edges inwards from the full screen: 100 on the left and 100 on the right
  // leave 520 of 720.
  rt->offsetMin({100, 0});
  rt->offsetMax({-100, 0});
  Testing::ExpectRect(rt->ScreenRect(), {100, 0, 520, 1280});
  // A stretched child fills the inset canvas, not the screen, so insetting the root moves its
  // contents along.
  RectTransform* child = Box(canvas, "Child", {}, {});
  child->anchorMin = {0, 0};
  child->anchorMax = {1, 1};
  Testing::ExpectRect(child->ScreenRect(), {100, 0, 520, 1280});
}

}  // namespace
}  // namespace Engine
