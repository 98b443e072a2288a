#pragma once
// Optional breathing zoom of the level camera between its fitted size and a smaller one, and a
// driver that zooms out while a mover moves and in while it stands.
#include <cstdint>

#include "engine/content/fields.hpp"
#include "engine/render/camera.hpp"
#include "engine/scene/component.hpp"
#include "game/foundation/singleton.hpp"

namespace Korvex {

class ZoomFX : public Singleton<ZoomFX> {
 public:
  enum class SpeedType : int32_t { Linear = 0, Accelerate = 1 };

  // Designer-set.
  /// How much smaller (half-height, world units) the zoomed-in size is than the fitted one.
  float Offset = 0;
  /// Zoom position change per second towards 0 (in) and towards 1 (out).
  float ZoomInSpeed = 0;
  float ZoomOutSpeed = 0;
  SpeedType InterpolateType = SpeedType::Linear;
  /// True: zooming out; false: zooming in.
  bool Zooming = true;

  /// Stage-4 step: takes the fitted camera size as the zoomed-out size.
  void SetCamera();
  void ZoomIn() { Zooming = false; }
  void ZoomOut() { Zooming = true; }

  float ZoomPosition() const { return _zoomPosition; }
  float MinCameraSize() const { return _minCameraSize; }
  float MaxCameraSize() const { return _maxCameraSize; }

  static void DeclareFields(Engine::Fields<ZoomFX>& f);

 protected:
  void Awake() override;
  void Update() override;

 private:
  Engine::Ref<Engine::Camera> _camera;
  float _zoomPosition = 1;
  float _minCameraSize = 0;
  float _maxCameraSize = 0;
};

class Mover;

/// Zooms the scene's ZoomFX out while the mover of its object moves and in while it stands.
class ZoomFXByMover : public Engine::Component {
 public:
  void ZoomIn();
  void ZoomOut();

 protected:
  void Start() override;
  void Update() override;

 private:
  Engine::Ref<Mover> _mover;
};

}  // namespace Korvex

template <>
struct Engine::EnumInfo<Korvex::ZoomFX::SpeedType> {
  static constexpr EnumValue values[] = {{"Linear", 0}, {"Accelerate", 1}};
};
