#pragma once
// The level's camera: decides the view type, locks the screen orientation to it, fits the camera
// to a rectangle (normally the main background) at start-up stage 2, and keeps CameraRect, the
// world rectangle the camera sees, from which the level controller takes the game field.
#include <cstdint>

#include "engine/content/fields.hpp"
#include "engine/core/math.hpp"
#include "engine/render/camera.hpp"
#include "game/foundation/singleton.hpp"
#include "game/scenery/level_view_type.hpp"

namespace Engine {
class Canvas;
class RectTransform;
}  // namespace Engine

namespace Korvex {

class OrthographicCamera : public Singleton<OrthographicCamera> {
 public:
  enum class CameraSetOption : int32_t { MainBackground = 0, Input = 1, None = 2 };
  enum class VerticalAspect : int32_t {
    None = 0,
    Aspect3By4 = 1,
    Aspect4By5 = 2,
    Aspect9By16 = 3,
    Aspect10By16 = 4,
  };

  // Designer-set.
  LevelViewType View = LevelViewType::Vertical;
  /// The camera on the same object when not set.
  Engine::Ref<Engine::Camera> MainCamera;
  CameraSetOption CameraFieldOption = CameraSetOption::MainBackground;
  /// The rectangle for CameraSetOption::Input.
  Engine::Rect CameraField;
  /// Forced portrait aspect of the level UI's canvases.
  VerticalAspect Aspect = VerticalAspect::None;

  /// What the camera sees, world units; empty until stage 2.
  Engine::Rect CameraRect() const { return _cameraRect; }
  LevelViewType ViewType() const { return View; }
  /// Width / height of Aspect; 0 for None.
  float FinalAspect() const { return AspectToFloat(Aspect); }

  /// Stage-2 step: orientation, fitting, CameraRect.
  void InitializeCamera();
  /// CameraRect from the camera's size, aspect and position now.
  void UpdateCameraRect();
  /// Fits the camera to `rect`: a vertical view exactly as wide as it, bottom on its bottom; a
  /// horizontal view exactly as high as it, left edge on its left edge.
  void AdjustCameraToRect(Engine::Rect rect);

  static float AspectToFloat(VerticalAspect aspect);
  /// Canvas width minus canvas height x FinalAspect, in the canvas's own units.
  float GetUnusedSpace(const Engine::Canvas& canvas) const;
  /// Moves both side edges of `target` inwards by unusedWidth / 2.
  static void AdujstCanvasToForceAspect(Engine::RectTransform& target, float unusedWidth);
  /// Narrows the camera's viewport to FinalAspect, centred horizontally. Nothing calls it: only
  /// the UI canvases follow the forced aspect.
  void ForceViewportAspect();

  static void DeclareFields(Engine::Fields<OrthographicCamera>& f);

 protected:
  void Awake() override;

 private:
  void LockOrientation() const;

  Engine::Rect _cameraRect;
};

}  // namespace Korvex

template <>
struct Engine::EnumInfo<Korvex::OrthographicCamera::CameraSetOption> {
  static constexpr EnumValue values[] = {{"MainBackground", 0}, {"Input", 1}, {"None", 2}};
};
template <>
struct Engine::EnumInfo<Korvex::OrthographicCamera::VerticalAspect> {
  static constexpr EnumValue values[] = {
      {"None", 0}, {"Aspect3By4", 1}, {"Aspect4By5", 2}, {"Aspect9By16", 3}, {"Aspect10By16", 4}};
};
