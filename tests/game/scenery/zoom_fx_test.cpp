/*
 * Checks how a zoom moves a camera's orthographic size between a near and a far value, set either
 * by its own flag or by a ship's movement. The fixture keeps the camera object inactive so that a
 * test can change fields first; Begin then activates it and steps one frame, and Run steps fixed
 * frames for a span of game time.
 */
#include "game/scenery/zoom_fx.hpp"

#include <gtest/gtest.h>

#include "engine/render/camera.hpp"
#include "engine/scene/world.hpp"
#include "game/motion/directional_mover.hpp"
#include "game/scenery/orthographic_camera.hpp"

namespace Korvex {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// A level camera left as placed (size 10), measured at stage 2, with a zoom taking it at stage 4.
class ZoomTest : public ::testing::Test {
 protected:
  ZoomTest() {
    Engine::GameObject* o = world.CreateObject("Main Camera");
    o->SetActive(false);
    camera = o->AddComponent<Engine::Camera>();
    camera->orthographicSize = 10;
    camera->aspectOverride = 0.5f;
    level = o->AddComponent<OrthographicCamera>();
    level->CameraFieldOption = OrthographicCamera::CameraSetOption::None;
    zoom = o->AddComponent<ZoomFX>();
    zoom->Offset = 4;
  }
  void Run(double seconds) {
    // Game time is a sum of frame steps; the small margin keeps a sum that lands just short of the
    // target from costing an extra frame.
    double until = world.time().time + seconds - 1e-9;
    while (world.time().time < until) world.Step(kFrame);
  }
  void Begin() {
    camera->gameObject().SetActive(true);
    world.Step(kFrame);  // stages, then the first zoom update
  }

  Engine::World world;
  Engine::Camera* camera;
  OrthographicCamera* level;
  ZoomFX* zoom;
};

TEST_F(ZoomTest, DefaultsReturnToTheFittedSizeOnTheFirstFrame) {
  Begin();
  EXPECT_FLOAT_EQ(zoom->MaxCameraSize(), 10);
  // The full size of 10 less the Offset of 4.
  EXPECT_FLOAT_EQ(zoom->MinCameraSize(), 6);
  EXPECT_FLOAT_EQ(camera->orthographicSize, 10);
  EXPECT_FLOAT_EQ(level->CameraRect().height, 20);
}

TEST_F(ZoomTest, ZoomingInTakesOneOverTheSpeedSecondsAndFollowsTheCameraRect) {
  zoom->Zooming = false;
  zoom->ZoomInSpeed = 0.5f;
  Begin();
  Run(1);
  // Half of the way from 1 to 0: the size is 6 + 4 * 0.5 = 8. The tolerance leaves room for the
  // frame Begin has already run.
  EXPECT_NEAR(zoom->ZoomPosition(), 0.5f, 0.01f);
  EXPECT_NEAR(camera->orthographicSize, 8, 0.05f);
  EXPECT_NEAR(level->CameraRect().height, 2 * camera->orthographicSize, 1e-4);
  Run(1.1);
  EXPECT_FLOAT_EQ(zoom->ZoomPosition(), 0);
  EXPECT_FLOAT_EQ(camera->orthographicSize, 6);
  // Paused: the zoom stands still.
  zoom->ZoomOut();
  zoom->ZoomOutSpeed = 1;
  world.time().timeScale = 0;
  Run(0);
  // Run with a positive time would never end here, since game time stands still at a time scale of
  // 0, so the frames are counted.
  for (int i = 0; i < 30; ++i) world.Step(kFrame);
  EXPECT_FLOAT_EQ(camera->orthographicSize, 6);
}

TEST_F(ZoomTest, AcceleratedZoomEasesInQuadratically) {
  zoom->Zooming = false;
  zoom->ZoomInSpeed = 0.5f;
  zoom->InterpolateType = ZoomFX::SpeedType::Accelerate;
  Begin();
  Run(1);
  const float t = zoom->ZoomPosition();
  // At a position of 0.5 this gives 7, where the linear zoom gives 8.
  EXPECT_NEAR(camera->orthographicSize, 6 + 4 * t * t, 1e-4);
}

TEST_F(ZoomTest, AMoverZoomsOutWhileMovingAndInWhileStanding) {
  Begin();
  Engine::GameObject* ship = world.CreateObject("Ship");
  ship->SetActive(false);
  auto* mover = ship->AddComponent<DirectionalMover>();
  mover->MoverDirection = EightDirection::Up;
  ship->AddComponent<ZoomFXByMover>();
  ship->SetActive(true);
  mover->Speed = 0;
  Run(0.2);
  EXPECT_FALSE(zoom->Zooming);
  mover->Speed = 3;
  Run(0.2);
  EXPECT_TRUE(zoom->Zooming);
}

}  // namespace
}  // namespace Korvex
