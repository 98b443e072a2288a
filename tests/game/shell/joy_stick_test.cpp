/*
 * Drives the on-screen joystick and the hold button with simulated touches inside a small scene
 * and checks what they report and draw. PhoneControls builds a fresh world with both widgets and
 * steps it once, so a test begins with started components. From there a test feeds touches to the
 * input backend, steps the world by a frame, and only then reads the direction, the knob position,
 * the holding flag or the sprite.
 */
#include "game/shell/joy_stick.hpp"

#include <gtest/gtest.h>

#include "engine/scene/world.hpp"
#include "engine/ui/ui.hpp"
#include "game/shell/hold_button.hpp"
#include "support/test_input.hpp"

namespace Korvex {
namespace {

constexpr float kFrame = 1 / 60.f;

// A 200-pixel joystick centred at (300, 400) and a fire button at (600, 400).
struct PhoneControls {
  // Must stay declared before input, whose initialiser installs the backend into this world;
  // members are initialised in declaration order.
  Engine::World world;
  Testing::TestInputBackend& input = Testing::TestInputBackend::Install(world);
  // These pointers are borrowed from objects created in world, and nothing here deletes them.
  JoyStick* stick;
  Engine::RectTransform* knob;
  HoldButton* button;
  Engine::Image* buttonImage;

  // Widgets pinned to the lower-left corner of a canvas on the default 720x1280 screen, where
  // a canvas unit is a pixel.
  static Engine::RectTransform* Place(Engine::GameObject* o, Engine::Vector2 at,
                                      Engine::Vector2 size) {
    auto* rt = o->AddComponent<Engine::RectTransform>();
    // With both anchors on one point, sizeDelta is the full size of the widget rather than a
    // difference from its parent's size.
    rt->anchorMin = rt->anchorMax = {0, 0};
    rt->anchoredPosition = at;
    rt->sizeDelta = size;
    return rt;
  }

  explicit PhoneControls(float stickLimit) {
    world.CreateObject("EventSystem")->AddComponent<Engine::EventSystem>();
    Engine::GameObject* canvas = world.CreateObject("Canvas");
    canvas->AddComponent<Engine::Canvas>();
    Engine::GameObject* bg = world.CreateObject("Background");
    bg->transform().SetParent(&canvas->transform(), false);
    auto* rt = Place(bg, {300, 400}, {200, 200});
    Engine::GameObject* k = world.CreateObject("Knob");
    k->transform().SetParent(&bg->transform(), false);
    // The knob keeps its default anchors instead of going through Place, so its anchoredPosition
    // is the offset from the background's centre and reads zero at rest.
    knob = k->AddComponent<Engine::RectTransform>();
    stick = bg->AddComponent<JoyStick>();
    stick->Background = rt;
    stick->Stick = knob;
    stick->StickLimit = stickLimit;

    Engine::GameObject* fire = world.CreateObject("Fire");
    fire->transform().SetParent(&canvas->transform(), false);
    Place(fire, {600, 400}, {100, 100});
    buttonImage = fire->AddComponent<Engine::Image>();
    button = fire->AddComponent<HoldButton>();
    button->Idle = "idle";
    button->Hold = "hold";
    world.Step(kFrame);  // Start measures the background and shows the idle sprite
  }
};

// The drag is divided by the background's half size, 100 pixels, and cut to length 1; the knob
// sits at direction * 100 * limit. A drag of (60, 80) gives (0.6, 0.8), and with limit 0.5 the
// knob goes to (30, 40) while the direction stays the same. A drag of 300 pixels is cut to (1, 0),
// although it ends over the fire button.
TEST(JoyStickTest, DragGivesDirectionAndKnobPosition) {
  struct Case {
    Engine::Vector2 drag;  // offset from the centre, pixels
    float limit;
    Engine::Vector2 direction, knob;
  } cases[] = {
      {{50, 0}, 1, {0.5f, 0}, {50, 0}},      {{300, 0}, 1, {1, 0}, {100, 0}},
      {{60, 80}, 1, {0.6f, 0.8f}, {60, 80}}, {{60, 80}, 0.5f, {0.6f, 0.8f}, {30, 40}},
      {{0, -100}, 1, {0, -1}, {0, -100}},
  };
  for (const Case& c : cases) {
    PhoneControls ui(c.limit);
    ui.input.Press({300, 400});
    ui.input.Drag(Engine::Vector2{300, 400} + c.drag);
    ui.world.Step(kFrame);
    EXPECT_EQ(ui.stick->Direction(), c.direction) << c.drag.x << "," << c.drag.y;
    EXPECT_EQ(ui.knob->anchoredPosition, c.knob) << c.drag.x << "," << c.drag.y;
  }
}

TEST(JoyStickTest, HoldsItsDirectionUntilReleased) {
  PhoneControls ui(1);
  // A press off the centre steers at once, without a drag: 50 of 100 pixels gives 0.5.
  ui.input.Press({350, 400});
  ui.world.Step(kFrame);
  EXPECT_EQ(ui.stick->Direction(), (Engine::Vector2{0.5f, 0}));
  // Frames without new touch events must not reset the direction.
  ui.world.Step(kFrame);
  ui.world.Step(kFrame);
  EXPECT_EQ(ui.stick->Direction(), (Engine::Vector2{0.5f, 0}));
  ui.input.Release({350, 400});
  ui.world.Step(kFrame);
  EXPECT_EQ(ui.stick->Direction(), (Engine::Vector2{}));
  EXPECT_EQ(ui.knob->anchoredPosition, (Engine::Vector2{}));
}

TEST(HoldButtonTest, PressAndReleaseSwapTheSprite) {
  PhoneControls ui(1);
  EXPECT_EQ(ui.buttonImage->sprite, "idle");
  ui.input.Press({600, 420});
  ui.world.Step(kFrame);
  EXPECT_TRUE(ui.button->Holding());
  EXPECT_EQ(ui.buttonImage->sprite, "hold");
  EXPECT_FALSE(ui.stick->Direction() != Engine::Vector2{});  // the press went to the button only
  ui.input.Release({10, 10});  // released anywhere: the pressed widget hears it
  ui.world.Step(kFrame);
  EXPECT_FALSE(ui.button->Holding());
  EXPECT_EQ(ui.buttonImage->sprite, "idle");
}

TEST(PhoneControlsTest, StickAndFireTakeTwoFingersAtOnce) {
  PhoneControls ui(1);
  ui.input.Press({300, 400}, 1);
  ui.input.Press({600, 400}, 2);
  // Pointer ids keep the fingers apart: this drag belongs to finger 1 and moves the stick by 50 /
  // 100, while finger 2 goes on holding the button.
  ui.input.Drag({300, 450}, 1);
  ui.world.Step(kFrame);
  EXPECT_TRUE(ui.button->Holding());
  EXPECT_EQ(ui.stick->Direction(), (Engine::Vector2{0, 0.5f}));
  ui.input.Release({300, 450}, 1);  // lifting the steering finger keeps the fire finger down
  ui.world.Step(kFrame);
  EXPECT_EQ(ui.stick->Direction(), (Engine::Vector2{}));
  EXPECT_TRUE(ui.button->Holding());
  ui.input.Release({600, 400}, 2);
  ui.world.Step(kFrame);
  EXPECT_FALSE(ui.button->Holding());
}

TEST(PhoneControlsTest, DisablingTheCanvasLetsGoOfBothControls) {
  PhoneControls ui(1);
  ui.input.Press({350, 400}, 1);
  ui.input.Press({600, 400}, 2);
  ui.world.Step(kFrame);
  ASSERT_TRUE(ui.button->Holding());
  ui.world.Find("Canvas")->GetComponent<Engine::Canvas>()->enabled(
      false);  // the pause hides the controls
  ui.world.Step(kFrame);
  EXPECT_FALSE(ui.button->Holding());
  EXPECT_EQ(ui.stick->Direction(), (Engine::Vector2{}));
  // Had the stick still followed finger 1, the direction would become (0.6, 0) here.
  ui.input.Drag({360, 400}, 1);  // the hidden stick no longer hears the finger
  ui.world.Step(kFrame);
  EXPECT_EQ(ui.stick->Direction(), (Engine::Vector2{}));
}

}  // namespace
}  // namespace Korvex
