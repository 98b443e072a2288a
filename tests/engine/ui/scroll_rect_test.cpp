#include "engine/ui/scroll_rect.hpp"

#include <vector>

#include <gtest/gtest.h>

#include "support/rect_checks.hpp"
#include "tests/engine/ui/ui_fixture.hpp"

namespace Engine {
namespace {

struct Presses : Object {
  int count = 0;
  void Press() { ++count; }
};

// A level list: a 200x300 viewport at (100, 100) showing three of ten 100-high rows of a
// content hung from its top.
struct ScrollListTest : Testing::UIFixture {
  RectTransform* view = Box(canvas, "View", {100, 100}, {200, 300});
  ScrollRect* scroll = view->gameObject().AddComponent<ScrollRect>();
  RectTransform* content = Box(&view->gameObject(), "Content", {}, {});
  std::vector<Button*> rows;
  Presses presses;

  ScrollListTest() {
    view->gameObject().AddComponent<RectMask2D>();
    content->anchorMin = {0, 1};
    content->anchorMax = {1, 1};
    content->pivot = {0.5f, 1};
    content->anchoredPosition = {};
    content->sizeDelta = {0, 1000};
    scroll->content = content;
    for (int i = 0; i < 10; ++i) {
      Button* row = Widget<Button>(&content->gameObject(), "Row", {0, 900 - 100.f * i}, {200, 100});
      row->onClick += Callback<>::Bind<&Presses::Press>(&presses);
      rows.push_back(row);
    }
    Step();
  }
  Rect Row(int i) const { return rows[size_t(i)]->rectTransform()->ScreenRect(); }
};

TEST_F(ScrollListTest, FollowsTheSelectionJustEnoughToShowIt) {
  rows[0]->Select();
  Tap(Key::Down);
  Tap(Key::Down);
  EXPECT_FLOAT_EQ(content->anchoredPosition.y, 0);  // row 2 was already in view
  Tap(Key::Down);
  Testing::ExpectRect(Row(3), {100, 100, 200, 100});  // now the lowest row shown
  rows[9]->Select();
  Step();
  Testing::ExpectRect(Row(9), {100, 100, 200, 100});
  EXPECT_FLOAT_EQ(content->anchoredPosition.y, 700);
  Tap(Key::Up);  // row 8 is in view: nothing moves
  EXPECT_FLOAT_EQ(content->anchoredPosition.y, 700);
  rows[0]->Select();
  Step();
  Testing::ExpectRect(Row(0), {100, 300, 200, 100});
}

TEST_F(ScrollListTest, TheWheelScrollsWithinTheEnds) {
  input.mouse = Vector2{200, 200};
  input.wheel = {0, -1};  // towards the user: further down the list
  Step();
  EXPECT_FLOAT_EQ(content->anchoredPosition.y, 60);
  input.wheel = {0, -50};
  Step();
  EXPECT_FLOAT_EQ(content->anchoredPosition.y, 700);  // the last row rests on the bottom
  input.wheel = {0, 3};
  Step();
  EXPECT_FLOAT_EQ(content->anchoredPosition.y, 520);
  input.mouse = Vector2{500, 200};  // the wheel away from the list moves nothing
  input.wheel = {0, 3};
  Step();
  EXPECT_FLOAT_EQ(content->anchoredPosition.y, 520);
}

TEST_F(ScrollListTest, ADragOnARowScrollsTheListAndTakesTheClickAway) {
  input.Press({200, 250});  // row 1
  Step();
  EXPECT_EQ(rows[1]->currentSelectionState(), SelectionState::Pressed);
  input.Drag({200, 255});  // under the threshold: still a press
  Step();
  EXPECT_FLOAT_EQ(content->anchoredPosition.y, 0);
  input.Drag({200, 330});
  Step();
  EXPECT_FLOAT_EQ(content->anchoredPosition.y, 75);
  EXPECT_NE(rows[1]->currentSelectionState(), SelectionState::Pressed);
  input.Release({200, 330});
  Step();
  EXPECT_EQ(presses.count, 0);
  input.Press({200, 250});
  input.Drag({200, 100});  // dragging past the top end stops there
  Step();
  input.Release({200, 100});
  Step();
  EXPECT_FLOAT_EQ(content->anchoredPosition.y, 0);
}

TEST_F(ScrollListTest, TheDragThresholdGrowsWithTheScreen) {
  Screen::Current().width = 1440;  // twice the reference: 20 pixels before the list takes over
  Screen::Current().height = 2560;
  input.Press({400, 500});  // row 1 on this screen
  input.Drag({400, 515});
  Step();
  EXPECT_FLOAT_EQ(content->anchoredPosition.y, 0);
  EXPECT_EQ(rows[1]->currentSelectionState(), SelectionState::Pressed);
  input.Drag({400, 525});
  Step();
  EXPECT_FLOAT_EQ(content->anchoredPosition.y, 5);  // 10 pixels of this move, in canvas units
}

// The list follows a selection once, when it changes: a player who scrolls away from the
// selected row (with the wheel or a finger) sees the list stay where they left it.
TEST_F(ScrollListTest, AListScrolledAwayFromItsSelectionStaysWhereItWasLeft) {
  rows[0]->Select();
  Step();
  input.mouse = Vector2{200, 200};
  input.wheel = {0, -50};  // to the bottom end: the selected row 0 is far above the view
  Step();
  ASSERT_FLOAT_EQ(content->anchoredPosition.y, 700);
  Step(10);
  EXPECT_FLOAT_EQ(content->anchoredPosition.y, 700) << "after the wheel";
  EXPECT_EQ(events->currentSelectedGameObject(), &rows[0]->gameObject());

  input.mouse.reset();
  input.Press({200, 250});  // row 8, which the press selects (in view: nothing moves)
  Step();
  EXPECT_EQ(events->currentSelectedGameObject(), &rows[8]->gameObject());
  input.Drag({200, 0});  // down the screen: the rows above come in, row 8 leaves below
  Step();
  input.Release({200, 0});
  Step();
  const float dragged = content->anchoredPosition.y;
  ASSERT_FLOAT_EQ(dragged, 450);
  Step(10);
  EXPECT_FLOAT_EQ(content->anchoredPosition.y, dragged) << "after the drag";
}

TEST_F(ScrollListTest, RowsOutsideTheViewportCannotBePressed) {
  // Row 4 lies at 0..100 on screen, below the viewport, under the mask.
  Click({200, 50});
  EXPECT_EQ(presses.count, 0);
  Click({200, 150});
  EXPECT_EQ(presses.count, 1);
}

TEST_F(ScrollListTest, ContentThatFitsDoesNotScroll) {
  content->sizeDelta = {0, 200};
  Step();
  input.mouse = Vector2{200, 200};
  input.wheel = {0, -2};
  Step();
  EXPECT_FLOAT_EQ(content->anchoredPosition.y, 0);
}

}  // namespace
}  // namespace Engine
