/*
 * Plays levels built from a fixed list of waves and checks when the waves come, when the level
 * counts as complete and what completion leaves in the saved progress. StartFinite turns the
 * records into JSON, starts the level, attaches listeners that note the time of each event and
 * then steps one frame for the start-up stages. The listeners have to be attached before that
 * step, so that nothing raised from the first frame on is missed. The tests then let time pass,
 * remove enemies by hand and compare the noted times, counted from stage4.
 */
#include "game/level/finite_level_controller.hpp"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/driver_fixture.hpp"
#include "support/temp_folder.hpp"

namespace {

using Korvex::FiniteLevelController;
using Korvex::GameManager;
using Korvex::ZarnCallback;
using Korvex::ZarnEventArgs;
using Statue = Korvex::ZarnSaveData::LevelStatue;

struct Record {
  std::string wave;  // template path, or "" for a record without one
  float timeForNextWave;
};

class FiniteLevelTest : public Testing::DriverFixture {
 protected:
  // A record without a wave leaves the "Wave" key out altogether instead of writing an empty path:
  // {"", 5} becomes a LayerIndex and a TimeForNextWave of 5.000000.
  FiniteLevelController* StartFinite(float waveStartTime, const std::vector<Record>& records,
                                     bool withGame = true, bool withLevelUI = true) {
    std::string waves;
    for (const Record& r : records) {
      if (!waves.empty()) waves += ", ";
      waves += R"({"LayerIndex": 2, "TimeForNextWave": )" + std::to_string(r.timeForNextWave) +
               (r.wave.empty() ? "" : R"(, "Wave": ")" + r.wave + "\"") + "}";
    }
    auto* level = dynamic_cast<FiniteLevelController*>(
        Start(R"({"type": "FiniteLevelController", )" + Base() + R"(, "WaveStartTime": )" +
                  std::to_string(waveStartTime) + R"(, "Waves": [)" + waves + "]}",
              withGame, withLevelUI));
    EXPECT_NE(level, nullptr);
    level->OnWaveSpawn +=
        ZarnCallback::From([this](ZarnEventArgs*) { waveTimes.push_back(Now()); });
    level->OnWavesSpawnEnd +=
        ZarnCallback::From([this](ZarnEventArgs*) { endTimes.push_back(Now()); });
    level->OnLevelComplete +=
        ZarnCallback::From([this](ZarnEventArgs*) { completeTimes.push_back(Now()); });
    Step();  // the start-up stages run in this frame
    // The zero point for the expected times, since the schedule runs from the end of start-up and
    // not from the creation of the world.
    stage4 = Now();
    return level;
  }
  // Times since stage 4.
  std::vector<double> Since(const std::vector<double>& times) const {
    std::vector<double> out;
    for (double t : times) out.push_back(t - stage4);
    return out;
  }
  void ExpectTimes(const std::vector<double>& times, const std::vector<double>& expected) {
    // A wrong count stops here, before the loop would read past the end of the shorter list. Each
    // time may be off by a frame, as events can happen only on frames.
    ASSERT_EQ(times.size(), expected.size());
    for (size_t i = 0; i < times.size(); ++i)
      EXPECT_NEAR(Since(times)[i], expected[i], kFrame) << i;
  }

  std::vector<double> waveTimes, endTimes, completeTimes;
  double stage4 = 0;
};

TEST_F(FiniteLevelTest, WavesComeAtTheirScheduledTimes) {
  std::string empty = DroneWave("empty", 0, 0);
  // The record without a template makes no wave, but its time still counts.
  FiniteLevelController* level = StartFinite(2, {{empty, 5}, {"", 5}, {empty, 0}});
  EXPECT_EQ(level->WavesNumber(), 3);
  EXPECT_NEAR(level->TimeToNextWave() - stage4, 2, 1e-6);
  RunSeconds(13);
  // Each record's time is the gap to the next one: 2, then 2 + 5 = 7, then 7 + 5 = 12. The spawn
  // event is raised for the record without a template as well.
  ExpectTimes(waveTimes, {2, 7, 12});
  ExpectTimes(endTimes, {12});
  EXPECT_TRUE(level->WaveCreationEnded());
}

TEST_F(FiniteLevelTest, ALateFrameDoesNotShiftTheSchedule) {
  std::string empty = DroneWave("empty", 0, 0);
  // The waves are due at 1, 2 and 3. The long step goes from 0.9 to 1.5; gaps counted from the
  // late wave would give 2.5 and 3.5 for the others.
  FiniteLevelController* level = StartFinite(1, {{empty, 1}, {empty, 1}, {empty, 0}});
  RunSeconds(0.9);
  world->Step(0.6f);  // half a second late: the first wave comes now...
  ASSERT_EQ(waveTimes.size(), 1u);
  EXPECT_NEAR(waveTimes[0] - stage4, 1.5, kFrame);
  RunSeconds(1.6);  // ...and the next ones when the schedule says
  ExpectTimes(waveTimes, {1.5, 2, 3});
  EXPECT_TRUE(level->WaveCreationEnded());
}

TEST_F(FiniteLevelTest, WavesDueTogetherComeInConsecutiveFrames) {
  std::string empty = DroneWave("empty", 0, 0);
  // All three are due at 0.5, but one frame starts one wave. The 3 after the last record has
  // nothing left to delay.
  StartFinite(0.5f, {{empty, 0}, {empty, 0}, {empty, 3}});
  RunSeconds(1);
  ASSERT_EQ(waveTimes.size(), 3u);
  EXPECT_NEAR(waveTimes[1] - waveTimes[0], kFrame, 1e-6);
  EXPECT_NEAR(waveTimes[2] - waveTimes[1], kFrame, 1e-6);
}

TEST_F(FiniteLevelTest, GetEnemyInWaveReadsTheTemplate) {
  // The start time of 100 keeps any wave from being made, so the count of 4 must come from the
  // template.
  FiniteLevelController* level = StartFinite(100, {{DroneWave("four", 4, 1), 1}, {"", 1}});
  EXPECT_EQ(level->GetEnemyInWave(0), 4);
  EXPECT_EQ(level->GetEnemyInWave(1), 0);  // no template
  EXPECT_EQ(level->GetEnemyInWave(2), 0);  // past the end
  EXPECT_EQ(level->GetEnemyInWave(-1), 0);
  level->SetTimeToNextWave(3);
  // The setter takes a delay from now, while the getter returns a moment on the world's clock.
  EXPECT_NEAR(level->TimeToNextWave(), Now() + 3, 1e-6);
}

// Completion needs the last wave to have ended and the last enemy to have gone, in either order.
TEST_F(FiniteLevelTest, CompletionNeedsTheWavesEndedAndTheEnemiesGone) {
  // Three drones a second apart: all killed while the wave still spawns, the level goes on.
  FiniteLevelController* level = StartFinite(0, {{DroneWave("three", 3, 1), 0}});
  // The drones come at about 0, 1 and 2 seconds, so at 0.5 there is one. At 1.5 the wave is still
  // spawning, and at 2.6 it has gone while enemies remain.
  RunSeconds(0.5);
  ASSERT_EQ(Enemies().size(), 1u);
  RemoveEnemies();
  RunSeconds(1);
  EXPECT_TRUE(completeTimes.empty());
  RunSeconds(1.1);  // the third drone came and the wave went in the same frame
  EXPECT_EQ(LiveWaves(), 0);
  EXPECT_TRUE(level->AllWaveDestroyed());
  EXPECT_FALSE(Enemies().empty());
  EXPECT_TRUE(completeTimes.empty());
  RemoveEnemies();
  Step();
  ASSERT_EQ(completeTimes.size(), 1u);
  EXPECT_TRUE(level->Completed());
  RunSeconds(1);
  // A level that stays empty afterwards must not complete a second time.
  EXPECT_EQ(completeTimes.size(), 1u);
}

TEST_F(FiniteLevelTest, ALastWaveEndingAfterTheLastEnemyCompletesTheLevel) {
  struct Case {
    const char* name;
    std::vector<Record> records;
  } cases[] = {
      {"an empty last wave", {{DroneWave("one", 1, 0), 3}, {DroneWave("empty", 0, 0), 0}}},
      {"a last record without a template", {{DroneWave("one", 1, 0), 3}, {"", 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // All cases share one fixture and its lists, so the previous completion has to be cleared.
    completeTimes.clear();
    StartFinite(0, c.records);
    RunSeconds(1);
    RemoveEnemies();  // the only enemy goes before the last wave
    // Two seconds in there are no enemies, but the last record is due at 3, so the level has to
    // wait for it. The next run ends at 4.1, past that point.
    RunSeconds(1);
    EXPECT_TRUE(completeTimes.empty());
    RunSeconds(2.1);
    EXPECT_EQ(completeTimes.size(), 1u);
  }
}

TEST_F(FiniteLevelTest, WithoutAGameManagerTheLevelNeverCompletes) {
  FiniteLevelController* level = StartFinite(0, {{DroneWave("one", 1, 0), 0}}, false);
  RunSeconds(1);
  RemoveEnemies();
  RunSeconds(1);
  // The waves did finish; what is missing is the manager, and without it neither the flag nor the
  // event comes.
  EXPECT_TRUE(level->AllWaveDestroyed());
  EXPECT_FALSE(level->Completed());
  EXPECT_TRUE(completeTimes.empty());
}

TEST_F(FiniteLevelTest, CompletionRecordsTheScoreInTheSavedProgress) {
  struct Case {
    const char* name;
    Korvex::ZarnSaveData::SavedLevel before;
    int score;
    Korvex::ZarnSaveData::SavedLevel after;
    bool written;
  } cases[] = {
      {"a first completion", {Statue::OnGoing, 0}, 0, {Statue::Completed, 0}, true},
      {"a better replay", {Statue::Completed, 500}, 800, {Statue::Completed, 800}, true},
      {"a worse replay", {Statue::Completed, 500}, 300, {Statue::Completed, 500}, false},
      {"an equal replay", {Statue::Completed, 500}, 500, {Statue::Completed, 500}, false},
      {"a level played before it opened",
       {Statue::NotAvailable, 0},
       0,
       {Statue::Completed, 0},
       true},
  };
  const std::string file = _data / "Korvax Save/Save Data.json";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Removed for each case, so that a file found at the end was written by this completion.
    std::remove(file.c_str());
    FiniteLevelController* level = StartFinite(0, {{DroneWave("one", 1, 0), 0}});
    GameManager* game = GameManager::Instance();
    // The earlier progress is put in once the level runs and before the enemy goes, because
    // completion compares the score with it.
    game->SaveData().Levels[0] = c.before;
    level->AddScore(c.score);
    RunSeconds(0.5);
    RemoveEnemies();
    Step();
    ASSERT_TRUE(level->Completed());
    EXPECT_EQ(game->SaveData().Levels[0], c.after);
    // The next level opens together with the write. A replay that does not beat 500 changes
    // nothing, so level 1 keeps its NotAvailable.
    EXPECT_EQ(game->SaveData().Levels[1].Statue,
              c.written ? Statue::OnGoing : Statue::NotAvailable);
    EXPECT_EQ(Engine::FileExists(file), c.written);
  }
}

TEST_F(FiniteLevelTest, WithoutALevelUITheScoreIsRecordedButNothingIsRaised) {
  FiniteLevelController* level = StartFinite(0, {{DroneWave("one", 1, 0), 0}}, true, false);
  RunSeconds(0.5);
  RemoveEnemies();
  Step();
  // The flag and the saved status are set without the UI; the event alone depends on it.
  EXPECT_TRUE(level->Completed());
  EXPECT_TRUE(completeTimes.empty());
  EXPECT_EQ(GameManager::Instance()->SaveData().Levels[0].Statue, Statue::Completed);
}

}  // namespace
