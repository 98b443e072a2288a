#pragma once
// Copies the weapon object into DuplicateNum evenly spaced copies: around the weapon's parent
// (the weapon holder) or on the weapon itself, turned by their angle or not. The source weapon
// sits at angle 0 and the copies at 360 / (DuplicateNum + 1) steps after it. The copies fire from
// the moment they are made, outside the weapon holder's control, and stop when the source
// weapon is shut down.
#include <cstdint>
#include <vector>

#include "engine/content/fields.hpp"
#include "engine/core/object.hpp"
#include "engine/scene/component.hpp"
#include "game/foundation/zarn_event.hpp"
#include "game/weapons/weapon_modifier.hpp"

namespace Engine {
class GameObject;
}

namespace Korvex {

class WeaponMod_Duplicator : public Engine::Component, public IWeaponModifier {
 public:
  // Designer-set.
  WeaponModRoation Rotation = WeaponModRoation::Radial;
  WeaponModPivot Pivot = WeaponModPivot::WeaponParent;
  int32_t DuplicateNum = 0;

  /// Copies of every duplicator alive at once in a world, at most: duplicators nested through
  /// templates multiply, and past this one more makes none (one log line).
  static constexpr size_t kMaxLiveCopies = 4096;
  /// Two on one weapon would copy each other's copies: the content check refuses a second.
  static constexpr bool kOnePerObject = true;

  NormalWeapon* MyWeapon() const override { return _myWeapon.Get(); }
  Engine::Transform* MyWeaponParent() const override;
  /// The copies' weapons, in angle order.
  const std::vector<Engine::Ref<NormalWeapon>>& Duplicates() const { return _duplicates; }

  static void DeclareFields(Engine::Fields<WeaponMod_Duplicator>& f);

 protected:
  /// Makes the copies.
  void Start() override;

 private:
  void StopDuplicates(ZarnEventArgs* args);

  Engine::Ref<NormalWeapon> _myWeapon;
  std::vector<Engine::Ref<NormalWeapon>> _duplicates;
  Engine::Ref<Engine::GameObject> _weaponParent;
};

}  // namespace Korvex
