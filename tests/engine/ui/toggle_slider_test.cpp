/*
 * Checks how toggles and sliders turn presses, drags, keys and direct calls into values, and which
 * of those changes their listeners hear. Settings logs each notification in order, so comparing a
 * whole log shows a missing or repeated one as well as a wrong value. The tests also read the
 * parts that show the value: the toggle's tick, and the slider's fill and handle.
 */
#include <vector>

#include <gtest/gtest.h>

#include "engine/ui/slider.hpp"
#include "engine/ui/toggle.hpp"
#include "tests/engine/ui/ui_fixture.hpp"

namespace Engine {
namespace {

struct Settings : Object {
  std::vector<bool> autoFire;
  std::vector<float> volumes;
  void OnAutoFire(bool on) { autoFire.push_back(on); }
  void OnVolume(float v) { volumes.push_back(v); }
};

using ToggleTest = Testing::UIFixture;

TEST_F(ToggleTest, ClicksAndSubmitFlipItAndOnlyChangesAreHeard) {
  auto* toggle = Widget<Toggle>(canvas, "AutoFire", {100, 100}, {80, 80});
  Image* tick =
      Box(&toggle->gameObject(), "Tick", {0, 0}, {80, 80})->gameObject().AddComponent<Image>();
  toggle->graphic = tick;
  Settings s;
  toggle->onValueChanged += Callback<bool>::Bind<&Settings::OnAutoFire>(&s);
  Step();
  // A toggle starts off, and its tick is hidden by disabling the image; the tick's object stays in
  // place.
  EXPECT_FALSE(tick->enabled());
  Click({140, 140});  // pressing the tick counts as pressing the toggle
  EXPECT_TRUE(toggle->isOn());
  EXPECT_TRUE(tick->enabled());
  Tap(Key::Submit);  // the click selected it
  EXPECT_FALSE(toggle->isOn());
  toggle->isOn(false);  // no change: nobody hears it
  // Changes the state and the tick but adds nothing to the log, which holds just the click and the
  // submit. No frame runs before the tick is checked, so it must be updated by the call itself.
  toggle->SetIsOnWithoutNotify(true);
  EXPECT_EQ(s.autoFire, (std::vector<bool>{true, false}));
  EXPECT_TRUE(tick->enabled());
}

// A horizontal slider 0..10 over 100..300 x, with a fill and a handle in a sliding area.
struct SliderTest : Testing::UIFixture {
  Settings s;
  Slider* slider = Widget<Slider>(canvas, "Music", {100, 100}, {200, 40});
  RectTransform* fill = Box(&slider->gameObject(), "Fill", {}, {});
  RectTransform* handle = Box(&slider->gameObject(), "Handle", {}, {20, 40});
  SliderTest() {
    // The fill starts with no width at the left edge. The slider then moves its anchors, so the
    // fill's share of the slider is the value's share of the range.
    fill->anchorMin = {0, 0};
    fill->anchorMax = {0, 1};
    handle->anchoredPosition = {0, 20};  // centred on the value, across the slider's middle
    slider->fillRect = fill;
    slider->handleRect = handle;
    slider->minValue = 0;
    slider->maxValue = 10;
    slider->onValueChanged += Callback<float>::Bind<&Settings::OnVolume>(&s);
    Step();
  }
};

// The value is the pointer's distance along the slider: (150 - 100) / 200 of 10 is 2.5. Height
// plays no part once the drag has begun, and x = 900 is clamped to the far end. The release at the
// same place adds no fourth entry to the log.
TEST_F(SliderTest, PressAndDragSetTheValueAlongItsLength) {
  input.Press({150, 120});
  Step();
  EXPECT_FLOAT_EQ(slider->value(), 2.5f);
  input.Drag({250, 500});  // far off the slider: still dragging it
  Step();
  EXPECT_FLOAT_EQ(slider->value(), 7.5f);
  input.Drag({900, 500});
  Step();
  EXPECT_FLOAT_EQ(slider->value(), 10);
  EXPECT_FLOAT_EQ(fill->anchorMax.x, 1);
  EXPECT_FLOAT_EQ(handle->ScreenRect().center().x, 300);
  input.Release({900, 500});
  Step();
  EXPECT_EQ(s.volumes, (std::vector<float>{2.5f, 7.5f, 10}));
}

TEST_F(SliderTest, WholeNumbersAndTheRangeBoundEveryValue) {
  struct Case {
    bool whole;
    float set, want;
  } cases[] = {
      {false, 3.3f, 3.3f}, {true, 3.3f, 3}, {true, 3.6f, 4}, {false, -5, 0}, {true, 42, 10}};
  for (const Case& c : cases) {
    slider->wholeNumbers = c.whole;
    // Values set from code are rounded and clamped just as pointer input is, and the fill follows
    // without a Step.
    slider->value(c.set);
    EXPECT_FLOAT_EQ(slider->value(), c.want) << c.set;
    EXPECT_FLOAT_EQ(fill->anchorMax.x, c.want / 10) << c.set;
  }
  slider->wholeNumbers = true;
  input.Press({171, 120});  // 3.55 of 10
  Step();
  EXPECT_FLOAT_EQ(slider->value(), 4);
}

TEST_F(SliderTest, KeysAlongItsAxisStepTheValueAndAcrossItNavigate) {
  auto* below = Widget<Button>(canvas, "Back", {100, 0}, {200, 40});
  slider->wholeNumbers = true;
  slider->keyStep = 0.25f;  // 2.5 of 10, rounded to 3 with whole numbers
  slider->value(9);
  // Setting 9 was itself a change and was logged; clearing leaves just what the keys do.
  s.volumes.clear();
  events->SetSelectedGameObject(&slider->gameObject());
  Tap(Key::Right);  // clamped at 10
  Tap(Key::Right);  // no change: not heard
  Tap(Key::Left);
  // The step is rounded before it is applied: 10 - 3 = 7, where rounding 10 - 2.5 afterwards would
  // give 8.
  EXPECT_EQ(s.volumes, (std::vector<float>{10, 7}));
  Tap(Key::Down);
  EXPECT_EQ(events->currentSelectedGameObject(), &below->gameObject());
  EXPECT_FLOAT_EQ(slider->value(), 7);
}

// The value now counts from the right: x = 150 is 150 of 200 from that end, so 7.5. The fill
// covers 0.25..1, and the handle's centre stays under the finger.
TEST_F(SliderTest, AReversedSliderGrowsFromTheOtherEnd) {
  slider->direction = Slider::Direction::RightToLeft;
  input.Press({150, 120});
  Step();
  EXPECT_FLOAT_EQ(slider->value(), 7.5f);
  EXPECT_FLOAT_EQ(fill->anchorMin.x, 0.25f);
  EXPECT_FLOAT_EQ(fill->anchorMax.x, 1);
  EXPECT_FLOAT_EQ(handle->ScreenRect().center().x, 150);
}

TEST_F(SliderTest, ADisabledSliderIgnoresPointersAndKeys) {
  slider->interactable = false;
  input.Press({150, 120});
  Step();
  // Selected by hand so that the key has a target; otherwise the key would prove nothing about the
  // slider being disabled.
  events->SetSelectedGameObject(&slider->gameObject());
  Tap(Key::Right);
  EXPECT_FLOAT_EQ(slider->value(), 0);
  EXPECT_TRUE(s.volumes.empty());
}

}  // namespace
}  // namespace Engine
