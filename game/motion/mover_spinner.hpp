#pragma once
// Tilts a ship out of the play plane from its mover: spinning, swinging between two angles, or
// banking into its sideways motion. Registered on the axis that rolls the ship in the level's
// view (Y in a vertical level, X in a horizontal one).
#include <cstdint>
#include <optional>

#include "engine/content/fields.hpp"
#include "engine/core/object.hpp"
#include "engine/scene/component.hpp"
#include "game/motion/rotation_manager.hpp"
#include "game/scenery/level_view_type.hpp"

namespace Korvex {

class Mover;

enum class SpinMode : int32_t { Normal = 0, Loop = 1, SpinByDirection = 2 };

class MoverSpinner : public Engine::Component, public IRotate {
 public:
  /// The mover read by SpinByDirection; the object's own mover when not set.
  Engine::Ref<Mover> mover;
  /// Degrees per second.
  float SpinSpeed = 0;
  /// Degrees; 0 means no limit (and makes SpinByDirection hold the ship level).
  float LimitAngle = 0;
  SpinMode Mode = SpinMode::Normal;

  float EditRotation(float angle) override;

  static void DeclareFields(Engine::Fields<MoverSpinner>& f) {
    ENGINE_FIELD(f, MoverSpinner::mover);
    ENGINE_FIELD(f, MoverSpinner::SpinSpeed);
    ENGINE_FIELD(f, MoverSpinner::LimitAngle).Min(0);
    ENGINE_FIELD(f, MoverSpinner::Mode);
  }

 protected:
  void Start() override;

 private:
  bool AtLimit(float angle) const;
  float Bank(float angle, float frameTime);

  float _preDirection = 0;
  std::optional<LevelViewType> _view;
};

}  // namespace Korvex

template <>
struct Engine::EnumInfo<Korvex::SpinMode> {
  static constexpr EnumValue values[] = {{"Normal", 0}, {"Loop", 1}, {"SpinByDirection", 2}};
};
