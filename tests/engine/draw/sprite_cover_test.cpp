// Which parts of a large sprite show, read from its texels: the pieces a sprite is drawn as, and
// whether solid rectangles drawn later hide a rectangle under them.
#include "engine/draw/sprite_cover.hpp"

#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace Engine {

void PrintTo(const CoverPiece& p, std::ostream* os) {
  *os << "{" << p.x << "," << p.y << " " << p.w << "x" << p.h << (p.opaque ? " solid}" : "}");
}

namespace {

constexpr int C = SpriteCover::kCell;

// Texels from a map of cells: '.' clear, '#' solid, 'm' solid but for one half-clear texel;
// `extra` texels more on the right of each row, as the cells at its right.
std::vector<uint32_t> Texels(const std::vector<std::string>& cells, int& w, int& h, int extra) {
  w = int(cells[0].size()) * C + extra, h = int(cells.size()) * C;
  std::vector<uint32_t> texels(size_t(w) * size_t(h));
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const char kind = cells[size_t(y / C)][size_t(std::min(x / C, int(cells[0].size()) - 1))];
      const bool half = kind == 'm' && x % C == 3 && y % C == 5;
      const uint32_t alpha = kind == '.' ? 0 : half ? 128 : 255;
      texels[size_t(y) * size_t(w) + size_t(x)] = alpha << 24 | 0x3366aa;
    }
  return texels;
}

struct CoverCase {
  std::string name;
  std::vector<std::string> cells;
  int extra;  // texels past the last whole cell
  bool covered;
  std::vector<CoverPiece> pieces;
};

class SpriteCoverOf : public ::testing::TestWithParam<CoverCase> {};

TEST_P(SpriteCoverOf, KeepsWhatShowsInFewPiecesSolidOnesApart) {
  const CoverCase& c = GetParam();
  int w = 0, h = 0;
  const std::vector<uint32_t> texels = Texels(c.cells, w, h, c.extra);
  const std::optional<SpriteCover> cover = SpriteCover::Of(texels.data(), w, w, h);
  ASSERT_EQ(cover.has_value(), c.covered);
  if (!cover) return;
  EXPECT_EQ(cover->pieces(), c.pieces);
  long long shown = 0;
  for (const CoverPiece& p : cover->pieces()) shown += (long long)p.w * p.h;
  EXPECT_EQ(shown + cover->clearTexels(), (long long)w * h) << "every texel shown or clear";
}

INSTANTIATE_TEST_SUITE_P(
    Sprites, SpriteCoverOf,
    ::testing::Values(
        CoverCase{"Small", {"...", "...", "..."}, 0, false, {}},
        CoverCase{"AllMixed", {"mmmm", "mmmm", "mmmm", "mmmm"}, 0, false, {}},
        CoverCase{"AllClear", {"....", "....", "....", "...."}, 0, true, {}},
        CoverCase{"AllSolid", {"####", "####", "####", "####"}, 0, true, {{0, 0, 128, 128, true}}},
        // A last column narrower than a cell belongs to its row's run.
        CoverCase{"SolidWithAPartCell",
                  {"####", "####", "####", "####"},
                  7,
                  true,
                  {{0, 0, 135, 128, true}}},
        CoverCase{"FewStars",
                  {"....", ".m..", "....", "..m."},
                  0,
                  true,
                  {{C, C, C, C, false}, {2 * C, 3 * C, C, C, false}}},
        // Rows of the same run grow one piece downwards; a different run starts another.
        CoverCase{"BaseLayerWithABand",
                  {"####", "mmmm", "####", "####"},
                  0,
                  true,
                  {{0, 0, 128, C, true}, {0, C, 128, C, false}, {0, 2 * C, 128, 2 * C, true}}},
        CoverCase{"PlanetInAClearSky",
                  {"....", ".mm.", ".m#m", ".mm."},
                  0,
                  true,
                  {{C, C, 2 * C, C, false},
                   {C, 2 * C, C, C, false},
                   {2 * C, 2 * C, C, C, true},
                   {3 * C, 2 * C, C, C, false},
                   {C, 3 * C, 2 * C, C, false}}}),
    [](const auto& info) { return info.param.name; });

struct HideCase {
  std::string name;
  Rect r;
  std::vector<Rect> occluders;
  bool covered;
};

class Covered : public ::testing::TestWithParam<HideCase> {};

TEST_P(Covered, OnlyWhenTheSolidRectanglesLeaveNoPartOfItShowing) {
  EXPECT_EQ(CoveredBy(GetParam().r, GetParam().occluders), GetParam().covered);
}

// The view, 720 x 1280, under the scrolling base layer's two tiles.
constexpr Rect kView{0, 0, 720, 1280};
INSTANTIATE_TEST_SUITE_P(
    Rectangles, Covered,
    ::testing::Values(
        HideCase{"NothingOverIt", kView, {}, false},
        HideCase{"InsideOne", {10, 10, 50, 50}, {{0, 0, 100, 100}}, true},
        HideCase{"TwoTilesMeeting", kView, {{0, -300, 720, 1281}, {0, 980, 720, 1281}}, true},
        HideCase{
            "TwoTilesWithARowBetween", kView, {{0, -300, 720, 1280}, {0, 981, 720, 1281}}, false},
        HideCase{"TileShortOfTheEdge", kView, {{1, 0, 719, 1280}}, false},
        HideCase{"FourQuarters",
                 {0, 0, 100, 100},
                 {{50, 50, 50, 50}, {0, 0, 50, 50}, {50, 0, 50, 50}, {0, 50, 50, 50}},
                 true},
        HideCase{"ThreeQuarters",
                 {0, 0, 100, 100},
                 {{50, 50, 50, 50}, {0, 0, 50, 50}, {50, 0, 50, 50}},
                 false}),
    [](const auto& info) { return info.param.name; });

// The clear rim of a 6 x 5 sprite from a map of texels ('.' alpha 0, 'o' alpha 1, '#' solid).
struct RimCase {
  std::string name;
  std::vector<std::string> rows;
  uint16_t left, top, right, bottom;
};

class ClearRim : public ::testing::TestWithParam<RimCase> {};

TEST_P(ClearRim, IsTheRowsAndColumnsRoundTheShownTexels) {
  const RimCase& c = GetParam();
  const int w = int(c.rows[0].size()), h = int(c.rows.size()), stride = w + 3;
  // Solid texels beyond the row's end (the next sprite on the page) are not the sprite's.
  std::vector<uint32_t> texels(size_t(stride) * size_t(h), 0xff000000u);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const char t = c.rows[size_t(y)][size_t(x)];
      texels[size_t(y * stride + x)] = t == '.'   ? 0x00ffffffu
                                       : t == 'o' ? 0x01000000u
                                                  : 0xff000000u;
    }
  const ClearMargins m = ClearMarginsOf(texels.data(), stride, w, h);
  EXPECT_EQ(m.left, c.left);
  EXPECT_EQ(m.top, c.top);
  EXPECT_EQ(m.right, c.right);
  EXPECT_EQ(m.bottom, c.bottom);
}

INSTANTIATE_TEST_SUITE_P(
    Sprites, ClearRim,
    ::testing::Values(
        RimCase{"AllShown", {"######", "######", "######", "######", "######"}, 0, 0, 0, 0},
        RimCase{"OneTexelInside", {"......", "..#...", "......", "......", "......"}, 2, 1, 3, 3},
        RimCase{
            "FaintestAlphaShows", {"......", "......", "......", "......", ".....o"}, 5, 4, 0, 0},
        RimCase{"ARing", {"......", ".####.", ".#..#.", ".####.", "......"}, 1, 1, 1, 1},
        RimCase{"AllClear", {"......", "......", "......", "......", "......"}, 6, 5, 0, 0}),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace Engine
