// Lines broken at spaces to fit a width, measured here one unit per character.
#include "engine/render/text_wrap.hpp"

#include <string>

#include <gtest/gtest.h>

namespace Engine {
namespace {

struct WrapCase {
  const char* name;
  const char* text;
  float width;
  const char* expected;
};

class TextWrapTest : public ::testing::TestWithParam<WrapCase> {};

TEST_P(TextWrapTest, BreaksAtSpacesWithinTheWidth) {
  const WrapCase& c = GetParam();
  // Counting characters makes the widths in the table exact: "a fast light" measures 12 against a
  // width of 10, so the break falls after "fast", while "light ship" measures exactly 10 and stays
  // together.
  auto chars = [](std::string_view line) { return float(line.size()); };
  EXPECT_EQ(WrapText(c.text, c.width, chars), c.expected);
}

// The width is inclusive, and a width of 0 turns wrapping off. A break replaces the whole run of
// spaces, so neither line keeps one at the cut.
const WrapCase kCases[] = {
    {"FitsAsItIs", "fast ship", 20, "fast ship"},
    {"BreaksBeforeTheWordThatOverflows", "a fast light ship", 10, "a fast\nlight ship"},
    {"ExactFitStaysOnOneLine", "abcd efgh", 9, "abcd efgh"},
    {"LongWordStaysWholeOnItsOwnLine", "go supercalifragilistic now", 8,
     "go\nsupercalifragilistic\nnow"},
    {"KeepsExistingBreaks", "one two\nthree four", 7, "one two\nthree\nfour"},
    {"NoWidthLeavesTextAlone", "one two three", 0, "one two three"},
    {"RunsOfSpacesCollapse", "one   two", 3, "one\ntwo"},
    {"EmptyStaysEmpty", "", 5, ""},
};

// Names must be unique and free of spaces, since gtest builds the test names from them.
INSTANTIATE_TEST_SUITE_P(Cases, TextWrapTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace Engine
