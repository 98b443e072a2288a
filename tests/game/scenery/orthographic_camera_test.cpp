/*
 * Checks how the level camera fits its view to a background or a given rectangle, which screen
 * orientations it then allows, and how the level controller derives its game field from that view.
 * The fixture builds the camera object inactive so that a test can fill in the fields first.
 * Start() then activates it and runs one frame, and the results are read from the engine camera,
 * its transform and the view rectangle. The screen is reached through a shared Current() object,
 * so what one test sets there can still be present in the next.
 */
#include "game/scenery/orthographic_camera.hpp"

#include <gtest/gtest.h>

#include "engine/library/library.hpp"
#include "engine/platform/screen.hpp"
#include "engine/render/camera.hpp"
#include "engine/scene/world.hpp"
#include "engine/ui/ui.hpp"
#include "game/level/level_controller.hpp"
#include "game/scenery/main_background.hpp"
#include "support/rect_checks.hpp"

namespace Korvex {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

using Testing::Background;
using Testing::ExpectRect;

// A camera object carrying the level camera, set up before its creation step subscribes the
// stage-2 fitting; one frame runs the start-up.
class LevelCameraTest : public ::testing::Test {
 protected:
  LevelCameraTest() {
    // Reset here because the fitted camera changes it. Without this, an orientation left by an
    // earlier test could pass for one set by the camera under test.
    Engine::Screen::Current().orientation = Engine::ScreenOrientation::AutoRotation;
    o = world.CreateObject("Main Camera");
    // Inactive before the components are added, so their creation step waits until Start() and
    // sees the fields the test has set.
    o->SetActive(false);
    camera = o->AddComponent<Engine::Camera>();
    level = o->AddComponent<OrthographicCamera>();
  }
  void Start() {
    o->SetActive(true);
    world.Step(kFrame);
  }

  Engine::World world;
  Engine::GameObject* o;
  Engine::Camera* camera;
  OrthographicCamera* level;
};

TEST_F(LevelCameraTest, VerticalViewIsAsWideAsTheBackgroundAndStandsOnItsBottom) {
  // Aspect is width over height. A background 10 wide gives a view 10 / 0.5 = 20 high, and the
  // orthographic size is half of that, 10. The centre is then x = -2 + 10 / 2 = 3 and y = 0 + 10 =
  // 10, which puts the lower edge on the background's bottom.
  camera->aspectOverride = 0.5f;
  auto* background = world.CreateObject("Background")->AddComponent<Background>();
  background->rect = {-2, 0, 10, 40};
  Start();
  EXPECT_FLOAT_EQ(camera->orthographicSize, 10);
  Engine::Vector3 at = camera->transform().position();
  EXPECT_FLOAT_EQ(at.x, 3);
  EXPECT_FLOAT_EQ(at.y, 10);
  EXPECT_FLOAT_EQ(at.z, -30);  // -3 x the default depth unit
  EXPECT_FLOAT_EQ(camera->farClipPlane, 1050);
  ExpectRect(level->CameraRect(), {-2, 0, 10, 20});
  EXPECT_EQ(Engine::Screen::Current().orientation, Engine::ScreenOrientation::Portrait);
  EXPECT_TRUE(Engine::Screen::Current().autorotateToPortraitUpsideDown);
  EXPECT_FALSE(Engine::Screen::Current().autorotateToLandscapeLeft);
  EXPECT_FALSE(Engine::Screen::Current().autorotateToLandscapeRight);
}

TEST_F(LevelCameraTest, HorizontalViewIsAsHighAsTheRectangleAndStartsAtItsLeftEdge) {
  // Here the height decides: 8 units give size 4, and the width follows as 8 x 2 = 16. Starting at
  // the left edge 0 puts the centre at x = 8, and y is -4 + 4 = 0. The rectangle's own width of 30
  // does not enter the size.
  camera->aspectOverride = 2;
  level->View = LevelViewType::Horizontal;
  level->CameraFieldOption = OrthographicCamera::CameraSetOption::Input;
  level->CameraField = {0, -4, 30, 8};
  Start();
  EXPECT_FLOAT_EQ(camera->orthographicSize, 4);
  EXPECT_FLOAT_EQ(camera->transform().position().x, 8);
  EXPECT_FLOAT_EQ(camera->transform().position().y, 0);
  ExpectRect(level->CameraRect(), {0, -4, 16, 8});
  EXPECT_EQ(level->ViewType(), LevelViewType::Horizontal);
  EXPECT_EQ(Engine::Screen::Current().orientation, Engine::ScreenOrientation::LandscapeLeft);
  EXPECT_FALSE(Engine::Screen::Current().autorotateToPortrait);
  EXPECT_TRUE(Engine::Screen::Current().autorotateToLandscapeRight);
}

TEST_F(LevelCameraTest, OptionNoneKeepsTheDesignedCameraAndStillMeasuresIt) {
  camera->aspectOverride = 0.5f;
  camera->orthographicSize = 6;
  o->transform().position({1, 2, -5});
  level->CameraFieldOption = OrthographicCamera::CameraSetOption::None;
  Start();
  EXPECT_FLOAT_EQ(camera->orthographicSize, 6);
  EXPECT_EQ(camera->transform().position(), Engine::Vector3(1, 2, -5));
  // Size 6 means 12 high and, at aspect 0.5, 6 wide. Around the centre (1, 2) that starts at 1 - 3
  // = -2 and 2 - 6 = -4.
  ExpectRect(level->CameraRect(), {-2, -4, 6, 12});
}

TEST_F(LevelCameraTest, WithoutABackgroundTheCameraStaysAsPlaced) {
  // The field option keeps its default, the one that fits to a background in the vertical test.
  // With none in the world, size 3 at aspect 1 stays a 6 x 6 view around the origin.
  camera->aspectOverride = 1;
  camera->orthographicSize = 3;
  Start();
  EXPECT_FLOAT_EQ(camera->orthographicSize, 3);
  ExpectRect(level->CameraRect(), {-3, -3, 6, 6});
}

TEST_F(LevelCameraTest, ForcedAspectNarrowsCanvasesByTheSpareWidth) {
  struct Case {
    OrthographicCamera::VerticalAspect aspect;
    float value;
  } cases[] = {
      {OrthographicCamera::VerticalAspect::None, 0},
      {OrthographicCamera::VerticalAspect::Aspect3By4, 0.75f},
      {OrthographicCamera::VerticalAspect::Aspect4By5, 0.8f},
      {OrthographicCamera::VerticalAspect::Aspect9By16, 0.5625f},
      {OrthographicCamera::VerticalAspect::Aspect10By16, 0.625f},
      {OrthographicCamera::VerticalAspect(7), 0},
  };
  // The last case is a number outside the named aspects. It must read as 0, the same as no forced
  // aspect.
  for (const Case& c : cases) EXPECT_FLOAT_EQ(OrthographicCamera::AspectToFloat(c.aspect), c.value);

  level->Aspect = OrthographicCamera::VerticalAspect::Aspect9By16;
  // A 1280x720 screen: a HUD canvas spanning it measures 1280x720 units (its short side
  // matches the reference's).
  Engine::Screen::Current().width = 1280;
  Engine::Screen::Current().height = 720;
  Engine::GameObject* hud = world.CreateObject("HUD");
  auto* canvas = hud->AddComponent<Engine::Canvas>();
  auto* rect = hud->AddComponent<Engine::RectTransform>();
  const float spare = level->GetUnusedSpace(*canvas);
  // 9:16 of the height 720 is 405, so 1280 - 405 = 875 units are spare. Start() is not needed, as
  // the result follows from the aspect, the screen and the canvas.
  EXPECT_FLOAT_EQ(spare, 875);
  OrthographicCamera::AdujstCanvasToForceAspect(*rect, spare);
  // Each side moved in by 437.5.
  ExpectRect(rect->ScreenRect(), {437.5f, 0, 405, 720});
}

TEST_F(LevelCameraTest, TheLevelTakesItsFieldAndViewFromTheLevelCamera) {
  Engine::ContentLibrary content("/nonexistent-content-root");
  content.AddFile("templates/test/nobody", R"({"name": "Nobody"})");
  std::vector<std::string> errors;
  Engine::GameObject* lo = world.CreateObject("Level");
  lo->SetActive(false);
  auto* levelController = lo->AddComponent<LevelController>();
  levelController->Player =
      Engine::TemplateRef(content.LoadTemplate("templates/test/nobody", errors));
  // Far beyond the single frame this test runs, so no ship spawns.
  levelController->PlayerFirstSpawnTime = 1e9f;
  levelController->OffsetCameraLeft = 0.25f;
  // The level is activated ahead of the camera, whose fitting runs during Start(). The expected
  // field therefore needs the level to take the view after that fitting.
  lo->SetActive(true);
  camera->aspectOverride = 2;
  level->View = LevelViewType::Horizontal;
  level->CameraFieldOption = OrthographicCamera::CameraSetOption::Input;
  level->CameraField = {0, -4, 30, 8};
  Start();
  // The view rectangle (0, -4) 16 x 8, its left quarter cut off.
  ExpectRect(levelController->GameField(), {4, -4, 12, 8});
  EXPECT_EQ(levelController->View(), LevelViewType::Horizontal);
}

}  // namespace
}  // namespace Korvex
