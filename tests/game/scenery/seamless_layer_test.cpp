#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/motion/repeater_mover.hpp"
#include "game/scenery/seamless_layer_controller.hpp"
#include "scenery_fixture.hpp"

namespace Korvex {
namespace {

using Testing::SceneryFixture;
using Entry = MainLayerData::BackgroundObject;

Entry TileEntry(Engine::TemplateRef t, int repeat) {
  Entry e(repeat);
  e.Background = std::move(t);
  return e;
}

std::string ViewName(const ::testing::TestParamInfo<LevelViewType>& info) {
  return info.param == LevelViewType::Vertical ? "Portrait" : "Landscape";
}

// A main background of three tiles, A once, B once and C three times (a cycle of five), each
// 10 units along the scroll axis, scrolling at 10 units a second.
class SeamlessStrip : public ::testing::TestWithParam<LevelViewType> {
 protected:
  void Build(int repetition, float speed = 10) {
    const bool vertical = GetParam() == LevelViewType::Vertical;
    const float w = vertical ? 6 : 10, h = vertical ? 10 : 6;
    Engine::TemplateRef a = f.Tile("A", w, h), b = f.Tile("B", w, h), c = f.Tile("C", w, h);
    background = f.AddBackground([&](BackgroundController& bg) {
      bg.MainBackground = MainLayerData({TileEntry(a, 0), TileEntry(b, 1), TileEntry(c, 3)}, speed,
                                        {1, 1, 1}, repetition);
    });
    f.Step();
    layer = dynamic_cast<SeamlessLayerController*>(background->GetLayerController(1));
    ASSERT_NE(layer, nullptr);
  }
  bool Vertical() const { return GetParam() == LevelViewType::Vertical; }
  // Along the scroll axis: y in portrait, x in landscape.
  float Along(Engine::Vector3 v) const { return Vertical() ? v.y : v.x; }
  float Across(Engine::Vector3 v) const { return Vertical() ? v.x : v.y; }
  std::vector<int> ActiveSlots() const {
    std::vector<int> slots;
    for (size_t s = 0; s < layer->backgrounds.size(); ++s)
      if (layer->backgrounds[s]->activeSelf()) slots.push_back(int(s));
    return slots;
  }
  // The names of the active tiles covering the world point `along` on the scroll axis.
  std::string Seen(float along) const {
    std::string seen;
    for (const auto& tile : layer->backgrounds) {
      if (!tile->activeSelf()) continue;
      const float centre = Along(tile->transform().position());
      if (std::abs(along - centre) < 5 - 1e-3f) seen += tile->name;
    }
    return seen;
  }

  SceneryFixture f{GetParam()};
  BackgroundController* background = nullptr;
  SeamlessLayerController* layer = nullptr;
};

TEST_P(SeamlessStrip, HoldsOneCycleAndTheRepetitionWithTemplatesInOrder) {
  Build(1);
  ASSERT_EQ(layer->backgrounds.size(), 8u);  // positions -1 to 6
  std::string names;
  for (size_t s = 0; s < layer->backgrounds.size(); ++s) {
    Engine::GameObject* tile = layer->backgrounds[s].Get();
    names += tile->name;
    EXPECT_TRUE(tile->transform().IsChildOf(layer->transform()));
    const Engine::Vector3 at =
        tile->transform().position() - layer->transform().position() + Engine::Vector3{0, 0, 10};
    // Tile p centred at 5 + 10 p on the scroll axis, relative to the layer.
    EXPECT_NEAR(Along(at), 5 + 10 * (float(s) - 1), 1e-3) << s;
    EXPECT_FLOAT_EQ(Across(at), 0);
    EXPECT_FLOAT_EQ(at.z, 10);
  }
  EXPECT_EQ(names, "CABCCCAB");
  EXPECT_EQ(ActiveSlots(), (std::vector<int>{0, 1, 2}));
}

TEST_P(SeamlessStrip, ALargerRepetitionKeepsMoreTilesActive) {
  Build(2);
  EXPECT_EQ(layer->backgrounds.size(), 9u);
  EXPECT_EQ(ActiveSlots(), (std::vector<int>{0, 1, 2, 3}));
}

// What a player watching the first tile's place sees: always exactly one tile at each point,
// the strip moving on through A B C C C, then after 50 units (one cycle) jumping back so that
// the same picture goes on without a seam.
TEST_P(SeamlessStrip, JumpsBackAfterOneCycleWithoutChangingThePicture) {
  Build(1);
  auto* mover = dynamic_cast<RepeaterMover*>(layer->mover.Get());
  ASSERT_NE(mover, nullptr);
  EXPECT_FLOAT_EQ(mover->RepeatDistance, 50);
  std::string passing;  // the tile at the view's origin, each time it changes
  bool jumped = false;
  for (int frame = 0; frame < 60 * 7; ++frame) {
    const float before = Along(layer->transform().position());
    f.Step();
    const float offset = Along(layer->transform().position());
    if (offset > before + 1) {
      jumped = true;
      EXPECT_NEAR(offset, 0, 1e-4);  // where the layer was made
      EXPECT_EQ(ActiveSlots(), (std::vector<int>{0, 1, 2}));
    }
    EXPECT_LE(offset, 1e-4);
    // Points of the first tile's place, which the view stands on.
    for (float point : {0.25f, 5.05f, 9.9f}) {
      const std::string seen = Seen(point);
      ASSERT_EQ(seen.size(), 1u) << "frame " << frame << " point " << point << " saw '" << seen
                                 << "'";
    }
    const std::string now = Seen(5);
    if (passing.empty() || passing.back() != now[0]) passing += now;
  }
  EXPECT_TRUE(jumped);
  EXPECT_EQ(passing.substr(0, 6), "ABCABC");
}

TEST_P(SeamlessStrip, TheMoverScrollsDownInPortraitAndLeftInLandscape) {
  Build(1);
  const Engine::Vector3 start = layer->transform().position();
  f.Step(30);
  const Engine::Vector3 now = layer->transform().position();
  EXPECT_NEAR(Along(now), Along(start) - 5, 0.2);
  EXPECT_FLOAT_EQ(Across(now), Across(start));
  EXPECT_FLOAT_EQ(layer->Speed(), 10);
  EXPECT_EQ(layer->Type(), LayerControllerType::Seamless);
  layer->ChangeSpeed(2);
  EXPECT_FLOAT_EQ(layer->mover->Speed, 2);
}

INSTANTIATE_TEST_SUITE_P(Views, SeamlessStrip,
                         ::testing::Values(LevelViewType::Vertical, LevelViewType::Horizontal),
                         ViewName);

TEST(SeamlessStripTurned, AQuarterTurnMeasuresTheSpriteWidthAlongAPortraitStrip) {
  SceneryFixture f;
  Engine::TemplateRef t = f.Tile("T", 10, 20);
  auto* background = f.AddBackground([&](BackgroundController& bg) {
    bg.MainBackground = MainLayerData({TileEntry(t, 1)}, 1, {1, 1, 1}, 1);
    bg.MainBackground.OverrideRotation = OrthographicRotate::Rotate90;
  });
  f.Step();
  auto* layer = dynamic_cast<SeamlessLayerController*>(background->GetLayerController(1));
  ASSERT_NE(layer, nullptr);
  EXPECT_FLOAT_EQ(layer->Settings.Dimension.y, 10);
  EXPECT_NEAR(layer->backgrounds[2]->transform().position().y - layer->transform().position().y, 15,
              1e-3);
  EXPECT_NEAR(layer->backgrounds[2]->transform().eulerAngles().z, 90, 1e-3);
  EXPECT_FLOAT_EQ(layer->mover->RepeatDistance, 10);
}

}  // namespace
}  // namespace Korvex
