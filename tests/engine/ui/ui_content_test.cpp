// Widgets as level designers write them: a menu screen in a content file, loaded and played.
#include <algorithm>

#include <gtest/gtest.h>

#include "engine/library/library.hpp"
#include "engine/library/registry.hpp"
#include "support/rect_checks.hpp"
#include "tests/engine/ui/ui_fixture.hpp"

namespace Engine {
namespace {

// Target for the callbacks of the screen test: volumes keeps each reported value in order, so one
// comparison checks how many changes were reported as well as what they were.
struct Recorder : Object {
  int backs = 0;
  std::vector<float> volumes;
  void Back() { ++backs; }
  void Volume(float v) { volumes.push_back(v); }
};

// The files name components by type, so the engine's types are registered before a test loads
// anything.
struct UIContentTest : Testing::UIFixture {
  // The real content folder: the sprites the screen names are the game's own art.
  ContentLibrary library{KORVEX_CONTENT_DIR};
  std::vector<std::string> errors;
  UIContentTest() { RegisterEngineComponents(ComponentRegistry::Instance()); }
};

// Runs the template through the loader and Instantiate, then drives the widgets with pointer and
// key input alone.
TEST_F(UIContentTest, AScreenFromAFilePlaysByPointerAndKeys) {
  // Rectangles follow from the 720x1280 canvas: Music hangs from the top middle, so its centre is
  // (360, 1280 - 300 = 980); Back stands on the bottom middle with its centre at (360, 200).
  library.AddFile("templates/settings", R"({
    "name": "Settings",
    "components": [{"type": "Canvas", "sortingOrder": 3},
                   {"type": "UIScreen", "backButton": "Panel/Back"}],
    "children": [{"name": "Panel",
      "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1]},
                     {"type": "Image", "sprite": "sprites/ui/panel", "color": [1, 1, 1, 0.85]}],
      "children": [
        {"name": "Music", "components": [
           {"type": "RectTransform", "anchorMin": [0.5, 1], "anchorMax": [0.5, 1],
            "anchoredPosition": [0, -300], "sizeDelta": [400, 40]},
           {"type": "Image", "sprite": "sprites/ui/slider_track"},
           {"type": "Slider", "minValue": -20, "maxValue": 0, "wholeNumbers": true, "value": -40,
            "fillRect": "Panel/Music/Fill", "navigation": {"mode": "Vertical"}}],
         "children": [{"name": "Fill", "components": [
           {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 1]},
           {"type": "Image", "sprite": "sprites/ui/slider_fill", "imageType": "Simple"}]}]},
        {"name": "Back", "components": [
           {"type": "RectTransform", "anchorMin": [0.5, 0], "anchorMax": [0.5, 0],
            "anchoredPosition": [0, 200], "sizeDelta": [400, 96]},
           {"type": "Image", "sprite": "sprites/ui/button_normal"},
           {"type": "Button", "colors": {"pressedColor": [0.5, 0.5, 0.5, 1]},
            "spriteState": {"pressedSprite": "sprites/ui/button_pressed"}}],
         "children": [{"name": "Label", "components": [
           {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1]},
           {"type": "Text", "text": "Back", "fontSize": 40, "alignment": "MiddleCenter", "bold": true}]}]}]}]
  })");
  auto t = library.LoadTemplate("templates/settings", errors);
  // A failed load must end the test here, as the lines below use t; the check for an empty list
  // keeps front() valid.
  ASSERT_TRUE(t) << (errors.empty() ? "" : errors.front());
  GameObject* screen = Instantiate(TemplateRef(t));
  auto* music = screen->transform().Find("Panel/Music")->gameObject().GetComponent<Slider>();
  auto* back = screen->transform().Find("Panel/Back")->gameObject().GetComponent<Button>();
  ASSERT_TRUE(music && back);
  EXPECT_FLOAT_EQ(music->value(), -20);  // a designer's value outside the range comes back into it
  Recorder r;
  // Bound after the load, so bringing -40 back to -20 is not recorded and volumes holds only what
  // the input below causes. Both callbacks point at the local r, which has to live through all the
  // steps.
  back->onClick += Callback<>::Bind<&Recorder::Back>(&r);
  music->onValueChanged += Callback<float>::Bind<&Recorder::Volume>(&r);
  Step();
  // The slider spans 160..560 at y 960..1000; the back button 160..560 at y 152..248.
  Testing::ExpectRect(music->rectTransform()->ScreenRect(), {160, 960, 400, 40});
  // The press lands at (360 - 160) / 400 = 0.5 of the track, which gives -20 + 0.5 * 20 = -10.
  // Releasing at the same point must not report the value again.
  input.Press({360, 980});
  Step();
  input.Release({360, 980});
  Step();
  EXPECT_EQ(r.volumes, (std::vector<float>{-10}));
  // Navigation starts from the slider, which the press selected, and goes down to the button below
  // it.
  Tap(Key::Down);
  EXPECT_EQ(events->currentSelectedGameObject(), &back->gameObject());
  // Submit clicks the selected button and Cancel reaches the same button through the screen's
  // backButton, so each adds one to backs.
  Tap(Key::Submit);
  Tap(Key::Cancel);
  EXPECT_EQ(r.backs, 2);
}

// One load has to report all the bad fields together: the faults are spread over five components,
// and an early stop at the first would leave expected messages out.
TEST_F(UIContentTest, BadWidgetFieldsAreReportedWithTheirPointers) {
  library.AddFile("scenes/bad_menu", R"({"objects": [{"name": "Menu", "components": [
    {"type": "Slider", "direction": "Sideways", "keyStep": 2},
    {"type": "Image", "fillAmount": 1.5, "imageType": "Sliced"},
    {"type": "Text", "alignment": "Middle", "fontSize": 0},
    {"type": "UIScreen", "backButton": "Nowhere"},
    {"type": "RectTransform", "sizeDelta": [1e12, 1e12], "anchoredPosition": [0, -2e5]}]}]})");
  EXPECT_FALSE(library.LoadScene("scenes/bad_menu", errors));
  // Each message gives the file, the path to the field with zero-based indices, and the reason.
  // Vectors are printed whole, so the valid 0 in anchoredPosition appears beside the -200000.0
  // that breaks the limit.
  const std::vector<std::string> expected = {
      "scenes/bad_menu.json: /objects/0/components/0/direction: bad enum value \"Sideways\" "
      "(allowed: LeftToRight, "
      "RightToLeft, BottomToTop, TopToBottom)",
      "scenes/bad_menu.json: /objects/0/components/0/keyStep: value 2 is above the maximum 1",
      "scenes/bad_menu.json: /objects/0/components/1/fillAmount: value 1.5 is above the maximum 1",
      "scenes/bad_menu.json: /objects/0/components/1/imageType: bad enum value \"Sliced\" "
      "(allowed: Simple, Filled)",
      "scenes/bad_menu.json: /objects/0/components/2/alignment: bad enum value \"Middle\" "
      "(allowed: UpperLeft, "
      "UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, "
      "LowerRight)",
      "scenes/bad_menu.json: /objects/0/components/2/fontSize: value 0 is below the minimum 1",
      "scenes/bad_menu.json: /objects/0/components/3/backButton: no object \"Nowhere\" in this "
      "file",
      "scenes/bad_menu.json: /objects/0/components/4/sizeDelta: value "
      "[1000000000000.0,1000000000000.0] is above the maximum 100000",
      "scenes/bad_menu.json: /objects/0/components/4/anchoredPosition: value [0,-200000.0] is "
      "below the minimum -100000",
  };
  // The search accepts the messages in any order; the size check after it catches extra ones,
  // which the search alone would let through.
  for (auto& e : expected) EXPECT_NE(std::find(errors.begin(), errors.end(), e), errors.end()) << e;
  EXPECT_EQ(errors.size(), expected.size());
}

}  // namespace
}  // namespace Engine
