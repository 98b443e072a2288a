// The bullet stress scene: over ten thousand live bullets, drawn in a handful of batches.
#include <vector>

#include <gtest/gtest.h>

#include "engine/particles/particle_system.hpp"
#include "engine/platform/backends.hpp"
#include "game/shell/game_session.hpp"
#include "support/temp_folder.hpp"

namespace {

TEST(StressScene, HoldsTenThousandLiveBulletsDrawnInAFewBatches) {
  TestSupport::TempFolder data;
  Korvex::GameSession session({1, KORVEX_CONTENT_DIR, data.Path()});
  std::vector<Korvex::SessionProblem> problems;
  ASSERT_TRUE(session.StartScene("scenes/stress/bullets", problems));
  auto counting = std::make_unique<Engine::NullVideoBackend>();
  const Engine::NullVideoBackend& video = *counting;
  session.world().SetVideoBackend(std::move(counting));
  int live = 0;
  for (int frame = 0; frame < 60 * 12 && live < 10000; ++frame) {
    session.Step();
    live = 0;
    for (auto* ps : session.world().FindObjectsOfType<Engine::ParticleSystem>())
      live += ps->particleCount();
  }
  EXPECT_GE(live, 10000);
  // Every bullet is drawn, and the twelve turrets' bullets take one batch each at most.
  EXPECT_GE(video.counts().items, live);
  EXPECT_LE(video.counts().batches, 16);
}

}  // namespace
