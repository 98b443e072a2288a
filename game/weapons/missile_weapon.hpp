#pragma once
// Launches homing missiles instead of bullets. Each stage names a missile template; at set-up
// the weapon prepares a hidden copy of it (with the collider, missile and missile mover a
// missile needs, on its side's layer, chasing the other side), applying a stage writes the
// stage's values into that copy, and each shot launches a fresh copy carrying them.
#include <string>

#include "engine/content/fields.hpp"
#include "engine/content/template.hpp"
#include "engine/core/object.hpp"
#include "game/agents/missile.hpp"
#include "game/motion/tracker.hpp"
#include "game/weapons/missile_weapon_stage_data.hpp"
#include "game/weapons/normal_weapon.hpp"
#include "game/weapons/weapon_forms.hpp"

namespace Engine {
class GameObject;
class Transform;
}  // namespace Engine

namespace Korvex {

class MissileWeapon : public NormalWeapon {
 public:
  // The current stage's values, as copied for firing.
  /// The prepared, hidden missile every launch copies; none before set-up.
  Engine::Ref<Engine::GameObject> MissileObject;
  Engine::Ref<Missile> MissileScript;
  float Size = 0;
  bool RandomStartRotation = false;
  float LifeTime = 0;

  /// Expects a MissileWeaponStageData; any other record only sets the timing.
  void SetToStage(const WeaponStageData& data) override;
  /// Launches one missile: heading, copy at the weapon, scale, OnShotFire, lifetime, activation.
  void Fire() override;
  /// Prepares the hidden missile of one stage (`num` names a bare one "Missile <num>").
  virtual void InitializeMissile(int num, MissileWeaponStageData& stageData);

 protected:
  MissileWeapon() = default;

  /// The form's part of preparing a missile: its layer and what it chases.
  void SetMissileSide(MissileWeaponStageData& stageData, const std::string& layer,
                      TargetOption chase);

 private:
  /// A copy of `source` (a bare object named `name` without one) with the missile's
  /// components, inactive, under `parent`; no lifecycle step of it has run.
  Engine::GameObject* BuildMissile(const Engine::TemplateRef& source, const std::string& name,
                                   Engine::Transform* parent);
  /// The inactive child under which prepared missiles wait and copies are built.
  Engine::GameObject& Hangar();
  void OnMissileCollide(ZarnEventArgs* args);

  Engine::TemplateRef _missileSource;
  Engine::Ref<Engine::GameObject> _hangar;
};

class PlayerMissileWeapon : public PlayerWeaponForm<MissileWeapon, MissileWeaponStageData> {
 public:
  /// Prepares every stage's missile, numbered from 1; without stages nothing happens and the
  /// weapon stays uninitialised.
  void Initialize() override;
  /// Missiles on the "Player" layer, chasing a random enemy.
  void InitializeMissile(int num, MissileWeaponStageData& stageData) override;

  static void DeclareFields(Engine::Fields<PlayerMissileWeapon>& f) {
    NormalWeapon::DeclareFields(f);
    ENGINE_FIELD(f, PlayerMissileWeapon::Stages);
  }
};

class EnemyMissileWeapon : public EnemyWeaponForm<MissileWeapon, MissileWeaponStageData> {
 public:
  /// Prepares the one stage's missile as number 1.
  void Initialize() override;
  /// Missiles on the "Enemy" layer, chasing the ship.
  void InitializeMissile(int num, MissileWeaponStageData& stageData) override;

  static void DeclareFields(Engine::Fields<EnemyMissileWeapon>& f) {
    NormalWeapon::DeclareFields(f);
    ENGINE_FIELD(f, EnemyMissileWeapon::Settings);
  }
};

}  // namespace Korvex
