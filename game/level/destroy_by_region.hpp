#pragma once
// The level's clean-up boundary: a trigger a little larger than the game field that destroys
// every object of its target layers as it leaves, so that what flies off the field does not live
// on. Its object also carries a physics body and a box collider.
#include <cstdint>

#include "engine/content/fields.hpp"
#include "engine/core/math.hpp"
#include "engine/physics/box_collider_2d.hpp"
#include "engine/physics/layer_mask_field.hpp"
#include "engine/physics/rigidbody_2d.hpp"
#include "game/foundation/singleton.hpp"

namespace Korvex {

class DestroyByRegion : public Singleton<DestroyByRegion> {
 public:
  enum class RegionOption : int32_t { GameField = 0, Input = 1 };

  // Designer-set.
  RegionOption RegionToUse = RegionOption::GameField;
  /// The rectangle for RegionOption::Input.
  Engine::Rect InputRegion;
  /// Margin added on every side, world units.
  float Offset = 2;
  /// Layers whose objects are destroyed on leaving (layers 0 and 31 never are).
  Engine::LayerMask TargetLayers = Engine::LayerMask::All();

  /// Stage-4 step: sizes the trigger on the game field (or InputRegion) plus Offset.
  void InitializeRegion();

  static void DeclareFields(Engine::Fields<DestroyByRegion>& f);

 protected:
  void Awake() override;
  void OnTriggerExit2D(Engine::Collider2D& other) override;

 private:
  Engine::Ref<Engine::BoxCollider2D> _collider;
  Engine::Ref<Engine::Rigidbody2D> _rigidbody2D;
};

}  // namespace Korvex

template <>
struct Engine::EnumInfo<Korvex::DestroyByRegion::RegionOption> {
  static constexpr EnumValue values[] = {{"GameField", 0}, {"Input", 1}};
};
