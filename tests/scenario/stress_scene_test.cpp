// The bullet stress scene: over ten thousand live bullets, drawn in a handful of batches.
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <stdlib.h>

#include "engine/particles/particle_system.hpp"
#include "engine/platform/backends.hpp"
#include "engine/render/hidden_window.hpp"
#include "engine/render/sdl_video_backend.hpp"
#include "game/shell/game_session.hpp"
#include "game/weapons/bullet_stress.hpp"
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
  // Every bullet in the view (9 x 16 units about the camera) is drawn and many outside it are
  // not; the twelve turrets' bullets take one batch each at most.
  int inView = 0;
  for (auto* ps : session.world().FindObjectsOfType<Engine::ParticleSystem>())
    for (int i = 0; i < ps->particleCount(); ++i)
      inView += std::fabs(ps->positionsX()[i]) < 4.5f && std::fabs(ps->positionsY()[i]) < 8 ? 1 : 0;
  EXPECT_GE(video.counts().items, inView);
  EXPECT_LT(video.counts().items, live - live / 10);
  EXPECT_LE(video.counts().batches, 16);
}

// --stress-bullets N: the turrets keep about N bullets alive, fewer or more than the scene's own.
class StressCount : public ::testing::TestWithParam<int> {};

TEST_P(StressCount, KeepsAboutThatManyBulletsAlive) {
  TestSupport::TempFolder data;
  Korvex::GameSession session({1, KORVEX_CONTENT_DIR, data.Path()});
  session.world().Local<Korvex::StressBullets>().LiveBullets = GetParam();
  std::vector<Korvex::SessionProblem> problems;
  ASSERT_TRUE(session.StartScene("scenes/stress/bullets", problems));
  auto live = [&] {
    int n = 0;
    for (auto* ps : session.world().FindObjectsOfType<Engine::ParticleSystem>())
      n += ps->particleCount();
    return n;
  };
  for (int frame = 0; frame < 60 * 11; ++frame) session.Step();  // past a bullet's 10 s life
  EXPECT_NEAR(live(), GetParam(), GetParam() / 10);
}

INSTANTIATE_TEST_SUITE_P(Counts, StressCount, ::testing::Values(2000, 18000),
                         [](const auto& info) { return std::to_string(info.param) + "Bullets"; });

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
