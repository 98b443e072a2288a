// The bullet stress scene: over ten thousand live bullets, drawn in a handful of batches.
#include <cstdlib>
#include <filesystem>
#include <vector>

#include <gtest/gtest.h>
#include <stdlib.h>

#include "engine/particles/particle_system.hpp"
#include "engine/platform/backends.hpp"
#include "engine/render/hidden_window.hpp"
#include "engine/render/sdl_video_backend.hpp"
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

TEST(StressScene, TheBulletsFillThePictureOnTheSoftwareRenderer) {
  Engine::HiddenWindow window(720, 1280);
  ASSERT_TRUE(window.ok());
  TestSupport::TempFolder data;
  Korvex::GameSession session({1, KORVEX_CONTENT_DIR, data.Path()});
  std::vector<Korvex::SessionProblem> problems;
  ASSERT_TRUE(session.StartScene("scenes/stress/bullets", problems));
  for (int frame = 0; frame < 60 * 8; ++frame) session.Step();  // headless up to here
  auto video = std::make_unique<Engine::SdlVideoBackend>(window.get());
  Engine::SdlVideoBackend& shown = *video;
  session.world().SetVideoBackend(std::move(video));
  session.Step();
  ASSERT_TRUE(shown.SaveScreenshot(data / "stress.png"));
  Engine::ImageFile image;
  ASSERT_TRUE(Engine::ImageFile::Read(data / "stress.png", image));
  // Pixels that are not the deep-space background: bullets (and the twelve turrets).
  int drawn = 0;
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x) {
      uint8_t p[4];
      image.At(x, y, p);
      drawn += std::abs(p[0] - 10) + std::abs(p[1] - 15) + std::abs(p[2] - 38) > 60 ? 1 : 0;
    }
  EXPECT_GT(drawn, image.width * image.height / 10);
  if (const char* keep = std::getenv("KORVEX_KEEP_PICTURES"))
    std::filesystem::copy_file(data / "stress.png", std::string(keep) + "/stress.png",
                               std::filesystem::copy_options::overwrite_existing);
}

}  // namespace
