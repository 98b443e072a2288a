/*
 * Fits an orthographic camera to the level at start-up stage 2 and caches the world rectangle it
 * shows. InitializeCamera settles the screen orientation, fits the camera to a given rectangle or
 * to the main background measured at stage 1, and refreshes the cached rectangle. The remaining
 * methods hold the picture to a fixed aspect, by insetting a canvas or by narrowing the camera's
 * viewport.
 */
#include "game/scenery/orthographic_camera.hpp"

#include "engine/platform/screen.hpp"
#include "engine/scene/world.hpp"
#include "engine/ui/ui.hpp"
#include "game/level/level_initializer.hpp"
#include "game/level/level_lookup.hpp"
#include "game/scenery/main_background.hpp"

namespace Korvex {
namespace {

// Outside level scenes (menus with a camera) there is no controller to ask: its default depth
// unit serves then.
float LevelSpaceBetween() {
  LevelController* level = CurrentLevelController();
  return level ? level->SpaceBetween : 10;
}

}  // namespace

void OrthographicCamera::Awake() {
  SingletonBase::Awake();
  // A duplicate leaves before subscribing, so it never fits the camera a second time.
  if (IsDuplicate()) return;
  LevelInitializer::Subscribe(2, VoidCallback::Bind<&OrthographicCamera::InitializeCamera>(this));
}

void OrthographicCamera::InitializeCamera() {
  if (!MainCamera) MainCamera = gameObject().GetComponent<Engine::Camera>();
  LockOrientation();  // first: turning the screen changes the camera's aspect
  UpdateCameraRect();
  if (!MainCamera) return;  // nothing to fit; CameraRect stays empty
  switch (CameraFieldOption) {
    case CameraSetOption::Input: AdjustCameraToRect(CameraField); break;
    case CameraSetOption::MainBackground:
      if (auto* background = world().FindObjectOfType<IMainBackground>())
        AdjustCameraToRect(background->BackgroundRect());
      break;
    case CameraSetOption::None: break;
  }
  // The fit changes the camera's size and position, so the rectangle taken before it no longer
  // holds.
  UpdateCameraRect();
}

void OrthographicCamera::LockOrientation() const {
  using Engine::Screen;
  const bool vertical = View != LevelViewType::Horizontal;
  Screen::Current().SetOrientation(vertical ? Engine::ScreenOrientation::Portrait
                                            : Engine::ScreenOrientation::LandscapeLeft);
  Screen::Current().autorotateToPortrait = vertical;
  Screen::Current().autorotateToPortraitUpsideDown = vertical;
  Screen::Current().autorotateToLandscapeLeft = !vertical;
  Screen::Current().autorotateToLandscapeRight = !vertical;
}

// The orthographic size is half the visible height: size 5 at aspect 0.5 shows 5 x 10 units,
// centred on the camera.
void OrthographicCamera::UpdateCameraRect() {
  Engine::Camera* camera = MainCamera.Get();
  if (!camera) return;
  const float s = camera->orthographicSize, a = camera->aspect();
  const Engine::Vector3 p = camera->transform().position();
  const float w = 2 * s * a, h = 2 * s;
  _cameraRect = {p.x - w / 2, p.y - h / 2, w, h};
}

// Horizontal views fit the full height and start at the left edge of `rect`; other views fit the
// full width and start at its bottom edge.
void OrthographicCamera::AdjustCameraToRect(Engine::Rect rect) {
  Engine::Camera* camera = MainCamera.Get();
  if (!camera) return;
  const float a = camera->aspect();
  const float spaceBetween = LevelSpaceBetween();
  float s, x, y;
  if (View == LevelViewType::Horizontal) {
    s = rect.height * 0.5f;
    x = s * a + rect.xMin();
    y = rect.center().y;
  } else {
    // A width of 6 at aspect 0.5 gives s = 6, a view 6 wide and 12 high whose bottom lies on yMin.
    s = (1 / a) * rect.width * 0.5f;
    x = rect.center().x;
    y = s + rect.yMin();
  }
  camera->orthographicSize = s;
  // Depths scale with the layer spacing: at 10 the camera stands at z = -30, in front of layer
  // index 0, and its far plane is 1050 away.
  camera->transform().position({x, y, -3 * spaceBetween});
  camera->farClipPlane = 105 * spaceBetween;
}

float OrthographicCamera::AspectToFloat(VerticalAspect aspect) {
  switch (aspect) {
    case VerticalAspect::Aspect3By4: return 0.75f;
    case VerticalAspect::Aspect4By5: return 0.8f;
    case VerticalAspect::Aspect9By16: return 0.5625f;
    case VerticalAspect::Aspect10By16: return 0.625f;
    default: return 0;
  }
}

// Width left over when an area of the final aspect takes the full canvas height: 1000 x 1000 at
// 0.75 leaves 250. The canvas's own rectangle is preferred to the screen size.
float OrthographicCamera::GetUnusedSpace(const Engine::Canvas& canvas) const {
  Engine::Vector2 size = Engine::Canvas::ScreenSizeInUnits(&canvas);
  if (auto* rect = canvas.gameObject().GetComponent<Engine::RectTransform>())
    size = rect->rect().size();
  return size.x - size.y * FinalAspect();
}

// Takes half the width from each side, relative to the current offsets, so a second call insets
// the target again.
void OrthographicCamera::AdujstCanvasToForceAspect(Engine::RectTransform& target,
                                                   float unusedWidth) {
  target.offsetMin(target.offsetMin() + Engine::Vector2{unusedWidth / 2, 0});
  target.offsetMax(target.offsetMax() - Engine::Vector2{unusedWidth / 2, 0});
}

void OrthographicCamera::ForceViewportAspect() {
  Engine::Camera* camera = MainCamera.Get();
  if (!camera) return;
  // The viewport is a fraction of the screen: camera aspect 1.6 with a final aspect of 0.8 gives
  // width 0.5 and x 0.25, centring the picture.
  const float width = (1 / camera->aspect()) * FinalAspect();
  camera->rect = {(1 - width) / 2, camera->rect.y, width, camera->rect.height};
}

void OrthographicCamera::DeclareFields(Engine::Fields<OrthographicCamera>& f) {
  ENGINE_FIELD(f, OrthographicCamera::View);
  ENGINE_FIELD(f, OrthographicCamera::MainCamera);
  ENGINE_FIELD(f, OrthographicCamera::CameraFieldOption);
  ENGINE_FIELD(f, OrthographicCamera::CameraField);
  ENGINE_FIELD(f, OrthographicCamera::Aspect);
}

}  // namespace Korvex
