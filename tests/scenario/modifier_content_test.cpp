/*
 * Puts content ships and enemies into the running arena, records each shot of their guns and
 * judges the pattern: where shots leave from, which way they head and when. A test loads a
 * template, lets the object come into play, hooks the shot events, runs simulated time and then
 * reads the records. Hooks reach only the guns present at that moment, so listening has to follow
 * the step that creates them.
 */
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/library/library.hpp"
#include "engine/scene/game_object.hpp"
#include "game/agents/player.hpp"
#include "game/level/level_controller.hpp"
#include "game/weapons/normal_weapon.hpp"
#include "support/scenario.hpp"

namespace Korvex {
namespace {

// The arena without its enemies, for the ships and enemies of the content whose weapons carry
// modifiers.
class ModifiedWeapons : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(run.LoadEmptyArena());
    level = LevelController::Instance();
  }
  // A failed load marks the test as failed but still returns the empty reference, since a fatal
  // assertion cannot be used in a function that returns a value.
  Engine::TemplateRef Template(const std::string& path) {
    std::vector<std::string> errors;
    Engine::TemplateRef t(run.content.LoadTemplate(path, errors));
    EXPECT_TRUE(t) << (errors.empty() ? path : errors.front());
    return t;
  }
  /// Listens to every weapon under `root`: the angle of each shot, by weapon.
  void Listen(Engine::GameObject& root) {
    std::vector<NormalWeapon*> weapons;
    root.GetComponentsInChildren(weapons);
    for (NormalWeapon* w : weapons)
      w->OnShotFire += ZarnCallback::From([this, w](ZarnEventArgs* a) {
        auto* shot = static_cast<ShotFireArgs*>(a);
        // Both lists grow together, so one index means the same shot in each.
        angles[w].push_back(shot->FireAngle);
        from[w].push_back(shot->FirePosition);
      });
  }

  Testing::Scenario run;
  LevelController* level = nullptr;
  // A gun gets its entry at its first shot, so the map's size counts the guns that fired.
  std::map<NormalWeapon*, std::vector<float>> angles;
  std::map<NormalWeapon*, std::vector<Engine::Vector3>> from;
};

// The remainder keeps its sign, hence the added turn: -450 gives -90, then 270.
float Wrapped(float angle) {
  const float a = std::fmod(angle, 360.0f);
  return a < 0 ? a + 360 : a;
}

TEST_F(ModifiedWeapons, TheHalosOrbitGunCirclesTheShipFiringAllAround) {
  level->Player = Template("templates/ships/halo");
  ASSERT_TRUE(run.UntilShip(*level));
  Player* ship = level->PlayerComponent.Get();
  Engine::Transform* orbit = ship->transform().Find("Weapons/Orbit A");
  ASSERT_NE(orbit, nullptr);
  Listen(orbit->gameObject());
  run.input.axes["Fire1"] = 1;
  run.RunSeconds(3);             // 150 degrees a second: more than a whole turn
  ASSERT_EQ(angles.size(), 1u);  // the orbit gun, driven by the fire input
  std::set<int> quarters;
  const Engine::Vector3 center = ship->transform().position();
  for (size_t i = 0; i < angles.begin()->second.size(); ++i) {
    quarters.insert(int(Wrapped(angles.begin()->second[i]) / 90));
    const Engine::Vector3 at = from.begin()->second[i];
    // The centre is read once, after the run, so this also needs the ship to have stayed in place.
    EXPECT_NEAR(Engine::Vector2::Distance(at.XY(), center.XY()), 0.8, 0.05);
  }
  EXPECT_EQ(quarters.size(), 4u);  // shots towards every side
}

TEST_F(ModifiedWeapons, TheCrossFiresFourWaysAndTheBursterInBursts) {
  Engine::GameObject* cross = Engine::Instantiate(Template("templates/enemies/cross"), {-2, 3, 10},
                                                  Engine::Quaternion::Identity());
  Engine::GameObject* burster = Engine::Instantiate(Template("templates/enemies/burster"),
                                                    {2, 7, 10}, Engine::Quaternion::Identity());
  run.Step();  // the cross's copies are made at its start
  Listen(*cross);
  std::map<NormalWeapon*, std::vector<float>> crossShots;
  run.RunSeconds(3);
  // Takes the records out and leaves the map empty; the cross's later shots cannot alter this
  // copy.
  crossShots = std::exchange(angles, {});
  ASSERT_EQ(crossShots.size(), 4u);
  // Rounds to the nearest quarter turn; the remainder folds 359 degrees, rounded to 4, back to 0.
  std::set<int> headings;
  for (auto& [gun, list] : crossShots)
    headings.insert(int(std::lround(Wrapped(list.front()) / 90)) % 4);
  EXPECT_EQ(headings.size(), 4u);

  // The burster: 8 a second for 0.8 s, then 1.6 s quiet.
  auto* gun = burster->GetComponentInChildren<NormalWeapon>();
  ASSERT_NE(gun, nullptr);
  std::vector<double> times;
  gun->OnShotFire +=
      ZarnCallback::From([&](ZarnEventArgs*) { times.push_back(run.world.time().time); });
  run.RunSeconds(4.8);
  ASSERT_GE(times.size(), 8u);
  int gaps = 0;
  // Shots within a burst are about 0.125 s apart and the pause lasts 1.6 s, so 1.2 separates the
  // two.
  for (size_t i = 1; i < times.size(); ++i) gaps += times[i] - times[i - 1] > 1.2;
  // The run spans two cycles of 2.4 s; where in a cycle it begins decides whether one or two
  // pauses fall between shots.
  EXPECT_GE(gaps, 1);
  EXPECT_LE(gaps, 2);
  // Two cycles of 6.4 shots make 12.8, so 9 to 16 pass.
  EXPECT_NEAR(double(times.size()), 4.8 / 2.4 * 0.8 * 8, 4);
}

}  // namespace
}  // namespace Korvex
