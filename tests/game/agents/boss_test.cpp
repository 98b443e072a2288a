/*
 * Loads a boss from JSON and checks what becomes of its phase list. BossTemplate wraps a phase
 * list in a fixed boss file, which goes into a ContentLibrary under a path and is read back with
 * LoadTemplate. The parameterised rows each spoil one field and expect the load to fail with a
 * single error. The last test loads a sound list, instantiates it and inspects the live
 * components. Both tests register the game's component types before loading, since the JSON names
 * them by string.
 */
#include "game/agents/boss.hpp"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/log.hpp"
#include "engine/library/library.hpp"
#include "engine/library/registry.hpp"
#include "engine/scene/world.hpp"
#include "game/game_setup.hpp"

namespace Korvex {
namespace {

// A boss in the form designers write it: two guns, a mover, a hidden part, three phases given
// out of order. `phases` replaces the phase list.
std::string BossTemplate(const std::string& phases) {
  // Boss stands second in the components array, so the expected pointers begin with /components/1;
  // moving it breaks the rows. Part has no components and Weapons/A has no mover, which lets the
  // rows name an existing object of the wrong kind.
  return R"({
    "name": "Boss",
    "components": [
      {"type": "Enemy", "Health": 100, "Shield": 0},
      {"type": "Boss", "BossName": "Test", "WeaponParent": "Weapons", "Phases": )" +
         phases + R"(},
      {"type": "DirectionalMover", "Speed": 1, "MoverDirection": "Down"}
    ],
    "children": [
      {"name": "Weapons", "children": [
        {"name": "A", "components": [{"type": "ParticleSystem"}, {"type": "EnemyPathWeapon"}]},
        {"name": "B", "components": [{"type": "ParticleSystem"}, {"type": "EnemyPathWeapon"}]}]},
      {"name": "Part", "active": false}
    ]
  })";
}

struct BadPhase {
  const char* name;
  const char* phases;
  // Holds only the text after the file name; the test puts "templates/bosses/bad.json: " in front.
  const char* error;
};

class BossContentTest : public ::testing::TestWithParam<BadPhase> {};

// One fault a row, reported where it stands.
TEST_P(BossContentTest, AMisSetPhaseIsReportedAtItsPointer) {
  Engine::World world;
  Engine::ContentLibrary library("/nonexistent-content-root");
  RegisterGameComponents(Engine::ComponentRegistry::Instance());
  library.AddFile("templates/bosses/bad", BossTemplate(GetParam().phases));
  std::vector<std::string> errors;
  EXPECT_FALSE(library.LoadTemplate("templates/bosses/bad", errors));
  // Stops here on an empty list, since errors[0] is read next. The conditional keeps front() from
  // being called on an empty vector.
  ASSERT_EQ(errors.size(), 1u) << (errors.empty() ? "" : errors.front());
  EXPECT_EQ(errors[0], std::string("templates/bosses/bad.json: ") + GetParam().error);
}

// Phases count from 0: ThresholdBelowZero puts an empty phase first, so its fault is at Phases/1.
// That empty phase must itself load without an error, as one error is the limit. Row names become
// test names, so they must stay unique.
INSTANTIATE_TEST_SUITE_P(
    Rows, BossContentTest,
    ::testing::Values(
        BadPhase{"ThresholdAboveOne", R"([{"HealthBelow": 1.5}])",
                 "/components/1/Phases/0/HealthBelow: value 1.5 is above the maximum 1"},
        BadPhase{"ThresholdBelowZero", R"([{}, {"HealthBelow": -0.1}])",
                 "/components/1/Phases/1/HealthBelow: value -0.1 is below the minimum 0"},
        BadPhase{"GunThatIsNoWeapon", R"([{"Weapons": ["Part"]}])",
                 "/components/1/Phases/0/Weapons/0: object \"Part\" has no component of the "
                 "needed type"},
        BadPhase{"MoverThatIsNoMover", R"([{"Movers": ["Weapons/A"]}])",
                 "/components/1/Phases/0/Movers/0: object \"Weapons/A\" has no component of "
                 "the needed type"},
        BadPhase{"PartNotInTheBoss", R"([{"Show": ["Nowhere"]}])",
                 "/components/1/Phases/0/Show/0: no object \"Nowhere\" in this file"},
        BadPhase{"NegativeWaveRepeat", R"([{"WaveRepeat": -1}])",
                 "/components/1/Phases/0/WaveRepeat: value -1 is below the minimum 0"},
        BadPhase{"UnknownField", R"([{"Health": 0.5}])",
                 "/components/1/Phases/0/Health: unknown field \"Health\""}),
    [](const ::testing::TestParamInfo<BadPhase>& info) { return std::string(info.param.name); });

TEST(BossTest, PhasesOutOfOrderAreSortedWithALogLineAndLaterMoversWaitTheirPhase) {
  Engine::World world;
  Engine::ContentLibrary library("/nonexistent-content-root");
  RegisterGameComponents(Engine::ComponentRegistry::Instance());
  library.AddFile("templates/bosses/good", BossTemplate(R"([
      {"HealthBelow": 0.3, "Weapons": ["Weapons/B"], "Show": ["Part"],
       "Movers": [{"object": ".", "component": "DirectionalMover"}]},
      {"HealthBelow": 1, "Weapons": ["Weapons/A"]}])"));
  std::vector<std::string> errors;
  auto t = library.LoadTemplate("templates/bosses/good", errors);
  ASSERT_TRUE(t) << (errors.empty() ? "" : errors.front());
  // In place before the object is built and activated, so a line logged in either step is caught.
  Engine::CapturingLogSink log;
  Engine::GameObject* root = Engine::Instantiate(Engine::TemplateRef(t));
  root->SetActive(true);
  auto* boss = root->GetComponent<Boss>();
  ASSERT_NE(boss, nullptr);
  EXPECT_TRUE(log.Contains("the boss phases are not in falling order of HealthBelow"));
  ASSERT_EQ(boss->Phases.size(), 2u);
  // Written second with 1, it comes first after sorting, ahead of the 0.3 phase.
  EXPECT_FLOAT_EQ(boss->Phases[0].HealthBelow, 1);
  // Both phases' guns are the holder's, so the death shuts every one down.
  EXPECT_EQ(boss->Weapons.size(), 2u);
  auto* mover = root->GetComponent<Mover>();
  ASSERT_NE(mover, nullptr);
  // The mover is listed only in the 0.3 phase, now the second, so it stays disabled while the boss
  // is at full health.
  EXPECT_FALSE(mover->enabled());
}

}  // namespace
}  // namespace Korvex
