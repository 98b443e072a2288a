/*
 * Attaches duplicator, rate and rotation modifiers to guns, steps a world and checks where, when
 * and at what angle shots are fired. Turrets for the duplicator come from JSON templates added to
 * a content library, while the rate and rotation guns are built in code on an inactive object, so
 * their fields are set before they start. Guns report through OnShotFire, and callbacks turn those
 * events into counts or recorded shots. Duplicator tests step at least one frame before they look
 * for copies, because copies appear only once the world has stepped.
 */
#include <algorithm>
#include <cmath>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/log.hpp"
#include "engine/library/library.hpp"
#include "engine/library/registry.hpp"
#include "game/game_setup.hpp"
#include "game/weapons/path_weapon.hpp"
#include "game/weapons/weapon_mod_duplicator.hpp"
#include "game/weapons/weapon_mod_rate_control.hpp"
#include "game/weapons/weapon_mod_rotation.hpp"
#include "tests/game/weapons/weapon_fixture.hpp"

namespace Korvex {
namespace {

using Engine::Vector2;
using Engine::Vector3;

// fmod keeps the sign of its input, hence the correction: -90 becomes 270, and 450 becomes 90.
float Wrap(float angle) {
  angle = std::fmod(angle, 360.0f);
  return angle < 0 ? angle + 360 : angle;
}
// To a tenth of a degree, 360 read as 0: copies turned alike compare equal.
float Rounded(float angle) {
  // 359.97 rounds to 360 and the outer Wrap() turns that into 0.
  const float a = Wrap(std::round(Wrap(angle) * 10) / 10);
  // After rounding, the largest proper value is 359.9, so the limit halfway to 360 catches only a
  // full turn that floating point left slightly short.
  return a >= 359.95f ? 0 : a;
}

// Where and which way one weapon fired, relative to the turret.
struct Shot {
  Vector2 at;
  float angle;
};

class ModifierTest : public WeaponTest {
 protected:
  // The root does not exist on disk, so only what a test adds with AddFile() can be loaded.
  ModifierTest() : content("/nonexistent-content-root") {
    // Templates name components by type string, so the types must be registered before a template
    // is loaded. The registry is shared, and this runs again for each test.
    RegisterGameComponents(Engine::ComponentRegistry::Instance());
  }

  /// A turret at (2, 3) whose "Weapons" holder carries one enemy gun at `gun` (local position
  /// and z angle) with `modifiers` (component JSON) beside it.
  Engine::GameObject* Turret(const std::string& modifiers, Vector3 gun = {0, 1, 0},
                             float angle = 0) {
    // The modifiers become further entries of the gun's component list. With none, the comma is
    // left out too, since JSON allows no trailing comma.
    const std::string json = R"({"name": "Turret", "position": [2, 3, 0], "children": [
      {"name": "Weapons", "children": [{"name": "Gun", "position": [)" +
                             std::to_string(gun.x) + "," + std::to_string(gun.y) + "," +
                             std::to_string(gun.z) + R"(], "rotation": )" + std::to_string(angle) +
                             R"(, "components": [
        {"type": "ParticleSystem"}, {"type": "ParticleSystemRenderer"},
        {"type": "EnemyPathWeapon", "Settings": {"Damage": 1, "Rate": 4, "Speed": 5,
                                                  "Size": 0.2, "Lifetime": 1, "ColliderSize": 1}})" +
                             (modifiers.empty() ? "" : ", " + modifiers) + "]}]}]}";
    content.AddFile("templates/test/turret", json);
    std::vector<std::string> errors;
    auto t = content.LoadTemplate("templates/test/turret", errors);
    EXPECT_TRUE(t) << (errors.empty() ? "" : errors.front());
    // ASSERT cannot be used in a function that returns a value, so a failed load is reported by
    // the EXPECT above and a null result.
    return t ? Engine::Instantiate(Engine::TemplateRef(t)) : nullptr;
  }
  // Searches the whole turret, so copies are returned along with the original gun.
  static std::vector<EnemyPathWeapon*> Guns(Engine::GameObject& turret) {
    std::vector<EnemyPathWeapon*> guns;
    turret.GetComponentsInChildren(guns);
    return guns;
  }
  /// Every gun of the turret fires for a second; the first shot of each, sorted by angle.
  std::vector<Shot> FirstShots(Engine::GameObject& turret) {
    std::map<EnemyPathWeapon*, Shot> first;
    // Switches on the copies as well; whether they fire by themselves is a separate test.
    for (EnemyPathWeapon* gun : Guns(turret)) {
      gun->IsFiring(true);
      gun->OnShotFire += ZarnCallback::From([&first, gun](ZarnEventArgs* a) {
        auto* shot = static_cast<ShotFireArgs*>(a);
        // emplace() ignores a gun already in the map, so only its first shot is kept. Subtracting
        // the turret's position (2, 3) makes a gun at local (0, 1) report exactly that.
        first.emplace(gun, Shot{shot->FirePosition.XY() - Vector2{2, 3}, Rounded(shot->FireAngle)});
      });
    }
    // At a rate of 4 a second is ample for each gun's first shot.
    RunSeconds(1);
    std::vector<Shot> out;
    for (auto& [gun, shot] : first) out.push_back(shot);
    // The map is ordered by pointer, which differs between runs. Comparing angles exactly works
    // because Rounded() has made equal turns equal.
    std::sort(out.begin(), out.end(), [](const Shot& a, const Shot& b) {
      return a.angle != b.angle ? a.angle < b.angle : a.at.y < b.at.y;
    });
    return out;
  }

  Engine::ContentLibrary content;
};

struct DuplicateCase {
  const char* name;
  std::string modifier;
  std::vector<Shot> shots;  // by angle, then from the bottom up
};
// Found by gtest through its name, so a failing case prints its name and not its raw bytes.
void PrintTo(const DuplicateCase& c, std::ostream* os) { *os << c.name; }

// With N copies the weapons stand 360 / (N + 1) degrees apart: 3 copies give steps of 90, 2 give
// 120, 1 gives 180. Around the parent, (0, 1) turned by 90 becomes (-1, 0). Without rotation the
// places still turn but the angles stay 0, so the lower weapon sorts first. With the weapon as
// pivot only the angles change. Fields left out of the JSON test the defaults, which are the
// parent as pivot and turned copies.
const DuplicateCase kDuplicates[] = {
    {"ThreeCopiesMakeFourAroundTheParentEachTurned",
     R"({"type": "WeaponMod_Duplicator", "DuplicateNum": 3})",
     {{{0, 1}, 0}, {{-1, 0}, 90}, {{0, -1}, 180}, {{1, 0}, 270}}},
    {"OneCopyIsAMirrorAt180",
     R"({"type": "WeaponMod_Duplicator", "DuplicateNum": 1})",
     {{{0, 1}, 0}, {{0, -1}, 180}}},
    {"NoCopies", R"({"type": "WeaponMod_Duplicator", "DuplicateNum": 0})", {{{0, 1}, 0}}},
    {"UnturnedCopiesAroundTheParent",
     R"({"type": "WeaponMod_Duplicator", "DuplicateNum": 1, "Rotation": "None"})",
     {{{0, -1}, 0}, {{0, 1}, 0}}},
    {"TurnedCopiesOnTheWeapon",
     R"({"type": "WeaponMod_Duplicator", "DuplicateNum": 2, "Pivot": "Weapon"})",
     {{{0, 1}, 0}, {{0, 1}, 120}, {{0, 1}, 240}}},
};

class DuplicatorTest : public ModifierTest, public ::testing::WithParamInterface<DuplicateCase> {};

TEST_P(DuplicatorTest, FiresFromEvenlySpacedCopies) {
  const DuplicateCase& c = GetParam();
  Engine::GameObject* turret = Turret(c.modifier);
  ASSERT_NE(turret, nullptr);
  // The copies must exist before FirstShots() collects the guns, or it would listen to the
  // original alone.
  Frames(1);
  const std::vector<Shot> shots = FirstShots(*turret);
  // Asserted, not expected, because the loop below indexes both lists by the same count.
  ASSERT_EQ(shots.size(), c.shots.size());
  for (size_t i = 0; i < shots.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_LT(Vector2::Distance(shots[i].at, c.shots[i].at), 1e-3f);
    EXPECT_NEAR(shots[i].angle, c.shots[i].angle, 1e-2);
  }
}

// The case name becomes part of the test's name, so it must be unique and alphanumeric.
INSTANTIATE_TEST_SUITE_P(Layouts, DuplicatorTest, ::testing::ValuesIn(kDuplicates),
                         [](const auto& info) { return std::string(info.param.name); });

// The source weapon is never switched on here, so the shots counted can come only from the copies.
TEST_F(ModifierTest, CopiesFireAtOnceAndStopWithTheirSourceWeapon) {
  Engine::GameObject* turret = Turret(R"({"type": "WeaponMod_Duplicator", "DuplicateNum": 2})");
  Frames(1);
  auto* duplicator =
      turret->transform().Find("Weapons/Gun")->gameObject().GetComponent<WeaponMod_Duplicator>();
  ASSERT_NE(duplicator, nullptr);
  ASSERT_EQ(duplicator->Duplicates().size(), 2u);
  int copyShots = 0;
  for (auto& copy : duplicator->Duplicates()) {
    ASSERT_TRUE(copy);
    EXPECT_TRUE(copy->IsFiring());  // nobody switched them on
    copy->OnShotFire += ZarnCallback::From([&](ZarnEventArgs*) { ++copyShots; });
  }
  EXPECT_FALSE(duplicator->MyWeapon()->IsFiring());
  RunSeconds(1);
  // Two copies at 4 shots a second for one second make 8; the margin allows one shot either way
  // for each copy.
  EXPECT_NEAR(copyShots, 2 * 4, 2);
  EXPECT_EQ(Guns(*turret).size(), 3u);  // the copies did not copy themselves again

  duplicator->MyWeapon()->StartDestroy();
  // Reset after the shutdown, so that only shots fired later would count.
  copyShots = 0;
  RunSeconds(1);
  EXPECT_EQ(copyShots, 0);
  for (auto& copy : duplicator->Duplicates()) EXPECT_FALSE(copy->IsFiring());
}

// Two duplicators on one weapon would copy each other's copies without end: the content check
// refuses a second, and one added by code makes its copies once, as the first does.
TEST_F(ModifierTest, TwoDuplicatorsOnOneWeaponAreRefusedAndNeverCopyWithoutEnd) {
  // Component indices in the error start at 0, so /components/3 is the fourth entry, the second
  // duplicator.
  content.AddFile("templates/test/twice", R"({"name": "Gun", "components": [
    {"type": "ParticleSystem"}, {"type": "EnemyPathWeapon"},
    {"type": "WeaponMod_Duplicator", "DuplicateNum": 2},
    {"type": "WeaponMod_Duplicator", "DuplicateNum": 3}]})");
  std::vector<std::string> errors;
  EXPECT_FALSE(content.LoadTemplate("templates/test/twice", errors));
  EXPECT_THAT(errors, ::testing::Contains("templates/test/twice.json: /components/3: a second "
                                          "WeaponMod_Duplicator on one object: it takes one"));

  Engine::GameObject* turret = Turret(R"({"type": "WeaponMod_Duplicator", "DuplicateNum": 2})");
  ASSERT_NE(turret, nullptr);
  // Adding the component after loading goes around the content check, which leaves the duplicators
  // themselves to keep the copying finite.
  turret->transform()
      .Find("Weapons/Gun")
      ->gameObject()
      .AddComponent<WeaponMod_Duplicator>()
      ->DuplicateNum = 3;
  Frames(1);
  // The gun, 2 copies by the first duplicator and 3 by the second make 6. Had one also copied the
  // other's copies, there would be more, and the count after five further frames shows that none
  // follow later.
  EXPECT_EQ(Guns(*turret).size(), 1u + 2u + 3u);
  Frames(5);
  EXPECT_EQ(Guns(*turret).size(), 1u + 2u + 3u);
}

// Duplicators nested through templates multiply; the copies alive at once stay bounded.
TEST_F(ModifierTest, NestedDuplicatorsStopAtTheBoundOfLiveCopies) {
  // The outer weapon and its 64 copies each carry an inner weapon, which makes 65 inner ones. With
  // 64 copies apiece these would ask for 4160 more guns, enough to run into the limit.
  content.AddFile("templates/test/inner", R"({"name": "Inner", "position": [0, 1, 0],
    "components": [{"type": "ParticleSystem"}, {"type": "EnemyPathWeapon"},
                   {"type": "WeaponMod_Duplicator", "DuplicateNum": 64}]})");
  content.AddFile("templates/test/outer", R"({"name": "Outer", "position": [0, 1, 0],
    "components": [{"type": "ParticleSystem"}, {"type": "EnemyPathWeapon"},
                   {"type": "WeaponMod_Duplicator", "DuplicateNum": 64}],
    "children": [{"template": "templates/test/inner"}]})");
  content.AddFile("templates/test/nested", R"({"name": "Ship", "children": [
    {"name": "Weapons", "children": [{"template": "templates/test/outer"}]}]})");
  std::vector<std::string> errors;
  auto t = content.LoadTemplate("templates/test/nested", errors);
  ASSERT_TRUE(t) << (errors.empty() ? "" : errors.front());
  Engine::CapturingLogSink log;
  Engine::GameObject* ship = Engine::Instantiate(Engine::TemplateRef(t));
  ASSERT_NE(ship, nullptr);
  Frames(1);
  const size_t guns = Guns(*ship).size();
  // Keeps the upper bound below from passing merely because nothing was copied.
  EXPECT_GT(guns, 1000u) << "the duplicators made their copies";
  // The two weapons, the inner one each outer copy carries, and the copies.
  EXPECT_LE(guns, 2 + 64 + WeaponMod_Duplicator::kMaxLiveCopies);
  // Shows that the limit was really reached and that the refusal is reported.
  EXPECT_TRUE(log.Contains("too many weapon copies in play: this weapon is not duplicated"));
  Frames(2);
  EXPECT_EQ(Guns(*ship).size(), guns);
}

TEST_F(ModifierTest, ADeeperWeaponIsCopiedAtItsFlatDistanceInTheParentsDepth) {
  Engine::GameObject* turret =
      Turret(R"({"type": "WeaponMod_Duplicator", "DuplicateNum": 1})", {0, 1, -3});
  Frames(1);
  std::vector<EnemyPathWeapon*> guns = Guns(*turret);
  ASSERT_EQ(guns.size(), 2u);
  // Relies on the search returning the original before its copy.
  const Vector3 copy = guns[1]->transform().position();
  EXPECT_LT(Vector3::Distance(copy, {2, 2, 0}), 1e-3f);
}

TEST_F(ModifierTest, ADuplicatorWithoutAWeaponSaysSo) {
  Engine::CapturingLogSink log;
  Engine::GameObject* holder = world.CreateObject("Holder");
  Engine::GameObject* o = world.CreateObject("Nothing");
  // Given a parent so that the missing weapon is the only reason left not to copy.
  o->transform().SetParent(&holder->transform());
  o->AddComponent<WeaponMod_Duplicator>()->DuplicateNum = 2;
  Frames(2);
  EXPECT_THAT(log.Lines(), ::testing::Contains("no weapon found to duplicate"));
  // Still only the object itself: nothing was copied under the holder.
  EXPECT_EQ(holder->transform().children().size(), 1u);
}

TEST_F(ModifierTest, AWeaponWithoutAParentIsNotDuplicated) {
  content.AddFile("templates/test/loose", R"({"name": "Loose", "components": [
    {"type": "ParticleSystem"}, {"type": "EnemyPathWeapon"},
    {"type": "WeaponMod_Duplicator", "DuplicateNum": 3}]})");
  std::vector<std::string> errors;
  // Instantiated at root level, so there is no parent for the copies to circle or hang under.
  Engine::GameObject* loose = Engine::Instantiate(
      Engine::TemplateRef(content.LoadTemplate("templates/test/loose", errors)));
  ASSERT_NE(loose, nullptr);
  // Taken before the first frame, since that is when copies would appear.
  const size_t before = world.ObjectCount();
  Frames(2);
  EXPECT_EQ(world.ObjectCount(), before);
  EXPECT_TRUE(loose->GetComponent<WeaponMod_Duplicator>()->Duplicates().empty());
}

// ---- rate control ------------------------------------------------------------------------------

class RateControlTest : public ModifierTest {
 protected:
  EnemyPathWeapon* Gun(std::vector<FireSteps> steps, bool loop) {
    auto* gun = MakeWeapon<EnemyPathWeapon>([&](EnemyPathWeapon& w) {
      // The weapon's own rate differs from the rates in the step lists, so a test can tell which
      // of the two is in force.
      w.Settings.Rate = 1;
      w.Settings.Speed = 5;
      w.Settings.Lifetime = 1;
      auto* rate = w.gameObject().AddComponent<WeaponMod_RateControl>();
      // A step is its length in seconds and then its rate: {2, 5} fires five a second for two
      // seconds, and {1, 0} pauses for one.
      rate->Steps = steps;
      rate->Loop = loop;
    });
    gun->IsFiring(true);
    gun->OnShotFire += ZarnCallback::From([this](ZarnEventArgs*) { ++shots; });
    return gun;
  }
  /// Shots fired over the next `seconds`.
  int Count(double seconds) {
    shots = 0;
    RunSeconds(seconds);
    return shots;
  }
  /// Shots fired over the next `seconds` after the first two frames: a step that ends in a
  /// frame still had that frame's shot.
  int CountAfterTheStep(double seconds) {
    RunSeconds(2 * kFrame);
    shots = 0;
    RunSeconds(seconds);
    return shots;
  }
  // Shared by all guns a test builds, so with two of them firing it counts both.
  int shots = 0;
};

TEST_F(RateControlTest, ALoopFiresFiveASecondForTwoSecondsThenPausesForOne) {
  EnemyPathWeapon* gun = Gun({{2, 5}, {1, 0}}, true);
  for (int cycle = 0; cycle < 3; ++cycle) {
    SCOPED_TRACE(cycle);
    // 2 seconds at 5 a second make 10 shots; the margin of one covers a shot that falls on either
    // side of the step's edge.
    EXPECT_NEAR(Count(2), 10, 1);
    // The helper first runs two uncounted frames, so subtracting them here makes the pause exactly
    // one second and keeps the next cycle aligned.
    EXPECT_EQ(CountAfterTheStep(1 - 2 * kFrame), 0);
  }
  EXPECT_FLOAT_EQ(gun->Rate(), 0);
}

TEST_F(RateControlTest, WithoutLoopTheLastRateStays) {
  EnemyPathWeapon* gun = Gun({{2, 5}, {1, 0}}, false);
  EXPECT_NEAR(Count(2), 10, 1);
  EXPECT_EQ(CountAfterTheStep(5), 0);
  EXPECT_FLOAT_EQ(gun->Rate(), 0);
  // The two steps end after 1 second; at 1.1 the sequence is over and the last rate, 8, must still
  // hold.
  EnemyPathWeapon* quick = Gun({{0.5f, 2}, {0.5f, 8}}, false);
  RunSeconds(1.1);
  EXPECT_FLOAT_EQ(quick->Rate(), 8);
}

TEST_F(RateControlTest, AnEmptySequenceLeavesTheWeaponsOwnRate) {
  // Loop is on, so this also covers going round a list with no steps. The gun's own rate of 1
  // gives about 3 shots in 3 seconds.
  EnemyPathWeapon* gun = Gun({}, true);
  EXPECT_NEAR(Count(3), 3, 1);
  EXPECT_FLOAT_EQ(gun->Rate(), 1);
}

TEST_F(RateControlTest, AShutDownWeaponStopsForGood) {
  EnemyPathWeapon* gun = Gun({{0.5f, 6}, {0.5f, 3}}, true);
  // 0.7 seconds lies inside the second step, so the sequence is still running when the weapon is
  // shut down.
  RunSeconds(0.7);
  gun->StartDestroy();
  EXPECT_FALSE(gun->IsFiring());
  EXPECT_FLOAT_EQ(gun->Rate(), 0);
  gun->IsFiring(true);  // the sequence no longer brings the rate back
  // Two seconds would cover two whole rounds of the sequence, so a rate that came back would show
  // up as shots.
  EXPECT_EQ(Count(2), 0);
}

// ---- rotation ----------------------------------------------------------------------------------

class RotationModTest : public ModifierTest {
 protected:
  /// A gun at `local` under a holder at (1, 1, 0) (or at root level), turned `angle`.
  EnemyPathWeapon* Gun(WeaponModPivot pivot, float speed, Vector3 local, float angle,
                       bool withParent = true) {
    Engine::GameObject* holder = world.CreateObject("Weapons");
    holder->transform().position({1, 1, 0});
    return MakeWeapon<EnemyPathWeapon>([&](EnemyPathWeapon& w) {
      w.Settings.Rate = 4;
      w.Settings.Speed = 5;
      w.Settings.Lifetime = 1;
      // The parent comes first because the local position and angle set next are measured from it.
      // Without it the gun stays at root level and the holder is unused.
      if (withParent) w.transform().SetParent(&holder->transform(), false);
      w.transform().localPosition(local);
      w.transform().localEulerAngles({0, 0, angle});
      auto* spin = w.gameObject().AddComponent<WeaponMod_Rotation>();
      spin->Pivot = pivot;
      spin->RotationSpeed = speed;
    });
  }
};

TEST_F(RotationModTest, OnTheWeaponItSpinsInPlace) {
  EnemyPathWeapon* gun = Gun(WeaponModPivot::Weapon, 90, {0, 1, 0}, 30);
  std::vector<float> angles;
  gun->IsFiring(true);
  gun->OnShotFire += ZarnCallback::From(
      [&](ZarnEventArgs* a) { angles.push_back(static_cast<ShotFireArgs*>(a)->FireAngle); });
  RunSeconds(1);
  // The start angle 30 plus 90 degrees a second for one second is 120. The place stays the
  // holder's (1, 1) plus (0, 1).
  EXPECT_NEAR(Wrap(gun->transform().eulerAngles().z), 120, 0.5);  // a quarter turn a second
  EXPECT_LT(Vector3::Distance(gun->transform().position(), {1, 2, 0}), 1e-4f);
  ASSERT_GE(angles.size(), 3u);
  // At 4 shots a second the gun turns 22.5 degrees between shots, so the last of four is 67.5
  // beyond the first, well over the 45 asked for.
  EXPECT_GT(Wrap(angles.back()), Wrap(angles.front()) + 45);  // the shots turn with it
}

// It turns by game time: not at all while the game is paused, at the assist's speed when slowed.
TEST_F(RotationModTest, ItStandsStillWhilePausedAndTurnsSlowerWhenTheGameIsSlowed) {
  EnemyPathWeapon* gun = Gun(WeaponModPivot::Weapon, 90, {0, 1, 0}, 0);
  Frames(1);
  // Read after the first frame, so whatever the gun turned during it does not count against the
  // pause.
  const float start = Wrap(gun->transform().eulerAngles().z);
  world.time().timeScale = 0;
  Frames(60);
  EXPECT_NEAR(Wrap(gun->transform().eulerAngles().z), start, 1e-4) << "paused";
  world.time().timeScale = 0.5f;
  // 60 frames are one second of real time but half a second of game time, so 90 degrees a second
  // gives 45.
  Frames(60);
  EXPECT_NEAR(Wrap(gun->transform().eulerAngles().z), start + 45, 0.5) << "half speed: 45 a second";
  world.time().timeScale = 1;
}

TEST_F(RotationModTest, AroundItsParentItOrbitsAtItsFullStartDistance) {
  // 3 up and 4 deeper: 5 from the holder; a quarter turn later it is 5 to the left, in the
  // holder's depth, turned with the orbit.
  EnemyPathWeapon* gun = Gun(WeaponModPivot::WeaponParent, 90, {0, 3, 4}, 0);
  RunSeconds(1);
  // The distance is the root of 3 * 3 + 4 * 4, which is 5, and the orbit is flat: the depth of 4
  // turns into radius and z becomes the holder's 0.
  EXPECT_LT(Vector3::Distance(gun->transform().position(), {1 - 5, 1, 0}), 0.05f);
  EXPECT_NEAR(Wrap(gun->transform().eulerAngles().z), 90, 0.5);
  RunSeconds(2);
  // Three seconds in all make 270 degrees, which carries a gun that began above the holder round
  // to its right.
  EXPECT_LT(Vector3::Distance(gun->transform().position(), {1 + 5, 1, 0}), 0.05f);
}

TEST_F(RotationModTest, AnOrbitWithoutAParentDoesNotEvenSpin) {
  // The last argument leaves the gun at root level, so the chosen pivot does not exist.
  EnemyPathWeapon* gun = Gun(WeaponModPivot::WeaponParent, 90, {0, 1, 0}, 30, false);
  const Vector3 at = gun->transform().position();
  RunSeconds(1);
  // The modifier must not fall back to spinning in place, which would have turned the gun from 30
  // to 120.
  EXPECT_NEAR(gun->transform().eulerAngles().z, 30, 1e-3);
  EXPECT_EQ(gun->transform().position(), at);
  EXPECT_EQ(gun->gameObject().GetComponent<WeaponMod_Rotation>()->MyWeaponParent(), nullptr);
}

}  // namespace
}  // namespace Korvex
