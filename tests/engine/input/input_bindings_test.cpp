/*
 * Checks the table that ties input actions to keys and pad buttons. Clash says whether two actions
 * may not share a code, and the defaults are tested against that idea by asking, for each bound
 * code, whether another action has taken it. Names and codes must convert both ways, and the
 * setters must filter what they are given.
 */
#include "engine/input/input_bindings.hpp"

#include <string>

#include <gtest/gtest.h>

namespace Engine {
namespace {

using A = InputAction;

TEST(InputBindingsTest, OnlyActionsThatCountTogetherClash) {
  struct Case {
    const char* name;
    A a, b;
    bool clash;
  } cases[] = {
      {"two steering directions", A::SteerUp, A::SteerLeft, true},
      {"steering and fire", A::SteerDown, A::Fire, true},
      {"fire and pause", A::Fire, A::Pause, true},
      {"two menu moves", A::MenuUp, A::MenuDown, true},
      {"press and back", A::Submit, A::Back, true},
      {"steering and the same menu move", A::SteerUp, A::MenuUp, false},
      {"fire and press (Space does both)", A::Fire, A::Submit, false},
      {"pause and back (Esc does both)", A::Pause, A::Back, false},
      {"back and fire: back pauses a flight", A::Back, A::Fire, true},
      {"steering and back", A::SteerRight, A::Back, true},
      {"an action and itself", A::Fire, A::Fire, false},
  };
  // Asked in both orders, since the answer must not depend on which action is being rebound.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(InputBindings::Clash(c.a, c.b), c.clash);
    EXPECT_EQ(InputBindings::Clash(c.b, c.a), c.clash);
  }
}

TEST(InputBindingsTest, TheDefaultsLetEveryKeyAndButtonDoOneThingAtATime) {
  const InputBindings b = InputBindings::Defaults();
  for (int i = 0; i < kInputActionCount; ++i) {
    const A a = A(i);
    SCOPED_TRACE(std::string(ActionName(a)));
    EXPECT_FALSE(b.Keys(a).empty());
    EXPECT_FALSE(b.Buttons(a).empty());
    // A::Count stands for no other action. Sharing a code is allowed where the actions do not
    // clash, as Fire and Submit do with Space.
    for (int k : b.Keys(a)) EXPECT_EQ(b.KeyTakenBy(a, k), A::Count) << KeyName(k);
    for (int p : b.Buttons(a)) EXPECT_EQ(b.ButtonTakenBy(a, p), A::Count) << PadButtonName(p);
  }
  // The other side of the check above: these codes belong to an action that does clash, and the
  // answer names it.
  EXPECT_EQ(b.KeyTakenBy(A::Fire, KeyFromName("Up")), A::SteerUp);
  EXPECT_EQ(b.ButtonTakenBy(A::Submit, PadButtonFromName("B")), A::Back);
}

TEST(InputBindingsTest, NamesReadBackAsTheirCodes) {
  for (int code = 0; code < kPadCodeLimit; ++code) {
    const std::string_view name = PadButtonName(code);
    // Codes without a name have nothing to read back.
    if (name.empty()) continue;
    EXPECT_EQ(PadButtonFromName(name), code) << name;
  }
  EXPECT_EQ(PadButtonName(kPadRightTrigger), "Right trigger");
  for (const char* key : {"Up", "W", "Space", "Escape", "Return", "Keypad Enter", "Left Shift"})
    EXPECT_EQ(KeyName(KeyFromName(key)), key);
  EXPECT_EQ(KeyFromName("no such key"), -1);
  EXPECT_EQ(PadButtonFromName("no such button"), -1);
  EXPECT_EQ(KeyName(-3), "");
}

TEST(InputBindingsTest, SettingCodesDropsRepeatsAndCodesOutOfRange) {
  InputBindings b;
  // The filter comes before the cap: the repeated 44, -1 and the limit itself go first, leaving
  // 44, 29, 4, 5, 6, and then the 6 is cut.
  b.SetKeys(A::Fire, {44, 44, -1, kKeyCodeLimit, 29, 4, 5, 6});
  EXPECT_EQ(b.Keys(A::Fire), (std::vector<int>{44, 29, 4, 5})) << "at most four";
  b.SetButtons(A::Fire, {kPadCodeLimit, 0});
  EXPECT_EQ(b.Buttons(A::Fire), (std::vector<int>{0}));
}

}  // namespace
}  // namespace Engine
