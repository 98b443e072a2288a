/*
 * Drives a button through simulated frames and checks clicks, selection state, tint and sprite. A
 * test queues pointer or key input in the fixture, and the input takes effect when Step runs the
 * next frame, so results are read after a step. Clicks arrive through a callback bound to a Menu
 * object, which counts them. The last fixture adds a local ads provider and plays short scripts,
 * one frame per letter, to mix presses with a full-screen advert.
 */
#include "engine/ui/button.hpp"

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/ads/local_ads_provider.hpp"
#include "tests/engine/ui/ui_fixture.hpp"

namespace Engine {
namespace {

// A screen's manager as game code writes one: it holds its button and subscribes a method.
struct Menu : Object {
  int clicks = 0;
  void OnPlay() { ++clicks; }
};

// The widget is built on the canvas of the base fixture, which exists before these members do. The
// constructor then runs one frame, so a test starts with the button already in place.
struct ButtonTest : Testing::UIFixture {
  Menu menu;
  Button* button = Widget<Button>(canvas, "Play", {100, 100}, {200, 80});  // 100..300, 100..180
  ButtonTest() {
    button->onClick += Callback<>::Bind<&Menu::OnPlay>(&menu);
    Step();
  }
};

// A click needs both ends of the gesture on the button; where the pointer wanders in between does
// not matter.
TEST_F(ButtonTest, ClicksWhenReleasedOverItAfterAPressOnIt) {
  struct Case {
    const char* gesture;
    std::vector<PointerEvent> events;  // one frame each
    int clicks;
  } cases[] = {
      {"tap", {{PointerPhase::Down, 0, {150, 140}}, {PointerPhase::Up, 0, {160, 150}}}, 1},
      {"drag out and release outside",
       {{PointerPhase::Down, 0, {150, 140}},
        {PointerPhase::Drag, 0, {400, 140}},
        {PointerPhase::Up, 0, {400, 140}}},
       0},
      {"drag out and back in",
       {{PointerPhase::Down, 0, {150, 140}},
        {PointerPhase::Drag, 0, {400, 140}},
        {PointerPhase::Up, 0, {200, 140}}},
       1},
      {"press elsewhere, release on it",
       {{PointerPhase::Down, 0, {500, 500}}, {PointerPhase::Up, 0, {150, 140}}},
       0},
  };
  for (const Case& c : cases) {
    // The cases share one fixture, so the count from the case before is dropped first.
    menu.clicks = 0;
    for (const PointerEvent& e : c.events) {
      input.pending.push_back(e);
      Step();
    }
    EXPECT_EQ(menu.clicks, c.clicks) << c.gesture;
  }
}

// Zero alpha hides the group but does not take it out of the search for what lies under the
// pointer.
TEST_F(ButtonTest, AFadedGroupStillTakesPresses) {
  button->gameObject().AddComponent<CanvasGroup>()->alpha = 0;
  Click({150, 140});
  EXPECT_EQ(menu.clicks, 1);
}

// Tries the three ways to click: a pointer, the submit key on the selected button, and a direct
// Press call.
TEST_F(ButtonTest, ADisabledButtonNeverClicks) {
  button->interactable = false;
  Click({150, 140});
  events->SetSelectedGameObject(&button->gameObject());
  Tap(Key::Submit);
  button->Press();
  EXPECT_EQ(menu.clicks, 0);
}

TEST_F(ButtonTest, UnsubscribingTheSameMethodRemovesIt) {
  // A callback built afresh from the same method and object equals the subscribed one, so no
  // handle has to be kept to unsubscribe.
  button->onClick -= Callback<>::Bind<&Menu::OnPlay>(&menu);
  Click({150, 140});
  EXPECT_EQ(menu.clicks, 0);
}

TEST_F(ButtonTest, TintsItsImageForEachState) {
  Image* image = button->gameObject().GetComponent<Image>();
  // Red is halved to show that the tint multiplies the image's own colour and does not replace it:
  // the drawn red is 0.5 times the pressed red.
  image->color = {0.5f, 1, 1, 1};
  const ColorBlock& c = button->colors;
  // Steps before reading, because the tint follows the state during a frame, not at the moment the
  // input changes.
  auto tint = [&] {
    Step();
    return image->tint;
  };
  EXPECT_EQ(tint(), c.normalColor);
  input.Press({150, 140});
  EXPECT_EQ(tint(), c.pressedColor);
  EXPECT_EQ(image->drawColor(),
            (Color{0.5f * c.pressedColor.r, c.pressedColor.g, c.pressedColor.b, 1}));
  input.Drag({400, 140});  // still pressed, no longer over it: selected by the press
  EXPECT_EQ(tint(), c.highlightedColor);
  input.Release({400, 140});
  EXPECT_EQ(tint(), c.highlightedColor);
  // The press left the button selected, and selection uses the highlighted colour too, so the
  // normal colour returns only after this.
  events->SetSelectedGameObject(nullptr);
  EXPECT_EQ(tint(), c.normalColor);
  input.mouse = Vector2{200, 120};  // hovering
  EXPECT_EQ(tint(), c.highlightedColor);
  input.mouse.reset();
  button->interactable = false;
  EXPECT_EQ(tint(), c.disabledColor);
}

TEST_F(ButtonTest, SwapsItsSpriteForStatesThatNameOne) {
  Image* image = button->gameObject().GetComponent<Image>();
  image->sprite = "sprites/ui/button_normal";
  button->spriteState.pressedSprite = "sprites/ui/button_pressed";
  input.Press({150, 140});
  Step();
  EXPECT_EQ(image->sprite, "sprites/ui/button_pressed");
  input.Release({150, 140});
  Step();
  EXPECT_EQ(image->sprite, "sprites/ui/button_normal");  // highlighted names none: its own
  image->sprite = "sprites/ui/panel";  // changed by game code: that is its own sprite now
  // No disabled sprite is named, so the image falls back to its own. That must be the panel set
  // just above, not the normal sprite remembered from before the press.
  button->interactable = false;
  Step();
  EXPECT_EQ(image->sprite, "sprites/ui/panel");
}

TEST_F(ButtonTest, TwoFingersPressTwoButtonsAtOnce) {
  Menu other;
  Button* second = Widget<Button>(canvas, "Quit", {400, 100}, {200, 80});
  second->onClick += Callback<>::Bind<&Menu::OnPlay>(&other);
  Step();
  // The last argument is the finger's id. Presses are tracked per finger, so lifting finger 2
  // clicks its own button and leaves the other one held.
  input.Press({150, 140}, 1);
  input.Press({450, 140}, 2);
  Step();
  EXPECT_EQ(button->currentSelectionState(), SelectionState::Pressed);
  EXPECT_EQ(second->currentSelectionState(), SelectionState::Pressed);
  input.Release({450, 140}, 2);
  Step();
  EXPECT_EQ(other.clicks, 1);
  EXPECT_EQ(menu.clicks, 0);
  EXPECT_EQ(button->currentSelectionState(), SelectionState::Pressed);  // finger 1 still holds it
  input.Release({150, 140}, 1);
  Step();
  EXPECT_EQ(menu.clicks, 1);
}

TEST_F(ButtonTest, TheTopMostWidgetTakesThePressAndHiddenCanvasesTakeNone) {
  // A second canvas drawn later (higher order) with a panel over the button.
  GameObject* overlay = world.CreateObject("Overlay");
  auto* overlayCanvas = overlay->AddComponent<Canvas>();
  overlayCanvas->sortingOrder = 5;
  // The panel spans 0..720 by 0..400 and so covers the point 150, 140. It has an image but no
  // button: being drawn on top is enough to take the press.
  Box(overlay, "Blocker", {0, 0}, {720, 400})->gameObject().AddComponent<Image>();
  Click({150, 140});
  EXPECT_EQ(menu.clicks, 0);
  overlayCanvas->enabled(false);
  Click({150, 140});
  EXPECT_EQ(menu.clicks, 1);
  // With the button's own canvas off as well, the click lands on nothing and the count stays at 1.
  canvas->GetComponent<Canvas>()->enabled(false);
  Click({150, 140});
  EXPECT_EQ(menu.clicks, 1);
}

// A full-screen advert over the button: nothing a finger or a key does under it reaches the
// button, and a press begun before it came never clicks.
struct AdvertOverButtonTest : ButtonTest {
  // Not owned: the world takes the provider over, and this pointer is fetched before the move
  // empties the unique_ptr.
  LocalAdsProvider* ads;
  AdvertOverButtonTest() {
    auto provider = std::make_unique<LocalAdsProvider>();
    ads = provider.get();
    world.SetAdsBackend(std::move(provider));
    ads->Initialize("app");
    // Selected from the start, so that the submit key would reach the button if the advert let it
    // through.
    events->SetSelectedGameObject(&button->gameObject());
  }
  // One frame per letter: D press and U release on the button, K the submit key, S the
  // advert shows, C it is closed.
  void Play(const std::string& script) {
    for (char c : script) {
      switch (c) {
        case 'D': input.pending.push_back({PointerPhase::Down, 0, {150, 140}}); break;
        case 'U': input.pending.push_back({PointerPhase::Up, 0, {150, 140}}); break;
        case 'K': input.keys.insert(Key::Submit); break;
        case 'S':
          // Clears the advert of an earlier script, so that a later one can load and show a new
          // one on the same provider.
          ads->DestroyInterstitial();
          ads->CreateInterstitial("unit");
          ads->LoadInterstitial({});
          ads->Update(5);
          ads->ShowInterstitial();
          // A fatal assertion leaves just this function; the test that called it carries on with
          // its own checks.
          ASSERT_TRUE(ads->InterstitialShowing());
          break;
        case 'C': {
          ads->Update(5);  // the close button is there after a few seconds
          const Rect close = LocalAdsProvider::CloseButtonRect();
          // Presses the middle of the close button directly on the provider, bypassing the input
          // queue of the button under test.
          ads->HandlePointer({close.x + close.width / 2, close.y + close.height / 2});
          ads->Update(0);
          ASSERT_FALSE(ads->InterstitialShowing());
          break;
        }
      }
      Step();
      // The key is down for a single frame, so a later K counts as a new press and not as one
      // being held.
      input.keys.erase(Key::Submit);
    }
  }
};

TEST_F(AdvertOverButtonTest, PressesUnderAnAdvertNeverReachTheButton) {
  // In "DSUC" the press lands on the button, the advert appears and the release comes under it, so
  // the press is dropped. In "SDCU" the release does reach the button, but its press did not, so
  // there is no click either. Each script closes its advert, leaving none for the next.
  struct Case {
    const char* gesture;
    const char* script;
    int clicks;
  } cases[] = {
      {"tap under the advert", "SDUC", 0},
      {"press before it, release under it", "DSUC", 0},
      {"press under it, release after it", "SDCU", 0},
      {"submit under it", "SKC", 0},
      {"tap once it has gone", "SCDU", 1},
      {"submit once it has gone", "SCK", 1},
  };
  for (const Case& c : cases) {
    menu.clicks = 0;
    Play(c.script);
    EXPECT_EQ(menu.clicks, c.clicks) << c.gesture;
  }
}

}  // namespace
}  // namespace Engine
