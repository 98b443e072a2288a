// The bolts of every ship with forward guns point the way they fly, in portrait levels (up) and
// in landscape ones (right), so a bolt never reads as flying sideways.
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/particles/particle_system.hpp"
#include "engine/scene/game_object.hpp"
#include "game/agents/player.hpp"
#include "game/level/level_controller.hpp"
#include "support/scenario.hpp"

namespace Korvex {
namespace {

struct ShipCase {
  const char* name;
  const char* path;
};

class ShipBolts : public ::testing::TestWithParam<ShipCase> {};

TEST_P(ShipBolts, PointTheWayTheyFly) {
  Testing::Scenario run;
  ASSERT_TRUE(run.LoadEmptyArena());
  LevelController* level = LevelController::Instance();
  std::vector<std::string> errors;
  level->Player = Engine::TemplateRef(run.content.LoadTemplate(GetParam().path, errors));
  ASSERT_TRUE(level->Player) << (errors.empty() ? "" : errors.front());
  ASSERT_TRUE(run.UntilShip(*level));
  run.input.axes["Fire1"] = 1;
  run.RunSeconds(0.5);
  std::vector<Engine::ParticleSystem*> guns;
  level->PlayerComponent->gameObject().GetComponentsInChildren(guns);
  int bolts = 0;
  for (Engine::ParticleSystem* gun : guns)
    for (int i = 0; i < gun->particleCount(); ++i, ++bolts) {
      const float vx = gun->velocitiesX()[i], vy = gun->velocitiesY()[i];
      const float speed = std::hypot(vx, vy);
      ASSERT_GT(speed, 0);
      // Rotation is clockwise on screen: the sprite's nose (up) turns to (sin, cos).
      const float turn = gun->rotations()[i] * 3.14159265f / 180;
      EXPECT_GT((std::sin(turn) * vx + std::cos(turn) * vy) / speed, 0.98f)
          << "bolt " << i << " turned " << gun->rotations()[i] << " flying (" << vx << ", " << vy
          << ")";
    }
  EXPECT_GT(bolts, 2);
}

INSTANTIATE_TEST_SUITE_P(Ships, ShipBolts,
                         ::testing::Values(ShipCase{"Arrow", "templates/ships/arrow"},
                                           ShipCase{"ArrowLandscape", "templates/ships/arrow_h"},
                                           ShipCase{"Lance", "templates/ships/lance"},
                                           ShipCase{"LanceLandscape", "templates/ships/lance_h"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace Korvex
