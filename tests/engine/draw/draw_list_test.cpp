// The draw list's sorting and batching, counted without a window.
#include "engine/draw/draw_list.hpp"

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/draw/texture_store.hpp"
#include "engine/platform/backends.hpp"

namespace Engine {
namespace {

// Every quad is tagged by its red channel so the drawn order can be read back from a batch.
struct Quad {
  TextureId texture;
  DrawKey key;
  uint8_t tag;
};

void Add(DrawList& list, const Quad& q) {
  Color c{q.tag / 255.0f, 0, 0, 1};
  list.DrawRegion(TextureRegion{q.texture}, Rect{0, 0, 10, 10}, c, q.key);
}

// Tags in drawing order: the batches in turn, each batch's triangles in index order.
std::vector<int> DrawnTags(const DrawList& list) {
  std::vector<int> tags;
  for (const DrawBatch& b : list.batches())
    for (int i = 0; i < b.indexCount; i += 6) tags.push_back(b.vertices[b.indices[i]].color.r);
  return tags;
}

struct SortCase {
  std::string name;
  std::vector<Quad> quads;
  std::vector<int> drawn;  // tags
  int batches;
};

class DrawListSort : public testing::TestWithParam<SortCase> {};

TEST_P(DrawListSort, DrawsFarToNearThenByOrderAndBatchesNeighboursOnOneTexture) {
  DrawList list;
  list.Begin();
  for (const Quad& q : GetParam().quads) Add(list, q);
  list.Finish();
  EXPECT_EQ(DrawnTags(list), GetParam().drawn);
  EXPECT_EQ(int(list.batches().size()), GetParam().batches);
}

const DrawKey kFar{DrawLayer::World, 20, 0};
const DrawKey kNear{DrawLayer::World, 0, 0};
const DrawKey kNearTop{DrawLayer::World, 0, 5};
const DrawKey kUi{DrawLayer::Ui, 100, 0};

INSTANTIATE_TEST_SUITE_P(
    Cases, DrawListSort,
    testing::Values(
        SortCase{"OneTextureIsOneBatchWhateverTheDepths",
                 {{1, kNear, 1}, {1, kFar, 2}, {1, kNearTop, 3}},
                 {2, 1, 3},
                 1},
        SortCase{"SameDepthAndOrderKeepsSubmission", {{1, kNear, 1}, {1, kNear, 2}}, {1, 2}, 1},
        SortCase{"TexturesInterleavedByDepthSplit",
                 {{1, kFar, 1}, {2, kNear, 2}, {1, kNearTop, 3}},
                 {1, 2, 3},
                 3},
        SortCase{"TexturesOnTheirOwnDepthsMerge",
                 {{1, kFar, 1}, {2, kNear, 2}, {1, kFar, 3}, {2, kNear, 4}},
                 {1, 3, 2, 4},
                 2},
        SortCase{"UiAboveTheWorldWhateverItsDepth",
                 {{1, kUi, 1}, {1, kNear, 2}, {1, kFar, 3}},
                 {3, 2, 1},
                 1},
        SortCase{"SolidColourIsItsOwnTexture", {{0, kNear, 1}, {1, kNear, 2}}, {1, 2}, 2}),
    [](const testing::TestParamInfo<SortCase>& info) { return info.param.name; });

TEST(DrawList, ParticleQuadsAreOneBatchOfNQuads) {
  DrawList list;
  list.Begin();
  DrawVertex* v = list.AppendQuads({}, 3, 1000);
  for (int i = 0; i < 4000; ++i) v[i] = {float(i), 0, {}, 0, 0};
  list.Finish();
  ASSERT_EQ(list.batches().size(), 1u);
  const DrawBatch& b = list.batches()[0];
  EXPECT_EQ(b.items, 1000);
  EXPECT_EQ(b.vertexCount, 4000);
  ASSERT_EQ(b.indexCount, 6000);
  // The last quad's two triangles: 0-1-2 and 2-1-3 of its four vertices.
  const std::vector<int> last(b.indices + 5994, b.indices + 6000);
  EXPECT_EQ(last, (std::vector<int>{3996, 3997, 3998, 3998, 3997, 3999}));
}

TEST(DrawList, StripsOfOneTextureMergeWithIndicesInsideTheirOwnVertices) {
  DrawList list;
  list.Begin();
  list.AppendQuads({DrawLayer::World, 5, 0}, 2, 1);  // between the strips in storage
  for (int s = 0; s < 2; ++s) {
    DrawVertex* v = list.AppendStrip({}, 7, 4);
    for (int i = 0; i < 8; ++i) v[i] = {float(s), float(i), {}, 0, 0};
  }
  list.Finish();
  ASSERT_EQ(list.batches().size(), 2u);
  const DrawBatch& strips = list.batches()[1];
  EXPECT_EQ(strips.texture, 7u);
  EXPECT_EQ(strips.items, 2);
  ASSERT_EQ(strips.indexCount, 2 * 3 * 6);
  for (int i = 0; i < strips.indexCount; ++i) {
    ASSERT_LT(strips.indices[i], strips.vertexCount);
    // Each strip's triangles use only that strip's vertices.
    EXPECT_EQ(strips.vertices[strips.indices[i]].x, float(i / 18)) << i;
  }
  EXPECT_EQ(strips.vertices[strips.indices[0]].y, 0);
  EXPECT_EQ(strips.vertices[strips.indices[17]].y, 7);
}

TEST(DrawList, RegionCornersGoThroughTheTargetWithFlipsAndRotation) {
  DrawList list;
  // A 2x scale with the y axis flipped into a 100-pixel-high output, 10 pixels of bar at left.
  list.Begin(DrawTarget{2, -2, 10, 100});
  list.DrawRegion({1, 0.25f, 0, 0.5f, 1}, Rect{0, 0, 10, 20}, Color{}, {}, {.x = true});
  list.DrawRegion({1}, Rect{0, 0, 10, 20}, Color{}, {}, {}, 90);
  list.Finish();
  const DrawVertex* v = list.batches()[0].vertices;
  // Top-left of the rect (0, 20) lands at (10, 60), carrying the right edge's u (flipped).
  EXPECT_FLOAT_EQ(v[0].x, 10);
  EXPECT_FLOAT_EQ(v[0].y, 60);
  EXPECT_FLOAT_EQ(v[0].u, 0.5f);
  EXPECT_FLOAT_EQ(v[3].x, 30);
  EXPECT_FLOAT_EQ(v[3].y, 100);
  EXPECT_FLOAT_EQ(v[3].u, 0.25f);
  // Turned 90 degrees counter-clockwise about its centre (5, 10): top-left goes to (-5, 5).
  EXPECT_NEAR(v[4].x, 0, 1e-4);
  EXPECT_NEAR(v[4].y, 90, 1e-4);
}

// Each flag flips its own texture axis: u for left to right, v for top to bottom.
TEST(DrawList, EachFlipFlagFlipsItsOwnTextureAxis) {
  struct Case {
    const char* name;
    SpriteFlip flip;
    float u0, u1, v0, v1;  // the top-left and bottom-right corners' u and v
  } cases[] = {{"none", {}, 0.25f, 0.5f, 0.0f, 1.0f},
               {"left to right", {.x = true}, 0.5f, 0.25f, 0.0f, 1.0f},
               {"top to bottom", {.y = true}, 0.25f, 0.5f, 1.0f, 0.0f},
               {"both", {.x = true, .y = true}, 0.5f, 0.25f, 1.0f, 0.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DrawList list;
    list.Begin();
    list.DrawRegion({1, 0.25f, 0, 0.5f, 1}, Rect{0, 0, 10, 20}, Color{}, {}, c.flip);
    list.Finish();
    const DrawVertex* v = list.batches()[0].vertices;
    EXPECT_FLOAT_EQ(v[0].u, c.u0);
    EXPECT_FLOAT_EQ(v[0].v, c.v0);
    EXPECT_FLOAT_EQ(v[3].u, c.u1);
    EXPECT_FLOAT_EQ(v[3].v, c.v1);
  }
}

// A 10 x 10 texel region with a clear rim (2 left, 1 top, 3 right, 4 bottom) drawn at its own
// size fills only the inside, flipped as the sprite is; turned or with the cuts off, all of it.
TEST(DrawList, AnOwnSizeSpriteFillsOnlyTheInsideOfItsClearRim) {
  TextureStore store;
  const TextureId page = store.Create(100, 100, false);
  TextureRegion region{page, 0, 0, 0.1f, 0.1f};
  region.SetClear({2, 1, 3, 4});
  struct Case {
    const char* name;
    SpriteFlip flip;
    float rotation;
    bool cut;
    Rect filled;  // output pixels: x right, y up as the game's (identity target)
    float uAtLeft;
  } cases[] = {{"as it is", {}, 0, true, {2, 4, 5, 5}, 0.02f},
               {"left to right", {.x = true}, 0, true, {3, 4, 5, 5}, 0.07f},
               {"top to bottom", {.y = true}, 0, true, {2, 1, 5, 5}, 0.02f},
               {"turned", {}, 30, true, {}, 0},
               {"cuts off", {}, 0, false, {0, 0, 10, 10}, 0.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DrawList list;
    list.SetSources(nullptr, nullptr, &store);
    list.SetCutOverdraw(c.cut);
    list.Begin();
    list.DrawRegion(region, Rect{0, 0, 10, 10}, Color{}, {}, c.flip, c.rotation);
    list.Finish();
    ASSERT_EQ(list.batches().size(), 1u);
    const DrawBatch& b = list.batches()[0];
    ASSERT_EQ(b.vertexCount, 4);
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f, u = 0;
    for (int i = 0; i < 4; ++i) {
      const DrawVertex& v = b.vertices[i];
      if (v.x < x0) x0 = v.x, u = v.u;
      x1 = std::max(x1, v.x), y0 = std::min(y0, v.y), y1 = std::max(y1, v.y);
    }
    if (c.rotation != 0) {  // filtered when turned: the rim's texels feed its neighbours
      EXPECT_NEAR((x1 - x0) * (y1 - y0), 13.66f * 13.66f, 0.1f);
      continue;
    }
    EXPECT_EQ(Rect::MinMax(x0, y0, x1, y1), c.filled);
    EXPECT_NEAR(u, c.uAtLeft, 1e-6);
  }
}

TEST(DrawList, RectCopiesOfOneSourceAreOneBatch) {
  DrawList list;
  list.Begin();
  DrawRect* r = list.AppendRects({}, {4, 0, 0, 0.5f, 0.5f}, 3);
  for (int i = 0; i < 3; ++i) r[i] = {float(i), 0, 8, 8, {}};
  list.Finish();
  ASSERT_EQ(list.batches().size(), 1u);
  EXPECT_EQ(list.batches()[0].kind, BatchKind::Rects);
  EXPECT_EQ(list.batches()[0].rectCount, 3);
  EXPECT_EQ(list.batches()[0].rects[2].x, 2);
}

// Solids tagged by their red channel: what a solid rectangle drawn later wholly covers is left
// out; what shows at all, or lies under a see-through one, is drawn; with the cuts off, all is.
TEST(DrawList, WhatSolidsDrawnLaterWhollyCoverIsLeftOut) {
  DrawList list;
  for (bool cut : {true, false}) {
    SCOPED_TRACE(cut ? "cuts on" : "cuts off");
    list.SetCutOverdraw(cut);
    list.Begin();
    auto solid = [&](Rect r, int tag, float alpha, int order) {
      list.DrawSolid(r, Color{tag / 255.0f, 0, 0, alpha}, DrawKey{DrawLayer::World, 0, order});
    };
    solid({0, 0, 100, 100}, 1, 1, 0);  // under 5 and 6 together
    solid({200, 0, 50, 50}, 2, 1, 0);  // under 7, which lets it through
    solid({0, 90, 100, 20}, 3, 1, 0);  // pokes out above 5 and 6
    solid({10, 10, 10, 10}, 4, 1, 0);  // under 5
    solid({0, 0, 100, 60}, 5, 1, 1);   // the lower part...
    solid({0, 50, 100, 50}, 6, 1, 1);  // ...and the upper, overlapping
    solid({200, 0, 50, 50}, 7, 0.5f, 1);
    list.Finish();
    const std::vector<int> shown = {2, 3, 5, 6, 7}, all = {1, 2, 3, 4, 5, 6, 7};
    EXPECT_EQ(DrawnTags(list), cut ? shown : all);
    EXPECT_EQ(list.hiddenCount(), cut ? 2 : 0);
  }
}

TEST(DrawList, NullBackendCountsTheLastListAndKeepsStorageAcrossFrames) {
  DrawList list;
  NullVideoBackend backend;
  int capacity = 0;
  for (int frame = 0; frame < 3; ++frame) {
    list.Begin(backend.Target());
    list.AppendQuads({}, 1, 500);
    Add(list, {2, kNear, 1});
    list.Finish();
    backend.Present(list);
    if (frame == 1) capacity = list.vertexCount();
  }
  EXPECT_EQ(backend.counts().frames, 3);
  EXPECT_EQ(backend.counts().batches, 2);
  EXPECT_EQ(backend.counts().items, 501);
  EXPECT_EQ(backend.counts().indices, 501 * 6);
  EXPECT_EQ(list.vertexCount(), capacity);
}

}  // namespace
}  // namespace Engine
