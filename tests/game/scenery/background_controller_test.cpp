/*
 * Builds small worlds with SceneryFixture and checks how background layers are measured, placed
 * and registered. MainLayerData works out the tile size from its entries, and BackgroundController
 * turns that into the rectangle a level can take as its game field. Other components claim layer
 * indices with the controller, which then puts its main layer one beyond the deepest claim.
 * Objects are filled in before a step of the world runs, and the results are read after it.
 */
#include "game/scenery/background_controller.hpp"

#include <gtest/gtest.h>

#include "engine/core/log.hpp"
#include "game/level/level_controller.hpp"
#include "game/scenery/seamless_layer_controller.hpp"
#include "scenery_fixture.hpp"
#include "support/rect_checks.hpp"

namespace Korvex {
namespace {

using Engine::Vector2;
using Engine::Vector3;
using Testing::ExpectRect;
using Testing::SceneryFixture;
using Entry = MainLayerData::BackgroundObject;

Entry TileEntry(Engine::TemplateRef t, int repeat = 1) {
  Entry e(repeat);
  e.Background = std::move(t);
  return e;
}

struct MeasureCase {
  const char* name;
  Vector3 scale;
  OrthographicRotate rotation;
  Vector2 want;
};

class TileMeasure : public ::testing::TestWithParam<MeasureCase> {};

TEST_P(TileMeasure, ScaleAndQuarterTurnsGiveTheTileSize) {
  SceneryFixture f;
  // The sprite is 10 x 20 and the template sets no scale of its own, so the size comes from the
  // case's scale and turn alone.
  MainLayerData data({TileEntry(f.Tile("t", 10, 20))}, 1, GetParam().scale, 1);
  data.OverrideScale = true;
  data.OverrideRotation = GetParam().rotation;
  data.Initialize();
  EXPECT_TRUE(data.IsInitialize);
  EXPECT_FLOAT_EQ(data.Dimension.x, GetParam().want.x);
  EXPECT_FLOAT_EQ(data.Dimension.y, GetParam().want.y);
}

// Scale is applied first, then a quarter turn swaps the sides: 10 x 20 at scale (1, 2) is 10 x 40,
// and turned by 90 or 270 degrees 40 x 10. Wide_Rotate90 pins that order, because turning first
// and scaling afterwards would give 40 x 10 instead of 20 x 20.
INSTANTIATE_TEST_SUITE_P(
    Sprite10x20, TileMeasure,
    ::testing::Values(
        MeasureCase{"Wide_Rotate90", {2, 1, 1}, OrthographicRotate::Rotate90, {20, 20}},
        MeasureCase{"Wide_Unturned", {2, 1, 1}, OrthographicRotate::None, {20, 20}},
        MeasureCase{"Tall_Rotate90", {1, 2, 1}, OrthographicRotate::Rotate90, {40, 10}},
        MeasureCase{"Tall_Rotate270", {1, 2, 1}, OrthographicRotate::Rotate270, {40, 10}},
        MeasureCase{"Tall_Rotate180", {1, 2, 1}, OrthographicRotate::Rotate180, {10, 40}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TileMeasure, OnlyTheLastValidEntryIsMeasuredAndMissingTemplatesAreMarked) {
  SceneryFixture f;
  // The template's own scale counts when the layer does not override it.
  MainLayerData data(
      {TileEntry(f.Tile("small", 2, 2)), TileEntry(f.Tile("big", 4, 6, R"(, "scale": [3, 2, 1])")),
       TileEntry({}), TileEntry(f.Template("templates/test/bare", R"({"name": "Bare"})"))},
      1, {1, 1, 1}, 1);
  // The measure comes from "big": 4 x 3 and 6 x 2 both make 12. The small tile would give 2 x 2,
  // and the layer's own scale, which is not switched on, 4 x 6. The two entries after it do not
  // count: one has no template, the other a template without a sprite.
  data.Initialize();
  EXPECT_FLOAT_EQ(data.Dimension.x, 12);
  EXPECT_FLOAT_EQ(data.Dimension.y, 12);
  EXPECT_TRUE(data.Backgrounds[0].IsValid);
  EXPECT_TRUE(data.Backgrounds[1].IsValid);
  EXPECT_FALSE(data.Backgrounds[2].IsValid);
  EXPECT_FALSE(data.Backgrounds[3].IsValid);
}

TEST(TileMeasure, NoValidEntryLeavesTheLayerUnmeasured) {
  SceneryFixture f;
  MainLayerData data({TileEntry({})}, 1, {1, 1, 1}, 1);
  data.Initialize();
  EXPECT_FALSE(data.IsInitialize);
  EXPECT_FLOAT_EQ(data.Dimension.x, 0);
  // With no tiles at all the controller must still get through a step and report an empty
  // rectangle.
  auto* background =
      f.AddBackground([](BackgroundController& b) { b.MainBackground.Backgrounds.clear(); });
  f.Step();
  ExpectRect(background->BackgroundRect(), {0, 0, 0, 0});
}

// The rectangle is the first tile's place: standing on y 0 in portrait, on x 0 in landscape,
// and the level takes it as its game field when told to.
TEST(BackgroundRect, CoversTheFirstTileInEachViewAndBecomesTheGameField) {
  for (LevelViewType view : {LevelViewType::Vertical, LevelViewType::Horizontal}) {
    SCOPED_TRACE(int(view));
    SceneryFixture f(view);
    Engine::TemplateRef tile = f.Tile("t", 9, 16);
    auto* background = f.AddBackground(
        [&](BackgroundController& b) { b.MainBackground.Backgrounds = {TileEntry(tile)}; });
    Engine::GameObject* o = f.world.CreateObject("Level");
    // The object stays inactive while its component is filled in, so the level starts with these
    // settings and not with its defaults.
    o->SetActive(false);
    auto* level = o->AddComponent<LevelController>();
    level->GameFieldOption = LevelController::GameFieldOptions::Background;
    level->Player =
        f.Template("templates/test/nobody", R"({"name": "Nobody"})");  // a level with a ship
    // Puts the first spawn far beyond the single step this test runs.
    level->PlayerFirstSpawnTime = 1e9f;
    o->SetActive(true);
    f.Step();
    // The 9 x 16 tile keeps its shape in both views and only its anchor moves: portrait centres it
    // on x, from -4.5 to 4.5, and landscape centres it on y, from -8 to 8.
    const Engine::Rect want = view == LevelViewType::Vertical ? Engine::Rect{-4.5f, 0, 9, 16}
                                                              : Engine::Rect{0, -8, 9, 16};
    ExpectRect(background->BackgroundRect(), want);
    ExpectRect(level->GameField(), want);
  }
}

struct IndexCase {
  const char* name;
  std::vector<int> claimed;
  int mainIndex;
};

class MainLayerIndex : public ::testing::TestWithParam<IndexCase> {};

// Extra layers claim their indices; the main background lies one beyond the deepest.
TEST_P(MainLayerIndex, LiesBeyondTheDeepestClaimedIndex) {
  SceneryFixture f;
  Engine::TemplateRef tile = f.Tile("t", 9, 16);
  Engine::GameObject* o = f.world.CreateObject("Layers");
  o->SetActive(false);
  auto* layers = o->AddComponent<SeamlessLayers>();
  // The claims are made in the order given, so {3, 0, 5} must lead to 6 by its largest value and
  // not by its last or by their number. With no claims the main layer lies at 1.
  for (int index : GetParam().claimed) {
    SeamlessLayerData layer({TileEntry(tile)}, 1, {1, 1, 1}, 1);
    layer.Index = index;
    layers->Layers.push_back(layer);
  }
  o->SetActive(true);
  auto* background = f.AddBackground(
      [&](BackgroundController& b) { b.MainBackground.Backgrounds = {TileEntry(tile)}; });
  f.Step();
  ILayerController* main = background->GetLayerController(GetParam().mainIndex);
  ASSERT_NE(main, nullptr);
  auto* component = dynamic_cast<SeamlessLayerController*>(main);
  ASSERT_NE(component, nullptr);
  EXPECT_EQ(component->gameObject().name, "Main Layer");
  EXPECT_EQ(main->Index(), GetParam().mainIndex);
  // Depth grows by 10 for each index, so index 6 stands at z 60.
  EXPECT_FLOAT_EQ(component->transform().position().z, 10.0f * float(GetParam().mainIndex));
  EXPECT_TRUE(component->transform().IsChildOf(background->transform()));
  for (int index : GetParam().claimed) {
    ILayerController* extra = background->GetLayerController(index);
    ASSERT_NE(extra, nullptr) << index;
    // The layer interface knows nothing of game objects, so the cast goes across to the component
    // side of the same object.
    EXPECT_EQ(dynamic_cast<Engine::Component*>(extra)->gameObject().name, "Seamless Layer");
  }
  EXPECT_EQ(background->GetLayerController(GetParam().mainIndex + 1), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Claims, MainLayerIndex,
                         ::testing::Values(IndexCase{"NoneClaimed", {}, 1},
                                           IndexCase{"Unsorted", {3, 0, 5}, 6}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(MainLayerIndex, TheShipsAndTheWavesDepthsAreClaimedByTheLevel) {
  SceneryFixture f;
  Engine::TemplateRef tile = f.Tile("t", 9, 16);
  auto* background = f.AddBackground(
      [&](BackgroundController& b) { b.MainBackground.Backgrounds = {TileEntry(tile)}; });
  // The level is created after the background, yet its claim still has to be in before the main
  // layer picks its index within the same step.
  Engine::GameObject* o = f.world.CreateObject("Level");
  o->SetActive(false);
  o->AddComponent<LevelController>()->PlayerIndex = 4;
  o->SetActive(true);
  f.Step();
  // PlayerIndex 4 puts the main layer at 5, which also shows that the level claims nothing deeper
  // than 4.
  EXPECT_NE(background->GetLayerController(5), nullptr);
}

TEST(LayerIndexClaims, ASecondLayerOnATakenIndexRunsButIsNotRegistered) {
  SceneryFixture f;
  Engine::CapturingLogSink log;
  Engine::TemplateRef tile = f.Tile("t", 9, 16);
  Engine::GameObject* o = f.world.CreateObject("Layers");
  o->SetActive(false);
  auto* layers = o->AddComponent<SeamlessLayers>();
  // Both layers ask for index 2; their different speeds tell afterwards which one was registered.
  for (float speed : {2.0f, 3.0f}) {
    SeamlessLayerData layer({TileEntry(tile)}, speed, {1, 1, 1}, 1);
    layer.Index = 2;
    layers->Layers.push_back(layer);
  }
  o->SetActive(true);
  auto* background = f.AddBackground(
      [&](BackgroundController& b) { b.MainBackground.Backgrounds = {TileEntry(tile)}; });
  f.Step(2);
  // Counts the layer objects under the background, since GetLayerController can only show the one
  // that holds the index.
  int made = 0;
  for (Engine::Transform* child : background->transform().children())
    if (child->gameObject().name == "Seamless Layer") ++made;
  EXPECT_EQ(made, 2);
  ASSERT_NE(background->GetLayerController(2), nullptr);
  // Speed 2 belongs to the first layer: the earlier claim keeps the index, and only the later one
  // is logged.
  EXPECT_FLOAT_EQ(background->GetLayerController(2)->Speed(), 2);
  EXPECT_EQ(log.Count("the layer index is already in used"), 1);
}

TEST(LayerIndexClaims, AnEmptyDescriptionIsIgnored) {
  SceneryFixture f;
  Engine::TemplateRef tile = f.Tile("t", 9, 16);
  auto* background = f.AddBackground(
      [&](BackgroundController& b) { b.MainBackground.Backgrounds = {TileEntry(tile)}; });
  background->SubmitLayer(nullptr);
  f.Step();
  // The single child is the main layer; a null description must not create a second.
  EXPECT_EQ(background->transform().childCount(), 1);
}

}  // namespace
}  // namespace Korvex
