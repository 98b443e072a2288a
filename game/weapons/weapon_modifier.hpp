#pragma once
// Components beside a normal weapon that change how it fires without changing the weapon: they
// copy it around the weapon holder, play a sequence of fire rates, or spin it.
#include <cstdint>

#include "engine/content/fields.hpp"

namespace Engine {
class Transform;
}

namespace Korvex {

class NormalWeapon;

class IWeaponModifier {
 public:
  virtual ~IWeaponModifier() = default;
  /// The weapon modified; none when the object carries no weapon.
  virtual NormalWeapon* MyWeapon() const = 0;
  /// The weapon object's parent (the weapon holder); none at root level.
  virtual Engine::Transform* MyWeaponParent() const = 0;
};

/// How a copy is turned: Radial by its angular offset, None not at all.
enum class WeaponModRoation : int32_t { Radial = 0, None = 1 };
/// What a modifier works around: the weapon's parent, or the weapon itself.
enum class WeaponModPivot : int32_t { WeaponParent = 0, Weapon = 1 };

}  // namespace Korvex

template <>
struct Engine::EnumInfo<Korvex::WeaponModRoation> {
  static constexpr EnumValue values[] = {{"Radial", 0}, {"None", 1}};
};
template <>
struct Engine::EnumInfo<Korvex::WeaponModPivot> {
  static constexpr EnumValue values[] = {{"WeaponParent", 0}, {"Weapon", 1}};
};
