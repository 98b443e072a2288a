/*
 * Moves the level camera's size between the fitted size and a smaller one. SetCamera runs at stage
 * 4, after the fitting, and records both limits; Update then shifts a zoom position between 0 and
 * 1 and derives the size from it. ZoomFXByMover only flips the direction, according to its mover's
 * state.
 */
#include "game/scenery/zoom_fx.hpp"

#include <algorithm>

#include "engine/core/math.hpp"
#include "engine/scene/world.hpp"
#include "game/foundation/math2d.hpp"
#include "game/level/level_initializer.hpp"
#include "game/motion/mover.hpp"
#include "game/scenery/orthographic_camera.hpp"

namespace Korvex {

void ZoomFX::Awake() {
  SingletonBase::Awake();
  // A duplicate must not subscribe, or it would take an already reduced size as the fitted one.
  if (IsDuplicate()) return;
  LevelInitializer::Subscribe(4, VoidCallback::Bind<&ZoomFX::SetCamera>(this));
}

void ZoomFX::SetCamera() {
  // The level camera's camera, the one it fitted in stage 2; any scene camera without one.
  Engine::Camera* camera = nullptr;
  if (auto* level = world().FindObjectOfType<OrthographicCamera>())
    camera = level->MainCamera.Get();
  if (!camera) camera = gameObject().GetComponent<Engine::Camera>();
  if (!camera) camera = Engine::Camera::main();
  _camera = camera;
  if (!camera) return;
  _maxCameraSize = camera->orthographicSize;
  // A fitted size of 10 with Offset 2 gives limits of 8 and 10.
  _minCameraSize = _maxCameraSize - Offset;
  camera->orthographicSize = _minCameraSize;
}

void ZoomFX::Update() {
  Engine::Camera* camera = _camera.Get();
  if (!camera) return;  // before stage 4, or the camera went away
  const float dt = world().time().deltaTime;
  // The speeds are fractions of the whole way per second: 0.5 takes two seconds from one limit to
  // the other.
  _zoomPosition += Zooming ? ZoomOutSpeed * dt : -ZoomInSpeed * dt;
  _zoomPosition = std::clamp(_zoomPosition, 0.0f, 1.0f);
  // With limits 8 and 10, a linear zoom at position 0.25 gives 8.5.
  camera->orthographicSize =
      InterpolateType == SpeedType::Accelerate
          ? Math2D::Accp(_minCameraSize, _maxCameraSize, _zoomPosition)
          : Engine::Mathf::Lerp(_minCameraSize, _maxCameraSize, _zoomPosition);
  // CameraRect depends on the size just changed, so it is recomputed each frame.
  if (OrthographicCamera::IsInitialize()) OrthographicCamera::Instance()->UpdateCameraRect();
}

void ZoomFXByMover::Start() { _mover = gameObject().GetComponent<Mover>(); }

void ZoomFXByMover::Update() {
  Mover* mover = _mover.Get();
  // An object without a mover counts as standing and zooms in.
  if (mover && mover->MoveState() == MoverState::Moving)
    ZoomOut();
  else
    ZoomIn();
}

// Only a zoom already in the scene is driven: one made on demand would have no camera.
void ZoomFXByMover::ZoomIn() {
  if (ZoomFX::IsInitialize()) ZoomFX::Instance()->ZoomIn();
}

void ZoomFXByMover::ZoomOut() {
  if (ZoomFX::IsInitialize()) ZoomFX::Instance()->ZoomOut();
}

void ZoomFX::DeclareFields(Engine::Fields<ZoomFX>& f) {
  ENGINE_FIELD(f, ZoomFX::Offset);
  ENGINE_FIELD(f, ZoomFX::ZoomInSpeed).Min(0);
  ENGINE_FIELD(f, ZoomFX::ZoomOutSpeed).Min(0);
  ENGINE_FIELD(f, ZoomFX::InterpolateType);
  ENGINE_FIELD(f, ZoomFX::Zooming);
}

}  // namespace Korvex
