#pragma once
// Shakes the picture of the world (never the game's own view of it) after a large explosion or
// a hit on the ship. The strength follows the accessibility setting (reduced: half, off: none).
#include "engine/content/fields.hpp"
#include "engine/scene/component.hpp"

namespace Engine {
class World;
}

namespace Korvex {

class ScreenShake : public Engine::Component {
 public:
  /// Seconds a kick takes to die away.
  float Duration = 0.35f;

  /// A shake of `amplitude` world units on the main camera, stronger kicks winning over weaker
  /// ones still running; nothing without a camera or with shake turned off.
  static void Kick(Engine::World& world, float amplitude);
  /// The amplitude shaking now (world units).
  float Amplitude() const { return _amplitude; }

  static void DeclareFields(Engine::Fields<ScreenShake>& f);

 protected:
  void LateUpdate() override;
  void OnDisable() override;

 private:
  float _amplitude = 0, _decay = 0, _phase = 0;
};

}  // namespace Korvex
