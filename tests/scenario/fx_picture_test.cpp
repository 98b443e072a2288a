// Effects as a player sees them in level 1, drawn through SDL's renderer: a hit enemy turns
// red for a moment, and a destroyed one leaves a fireball of orange and yellow where it was.
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include <gtest/gtest.h>
#include <stdlib.h>

#include "engine/render/camera.hpp"
#include "engine/render/hidden_window.hpp"
#include "engine/render/sdl_video_backend.hpp"
#include "game/agents/enemy.hpp"
#include "game/shell/game_session.hpp"
#include "support/picture_pixels.hpp"
#include "support/temp_folder.hpp"
#include "support/test_input.hpp"

namespace {

using Testing::Pixel;
using Testing::PixelOf;

// Pixels within `radius` of `at` for which `keep(r, g, b)` holds.
int Count(const Engine::ImageFile& image, Pixel at, int radius,
          const std::function<bool(int, int, int)>& keep) {
  int n = 0;
  for (int y = at.y - radius; y <= at.y + radius; ++y)
    for (int x = at.x - radius; x <= at.x + radius; ++x) {
      if (x < 0 || y < 0 || x >= image.width || y >= image.height) continue;
      uint8_t p[4];
      image.At(x, y, p);
      if (keep(p[0], p[1], p[2])) ++n;
    }
  return n;
}
// The enemies' magenta and violet: a lot of blue with the red.
bool EnemyPink(int r, int g, int b) { return r > 150 && b > 100 && g < 120; }
// Red with hardly any blue: the hit flash on the pink hull.
bool FlashRed(int r, int g, int b) { return r > 110 && b < 70 && g < 70; }
// The fireball's yellow heart.
bool FireYellow(int r, int g, int b) { return r > 220 && g > 180 && b < 120; }

class FxPicture : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(window.ok());
    std::vector<Korvex::SessionProblem> problems;
    ASSERT_TRUE(session.LoadBuildList(problems));
    ASSERT_TRUE(session.StartLevel(1, "", problems));
    auto video = std::make_unique<Engine::SdlVideoBackend>(window.get());
    shown = video.get();
    session.world().SetVideoBackend(std::move(video));
    Testing::TestInputBackend::Install(session.world());  // hands off: nothing shoots the enemy
  }
  // Plays frames without drawing them: the software renderer is slow, and only the pictures
  // taken need drawing.
  void Play(int frames) {
    for (int i = 0; i < frames; ++i) session.world().StepLogic(1.0f / 60);
  }
  // The first enemy well inside the view and hurtable.
  Korvex::Enemy* EnemyInView() {
    for (int i = 0; i < 60 * 30; ++i) {
      Play(1);
      for (auto* e : session.world().FindObjectsOfType<Korvex::Enemy>()) {
        Engine::Rect view = Engine::Camera::main()->ViewRect();
        const Engine::Vector2 p = e->transform().position().XY();
        if (!e->Immunity() && p.x > view.x + 1.5f && p.x < view.x + view.width - 1.5f &&
            p.y > view.y + 3 && p.y < view.y + view.height - 3)
          return e;
      }
    }
    return nullptr;
  }
  // Plays one more frame, drawn, and reads back the picture.
  Engine::ImageFile Picture(const std::string& name) {
    session.Step();
    EXPECT_TRUE(shown->SaveScreenshot(folder / (name + ".png")));
    Engine::ImageFile image;
    EXPECT_TRUE(Engine::ImageFile::Read(folder / (name + ".png"), image));
    if (const char* keep = getenv("KORVEX_KEEP_PICTURES"))
      std::filesystem::copy_file(folder / (name + ".png"), std::string(keep) + "/" + name + ".png",
                                 std::filesystem::copy_options::overwrite_existing);
    return image;
  }

  Engine::HiddenWindow window{720, 1280};
  TestSupport::TempFolder data;
  Korvex::GameSession session{{7, KORVEX_CONTENT_DIR, data.Path()}};
  Engine::SdlVideoBackend* shown = nullptr;
  TestSupport::TempFolder folder;
};

TEST_F(FxPicture, AHitEnemyFlashesRedAndADestroyedOneBurstsIntoFire) {
  Korvex::Enemy* enemy = EnemyInView();
  ASSERT_TRUE(enemy);
  Engine::Ref<Korvex::Enemy> alive = enemy;
  const Engine::ImageFile before = Picture("fx_before_hit");
  Pixel at = PixelOf(*shown, enemy->transform().position());
  const int pinkBefore = Count(before, at, 30, EnemyPink);
  const int redBefore = Count(before, at, 30, FlashRed);
  ASSERT_GT(pinkBefore, 60) << "the enemy is drawn at " << at.x << ", " << at.y;
  EXPECT_EQ(Count(before, at, 40, FireYellow), 0);

  // A hit on its health, then most of the flash time.
  enemy->Shield = 0;
  enemy->TakeDamage(0.01f, Korvex::DamageSource::Bullet);
  Play(4);
  ASSERT_TRUE(alive);
  const Engine::ImageFile flashed = Picture("fx_hit_flash");
  at = PixelOf(*shown, enemy->transform().position());
  EXPECT_LT(Count(flashed, at, 30, EnemyPink), pinkBefore / 4) << "the pink is gone";
  EXPECT_GT(Count(flashed, at, 30, FlashRed), redBefore + 60) << "it is red instead";
  Play(9);
  at = PixelOf(*shown, enemy->transform().position());
  EXPECT_GT(Count(Picture("fx_after_flash"), at, 30, EnemyPink), pinkBefore / 2)
      << "and pink again once the flash is over";

  // Destroyed: a fireball where it was, bigger than the enemy.
  const Engine::Vector3 died = enemy->transform().position();
  enemy->TakeDamage(1000, Korvex::DamageSource::Bullet);
  Play(7);
  EXPECT_FALSE(alive);
  const Engine::ImageFile burst = Picture("fx_explosion");
  at = PixelOf(*shown, died);
  EXPECT_GT(Count(burst, at, 40, FireYellow), 150) << "at " << at.x << ", " << at.y;
  EXPECT_LT(Count(burst, at, 30, EnemyPink), 30) << "the enemy itself is gone";
}

}  // namespace
