// A boss fight played through a level as a player meets it: the boss flies in behind a
// "Warning" banner with its bar and its music, changes its guns, parts and flight at each health
// threshold, dies in a staged explosion taking the other enemies with it, and only its death
// completes the level; a fight lost first records nothing.
#include <algorithm>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/audio_source.hpp"
#include "engine/platform/screen.hpp"
#include "engine/render/camera.hpp"
#include "engine/scene/world.hpp"
#include "engine/ui/rect_transform.hpp"
#include "game/agents/boss.hpp"
#include "game/agents/enemy.hpp"
#include "game/agents/player.hpp"
#include "game/audio/audio_manager.hpp"
#include "game/foundation/pool_manager.hpp"
#include "game/fx/explosion_sequence.hpp"
#include "game/level/finite_level_controller.hpp"
#include "game/shell/game_manager.hpp"
#include "game/shell/game_session.hpp"
#include "game/ui/boss_ui.hpp"
#include "support/step_until.hpp"
#include "support/temp_folder.hpp"

namespace Korvex {
namespace {

struct Completions {
  int count = 0;
  void Hear(ZarnEventArgs*) { ++count; }
};

class BossFightTest : public ::testing::Test {
 protected:
  BossFightTest() : session({1, KORVEX_CONTENT_DIR, saves.Path()}) {}

  // A test level (a wave of drones, then a boss: boss 1, or `boss` in its view) as level 1 of a
  // small build list, flown by a ship that never fires (the invulnerable test ship unless
  // `mortal`).
  void Start(bool mortal = false, int boss = 1) {
    const bool vertical = boss == 1 || boss == 2 || boss == 5 || boss == 6;
    session.SetBuildList({"scenes/menus/main_menu", "scenes/menus/ship_select",
                          vertical ? "scenes/levels/boss_test" : "scenes/levels/boss_test_h"});
    std::vector<SessionProblem> problems;
    ASSERT_TRUE(session.StartLevel(1, "", problems))
        << (problems.empty() ? "" : problems.front().text);
    level = dynamic_cast<FiniteLevelController*>(LevelController::Instance());
    ASSERT_NE(level, nullptr);
    std::vector<std::string> errors;
    if (!mortal)
      level->Player = Engine::TemplateRef(session.content().LoadTemplate(
          vertical ? "templates/test/invulnerable_ship" : "templates/test/invulnerable_ship_h",
          errors));
    level->Waves.back().Wave = Engine::TemplateRef(session.content().LoadTemplate(
        "templates/bosses/waves/boss_" + std::to_string(boss), errors));
    ASSERT_TRUE(errors.empty()) << errors.front();
    level->OnLevelComplete += Zarn<&Completions::Hear>(&completions);
  }
  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) session.Step();
  }
  void RunSeconds(double seconds) {
    const double until = session.world().time().time + seconds - 1e-9;
    while (session.world().time().time < until) session.Step();
  }
  // Plays on until the boss has flown into view (where it can be hurt).
  Boss* AwaitBoss() {
    for (int i = 0; i < 60 * 40; ++i) {
      Step();
      Boss* boss = session.world().FindObjectOfType<Boss>();
      if (boss && boss->BossEnemy() && !boss->BossEnemy()->Immunity()) return boss;
    }
    ADD_FAILURE() << "no boss came into view";
    return nullptr;
  }
  // Plays on until the boss's guns have started.
  void AwaitGuns(Boss& boss) {
    for (int i = 0; i < 60 * 10 && !boss.IsFiring(); ++i) Step();
    ASSERT_TRUE(boss.IsFiring());
  }
  static void HurtTo(Boss& boss, float fraction) {
    Enemy* enemy = boss.BossEnemy();
    enemy->TakeDamage(enemy->CurrentHealth() - fraction * enemy->MaxHealth(), DamageSource::Bullet);
  }
  // The live enemies but `except`.
  static std::vector<Enemy*> Enemies(const Enemy* except = nullptr) {
    std::vector<Enemy*> live;
    if (auto* pool = PoolManager::GetList<Enemy>())
      for (IPool* member : *pool)
        if (auto* e = dynamic_cast<Enemy*>(member); e && e != except) live.push_back(e);
    return live;
  }
  static std::vector<std::string> FiringGuns(const Boss& boss) {
    std::vector<std::string> names;
    for (const auto& weapon : boss.Weapons)
      if (weapon && weapon->IsFiring()) names.push_back(weapon->gameObject().name);
    std::sort(names.begin(), names.end());
    return names;
  }
  static std::vector<std::string> NamesOf(const std::vector<Engine::Ref<NormalWeapon>>& list) {
    std::vector<std::string> names;
    for (const auto& weapon : list) names.push_back(weapon->gameObject().name);
    std::sort(names.begin(), names.end());
    return names;
  }
  const ZarnSaveData::SavedLevel& SavedLevel1() {
    return GameManager::Instance()->SaveData().Levels.at(0);
  }

  TestSupport::TempFolder saves;
  GameSession session;
  FiniteLevelController* level = nullptr;
  Completions completions;
};

// Every boss on disk, fought in its own view.
std::vector<int> BossesOnDisk() {
  std::vector<int> bosses;
  for (int n = 1; n <= 8; ++n)
    if (std::filesystem::exists(std::string(KORVEX_CONTENT_DIR) + "/templates/bosses/boss_" +
                                std::to_string(n) + ".json"))
      bosses.push_back(n);
  return bosses;
}

class EveryBoss : public BossFightTest, public ::testing::WithParamInterface<int> {};

TEST_P(EveryBoss, EachHealthThresholdBeginsTheNextPhaseWithItsGunsPartsAndFlight) {
  Start(false, GetParam());
  Boss* boss = AwaitBoss();
  ASSERT_NE(boss, nullptr);
  AwaitGuns(*boss);
  ASSERT_GE(boss->Phases.size(), 3u);
  EXPECT_EQ(boss->Phase(), 0);
  EXPECT_EQ(FiringGuns(*boss), NamesOf(boss->Phases[0].Weapons));
  for (size_t next = 1; next < boss->Phases.size(); ++next) {
    SCOPED_TRACE("phase " + std::to_string(next));
    const BossPhase& phase = boss->Phases[next];
    HurtTo(*boss, phase.HealthBelow + 0.02f);  // just above: nothing changes yet
    Step();
    EXPECT_EQ(boss->Phase(), int(next) - 1);
    HurtTo(*boss, phase.HealthBelow);
    Step();
    EXPECT_EQ(boss->Phase(), int(next));
    EXPECT_EQ(FiringGuns(*boss), NamesOf(phase.Weapons));
    for (const auto& part : phase.Show) EXPECT_TRUE(part->activeInHierarchy()) << part->name;
    if (phase.MoverSpeed > 0) {
      for (const auto& mover : phase.Movers) EXPECT_FLOAT_EQ(mover->speed(), phase.MoverSpeed);
    }
    for (const auto& mover : phase.Movers) EXPECT_TRUE(mover->enabled());
    RunSeconds(3);  // the new guns really fire, and the boss keeps inside the field
    EXPECT_EQ(FiringGuns(*boss), NamesOf(phase.Weapons));
    const Engine::Rect field = level->GameField();
    const Engine::Vector3 at = boss->transform().position();
    EXPECT_TRUE(at.x > field.xMin() && at.x < field.xMax() && at.y > field.yMin() &&
                at.y < field.yMax())
        << at.x << ", " << at.y;
  }
  HurtTo(*boss, 0);
  Step();
  EXPECT_EQ(completions.count, 1);
}

INSTANTIATE_TEST_SUITE_P(Bosses, EveryBoss, ::testing::ValuesIn(BossesOnDisk()),
                         [](const ::testing::TestParamInfo<int>& info) {
                           return "boss_" + std::to_string(info.param);
                         });

TEST_F(BossFightTest, OneHitPastTwoThresholdsGoesStraightToTheDeepestPhase) {
  Start();
  Boss* boss = AwaitBoss();
  ASSERT_NE(boss, nullptr);
  AwaitGuns(*boss);
  int changes = 0;
  struct Count {
    int* changes;
    void Hear(ZarnEventArgs*) { ++*changes; }
  } count{&changes};
  boss->OnPhaseChange += Zarn<&Count::Hear>(&count);
  HurtTo(*boss, boss->Phases.back().HealthBelow / 2);
  Step();
  EXPECT_EQ(boss->Phase(), int(boss->Phases.size()) - 1);
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(FiringGuns(*boss), NamesOf(boss->Phases.back().Weapons));
  boss->OnPhaseChange -= Zarn<&Count::Hear>(&count);
}

TEST_F(BossFightTest, TheBossEntersBehindAWarningWithItsBarAndMusicAndTheBarFollowsItsHealth) {
  Start();
  BossUI* ui = BossUI::Instance();
  ASSERT_NE(ui, nullptr);
  EXPECT_FALSE(ui->BarShown());
  EXPECT_FALSE(ui->WarningShown());
  const std::string levelMusic = AudioManager::Instance()->MusicSource->clip;
  Boss* boss = nullptr;
  ASSERT_TRUE(Testing::StepUntil(
      [&] { return (boss = session.world().FindObjectOfType<Boss>()) != nullptr; }, [&] { Step(); },
      60 * 60, "the boss"));
  Step();
  EXPECT_TRUE(ui->WarningShown());
  EXPECT_EQ(ui->Warning->text, "Warning");
  EXPECT_TRUE(ui->BarShown());
  EXPECT_EQ(ui->BossName->text, boss->BossName);
  const std::string bossMusic = AudioManager::Instance()->MusicSource->clip;
  EXPECT_EQ(bossMusic, Engine::ClipPath(boss->BossMusic));
  EXPECT_NE(bossMusic, levelMusic);
  RunSeconds(ui->WarningStay + 0.1);
  EXPECT_FALSE(ui->WarningShown());
  EXPECT_TRUE(ui->BarShown());

  boss = AwaitBoss();
  ASSERT_NE(boss, nullptr);
  Engine::RectTransform* fill = ui->BossBar->Bar.Get();
  Engine::RectTransform* frame = ui->BossBar->gameObject().GetComponent<Engine::RectTransform>();
  ASSERT_TRUE(fill && frame);
  const float full = frame->rect().width;
  EXPECT_NEAR(fill->rect().width, full, 0.5f);
  for (float fraction : {0.8f, 0.5f, 0.25f}) {
    HurtTo(*boss, fraction);
    Step();
    EXPECT_NEAR(fill->rect().width, full * fraction, 0.5f) << fraction;
  }
  HurtTo(*boss, 0);
  Step();
  EXPECT_NEAR(fill->rect().width, 0, 0.5f);
  EXPECT_TRUE(ui->BarShown());  // the emptied bar stays a moment
  RunSeconds(ui->BarHideDelay + 0.1);
  EXPECT_FALSE(ui->BarShown());
}

// The boss's bar and name lie clear of where the ship can fly, on the screen the level is made
// for: above the ship's half of a portrait field, below a landscape field (where the ship
// flies the whole height, facing the boss).
struct BarScreen {
  const char* name;
  int boss;
  int width, height;
};

void PrintTo(const BarScreen& s, std::ostream* os) { *os << s.name; }

class BossBarPlace : public BossFightTest, public ::testing::WithParamInterface<BarScreen> {};

TEST_P(BossBarPlace, TheBarAndItsNameLieOutsideTheShipsFlight) {
  Engine::Screen::Current().width = GetParam().width;
  Engine::Screen::Current().height = GetParam().height;
  Start(false, GetParam().boss);
  Boss* boss = AwaitBoss();
  ASSERT_NE(boss, nullptr);
  Step();
  BossUI* ui = BossUI::Instance();
  ASSERT_TRUE(ui->BarShown());
  Engine::Camera* camera = Engine::Camera::main();
  ASSERT_NE(camera, nullptr);
  const Engine::Rect bound = level->PlayerBound();
  const Engine::Vector3 low = camera->WorldToScreenPoint({bound.xMin(), bound.yMin(), 0});
  const Engine::Vector3 high = camera->WorldToScreenPoint({bound.xMax(), bound.yMax(), 0});
  const Engine::Rect flight{low.x, low.y, high.x - low.x, high.y - low.y};
  const Engine::Rect screen{0, 0, float(GetParam().width), float(GetParam().height)};
  auto* bar = ui->BossBar->gameObject().GetComponent<Engine::RectTransform>();
  auto* plate = ui->BossBar->gameObject().transform().Find("Plate");
  ASSERT_NE(plate, nullptr);
  for (Engine::RectTransform* part :
       {bar, plate->gameObject().GetComponent<Engine::RectTransform>(),
        ui->BossName->gameObject().GetComponent<Engine::RectTransform>()}) {
    ASSERT_NE(part, nullptr);
    const Engine::Rect r = part->ScreenRect();
    const std::string name = part->gameObject().name;
    EXPECT_TRUE(r.xMin() >= 0 && r.yMin() >= 0 && r.xMax() <= screen.xMax() &&
                r.yMax() <= screen.yMax())
        << name << " leaves the screen";
    const bool apart = r.yMin() >= flight.yMax() || r.yMax() <= flight.yMin() ||
                       r.xMin() >= flight.xMax() || r.xMax() <= flight.xMin();
    EXPECT_TRUE(apart) << name << " at (" << r.x << ", " << r.y << ", " << r.width << " x "
                       << r.height << ") covers the ship's flight (" << flight.x << ", " << flight.y
                       << ", " << flight.width << " x " << flight.height << ")";
  }
}

const BarScreen kBarScreens[] = {
    {"PortraitPhone", 1, 720, 1280},
    {"SmallPortraitPhone", 1, 412, 915},
    {"LandscapeWindow", 3, 1280, 720},
    {"SmallLandscapePhone", 3, 915, 412},
};

INSTANTIATE_TEST_SUITE_P(Screens, BossBarPlace, ::testing::ValuesIn(kBarScreens),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BossFightTest, OnlyTheBossDeathCompletesTheLevelAndItTakesTheOtherEnemiesWithIt) {
  Start();
  // The drones all shot down before the boss comes: nothing is complete.
  for (int i = 0; i < 60 * 5; ++i) {
    Step();
    for (Enemy* e : Enemies()) e->StartDestroy();
  }
  Boss* boss = AwaitBoss();
  ASSERT_NE(boss, nullptr);
  RunSeconds(10);
  EXPECT_EQ(completions.count, 0);
  EXPECT_NE(SavedLevel1().Statue, ZarnSaveData::LevelStatue::Completed);

  // A straggler alive as the boss falls goes with it, and the level completes at once.
  for (Enemy* e : Enemies(boss->BossEnemy())) e->StartDestroy();
  Step();
  EXPECT_EQ(completions.count, 0);
  Engine::GameObject* straggler = session.world().CreateObject("Straggler");
  straggler->AddComponent<Enemy>();
  Step();
  ASSERT_EQ(Enemies(boss->BossEnemy()).size(), 1u);
  HurtTo(*boss, 0);
  Step();
  EXPECT_TRUE(Enemies().empty());
  EXPECT_EQ(completions.count, 1);
  EXPECT_EQ(SavedLevel1().Statue, ZarnSaveData::LevelStatue::Completed);
  EXPECT_EQ(SavedLevel1().HighScore, level->PlayerScore());
  EXPECT_GT(level->PlayerScore(), 0);

  // The explosion goes on in stages after the boss is gone, over its wreck.
  auto* explosion = session.world().FindObjectOfType<ExplosionSequence>();
  ASSERT_NE(explosion, nullptr);
  const int first = explosion->StagesDone();
  EXPECT_NE(session.world().Find("Wreck"), nullptr);
  RunSeconds(1);
  EXPECT_GT(explosion->StagesDone(), first);
  RunSeconds(2);
  EXPECT_EQ(session.world().FindObjectOfType<ExplosionSequence>(), nullptr);
  EXPECT_EQ(session.world().Find("Wreck"), nullptr);
}

TEST_F(BossFightTest, ABossFightLostBeforeTheBossFallsRecordsNothing) {
  Start(/*mortal=*/true);
  Boss* boss = AwaitBoss();
  ASSERT_NE(boss, nullptr);
  for (int i = 0; i < 60 * 30 && !level->OutOfLives(); ++i) {
    if (Player* ship = level->PlayerComponent.Get()) {
      ship->TakeDamage(1e6f, DamageSource::Bullet);
    }
    Step();
  }
  ASSERT_TRUE(level->OutOfLives());
  // Bullets still in flight bring the boss down behind the game-over screen.
  if (boss->BossEnemy()) HurtTo(*boss, 0);
  RunSeconds(3);
  EXPECT_EQ(completions.count, 0);
  EXPECT_NE(SavedLevel1().Statue, ZarnSaveData::LevelStatue::Completed);
  EXPECT_EQ(SavedLevel1().HighScore, 0);
}

}  // namespace
}  // namespace Korvex
