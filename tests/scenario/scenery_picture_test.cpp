// Each level in play as a player sees it: the scrolling background fills the whole game image,
// seams included, and the ship and its bullets are drawn on top of it.
#include <cmath>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>
#include <stdlib.h>

#include "engine/particles/particle_system.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/hidden_window.hpp"
#include "engine/render/sdl_video_backend.hpp"
#include "game/agents/player.hpp"
#include "game/scenery/background_controller.hpp"
#include "game/shell/game_session.hpp"
#include "support/build_levels.hpp"
#include "support/picture_pixels.hpp"
#include "support/temp_folder.hpp"
#include "support/test_input.hpp"

namespace {

using Testing::Pixel;
using Testing::PixelOf;
int Brightness(const Engine::ImageFile& image, Pixel p) {
  uint8_t c[4];
  image.At(p.x, p.y, c);
  return c[0] + c[1] + c[2];
}

struct LevelCase {
  const char* name;   // scenes/levels/NAME
  int width, height;  // the window: the game image is 720 x 1280 or 1280 x 720
};

class SceneryPicture : public ::testing::TestWithParam<LevelCase> {};

TEST_P(SceneryPicture, BackgroundFillsTheViewBehindTheShipAndItsBullets) {
  Engine::HiddenWindow window(GetParam().width, GetParam().height);
  ASSERT_TRUE(window.ok());
  TestSupport::TempFolder data;
  Korvex::GameSession session({7, KORVEX_CONTENT_DIR, data.Path()});
  std::vector<Korvex::SessionProblem> problems;
  ASSERT_TRUE(session.LoadBuildList(problems));
  ASSERT_TRUE(session.StartLevel(
      Testing::LevelNumber(std::string("scenes/levels/") + GetParam().name), "", problems));
  auto video = std::make_unique<Engine::SdlVideoBackend>(window.get());
  Engine::SdlVideoBackend& shown = *video;
  session.world().SetVideoBackend(std::move(video));
  Testing::TestInputBackend::Install(session.world()).axes["Fire1"] = 1;

  Korvex::Player* ship = nullptr;
  for (int i = 0; i < 60 * 10 && !ship; ++i) {
    session.Step();
    ship = session.world().FindObjectOfType<Korvex::Player>();
  }
  ASSERT_TRUE(ship);
  for (int i = 0; i < 30; ++i) session.Step();  // the first volleys fly
  ship = session.world().FindObjectOfType<Korvex::Player>();
  ASSERT_TRUE(ship);
  ASSERT_TRUE(Korvex::BackgroundController::IsInitialize());

  TestSupport::TempFolder folder;
  ASSERT_TRUE(shown.SaveScreenshot(folder / "level.png"));
  Engine::ImageFile image;
  ASSERT_TRUE(Engine::ImageFile::Read(folder / "level.png", image));
  if (const char* keep = getenv("KORVEX_KEEP_PICTURES"))
    std::filesystem::copy_file(folder / "level.png",
                               std::string(keep) + "/scenery_" + GetParam().name + ".png",
                               std::filesystem::copy_options::overwrite_existing);

  // No black hole anywhere in the game image: a tile covers every point, the seam between two
  // tiles included (the view is one tile long, so a seam is always in sight).
  const Engine::Letterbox& box = shown.letterbox();
  int black = 0;
  for (int y = 2; y < box.height - 2; y += 6)
    for (int x = 2; x < box.width - 2; x += 6)
      if (Brightness(image, {box.x + x, box.y + y}) == 0) ++black;
  EXPECT_EQ(black, 0);

  // The ship's hull is on top of the background where the ship is.
  const Pixel at = PixelOf(shown, ship->transform().position());
  uint8_t c[4];
  image.At(at.x, at.y, c);
  EXPECT_GT(c[1] + c[2], 250) << "ship at " << at.x << ", " << at.y;
  // And its bullets: the brightest pixel near each of the ship's bullets is brighter than any
  // scenery could be.
  int bright = 0, bullets = 0;
  for (auto* ps : session.world().FindObjectsOfType<Engine::ParticleSystem>()) {
    for (int i = 0; i < ps->particleCount(); ++i) {
      const Pixel p = PixelOf(shown, {ps->positionsX()[i], ps->positionsY()[i], 0});
      if (p.x < box.x + 4 || p.x >= box.x + box.width - 4 || p.y < box.y + 4 ||
          p.y >= box.y + box.height - 4)
        continue;
      ++bullets;
      int best = 0;
      for (int dy = -3; dy <= 3; ++dy)
        for (int dx = -3; dx <= 3; ++dx)
          best = std::max(best, Brightness(image, {p.x + dx, p.y + dy}));
      if (best > 600) ++bright;
    }
  }
  ASSERT_GT(bullets, 0);
  EXPECT_GT(bright, bullets * 3 / 4) << bright << " of " << bullets;
}

INSTANTIATE_TEST_SUITE_P(Levels, SceneryPicture,
                         ::testing::Values(LevelCase{"level_1", 720, 1280},
                                           LevelCase{"level_3", 1280, 720},
                                           LevelCase{"endless", 720, 1280}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
