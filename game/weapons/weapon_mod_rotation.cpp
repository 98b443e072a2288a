/*
 * Turns a weapon by one running angle, optionally carrying it around its parent. Start records the
 * weapon's rotation and, for an orbit, its distance and direction from the parent. Update then
 * sets position and rotation from those start values plus the running angle, so the orbit radius
 * does not drift from frame to frame.
 */
#include "game/weapons/weapon_mod_rotation.hpp"

#include "engine/scene/game_object.hpp"
#include "engine/scene/transform.hpp"
#include "engine/scene/world.hpp"
#include "game/foundation/math2d.hpp"
#include "game/weapons/normal_weapon.hpp"

namespace Korvex {

void WeaponMod_Rotation::DeclareFields(Engine::Fields<WeaponMod_Rotation>& f) {
  ENGINE_FIELD(f, WeaponMod_Rotation::Pivot);
  ENGINE_FIELD(f, WeaponMod_Rotation::RotationSpeed);
}

NormalWeapon* WeaponMod_Rotation::MyWeapon() const {
  return gameObject().GetComponent<NormalWeapon>();
}

Engine::Transform* WeaponMod_Rotation::MyWeaponParent() const {
  Engine::GameObject* parent = _weaponParent.Get();
  return parent ? &parent->transform() : nullptr;
}

void WeaponMod_Rotation::Start() {
  _rotationOnZ = transform().eulerAngles().z;
  Engine::Transform* parent = transform().parent();
  // Spinning in place needs no distance or direction, so the parent is not recorded.
  if (!parent || Pivot == WeaponModPivot::Weapon) return;
  _weaponParent = &parent->gameObject();
  const Engine::Vector3 offset = transform().position() - parent->position();
  _distanceFromParent = offset.Magnitude();  // the full distance, depth included
  _angleFromParent = Math2D::VectorToDegree(offset.XY().Normalized());
}

void WeaponMod_Rotation::Update() {
  // At 90 degrees per second, a frame of 0.02 seconds adds 1.8 degrees.
  _moveingAngle += RotationSpeed * world().time().deltaTime;
  if (Pivot != WeaponModPivot::Weapon) {
    // Orbiting needs its parent: without one the weapon does not even spin.
    Engine::GameObject* parent = _weaponParent.Get();
    if (!parent) return;
    // The parent's position is read every frame, so the orbit follows a parent that moves.
    transform().position(parent->transform().position() +
                         Math2D::DegreeToVector3(_moveingAngle + _angleFromParent) *
                             _distanceFromParent);
  }
  const Engine::Vector3 euler = transform().eulerAngles();
  // The z angle is overwritten each frame, so a turn about z made elsewhere does not last; x and y
  // are kept.
  transform().eulerAngles({euler.x, euler.y, _rotationOnZ + _moveingAngle});
}

}  // namespace Korvex
