#include "engine/ui/vertical_layout.hpp"

#include <gtest/gtest.h>

#include "support/rect_checks.hpp"
#include "tests/engine/ui/ui_fixture.hpp"

namespace Engine {
namespace {

// A 400x600 column at (100, 100) with rows of three heights; the middle one's pivot is off
// centre, as a designer may leave it.
struct ColumnTest : Testing::UIFixture {
  RectTransform* column = Box(canvas, "Column", {100, 100}, {400, 600});
  VerticalLayout* layout = column->gameObject().AddComponent<VerticalLayout>();
  RectTransform* rows[3] = {Box(&column->gameObject(), "A", {20, 0}, {200, 50}),
                            Box(&column->gameObject(), "B", {0, 300}, {400, 80}),
                            Box(&column->gameObject(), "C", {0, 0}, {100, 30})};

  ColumnTest() {
    layout->paddingTop = 5;
    layout->spacing = 10;
    rows[1]->pivot = {0.5f, 0.2f};
    Step();
  }
};

TEST_F(ColumnTest, RowsStackFromTheTopAndAHiddenOneLeavesNoGapUntilItShowsAgain) {
  // Top at 700: A 695..645, B 635..555, C 545..515; x and width stay the rows' own.
  Testing::ExpectRect(rows[0]->ScreenRect(), {120, 645, 200, 50});
  Testing::ExpectRect(rows[1]->ScreenRect(), {100, 555, 400, 80});
  Testing::ExpectRect(rows[2]->ScreenRect(), {100, 515, 100, 30});

  rows[1]->gameObject().SetActive(false);
  Step();
  Testing::ExpectRect(rows[2]->ScreenRect(), {100, 605, 100, 30});  // right under A

  rows[1]->gameObject().SetActive(true);
  Step();
  Testing::ExpectRect(rows[1]->ScreenRect(), {100, 555, 400, 80});
  Testing::ExpectRect(rows[2]->ScreenRect(), {100, 515, 100, 30});
}

}  // namespace
}  // namespace Engine
