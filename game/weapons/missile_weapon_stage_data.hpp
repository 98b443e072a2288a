#pragma once
// One stage of a missile weapon: which missile it launches and how that missile flies.
#include "engine/content/fields.hpp"
#include "engine/content/template.hpp"
#include "engine/core/object.hpp"
#include "game/weapons/weapon_stage_data.hpp"

namespace Engine {
class GameObject;
}

namespace Korvex {

class Missile;

/// Damage is the impact damage, Rate missiles per second, Speed the missile's speed and Size its
/// scale (0 keeps the template's).
struct MissileWeaponStageData : WeaponStageData {
  /// The missile template; without one the weapon builds a bare missile.
  Engine::TemplateRef MissileObject;
  /// Seconds each launched missile lives at most.
  float LifeTime = 0;
  /// Degrees per second the missile turns towards its target.
  float TurnSpeed = 0;
  /// Launch at a random heading instead of the weapon's facing.
  bool RandomStartRotation = false;
  /// The missile destroys itself when its tracker loses the target.
  bool DestroyOnTargetLost = false;
  /// Missile health; 0 or less makes the missile immune to all damage.
  float Health = 0;

  // Filled when the weapon prepares the stage: the hidden missile every launch copies.
  Engine::Ref<Engine::GameObject> PreparedObject;
  Engine::Ref<Missile> MissileScript;

  static void DeclareFields(Engine::Fields<MissileWeaponStageData>& f) {
    WeaponStageData::DeclareFields(f);
    ENGINE_FIELD(f, MissileWeaponStageData::MissileObject);
    ENGINE_FIELD(f, MissileWeaponStageData::LifeTime).Min(0);
    ENGINE_FIELD(f, MissileWeaponStageData::TurnSpeed);
    ENGINE_FIELD(f, MissileWeaponStageData::RandomStartRotation);
    ENGINE_FIELD(f, MissileWeaponStageData::DestroyOnTargetLost);
    ENGINE_FIELD(f, MissileWeaponStageData::Health);
  }
};

}  // namespace Korvex
