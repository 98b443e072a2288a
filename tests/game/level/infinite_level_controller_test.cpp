/*
 * Plays an endless level and checks which streams of waves run at which level index, how long the
 * pauses are, how upgrades grow from level to level and when a level ends. StartEndless wraps a
 * JSON list of streams and attaches listeners that log level and stream events with their times.
 * Most tests then call PlayUntilLevelEnds, which steps frame by frame, files new waves and enemies
 * under the current level and removes enemies after a short life so that levels can end. The
 * remaining tests step the world themselves. Expected numbers are worked out from the designer's
 * values and the number of levels a stream has played before.
 */
#include "game/level/infinite_level_controller.hpp"

#include <map>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/agents/enemy.hpp"
#include "game/motion/directional_mover.hpp"
#include "game/weapons/path_weapon.hpp"
#include "support/driver_fixture.hpp"
#include "support/new_objects.hpp"

namespace {

using Korvex::Enemy;
using Korvex::InfiniteLevelController;
using Korvex::LevelArgs;
using Korvex::ZarnCallback;
using Korvex::ZarnEventArgs;

// Each test gets its own logs and its own record of what it has already seen, so the first
// sighting of a wave or an enemy is counted once.
class InfiniteLevelTest : public Testing::DriverFixture {
 protected:
  // `streams` is the JSON of the Streams list.
  InfiniteLevelController* StartEndless(const std::string& streams, float waveStartTime = 1,
                                        float timeBetweenLevels = 2) {
    // No frame is stepped here, unlike in tests that want the start-up done: a test sees
    // everything from the first frame on.
    auto* level = dynamic_cast<InfiniteLevelController*>(
        Start(R"({"type": "InfiniteLevelController", )" + Base() + R"(, "WaveStartTime": )" +
              std::to_string(waveStartTime) + R"(, "TimeBetweenLevels": )" +
              std::to_string(timeBetweenLevels) + R"(, "Streams": )" + streams + "}"));
    EXPECT_NE(level, nullptr);
    // The cast relies on level events carrying LevelArgs. The stream events below are noted by
    // time alone and their arguments are left untouched.
    level->OnLevelStart += ZarnCallback::From([this](ZarnEventArgs* a) {
      levelStarts.push_back({static_cast<LevelArgs*>(a)->LevelIndex, Now()});
    });
    level->OnLevelEnd += ZarnCallback::From([this](ZarnEventArgs* a) {
      levelEnds.push_back({static_cast<LevelArgs*>(a)->LevelIndex, Now()});
    });
    level->OnStreamStart +=
        ZarnCallback::From([this](ZarnEventArgs*) { streamStarts.push_back(Now()); });
    level->OnStreamEnd +=
        ZarnCallback::From([this](ZarnEventArgs*) { streamEnds.push_back(Now()); });
    return level;
  }

  // Plays until level `last` has ended, noting per level the waves created (by name) and the
  // enemies spawned; enemies are removed `lifetime` seconds after they appear.
  void PlayUntilLevelEnds(InfiniteLevelController* level, int last, double lifetime = 0.25) {
    // Kept as references and not plain pointers because entries stay in the list after their enemy
    // is gone; the test on enemy below skips those.
    std::vector<std::pair<Engine::Ref<Enemy>, double>> born;
    // Ends at 36,000 frames even if a level never finishes, so that a stuck level fails in the
    // assertions below instead of hanging the run.
    for (int frame = 0; frame < 60 * 600 && (levelEnds.empty() || levelEnds.back().first < last);
         ++frame) {
      Step();
      // Waves and enemies are looked up right after the step and filed under the level current at
      // that moment. A new enemy is copied when first seen, before anything in the test removes
      // it.
      for (Korvex::Wave* w : world->FindObjectsOfType<Korvex::Wave>())
        if (seenWaves.IsNew(w)) wavesByLevel[level->LevelIndex()].push_back(w->gameObject().name);
      for (Enemy* e : Enemies()) {
        if (seenEnemies.IsNew(e)) {
          enemiesByLevel[level->LevelIndex()].push_back(Snapshot(*e));
          born.emplace_back(e, Now());
        }
      }
      for (auto& [enemy, at] : born)
        if (enemy && Now() - at >= lifetime) world->Destroy(&enemy->gameObject());
    }
    // Checked first, since back() on an empty list is undefined.
    ASSERT_FALSE(levelEnds.empty());
    ASSERT_EQ(levelEnds.back().first, last);
  }

  struct EnemySnapshot {
    float maxHealth, health, maxShield, shield, collisionDamage, speed;
    int points;
  };
  // Values are copied because the enemy will be destroyed before the test compares them. A speed
  // of -1 marks an enemy without a mover and so differs from a mover standing still at 0.
  static EnemySnapshot Snapshot(Enemy& e) {
    auto* mover = e.gameObject().GetComponent<Korvex::IMove>();
    return {e.MaxHealth(),       e.CurrentHealth(),           e.MaxShield(), e.CurrentShield(),
            e.CollisionDamage(), mover ? mover->speed() : -1, e.PointGiven};
  }

  // A stream of one wave named `wave`.
  std::string OneWaveStream(const std::string& wave, int start, int end, int every,
                            float timeForNextWave = 0.5f, const std::string& upgrade = "{}") {
    // The wave holds a single drone, so a test can tell streams apart by the wave's name and need
    // not wait for long spawns.
    return R"({"StartLevel": )" + std::to_string(start) + R"(, "EndLevel": )" +
           std::to_string(end) + R"(, "EveryNthLevel": )" + std::to_string(every) +
           R"(, "WavesUpgrade": )" + upgrade + R"(, "Waves": [{"Wave": ")" + DroneWave(wave, 1, 0) +
           R"(", "TimeForNextWave": )" + std::to_string(timeForNextWave) + "}]}";
  }

  std::vector<std::pair<int, double>> levelStarts, levelEnds;
  std::vector<double> streamStarts, streamEnds;
  Testing::NewObjects<Korvex::Wave> seenWaves;
  Testing::NewObjects<Enemy> seenEnemies;
  std::map<int, std::vector<std::string>> wavesByLevel;
  std::map<int, std::vector<EnemySnapshot>> enemiesByLevel;
};

TEST_F(InfiniteLevelTest, StreamsPlayAtTheirScheduledLevelsInStartLevelOrder) {
  // Declared last-first: level 1 keeps the designer's order, later levels sort by StartLevel.
  InfiniteLevelController* level = StartEndless("[" + OneWaveStream("every third from 3", 3, 0, 3) +
                                                ", " + OneWaveStream("2 to 6 every 2", 2, 6, 2) +
                                                ", " + OneWaveStream("every level", 1, 0, 1) +
                                                ", " + OneWaveStream("never", 5, 4, 1) + "]");
  // An EndLevel of 0 sets no end, while "never" ends at 4 before it starts at 5 and so does not
  // play. Level 6 is the busiest: 2 to 6 in steps of 2 reaches it, and so does 3 in steps of 3.
  // Seven levels also show the stream that ends at 6 dropping out.
  PlayUntilLevelEnds(level, 7);
  using Names = std::vector<std::string>;
  EXPECT_EQ(wavesByLevel[1], (Names{"every level"}));
  EXPECT_EQ(wavesByLevel[2], (Names{"every level", "2 to 6 every 2"}));
  EXPECT_EQ(wavesByLevel[3], (Names{"every level", "every third from 3"}));
  EXPECT_EQ(wavesByLevel[4], (Names{"every level", "2 to 6 every 2"}));
  EXPECT_EQ(wavesByLevel[5], (Names{"every level"}));
  EXPECT_EQ(wavesByLevel[6], (Names{"every level", "2 to 6 every 2", "every third from 3"}));
  EXPECT_EQ(wavesByLevel[7], (Names{"every level"}));
  // Makes sure the seven entries read next exist.
  ASSERT_GE(levelStarts.size(), 7u);
  for (int i = 0; i < 7; ++i) EXPECT_EQ(levelStarts[size_t(i)].first, i + 1);
}

TEST_F(InfiniteLevelTest, LevelsFollowEachOtherAfterTheirPauses) {
  // The first pause is 1.5 and the later ones 2, so mixing up the two settings would show.
  InfiniteLevelController* level = StartEndless("[" + OneWaveStream("w", 1, 0, 1) + "]", 1.5f, 2);
  PlayUntilLevelEnds(level, 2);
  // The index moves on in the frame that ends level 2, which is why the start event for 3 is not
  // in the list yet.
  EXPECT_EQ(level->LevelIndex(), 3);  // level 3 has begun; it announces itself next frame
  ASSERT_EQ(levelStarts.size(), 2u);
  Step();
  ASSERT_EQ(levelStarts.size(), 3u);
  EXPECT_EQ(levelStarts[2].first, 3);
  const double start = levelStarts[0].second;
  EXPECT_NEAR(start, 2 * kFrame, 1e-6);  // one frame after the start-up stages
  // Level 1's stream after WaveStartTime; later ones TimeBetweenLevels after their start.
  EXPECT_NEAR(streamStarts[0] - start, 1.5, kFrame);
  EXPECT_NEAR(levelStarts[1].second - levelEnds[0].second, kFrame, 1e-6);
  EXPECT_NEAR(streamStarts[1] - levelStarts[1].second, 2, kFrame);
}

TEST_F(InfiniteLevelTest, OnlyTheLevelsLastStreamSkipsItsFinalWait) {
  // The waits of 3 and 5 differ, so the times show which of them was kept.
  InfiniteLevelController* level = StartEndless("[" + OneWaveStream("first", 1, 0, 1, 3) + ", " +
                                                OneWaveStream("second", 1, 0, 1, 5) + "]");
  PlayUntilLevelEnds(level, 1);
  ASSERT_EQ(streamStarts.size(), 2u);
  ASSERT_EQ(streamEnds.size(), 2u);
  EXPECT_NEAR(streamEnds[0] - streamStarts[0], 3, kFrame);  // waited after its last wave
  // The tolerance is far below a frame: the second stream has to start in the very frame in which
  // the first ends.
  EXPECT_NEAR(streamStarts[1], streamEnds[0], 1e-9);
  EXPECT_NEAR(streamEnds[1], streamStarts[1], 1e-9);  // the level's last stream did not wait
}

// After playing in n levels a stream's waves and enemies have grown by n steps.
TEST_F(InfiniteLevelTest, StreamsGrowByTheirUpgradeEachLevelTheyPlayed) {
  content.AddFile("templates/test/four", R"({"name": "four", "components": [{"type": "RandomWave",
      "enemy": ["templates/test/drone"], "Number": 4, "TimeBetween": 0.1}]})");
  // Mixes fixed amounts and percentages so that both kinds of growth are covered, with both
  // switches on because the enemy and mover values are ignored without them.
  const std::string upgrade = R"({"EnemyNumber": {"Amount": 1, "Percentage": 50},
      "EnableEnemyUpgrade": true, "Health": {"Percentage": 10}, "Shield": {"Amount": 1},
      "PointGiven": {"Percentage": 100}, "CollisionDamage": {"Amount": 0.5},
      "EnableMoverUpgrade": true, "Speed": {"Amount": 2}})";
  DroneWave("drone_wave", 2, 0.1f);
  // The first stream waits after its wave when the second follows, so their enemies do not mix.
  InfiniteLevelController* level =
      StartEndless(R"([{"StartLevel": 1, "WavesUpgrade": )" + upgrade +
                   R"(, "Waves": [{"Wave": "templates/test/four", "TimeForNextWave": 5}]},
          {"StartLevel": 2, "EveryNthLevel": 2, "WavesUpgrade": )" +
                   upgrade + R"(, "Waves": [{"Wave": "templates/test/drone_wave"}]}])");
  PlayUntilLevelEnds(level, 4);
  for (int lvl = 1; lvl <= 4; ++lvl) {
    SCOPED_TRACE("level " + std::to_string(lvl));
    const int n = lvl - 1;  // levels the first stream played before
    // Worked totals: 4 at level 1, 7 + 2 = 9 at level 2, 10 at level 3 and 13 + 4 = 17 at level 4.
    const std::vector<EnemySnapshot>& enemies = enemiesByLevel[lvl];
    // First stream: 4 + n x trunc(1 + 50% of 4); the second (levels 2 and 4) adds its own.
    const int second = lvl % 2 == 0 ? 2 + (lvl / 2 - 1) * 2 : 0;  // 2 + k x trunc(1 + 1)
    ASSERT_EQ(int(enemies.size()), 4 + n * 3 + second);
    // Checks the first stream's share, which comes first in the list because its wave spawns
    // first. Percentages are taken from the design and do not compound: at level 4, with n at 3,
    // health is 13, shield 5, points 20, collision damage 5.5 and speed 6.
    for (size_t i = 0; i < 4 + size_t(n) * 3; ++i) {
      EXPECT_FLOAT_EQ(enemies[i].maxHealth, 10 + n * 1.0f);  // 10% of 10 a step
      EXPECT_FLOAT_EQ(enemies[i].health, enemies[i].maxHealth);
      EXPECT_FLOAT_EQ(enemies[i].maxShield, 2 + n * 1.0f);
      EXPECT_FLOAT_EQ(enemies[i].shield, enemies[i].maxShield);
      EXPECT_EQ(enemies[i].points, 5 + n * 5);
      EXPECT_FLOAT_EQ(enemies[i].collisionDamage, 4 + n * 0.5f);
      EXPECT_FLOAT_EQ(enemies[i].speed, n * 2.0f);
    }
  }
  // The designer's streams are untouched: play works on copies.
  EXPECT_EQ(level->Streams[0].WavesUpgrade.SpawnNumber, 0);
  // SpawnNumber counts the levels played, so the working copy stands at 4 after four levels while
  // the design keeps 0.
  EXPECT_EQ(level->WorkingStreams()[0]->WavesUpgrade.SpawnNumber, 4);
}

// A stream that has played a thousand levels with a huge step still makes waves a wave can
// spawn: the growth stops at the most one wave holds.
TEST_F(InfiniteLevelTest, AWaveGrowsNoFurtherThanOneWaveMayHold) {
  DroneWave("unused", 1, 0);
  content.AddFile("templates/test/four", R"({"name": "four", "components": [{"type": "RandomWave",
      "enemy": ["templates/test/drone"], "Number": 4, "TimeBetween": 0.1}]})");
  // SpawnNumber is preset to 1000 so that the thousand levels need not be played. Uncapped, the
  // wave would hold 4 + 1000 x 1,000,000 enemies.
  StartEndless(R"([{"StartLevel": 1, "Waves": [{"Wave": "templates/test/four"}],
      "WavesUpgrade": {"EnemyNumber": {"Amount": 1000000}, "SpawnNumber": 1000}}])");
  Korvex::Wave* wave = nullptr;
  // The wave appears after the start pause, so frames are stepped until one is found, with a limit
  // in case none comes.
  for (int frame = 0; frame < 600 && !wave; ++frame) {
    Step();
    auto waves = world->FindObjectsOfType<Korvex::Wave>();
    if (!waves.empty()) wave = waves.front();
  }
  ASSERT_NE(wave, nullptr);
  EXPECT_EQ(wave->EnemyNumber(), Korvex::IWave::MaxEnemyNumber);
}

TEST_F(InfiniteLevelTest, WithoutUpgradeSwitchesEnemiesKeepTheirDesign) {
  InfiniteLevelController* level =
      StartEndless("[" +
                   OneWaveStream("w", 1, 0, 1, 0.5f,
                                 R"({"Health": {"Amount": 100}, "Speed": {"Amount": 100}})") +
                   "]");
  PlayUntilLevelEnds(level, 3);
  ASSERT_EQ(enemiesByLevel[3].size(), 1u);
  EXPECT_FLOAT_EQ(enemiesByLevel[3][0].maxHealth, 10);
  EXPECT_FLOAT_EQ(enemiesByLevel[3][0].speed, 0);
}

TEST_F(InfiniteLevelTest, WeaponUpgradesSetEachWeaponToItsGrownStage) {
  // The start delay of 1000 keeps the gun from firing during the test; only its stage matters.
  content.AddFile("templates/test/gunner", R"({"name": "Gunner", "components": [
      {"type": "Enemy"}, {"type": "HandleWeapon", "Weapons": ["Gun"], "WeaponStartDelay": 1000}],
      "children": [{"name": "Gun", "components": [{"type": "ParticleSystem"},
                    {"type": "EnemyPathWeapon", "MyPS": "Gun",
                     "Settings": {"Damage": 3, "Rate": 2, "Speed": 5}}]}]})");
  content.AddFile("templates/test/gunners",
                  R"({"name": "gunners", "components": [{"type": "RandomWave",
      "enemy": ["templates/test/gunner"], "Number": 1}]})");
  InfiniteLevelController* level = StartEndless(R"([{"WavesUpgrade": {"EnableWeaponUpgrade": true,
      "Damage": {"Amount": 1}, "ShotSpeed": {"Percentage": 20}, "Rate": {"Amount": 0.5}},
      "Waves": [{"Wave": "templates/test/gunners"}]}])");
  std::vector<Korvex::WeaponStageData> stages;
  std::vector<float> timeBetween;
  // Stops once level 4 is reached, that is after level 3 has ended; the frame limit covers a level
  // that does not end.
  for (int frame = 0; frame < 60 * 60 && level->LevelIndex() < 4; ++frame) {
    Step();
    for (Enemy* e : Enemies()) {
      auto* gun = e->gameObject().GetComponentInChildren<Korvex::EnemyPathWeapon>();
      ASSERT_NE(gun, nullptr);
      // The stage is copied out because the enemy, and its gun with it, is destroyed a few lines
      // later. Destroying it is also what lets the level end.
      stages.push_back(*gun->CurrentStage());
      timeBetween.push_back(gun->TimeBetweenShoots());
      world->Destroy(&e->gameObject());
    }
  }
  ASSERT_EQ(stages.size(), 3u);  // levels 1 to 3
  for (size_t n = 0; n < 3; ++n) {
    SCOPED_TRACE("level " + std::to_string(n + 1));
    // Speed grows by 20% of 5, which is 1 a level. At level 3 the stage has damage 5, speed 7 and
    // rate 3, so a third of a second lies between shots.
    EXPECT_FLOAT_EQ(stages[n].Damage, 3 + n * 1.0f);
    EXPECT_FLOAT_EQ(stages[n].Speed, 5 + n * 1.0f);
    EXPECT_FLOAT_EQ(stages[n].Rate, 2 + n * 0.5f);
    EXPECT_FLOAT_EQ(timeBetween[n], 1 / (2 + n * 0.5f));  // the weapon took the grown stage
  }
}

TEST_F(InfiniteLevelTest, ALevelEndsOnlyOnceItsWavesHaveFinishedAndItsEnemiesAreGone) {
  InfiniteLevelController* level =
      StartEndless(R"([{"Waves": [{"Wave": ")" + DroneWave("slow", 3, 1) + R"("}]}])", 0);
  RunSeconds(0.5);
  RemoveEnemies();  // the wave still spawns: no end
  // By now, 2.5 seconds in, the wave has finished and its later drones are alive; they are what
  // still holds the level open.
  RunSeconds(2);
  EXPECT_TRUE(levelEnds.empty());
  EXPECT_FALSE(Enemies().empty());
  RemoveEnemies();
  Step();
  ASSERT_EQ(levelEnds.size(), 1u);
  EXPECT_EQ(levelEnds[0].first, 1);
  // One step after the last enemies go, level 1 has ended and the index already stands at the next
  // level.
  EXPECT_EQ(level->LevelIndex(), 2);
}

}  // namespace
