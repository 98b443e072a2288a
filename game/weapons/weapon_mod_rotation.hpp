#pragma once
// Spins the weapon of its object at RotationSpeed; around its parent (the weapon holder) it also
// orbits at its start distance, turning with the orbit so it keeps facing the same way relative
// to the parent.
#include "engine/content/fields.hpp"
#include "engine/core/object.hpp"
#include "engine/scene/component.hpp"
#include "game/weapons/weapon_modifier.hpp"

namespace Engine {
class GameObject;
}

namespace Korvex {

class WeaponMod_Rotation : public Engine::Component, public IWeaponModifier {
 public:
  // Designer-set.
  WeaponModPivot Pivot = WeaponModPivot::WeaponParent;
  /// Degrees per second, counter-clockwise.
  float RotationSpeed = 0;

  /// Looked up on each read.
  NormalWeapon* MyWeapon() const override;
  Engine::Transform* MyWeaponParent() const override;
  /// The angle turned so far, degrees.
  float MovingAngle() const { return _moveingAngle; }

  static void DeclareFields(Engine::Fields<WeaponMod_Rotation>& f);

 protected:
  /// Takes the start angle and, around a parent, the orbit's distance and angle.
  void Start() override;
  void Update() override;

 private:
  float _moveingAngle = 0;
  float _rotationOnZ = 0;
  float _angleFromParent = 0;
  float _distanceFromParent = 0;
  Engine::Ref<Engine::GameObject> _weaponParent;
};

}  // namespace Korvex
