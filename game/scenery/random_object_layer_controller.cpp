/*
 * Makes the choices a spawning layer leaves open: which template comes next, how long to wait,
 * where across the field the object appears, and how it is turned and scaled. TakeSettings copies
 * the layer's description into Settings, and the other methods work from that copy. Random choices
 * draw from the world's generator, so adding, dropping or reordering a draw shifts the results of
 * later ones.
 */
#include "game/scenery/random_object_layer_controller.hpp"

#include <cmath>

#include "engine/core/random.hpp"
#include "engine/scene/transform.hpp"
#include "engine/scene/world.hpp"
#include "game/foundation/math2d.hpp"

namespace Korvex {

bool RandomObjectLayerController::TakeSettings(const LayerCreator& settings) {
  const auto* data = dynamic_cast<const RandomObjectLayerData*>(&settings);
  if (data) Settings = *data;
  return data != nullptr;
}

// In list mode NextObjectIndex is used as it stands and is not advanced here; an empty list or an
// index outside it spawns nothing.
void RandomObjectLayerController::CreateNextObject() {
  const int n = ObjectCount();
  if (n == 0) return;
  const int pick = Settings.UseRandomObject ? world().random().Range(0, n) : NextObjectIndex;
  if (pick < 0 || pick >= n) return;
  Spawn(Settings.Objects[size_t(pick)], Settings.ElementLifetime);
}

float RandomObjectLayerController::GetWaitTime() {
  if (!Settings.RandomWaitTime) return Settings.WaitTime;
  return world().random().Range(Settings.MinRandomWaitTime, Settings.MaxRandomWaitTime);
}

float RandomObjectLayerController::AcrossField() {
  return Settings.RandomPosition ? world().random().Value() : Settings.Position;
}

void RandomObjectLayerController::Rotate(Engine::Transform& object) {
  switch (Settings.rotationOption) {
    case RotationOption::Template: return;
    case RotationOption::Random2D:
      object.rotation(Math2D::Random2DRotation(world().random()));
      return;
    case RotationOption::Random: object.rotation(UniformRandomRotation(world().random())); return;
    case RotationOption::Input: object.eulerAngles(Settings.Rotation); return;
  }
}

void RandomObjectLayerController::Scale(Engine::Transform& object) {
  switch (Settings.scaleOption) {
    case ScaleOption::Template: return;
    case ScaleOption::Random: {
      // One draw serves all three axes, so the object is not stretched; the result replaces the
      // template's own scale.
      const float s = world().random().Range(Settings.MinRandomScale, Settings.MaxRandomScale);
      object.localScale({s, s, s});
      return;
    }
    case ScaleOption::Input: object.localScale(Settings.Scale); return;
  }
}

Engine::Quaternion UniformRandomRotation(Engine::Random& random) {
  // Three uniform numbers make a uniformly distributed unit quaternion (Shoemake's method).
  const float u1 = random.Value(), u2 = random.Value(), u3 = random.Value();
  // The squares of a and b add up to 1, which gives the quaternion unit length: u1 = 0.25 gives a
  // = 0.866 and b = 0.5, and 0.75 + 0.25 = 1.
  const float a = std::sqrt(1 - u1), b = std::sqrt(u1);
  constexpr float kTwoPi = 6.2831853f;
  return Engine::Quaternion{a * std::sin(kTwoPi * u2), a * std::cos(kTwoPi * u2),
                            b * std::sin(kTwoPi * u3), b * std::cos(kTwoPi * u3)}
      .Normalized();
}

}  // namespace Korvex
