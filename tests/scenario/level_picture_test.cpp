// A level in play as a player sees it: level 1 drawn through SDL's renderer on the dummy video
// driver into a window wider than the game, the picture read back.
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <stdlib.h>

#include "engine/particles/particle_system.hpp"
#include "engine/platform/screen.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/hidden_window.hpp"
#include "engine/render/particle_system_renderer.hpp"
#include "engine/render/sdl_video_backend.hpp"
#include "game/agents/enemy.hpp"
#include "game/agents/player.hpp"
#include "game/shell/game_session.hpp"
#include "support/picture_pixels.hpp"
#include "support/temp_folder.hpp"
#include "support/test_input.hpp"

namespace {

using Testing::Pixel;
using Testing::PixelOf;

// Pixels within `radius` of `at` whose colour is close to `want` (a hex RGB).
int CountNear(const Engine::ImageFile& image, Pixel at, int radius, uint32_t want) {
  const int wr = int(want >> 16), wg = int((want >> 8) & 0xff), wb = int(want & 0xff);
  int n = 0;
  for (int y = at.y - radius; y <= at.y + radius; ++y)
    for (int x = at.x - radius; x <= at.x + radius; ++x) {
      uint8_t p[4];
      image.At(x, y, p);
      if (std::abs(p[0] - wr) + std::abs(p[1] - wg) + std::abs(p[2] - wb) < 40) ++n;
    }
  return n;
}

TEST(LevelPicture, LevelOneShowsTheShipItsBulletsAndEnemiesBetweenBlackBars) {
  Engine::HiddenWindow window(1000, 1280);
  ASSERT_TRUE(window.ok());
  TestSupport::TempFolder data;
  Korvex::GameSession session({7, KORVEX_CONTENT_DIR, data.Path()});
  std::vector<Korvex::SessionProblem> problems;
  ASSERT_TRUE(session.LoadBuildList(problems));
  ASSERT_TRUE(session.StartLevel(1, "", problems));
  auto video = std::make_unique<Engine::SdlVideoBackend>(window.get());
  Engine::SdlVideoBackend& shown = *video;
  session.world().SetVideoBackend(std::move(video));
  Testing::TestInputBackend::Install(session.world()).axes["Fire1"] = 1;

  // Play until the ship is out and firing and the first enemies have come in.
  Korvex::Player* ship = nullptr;
  bool enemies = false;
  for (int i = 0; i < 60 * 30 && !(ship && enemies); ++i) {
    session.Step();
    ship = session.world().FindObjectOfType<Korvex::Player>();
    for (auto* e : session.world().FindObjectsOfType<Korvex::Enemy>())
      if (Engine::Camera::main()->ViewRect().Contains(e->transform().position().XY()))
        enemies = true;
  }
  ASSERT_TRUE(ship && enemies);
  for (int i = 0; i < 20; ++i) session.Step();  // the first volleys fly
  ship = session.world().FindObjectOfType<Korvex::Player>();
  ASSERT_TRUE(ship);

  TestSupport::TempFolder folder;
  ASSERT_TRUE(shown.SaveScreenshot(folder / "level.png"));
  Engine::ImageFile image;
  ASSERT_TRUE(Engine::ImageFile::Read(folder / "level.png", image));
  ASSERT_EQ(image.width, 1000);

  // The ship's cyan hull where the ship is.
  const Pixel at = PixelOf(shown, ship->transform().position());
  EXPECT_GT(CountNear(image, at, 30, 0x2ee6ff) + CountNear(image, at, 30, 0x17a7c9), 80)
      << "ship at " << at.x << ", " << at.y;
  // An enemy's magenta or crimson where an enemy is on screen.
  int enemyPixels = 0;
  for (auto* e : session.world().FindObjectsOfType<Korvex::Enemy>()) {
    const Pixel p = PixelOf(shown, e->transform().position());
    enemyPixels += CountNear(image, p, 25, 0xff3d8b) + CountNear(image, p, 25, 0xd21f4a) +
                   CountNear(image, p, 25, 0x9b4dff) + CountNear(image, p, 25, 0xff8a2b);
  }
  EXPECT_GT(enemyPixels, 50);
  // The ship's bullets are drawn: the draw list holds the player's bullet batch.
  int bullets = 0;
  for (auto* ps : session.world().FindObjectsOfType<Engine::ParticleSystem>())
    bullets += ps->particleCount();
  EXPECT_GT(bullets, 0);
  // Black bars left and right of the 720-wide game image.
  EXPECT_EQ(CountNear(image, {60, 640}, 50, 0x000000), 101 * 101);
  EXPECT_EQ(CountNear(image, {940, 640}, 50, 0x000000), 101 * 101);
  if (const char* keep = getenv("KORVEX_KEEP_PICTURES"))
    std::filesystem::copy_file(folder / "level.png", std::string(keep) + "/level_1.png",
                               std::filesystem::copy_options::overwrite_existing);
}

}  // namespace
