/*
 * Checks how the sprite atlas turns SVG art into regions of texture pages: which raster size a
 * request gets, where it is packed, and when an earlier raster is reused or dropped. The atlas
 * tests share one path: a TextureStore holds the pages, an atlas is built on it, AddSvg supplies
 * the art, Retarget sets the output, and Find fills in a region. The region's texture is a handle
 * that the store resolves to a page. Since u and v are fractions of that page, the tests multiply
 * them by its width or height to get back to texels.
 */
#include "engine/render/sprite_atlas.hpp"

#include <cmath>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "engine/draw/texture_store.hpp"
#include "tests/engine/render/render_fixture.hpp"

namespace Engine {
namespace {

TEST(SpriteAtlas, StepSizesRoundUpByAtMostAFewPercent) {
  // The steps widen with size: 17 and 31 stay exact, 33 gains 1, 129 gains 7 and 1000 gains 24.
  const std::vector<std::pair<int, int>> cases = {{1, 1},   {4, 4},     {17, 17},   {31, 31},
                                                  {33, 34}, {100, 100}, {129, 136}, {1000, 1024}};
  for (auto [in, out] : cases) EXPECT_EQ(SpriteAtlas::StepSize(in), out) << in;
  for (int px = 1; px < 5000; ++px) {
    ASSERT_GE(SpriteAtlas::StepSize(px), px);
    // The division is in whole numbers, so below 16 the slack is a single pixel; at 129 the limit
    // is 129 + 8 + 1 = 138, and 136 passes.
    ASSERT_LE(SpriteAtlas::StepSize(px), px + px / 16 + 1);
  }
}

TEST(SpriteAtlas, PacksManySpritesIntoOnePageWithoutOverlapAndReusesSizes) {
  TextureStore store;
  SpriteAtlas atlas(store, "/nonexistent", SpriteAtlas::Options{.pageSize = 512});
  atlas.Retarget(DrawTarget{.needsPixels = true});
  std::vector<TextureRegion> regions;
  // Squares of 40 to 79 texels cover 146,940 of the page's 262,144, about 56%, so staying on one
  // page takes reasonably tight packing.
  for (int i = 0; i < 40; ++i) {
    const std::string path = "sprites/test/s" + std::to_string(i);
    atlas.AddSvg(path, EngineTest::FlatSvg(i % 2 ? "#ff0000" : "#00ff00"));
    TextureRegion r;
    ASSERT_TRUE(atlas.Find(path, 40 + i, 40 + i, r));
    regions.push_back(r);
  }
  EXPECT_EQ(atlas.pageCount(), 1);
  for (size_t a = 0; a < regions.size(); ++a)
    for (size_t b = a + 1; b < regions.size(); ++b) {
      const TextureRegion &p = regions[a], &q = regions[b];
      // Two regions are apart when they lie on different pages or one ends where the other starts,
      // or earlier, on either axis; touching edges are allowed.
      const bool apart =
          p.texture != q.texture || p.u1 <= q.u0 || q.u1 <= p.u0 || p.v1 <= q.v0 || q.v1 <= p.v0;
      ASSERT_TRUE(apart) << a << " overlaps " << b;
    }
  // The page holds the rasterised colours: the middle of sprite 1 is red.
  const TexturePage* page = store.Page(regions[1].texture);
  // The middle is sampled because the art has a transparent margin that would not read as red.
  const int cx = int((regions[1].u0 + regions[1].u1) / 2 * float(page->width));
  const int cy = int((regions[1].v0 + regions[1].v1) / 2 * float(page->height));
  EXPECT_EQ(page->pixels[size_t(cy * page->width + cx)], 0xff0000ffu);  // bytes r, g, b, a
  const int packed = atlas.packed();
  TextureRegion again;
  ASSERT_TRUE(atlas.Find("sprites/test/s1", 41, 41, again));
  EXPECT_EQ(atlas.packed(), packed) << "a size already there is not rasterised again";
}

// A square sprite asked for in three shapes comes out at one raster (its aspect kept): it is
// packed once, not three times side by side.
TEST(SpriteAtlas, ShapesThatRasteriseAlikeShareOneRegion) {
  TextureStore store;
  SpriteAtlas atlas(store, "/nonexistent", SpriteAtlas::Options{.pageSize = 512});
  atlas.Retarget(DrawTarget{.needsPixels = true});
  atlas.AddSvg("sprites/test/panel", EngineTest::FlatSvg("#ff0000"));
  TextureRegion first;
  // Square art is fitted inside the request, so the shorter side decides: 100x60 gives a 60-texel
  // raster, as do 60x100 and 80x60 below.
  ASSERT_TRUE(atlas.Find("sprites/test/panel", 100, 60, first));
  const TexturePage* page = store.Page(first.texture);
  EXPECT_NEAR((first.u1 - first.u0) * float(page->width), 60, 0.01);
  for (auto [w, h] : std::vector<std::pair<int, int>>{{60, 100}, {80, 60}, {100, 60}}) {
    TextureRegion r;
    ASSERT_TRUE(atlas.Find("sprites/test/panel", w, h, r));
    EXPECT_EQ(r.texture, first.texture) << w << "x" << h;
    EXPECT_EQ(r.u0, first.u0) << w << "x" << h;
    EXPECT_EQ(r.v0, first.v0) << w << "x" << h;
  }
  TextureRegion other;
  ASSERT_TRUE(atlas.Find("sprites/test/panel", 70, 70, other));
  EXPECT_FALSE(other.u0 == first.u0 && other.v0 == first.v0) << "another raster, another place";
}

// Screen-sized scenery tiles, panels and glows: each would leave much of a shared page empty
// (three 720x1280 tiles took three 2048x2048 pages, 48 MiB, for 10.5 MiB of pixels).
TEST(SpriteAtlas, ASpriteOverAQuarterPageGetsAPageOfItsOwnSizeAndSmallOnesShareOne) {
  TextureStore store;
  SpriteAtlas atlas(store, "/nonexistent", SpriteAtlas::Options{.pageSize = 512, .padding = 2});
  atlas.Retarget(DrawTarget{.needsPixels = true});
  atlas.AddSvg("sprites/test/tall",
               "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 2 3'>"
               "<rect width='2' height='3' fill='#ff0000'/></svg>");
  atlas.AddSvg("sprites/test/wide",
               "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 6 1'>"
               "<rect width='6' height='1' fill='#ff0000'/></svg>");
  atlas.AddSvg("sprites/test/small", EngineTest::FlatSvg("#00ff00"));
  // The quarter is measured along a side, not by area: 100x150 covers little of a 512 page, but
  // 150 is over 512 / 4 = 128, while the 120-texel square further down still shares. Each request
  // matches its art's aspect, so the raster fills it exactly.
  const std::vector<std::tuple<std::string, int, int>> tiles = {
      {"tall", 200, 300}, {"tall", 100, 150}, {"wide", 600, 100}};
  for (auto [name, w, h] : tiles) {
    TextureRegion r;
    ASSERT_TRUE(atlas.Find("sprites/test/" + name, w, h, r));
    const TexturePage* page = store.Page(r.texture);
    // Two texels of padding on both sides add 4: 200x300 needs a 204x304 page, and the region
    // starts at texel 2.
    EXPECT_EQ(page->width, w + 4) << w << "x" << h;
    EXPECT_EQ(page->height, h + 4) << w << "x" << h;
    EXPECT_EQ(page->pixels.size(), size_t(w + 4) * size_t(h + 4));
    EXPECT_NEAR(r.u0 * float(page->width), 2, 0.01);
    EXPECT_NEAR((r.u1 - r.u0) * float(page->width), w, 0.01);
  }
  TextureRegion a, b;
  ASSERT_TRUE(atlas.Find("sprites/test/small", 100, 100, a));
  ASSERT_TRUE(atlas.Find("sprites/test/small", 120, 120, b));
  EXPECT_EQ(a.texture, b.texture);
  EXPECT_EQ(store.Page(a.texture)->width, 512);
  // Three pages of their own plus the one the small sprites share.
  EXPECT_EQ(atlas.pageCount(), 4);
}

TEST(SpriteAtlas, ANewOutputScaleRasterisesAgainAtTheNewSize) {
  TextureStore store;
  SpriteAtlas atlas(store, "/nonexistent");
  atlas.AddSvg("sprites/test/a", EngineTest::FlatSvg("#ffffff"));
  atlas.Retarget(DrawTarget{.needsPixels = true});
  TextureRegion r;
  ASSERT_TRUE(atlas.Find("sprites/test/a", 64, 64, r));
  const TexturePage* page = store.Page(r.texture);
  EXPECT_NEAR((r.u1 - r.u0) * float(page->width), 64, 0.01);
  // The window doubled: the old pages go, and the sprite comes back twice as large.
  atlas.Retarget(DrawTarget{.scaleX = 2, .scaleY = -2, .needsPixels = true});
  // The old handle still resolves after Retarget, but its page has given up its pixels, so regions
  // found earlier must be looked up again.
  EXPECT_EQ(store.Page(r.texture)->pixels.size(), 0u);
  // Find takes the size in output pixels and does not apply the target's scale itself: 128 asked
  // at scale 2 gives 128 texels, not 256.
  ASSERT_TRUE(atlas.Find("sprites/test/a", 128, 128, r));
  page = store.Page(r.texture);
  EXPECT_NEAR((r.u1 - r.u0) * float(page->width), 128, 0.01);
  // The count runs on across Retarget: one raster before it, one after.
  EXPECT_EQ(atlas.packed(), 2);
}

TEST(SpriteAtlas, RasterisesAtTheSizeAskedUntilASpriteHasHadManySizesThenInSteps) {
  TextureStore store;
  SpriteAtlas atlas(store, "/nonexistent", SpriteAtlas::Options{.exactSizes = 3});
  atlas.AddSvg("sprites/test/a", EngineTest::FlatSvg("#ffffff"));
  atlas.Retarget(DrawTarget{.needsPixels = true});
  auto texels = [&](int asked) {
    TextureRegion r;
    EXPECT_TRUE(atlas.Find("sprites/test/a", asked, asked, r));
    // Rounded rather than cut, since a float product just under 101 would otherwise read as 100.
    return int(std::lround((r.u1 - r.u0) * float(store.Page(r.texture)->width)));
  };
  EXPECT_EQ(texels(101), 101);
  EXPECT_EQ(texels(102), 102);
  EXPECT_EQ(texels(103), 103);
  EXPECT_EQ(texels(101), 101) << "a size it has";
  // A fourth size: the sprite is growing, so from here on it goes in steps (and reuses them).
  EXPECT_EQ(texels(105), SpriteAtlas::StepSize(105));
  EXPECT_EQ(texels(106), SpriteAtlas::StepSize(106));
  // The expected count allows for both outcomes: if 105 and 106 round to the same step, the second
  // reuses the first's raster and adds nothing.
  EXPECT_EQ(atlas.packed(), 3 + (SpriteAtlas::StepSize(105) == SpriteAtlas::StepSize(106) ? 1 : 2));
}

TEST(SpriteAtlas, HeadlessPacksRegionsWithoutPixels) {
  TextureStore store;
  SpriteAtlas atlas(store, "/nonexistent");
  atlas.AddSvg("sprites/test/a", EngineTest::FlatSvg("#ffffff"));
  // A default target asks for no pixels, yet Find still succeeds and hands out a region, so
  // drawing can be laid out without texel memory.
  atlas.Retarget(DrawTarget{});
  TextureRegion r;
  ASSERT_TRUE(atlas.Find("sprites/test/a", 64, 64, r));
  EXPECT_TRUE(store.Page(r.texture)->pixels.empty());
}

}  // namespace
}  // namespace Engine
