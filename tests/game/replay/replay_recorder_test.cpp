// A recording never outgrows what a replay may be: once its text would pass the reader's bound
// it stops (with one log line), keeps nothing more, and what it holds still reads and checks.
#include "game/replay/replay_recorder.hpp"

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/log.hpp"
#include "engine/scene/world.hpp"

namespace Korvex {
namespace {

// Every frame, every axis the reader allows moves: about 1.5 kB of replay a frame.
class BusyInput final : public Engine::IInputBackend {
 public:
  void Poll(Engine::Input& input, const Engine::Clock& clock) override {
    for (int a = 0; a < 32; ++a) {
      char name[40];
      std::snprintf(name, sizeof name, "axis %02d of a long recorded name", a);
      input.SetAxis(name, float((clock.frameCount * 7 + a) % 200) / 100.0f - 1.0f);
    }
  }
};

TEST(ReplayRecorderTest, AFullRecordingStopsUnderTheReadersBoundAndStillReads) {
  Engine::World world(1);
  world.SetInputBackend(std::make_unique<BusyInput>());
  Replay header;
  header.gameVersion = "test";
  header.contentHash = "0123456789abcdef";
  header.date = "2026-12-24";
  ReplayRecorder recorder(world, header);
  Engine::CapturingLogSink log;
  long frame = 0;
  while (recorder.FullAt() == 0 && frame < 40000) {
    world.StepLogic(1.0f / 60.0f);
    recorder.AfterStep(++frame);
  }
  ASSERT_GT(recorder.FullAt(), 0) << "the recording filled";
  EXPECT_TRUE(log.Contains("the replay is full at frame " + std::to_string(recorder.FullAt()) +
                           ": the rest of the run is not recorded"));
  const size_t kept = recorder.Snapshot(frame).input.size();
  for (int i = 0; i < 120; ++i) {
    world.StepLogic(1.0f / 60.0f);
    recorder.AfterStep(++frame);
  }
  const Replay replay = recorder.Snapshot(frame);
  EXPECT_EQ(replay.input.size(), kept) << "nothing more is kept";
  EXPECT_EQ(replay.frames, recorder.FullAt());
  const std::string text = ReplayToText(replay);
  EXPECT_LE(text.size(), Replay::kMaxFileBytes);
  EXPECT_GT(text.size(), Replay::kMaxFileBytes / 2);
  std::vector<std::string> errors;
  auto back = ReadReplay(text, "full.json", errors);
  ASSERT_TRUE(back) << (errors.empty() ? "" : errors.front());
  EXPECT_EQ(back->frames, recorder.FullAt());
  ASSERT_FALSE(back->checks.empty());
  EXPECT_EQ(back->checks.back().frame, recorder.FullAt()) << "it ends with a check of its end";
}

}  // namespace
}  // namespace Korvex
