#include "engine/ui/navigation.hpp"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/engine/ui/ui_fixture.hpp"

namespace Engine {
namespace {

struct NearestCase {
  std::string name;
  Vector2 dir;
  std::vector<Vector2> centres;  // candidates are 100x50 rectangles around these
  int want;
};

class NearestTest : public ::testing::TestWithParam<NearestCase> {};

TEST_P(NearestTest, PicksTheNearestElementThatWay) {
  const NearestCase& c = GetParam();
  const Rect from{-50, -25, 100, 50};  // centred on the origin
  std::vector<Rect> rects;
  for (Vector2 p : c.centres) rects.push_back({p.x - 50, p.y - 25, 100, 50});
  EXPECT_EQ(FindNearestInDirection(from, c.dir, rects), c.want);
}

INSTANTIATE_TEST_SUITE_P(
    Directions, NearestTest,
    ::testing::Values(
        NearestCase{"UpTakesTheNearerOfTwoInLine", {0, 1}, {{0, 300}, {0, 100}}, 1},
        NearestCase{"UpPrefersInLineToANearerDiagonal", {0, 1}, {{0, 200}, {150, 100}}, 0},
        NearestCase{"DownIgnoresWhatIsAbove", {0, -1}, {{0, 100}, {20, -120}}, 1},
        NearestCase{"RightAlongARow", {1, 0}, {{-200, 0}, {400, 0}, {200, 10}}, 2},
        NearestCase{"LeftWithNothingThatWay", {-1, 0}, {{200, 0}, {0, 100}}, -1},
        NearestCase{"ANeighbourBesideTheEdgeIsAhead", {1, 0}, {{60, 200}, {300, 0}}, 1},
        NearestCase{"NothingToChooseFrom", {0, 1}, {}, -1}),
    [](const ::testing::TestParamInfo<NearestCase>& info) { return info.param.name; });

struct Clicks : Object {
  std::vector<std::string> log;
  void Back() { log.push_back("back"); }
  void Play() { log.push_back("play"); }
};

// A main screen with a 2x2 grid of buttons (left column 100..300, right 400..600; top row
// 400..480, bottom 200..280), and a settings screen drawn on top with its own back button.
struct KeyNavigationTest : Testing::UIFixture {
  Clicks clicks;
  GameObject* main = Screen("Main", {0, 0});
  Button* topLeft = Widget<Button>(main, "TopLeft", {100, 400}, {200, 80});
  Button* topRight = Widget<Button>(main, "TopRight", {400, 400}, {200, 80});
  Button* bottomLeft = Widget<Button>(main, "BottomLeft", {100, 200}, {200, 80});
  Button* bottomRight = Widget<Button>(main, "BottomRight", {400, 200}, {200, 80});
  GameObject* settings = Screen("Settings", {0, 640});
  Button* back = Widget<Button>(settings, "Back", {100, 100}, {200, 80});

  KeyNavigationTest() {
    settings->GetComponent<UIScreen>()->backButton = back;
    back->onClick += Callback<>::Bind<&Clicks::Back>(&clicks);
    bottomRight->onClick += Callback<>::Bind<&Clicks::Play>(&clicks);
    Step();
  }
  GameObject* Screen(const char* name, Vector2 at) {
    GameObject* o = &Box(canvas, name, at, {720, 640})->gameObject();
    o->AddComponent<UIScreen>();
    return o;
  }
  GameObject* Selected() const { return events->currentSelectedGameObject(); }
};

TEST_F(KeyNavigationTest, ArrowsMoveToTheNearestButtonAndSubmitPressesIt) {
  Tap(Key::Submit);  // nothing selected: submit picks nothing (in a level, Space also fires)
  EXPECT_EQ(Selected(), nullptr);
  Tap(Key::Down);  // the first arrow selects the top-most screen's top-left widget
  EXPECT_EQ(Selected(), &back->gameObject());
  EXPECT_TRUE(clicks.log.empty());
  topLeft->Select();
  struct Step {
    Key key;
    Button* want;
  } steps[] = {{Key::Right, topRight},  {Key::Right, topRight}, {Key::Down, bottomRight},
               {Key::Left, bottomLeft}, {Key::Up, topLeft},     {Key::Up, topLeft}};
  for (const Step& s : steps) {
    Tap(s.key);
    EXPECT_EQ(Selected(), &s.want->gameObject()) << s.want->gameObject().name;
  }
  bottomRight->Select();
  Tap(Key::Submit);
  EXPECT_EQ(clicks.log, (std::vector<std::string>{"play"}));
}

TEST_F(KeyNavigationTest, KeysSkipWhatCannotBeSelectedAndStayInTheirScreen) {
  topRight->interactable = false;
  bottomLeft->navigation.mode = Navigation::Mode::None;
  topLeft->Select();
  Tap(Key::Right);  // over the disabled one, to the next that way
  EXPECT_EQ(Selected(), &bottomRight->gameObject());
  Tap(Key::Left);  // bottom-left takes no keys; top-left is up and left
  EXPECT_EQ(Selected(), &topLeft->gameObject());
  Tap(Key::Up);  // the settings screen's back button is above, but on another screen
  EXPECT_EQ(Selected(), &topLeft->gameObject());
  bottomRight->navigation.mode = Navigation::Mode::Explicit;
  bottomRight->navigation.selectOnUp = back;
  bottomRight->Select();
  Tap(Key::Up);
  EXPECT_EQ(Selected(), &back->gameObject());
}

TEST_F(KeyNavigationTest, AHeldKeyRepeatsOnRealTimeEvenWhilePaused) {
  world.time().timeScale = 0;
  std::vector<Button*> column;
  GameObject* list = Screen("List", {0, 0});
  settings->SetActive(false);
  main->SetActive(false);
  for (int i = 0; i < 8; ++i)
    column.push_back(Widget<Button>(list, "Row", {100, 1000 - 100.f * i}, {200, 80}));
  column[0]->Select();
  auto row = [&] {
    for (size_t i = 0; i < column.size(); ++i)
      if (Selected() == &column[i]->gameObject()) return int(i);
    return -1;
  };
  input.keys.insert(Key::Down);
  Step();  // pressed: one move
  EXPECT_EQ(row(), 1);
  Step(30);  // held for half a second: the first repeat
  EXPECT_EQ(row(), 2);
  Step(6);  // then one every tenth of a second
  EXPECT_EQ(row(), 3);
  Step(12);
  EXPECT_EQ(row(), 5);
  input.keys.erase(Key::Down);
  Step(60);
  EXPECT_EQ(row(), 5);
}

TEST_F(KeyNavigationTest, BackPressesTheShownScreensBackButton) {
  topLeft->Select();
  Tap(Key::Cancel);  // the main screen has none: the one on top answers
  EXPECT_EQ(clicks.log, (std::vector<std::string>{"back"}));
  settings->SetActive(false);
  Tap(Key::Cancel);
  EXPECT_EQ(clicks.log.size(), 1u);
  // A screen holding the selection answers before one drawn over it.
  settings->SetActive(true);
  Clicks mainClicks;
  Button* leave = Widget<Button>(main, "Leave", {100, 0}, {200, 80});
  leave->onClick += Callback<>::Bind<&Clicks::Play>(&mainClicks);
  main->GetComponent<UIScreen>()->backButton = leave;
  Step();
  Tap(Key::Cancel);
  EXPECT_EQ(mainClicks.log.size(), 1u);
  EXPECT_EQ(clicks.log.size(), 1u);
}

}  // namespace
}  // namespace Engine
