// Real pixels through SDL's renderer on the dummy video driver: what a screenshot shows.
#include <cmath>
#include <set>
#include <string>

#include <gtest/gtest.h>
#include <stdlib.h>

#include "engine/core/log.hpp"
#include "engine/draw/texture_store.hpp"
#include "engine/platform/storage.hpp"
#include "engine/render/hidden_window.hpp"
#include "engine/render/sdl_video_backend.hpp"
#include "engine/render/sprite_atlas.hpp"
#include "tests/engine/render/render_fixture.hpp"
#include "tests/support/temp_folder.hpp"

namespace EngineTest {
namespace {

struct Rgb {
  int r, g, b;
};

// Hex colour distance small enough to call two pixels the same colour.
::testing::AssertionResult Near(const Engine::ImageFile& image, int x, int y, Rgb want) {
  uint8_t p[4];
  image.At(x, y, p);
  const int d = std::abs(p[0] - want.r) + std::abs(p[1] - want.g) + std::abs(p[2] - want.b);
  if (d <= 24) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << "pixel (" << x << ", " << y << ") is " << int(p[0]) << "," << int(p[1]) << ","
         << int(p[2]) << " not " << want.r << "," << want.g << "," << want.b;
}

class ScreenshotTest : public RenderTest {
 protected:
  // A window wider than the 720x1280 game (140-pixel bars left and right).
  void Open(int width = 1000, int height = 1280) {
    window = std::make_unique<Engine::HiddenWindow>(width, height);
    ASSERT_TRUE(window->ok());
    auto backend = std::make_unique<Engine::SdlVideoBackend>(window->get());
    ASSERT_TRUE(backend->ok());
    video = backend.get();
    world.SetVideoBackend(std::move(backend));
  }
  Engine::ImageFile Shoot() {
    Engine::ImageFile image;
    EXPECT_TRUE(video->SaveScreenshot(folder / "shot.png"));
    EXPECT_TRUE(Engine::ImageFile::Read(folder / "shot.png", image));
    return image;
  }
  ~ScreenshotTest() override {
    world.SetVideoBackend(std::make_unique<Engine::NullVideoBackend>());
  }

  TestSupport::TempFolder folder;
  std::unique_ptr<Engine::HiddenWindow> window;
  Engine::SdlVideoBackend* video = nullptr;
};

// A write that fails is a failure: the old picture stays whole, no half-written one is left.
TEST_F(ScreenshotTest, AFailedWriteIsReportedAndLeavesNoTruncatedPicture) {
  Open();
  Frame();
  ASSERT_TRUE(video->SaveScreenshot(folder / "shot.png"));
  const std::string before = TestSupport::ReadFile(folder / "shot.png");
  Engine::CapturingLogSink log;
  for (Engine::StorageStep failing : {Engine::StorageStep::WriteTemp, Engine::StorageStep::SyncTemp,
                                      Engine::StorageStep::Rename}) {
    Engine::SetStorageFaultHook(
        [failing](Engine::StorageStep step, const std::string&) { return step == failing; });
    EXPECT_FALSE(video->SaveScreenshot(folder / "shot.png"));
    Engine::SetStorageFaultHook({});
    EXPECT_EQ(TestSupport::ReadFile(folder / "shot.png"), before);
    EXPECT_EQ(TestSupport::Entries(folder.Path()), std::set<std::string>{"shot.png"});
  }
  EXPECT_TRUE(log.Contains("screenshot not written: " + folder / "shot.png"));
  EXPECT_FALSE(video->SaveScreenshot("/proc/version")) << "a file no write reaches";
}

TEST_F(ScreenshotTest, SpriteColoursWhereItIsDrawnBlackBarsBesideTheGame) {
  Open();
  auto* ship = Sprite("sprites/test/cyan", {2, -3, 0});
  ship->size = {2, 2};
  Frame();
  const Engine::ImageFile image = Shoot();
  ASSERT_EQ(image.width, 1000);
  ASSERT_EQ(image.height, 1280);
  // The ship at (2, -3) units: 140 + 360 + 160 = 660 across, 640 + 240 = 880 down.
  EXPECT_TRUE(Near(image, 660, 880, {0x2e, 0xe6, 0xff}));
  EXPECT_TRUE(Near(image, 660 + 60, 880 + 60, {0x2e, 0xe6, 0xff}));
  // The camera's background around it, black bars outside the game image.
  EXPECT_TRUE(Near(image, 300, 200, {26, 26, 77}));
  EXPECT_TRUE(Near(image, 10, 640, {0, 0, 0}));
  EXPECT_TRUE(Near(image, 139, 100, {0, 0, 0}));
  EXPECT_TRUE(Near(image, 140, 100, {26, 26, 77}));
  EXPECT_TRUE(Near(image, 990, 1270, {0, 0, 0}));
}

// A sprite turned by a quarter, half or three-quarter turn points its nose (the cyan top half of
// the art) where the turn says, on the software renderer too.
TEST_F(ScreenshotTest, ATurnedSpritePointsItsNoseWhereItWasTurned) {
  struct Turn {
    float degrees;       // counter-clockwise
    int noseDx, noseDy;  // pixels from the centre, y down
  };
  const Turn turns[] = {{0, 0, -40}, {-90, 40, 0}, {90, -40, 0}, {180, 0, 40}, {270, 40, 0}};
  pass->sprites().AddSvg("sprites/test/nose",
                         R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 64 64">)"
                         R"(<rect width="64" height="32" fill="#2ee6ff"/>)"
                         R"(<rect y="32" width="64" height="32" fill="#ff3d8b"/></svg>)");
  Open();
  auto* ship = Sprite("sprites/test/nose", {0, 0, 0});
  ship->size = {2, 2};
  for (const Turn& t : turns) {
    SCOPED_TRACE(t.degrees);
    ship->transform().eulerAngles({0, 0, t.degrees});
    Frame();
    const Engine::ImageFile image = Shoot();
    // The game's centre is (500, 640) in the 1000-wide window; the sprite is 160 pixels.
    EXPECT_TRUE(Near(image, 500 + t.noseDx, 640 + t.noseDy, {0x2e, 0xe6, 0xff}));
    EXPECT_TRUE(Near(image, 500 - t.noseDx, 640 - t.noseDy, {0xff, 0x3d, 0x8b}));
  }
}

// Four flat quarters: cyan upper left, pink upper right, orange lower left, violet lower right.
constexpr const char* kQuartersSvg =
    R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 64 64">)"
    R"(<rect width="32" height="32" fill="#2ee6ff"/><rect x="32" width="32" height="32" fill="#ff3d8b"/>)"
    R"(<rect y="32" width="32" height="32" fill="#ff8a2b"/>)"
    R"(<rect x="32" y="32" width="32" height="32" fill="#9b4dff"/></svg>)";

struct BigSprite {
  const char* name;
  float width, height;  // pixels on the 720x1280 game image
  float degrees;
  int smallFirst;  // small sprites packed before it, so it sits further into its atlas page
};

class BigSpriteShot : public ScreenshotTest, public ::testing::WithParamInterface<BigSprite> {};

// Sprites nearly as large as the screen (a full-screen background tile, a menu panel, a large
// picture) draw their own pixels through the software renderer, each quarter where it belongs.
TEST_P(BigSpriteShot, DrawsEveryQuarterWhereItBelongs) {
  const BigSprite& c = GetParam();
  pass->sprites().AddSvg("sprites/test/quarters", kQuartersSvg);
  Open(720, 1280);
  ASSERT_TRUE(video->software());
  for (int i = 0; i < c.smallFirst; ++i) {
    auto* filler = Sprite(i % 2 ? "sprites/test/cyan" : "sprites/test/pink", {-4, -7, 1});
    filler->size = {0.2f + 0.1f * float(i), 0.2f};
  }
  auto* big = Sprite("sprites/test/quarters", {0, 0, 0});
  big->size = {c.width / 80, c.height / 80};  // 80 pixels a unit
  big->transform().eulerAngles({0, 0, c.degrees});
  Frame();
  Frame();
  const Engine::ImageFile image = Shoot();
  const Rgb quarters[4] = {
      {0x2e, 0xe6, 0xff}, {0xff, 0x3d, 0x8b}, {0xff, 0x8a, 0x2b}, {0x9b, 0x4d, 0xff}};
  const float turn = c.degrees * 3.14159265f / 180;
  for (int q = 0; q < 4; ++q) {
    // The quarter's centre and a point near its outer corner, in sprite pixels (y up).
    for (float reach : {0.25f, 0.45f}) {
      const float lx = (q % 2 ? 1.0f : -1.0f) * c.width * reach;
      const float ly = (q < 2 ? 1.0f : -1.0f) * c.height * reach;
      const float x = std::cos(turn) * lx - std::sin(turn) * ly;
      const float y = std::sin(turn) * lx + std::cos(turn) * ly;
      if (std::abs(x) > 355 || std::abs(y) > 635) continue;  // off the screen
      EXPECT_TRUE(Near(image, int(360 + x), int(640 - y), quarters[q]))
          << "quarter " << q << " at " << reach;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(SoftwareRenderer, BigSpriteShot,
                         ::testing::Values(BigSprite{"Picture900", 900, 900, 0, 0},
                                           BigSprite{"TiltedPanel660x1040", 660, 1040, 4, 3},
                                           BigSprite{"ScreenTile", 720, 1280, 0, 5},
                                           BigSprite{"TurnedPicture", 850, 850, 30, 2},
                                           BigSprite{"QuarterTurnedTile", 1280, 720, 90, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

// Bullets keep their start rotation on the software renderer too: a bolt given a quarter turn
// (sideways-flying ships) points its nose the way it was turned, an unturned one straight up.
TEST_F(ScreenshotTest, ABulletsStartRotationTurnsItsSprite) {
  struct Turn {
    float clockwise;
    int noseDx, noseDy;  // pixels from the centre, y down
  };
  const Turn turns[] = {{0, 0, -40}, {90, 40, 0}, {270, -40, 0}, {180, 0, 40}};
  pass->sprites().AddSvg("sprites/test/nose",
                         R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 64 64">)"
                         R"(<rect width="64" height="32" fill="#2ee6ff"/>)"
                         R"(<rect y="32" width="64" height="32" fill="#ff3d8b"/></svg>)");
  Open(720, 1280);
  for (const Turn& t : turns) {
    SCOPED_TRACE(t.clockwise);
    Engine::ParticleSystem* gun = Gun("sprites/test/nose", {0, 0, 5});
    gun->shape.enabled = false;
    gun->main.startSpeedMultiplier = 0;
    gun->main.startSizeMultiplier = 2;  // 160 pixels
    gun->main.startRotationMultiplier = t.clockwise * 3.14159265f / 180;
    gun->Emit(1);
    Frame();
    const Engine::ImageFile image = Shoot();
    EXPECT_TRUE(Near(image, 360 + t.noseDx, 640 + t.noseDy, {0x2e, 0xe6, 0xff}));
    EXPECT_TRUE(Near(image, 360 - t.noseDx, 640 - t.noseDy, {0xff, 0x3d, 0x8b}));
    world.Destroy(&gun->gameObject());
    Frame();
  }
}

TEST_F(ScreenshotTest, AResizeMovesTheBarsAndRasterisesSpritesAtTheNewSize) {
  Open();
  Sprite("sprites/test/pink", {0, 0, 0});
  Frame();
  const int packed = pass->sprites().packed();
  window->Resize(720, 2560);  // taller: bars above and below, the image at 1x
  video->OnResize();
  window->Resize(1440, 2560);  // twice the game size: no bars, sprites twice as large
  video->OnResize();
  Frame();
  EXPECT_EQ(pass->sprites().packed(), packed + 1);
  const Engine::ImageFile image = Shoot();
  ASSERT_EQ(image.width, 1440);
  // One unit is now 160 pixels: the sprite's square (56 of its 64) is 140 pixels, copied texel
  // for texel to pixels 650 to 789 across.
  EXPECT_TRUE(Near(image, 720 - 70, 1280, {0xff, 0x3d, 0x8b}));
  EXPECT_TRUE(Near(image, 720 + 69, 1280, {0xff, 0x3d, 0x8b}));
  EXPECT_TRUE(Near(image, 720 + 70, 1280, {26, 26, 77}));
  EXPECT_TRUE(Near(image, 720 + 90, 1280, {26, 26, 77}));
}

TEST_F(ScreenshotTest, RoundBulletsAndTextReachThePicture) {
  Open(720, 1280);
  ASSERT_TRUE(video->software());
  Engine::ParticleSystem* gun = Gun("sprites/test/pink", {0, 0, 5});
  gun->gameObject().GetComponent<Engine::ParticleSystemRenderer>()->round = true;
  gun->shape.enabled = false;
  gun->main.startSpeedMultiplier = 0;
  gun->main.startSizeMultiplier = 1;
  gun->Emit(1);
  Frame();
  struct Label : Engine::System {
    void Draw(Engine::World& w) override {
      w.drawList().DrawText({.text = "SCORE",
                             .fontSize = 80,
                             .color = {1, 1, 1, 1},
                             .rect = {0, 1100, 720, 180},
                             .align = Engine::TextAlign::MiddleCenter,
                             .bold = true});
    }
  };
  world.AddSystem(std::make_unique<Label>());
  Frame();
  const Engine::ImageFile image = Shoot();
  EXPECT_TRUE(Near(image, 360, 640, {0xff, 0x3d, 0x8b})) << "the bullet at the centre";
  // Somewhere on the text's row there is white, and the far left of it is background.
  int white = 0;
  for (int x = 0; x < 720; ++x) white += Near(image, x, 1280 - 1190, {255, 255, 255}) ? 1 : 0;
  EXPECT_GT(white, 20);
  EXPECT_TRUE(Near(image, 5, 1280 - 1190, {26, 26, 77}));
}

TEST_F(ScreenshotTest, APngSpriteServesWhenThereIsNoSvgScaledToTheSizeAsked) {
  Open(720, 1280);
  Frame();  // the camera's background colour all over
  std::filesystem::create_directories(folder / "sprites/test");
  ASSERT_TRUE(video->SaveScreenshot(folder / "sprites/test/photo.png"));
  Engine::TextureStore store;
  Engine::SpriteAtlas atlas(store, folder.Path());
  atlas.Retarget(Engine::DrawTarget{.needsPixels = true});
  Engine::TextureRegion r;
  ASSERT_TRUE(atlas.Find("sprites/test/photo", 90, 160, r));
  const Engine::TexturePage* page = store.Page(r.texture);
  EXPECT_NEAR((r.u1 - r.u0) * float(page->width), 90, 0.5);
  EXPECT_NEAR((r.v1 - r.v0) * float(page->height), 160, 0.5);
  const uint32_t middle =
      page->pixels[size_t(int((r.v0 + r.v1) / 2 * float(page->height)) * page->width +
                          int((r.u0 + r.u1) / 2 * float(page->width)))];
  EXPECT_EQ(middle & 0xffffffu, 0x4d1a1au) << "bytes 26, 26, 77";
}

}  // namespace
}  // namespace EngineTest
