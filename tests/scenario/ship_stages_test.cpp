// The three ships as a player meets them: each weapon grows stage by stage as weapon-upgrade
// pickups are collected (more streams, bigger bolts), every pickup kind does what its token
// promises, and the selection screen's ratings rank the ships as their figures do.
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/library/library.hpp"
#include "engine/particles/particle_system.hpp"
#include "engine/scene/game_object.hpp"
#include "game/agents/pick_up.hpp"
#include "game/agents/player.hpp"
#include "game/level/level_controller.hpp"
#include "game/motion/player_mover.hpp"
#include "game/weapons/normal_weapon.hpp"
#include "support/scenario.hpp"

namespace Korvex {
namespace {

using Json = nlohmann::json;

Json ContentFile(const std::string& path) {
  std::ifstream in(std::filesystem::path(KORVEX_CONTENT_DIR) / (path + ".json"));
  return Json::parse(in);
}

// The empty arena flying one ship template, with a way to hand it pickups.
class ShipInArena : public ::testing::Test {
 protected:
  void Fly(const std::string& ship) {
    ASSERT_TRUE(run.LoadEmptyArena());
    level = LevelController::Instance();
    level->Player = Template(ship);
    ASSERT_TRUE(level->Player);
    ASSERT_TRUE(run.UntilShip(*level));
    player = level->PlayerComponent.Get();
  }
  Engine::TemplateRef Template(const std::string& path) {
    std::vector<std::string> errors;
    Engine::TemplateRef t(run.content.LoadTemplate(path, errors));
    EXPECT_TRUE(t) << (errors.empty() ? path : errors.front());
    return t;
  }
  /// Drops a pickup just ahead of the ship and waits until the ship has taken it.
  bool Collect(const std::string& pickup) {
    Engine::Vector3 at = player->transform().position() + Engine::Vector3{0.3f, 0.6f, 0};
    Engine::Ref<Engine::GameObject> token(Engine::Instantiate(
        Template(pickup), at, Engine::Quaternion::Identity(), &level->PickUpParent()->transform()));
    for (int frame = 0; token && frame < 300; ++frame) run.Step();
    return !token;
  }

  Testing::Scenario run;
  LevelController* level = nullptr;
  Player* player = nullptr;
};

// What a player sees of one stage while holding fire: how many streams leave the ship at once
// (a gun's largest volley, summed over the guns that fire) and how big the largest bolt is.
struct Pattern {
  int streams = 0;
  float largestBolt = 0;
};

class ShipStages : public ShipInArena, public ::testing::WithParamInterface<const char*> {
 protected:
  Pattern Watch(double seconds) {
    std::vector<NormalWeapon*> guns;
    player->gameObject().GetComponentsInChildren(guns);
    std::map<NormalWeapon*, std::map<int, int>> shotsByFrame;
    std::vector<ZarnCallback> listeners;
    int frame = 0;
    for (NormalWeapon* gun : guns) {
      listeners.push_back(
          ZarnCallback::From([&, gun](ZarnEventArgs*) { ++shotsByFrame[gun][frame]; }));
      gun->OnShotFire += listeners.back();
    }
    Pattern seen;
    std::vector<Engine::ParticleSystem*> systems;
    player->gameObject().GetComponentsInChildren(systems);
    for (double until = run.world.time().time + seconds; run.world.time().time < until; ++frame) {
      run.Step();
      for (Engine::ParticleSystem* ps : systems)
        for (int i = 0; i < ps->particleCount(); ++i)
          seen.largestBolt = std::max(seen.largestBolt, ps->sizes()[i]);
    }
    for (auto& [gun, frames] : shotsByFrame) {
      int volley = 0;
      for (auto& [f, shots] : frames) volley = std::max(volley, shots);
      seen.streams += volley;
    }
    for (size_t i = 0; i < guns.size(); ++i) guns[i]->OnShotFire -= listeners[i];
    return seen;
  }
};

TEST_P(ShipStages, EachWeaponUpgradeCollectedAddsStreamsAndTheLastStageFiresBiggerBolts) {
  Fly(GetParam());
  run.input.axes["Fire1"] = 1;
  run.RunSeconds(0.5);
  std::vector<Pattern> stages{Watch(2.5)};
  for (int stage = 1; stage < 4; ++stage) {
    ASSERT_TRUE(Collect("templates/pickups/weapon_upgrade")) << "stage " << stage;
    EXPECT_EQ(player->CurrentStage(), stage);
    stages.push_back(Watch(2.5));
  }
  for (size_t s = 1; s < stages.size(); ++s)
    EXPECT_GT(stages[s].streams, stages[s - 1].streams)
        << "stage " << s + 1 << " fires " << stages[s].streams << " streams, stage " << s
        << " fired " << stages[s - 1].streams;
  EXPECT_GE(stages.front().streams, 1);
  EXPECT_GT(stages.back().largestBolt, stages.front().largestBolt * 1.2f);
  // A fifth upgrade finds the weapons at their last stage: nothing changes.
  ASSERT_TRUE(Collect("templates/pickups/weapon_upgrade"));
  EXPECT_EQ(Watch(2.5).streams, stages.back().streams);
}

INSTANTIATE_TEST_SUITE_P(Ships, ShipStages,
                         ::testing::Values("templates/ships/arrow", "templates/ships/arrow_h",
                                           "templates/ships/lance", "templates/ships/lance_h",
                                           "templates/ships/halo", "templates/ships/halo_h"),
                         [](const auto& info) {
                           std::string name = std::string(info.param).substr(16);
                           name[0] = char(std::toupper(name[0]));
                           if (name.ends_with("_h")) name.replace(name.size() - 2, 2, "Landscape");
                           return name;
                         });

// Every pickup kind the levels drop, collected by the first ship, with the figure it moves.
struct PickUpCase {
  const char* name;
  const char* path;
  PickUpType kind;
};
void PrintTo(const PickUpCase& c, std::ostream* os) { *os << c.name; }

class PickUpKinds : public ShipInArena, public ::testing::WithParamInterface<PickUpCase> {};

TEST_P(PickUpKinds, EachTokenDoesWhatItShowsWhenTheShipTakesIt) {
  Fly("templates/ships/arrow");
  player->CurrentHealth(player->MaxHealth() / 2);
  player->CurrentShield(0);
  struct Figures {
    float health, shield, maxHealth, maxShield, speed;
    int score, lives, stage;
  };
  auto figures = [&] {
    return Figures{player->CurrentHealth(), player->CurrentShield(), player->MaxHealth(),
                   player->MaxShield(),     player->mover->speed(),  level->PlayerScore(),
                   level->GetPlayerLive(),  player->CurrentStage()};
  };
  std::vector<PickUpType> announced;
  player->OnPick += ZarnCallback::From(
      [&](ZarnEventArgs* a) { announced.push_back(static_cast<PickArgs*>(a)->PickUpType); });
  const Figures before = figures();
  ASSERT_TRUE(Collect(GetParam().path));
  const Figures after = figures();
  EXPECT_EQ(announced, std::vector<PickUpType>{GetParam().kind});
  const PickUpType k = GetParam().kind;
  EXPECT_EQ(after.health > before.health, k == PickUpType::Heal || k == PickUpType::HealthUpgrade);
  EXPECT_EQ(after.shield > before.shield,
            k == PickUpType::Shield || k == PickUpType::ShieldUpgrade);
  EXPECT_EQ(after.maxHealth > before.maxHealth, k == PickUpType::HealthUpgrade);
  EXPECT_EQ(after.maxShield > before.maxShield, k == PickUpType::ShieldUpgrade);
  EXPECT_EQ(after.speed > before.speed, k == PickUpType::Speed);
  EXPECT_EQ(after.score > before.score, k == PickUpType::Point);
  EXPECT_EQ(after.lives, before.lives + (k == PickUpType::ExtraLife));
  EXPECT_EQ(after.stage, before.stage + (k == PickUpType::WeaponUpgrade));
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, PickUpKinds,
    ::testing::Values(
        PickUpCase{"Heal", "templates/pickups/heal", PickUpType::Heal},
        PickUpCase{"Shield", "templates/pickups/shield", PickUpType::Shield},
        PickUpCase{"HealthUpgrade", "templates/pickups/health_upgrade", PickUpType::HealthUpgrade},
        PickUpCase{"ShieldUpgrade", "templates/pickups/shield_upgrade", PickUpType::ShieldUpgrade},
        PickUpCase{"Speed", "templates/pickups/speed", PickUpType::Speed},
        PickUpCase{"Points", "templates/pickups/points", PickUpType::Point},
        PickUpCase{"WeaponUpgrade", "templates/pickups/weapon_upgrade", PickUpType::WeaponUpgrade},
        PickUpCase{"ExtraLife", "templates/pickups/extra_life", PickUpType::ExtraLife}),
    [](const auto& info) { return std::string(info.param.name); });

// A ship's figures as its template states them: the ratings' properties, and the damage per
// second each stage sends out (every bullet of a volley counted), which both forms must share.
struct ShipFigures {
  double speed = 0, armor = 0;
  std::vector<double> damagePerSecond;  // by stage
};

void AddWeapons(const Json& object, ShipFigures& out) {
  for (const Json& c : object.value("components", Json::array())) {
    if (c.value("type", "") == "Player")
      out.armor = c["maxHealth"].get<double>() + c["maxShield"].get<double>();
    if (c.value("type", "") == "PlayerMover") out.speed = c["Speed"];
    if (!c.contains("Stages")) continue;
    const Json& stages = c["Stages"];
    if (out.damagePerSecond.size() < stages.size()) out.damagePerSecond.resize(stages.size());
    for (size_t s = 0; s < stages.size(); ++s)
      out.damagePerSecond[s] += stages[s].value("Damage", 0.0) *
                                std::max(0.0, stages[s].value("Rate", 0.0)) *
                                stages[s].value("BulletNum", 1);
  }
  for (const Json& child : object.value("children", Json::array())) AddWeapons(child, out);
}

ShipFigures FiguresOf(const std::string& ship) {
  ShipFigures f;
  AddWeapons(ContentFile(ship), f);
  return f;
}

TEST(ShipRatings, TheSelectionScreenRanksTheShipsAsTheirFiguresDoAndBothFormsMatch) {
  const Json scene = ContentFile("scenes/menus/ship_select");
  Json ships;
  for (const Json& o : scene["objects"])
    for (const Json& c : o.value("components", Json::array()))
      if (c.value("type", "") == "PlayerSelectUIManager") ships = c["Player"];
  ASSERT_EQ(ships.size(), 3u);
  struct Rated {
    std::string name;
    ShipFigures figures;
    std::map<std::string, int> rates;
  };
  std::vector<Rated> rated;
  for (const Json& s : ships) {
    Rated r{s["VerticalPlayerShip"], FiguresOf(s["VerticalPlayerShip"]), {}};
    for (const Json& p : s["PropertyList"]) r.rates[p["PropertyName"]] = p["Rate"];
    const ShipFigures turned = FiguresOf(s["HorizontalPlayerShip"]);
    EXPECT_EQ(turned.speed, r.figures.speed) << r.name;
    EXPECT_EQ(turned.armor, r.figures.armor) << r.name;
    EXPECT_EQ(turned.damagePerSecond, r.figures.damagePerSecond) << r.name;
    EXPECT_GE(r.figures.damagePerSecond.size(), 4u) << r.name;
    rated.push_back(r);
  }
  auto figure = [](const Rated& r, const std::string& property) {
    if (property == "Speed") return r.figures.speed;
    if (property == "Armor") return r.figures.armor;
    return r.figures.damagePerSecond.at(0);  // "Fire Power": what the ship starts with
  };
  for (const std::string property : {"Speed", "Fire Power", "Armor"})
    for (const Rated& a : rated)
      for (const Rated& b : rated) {
        ASSERT_TRUE(a.rates.count(property)) << a.name << " has no " << property;
        const double fa = figure(a, property), fb = figure(b, property);
        // Figures within 5% of each other read as the same rating.
        const int expected = fa > fb * 1.05 ? 1 : fb > fa * 1.05 ? -1 : 0;
        const int da = a.rates.at(property), db = b.rates.at(property);
        EXPECT_EQ(expected, (da > db) - (da < db))
            << property << ": " << a.name << " " << fa << " rated " << da << ", " << b.name << " "
            << fb << " rated " << db;
      }
  // The first ship is the baseline the level checks fly: it starts no stronger than 8 damage a
  // second, 140 of health and shield and a speed of 6.
  EXPECT_LE(rated[0].figures.damagePerSecond[0], 8.0);
  EXPECT_LE(rated[0].figures.armor, 140.0);
  EXPECT_LE(rated[0].figures.speed, 6.0);
}

}  // namespace
}  // namespace Korvex
