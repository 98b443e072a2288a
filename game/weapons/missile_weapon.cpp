/*
 * Prepares, configures and launches missiles. Initialize builds a hidden missile for each stage
 * and stores it in the stage record; SetToStage takes it from there and writes the stage's values
 * into it; Fire builds a new missile from the same template and copies those values over. The
 * order matters: a stage applied before its missile is prepared sets the timing but leaves nothing
 * to launch. A missile's collision comes back through OnMissileCollide, which passes it on as the
 * weapon's own OnShotLand.
 */
#include "game/weapons/missile_weapon.hpp"

#include "engine/library/library.hpp"
#include "engine/physics/circle_collider_2d.hpp"
#include "engine/physics/layers.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/transform.hpp"
#include "engine/scene/world.hpp"
#include "game/motion/missile_mover.hpp"

namespace Korvex {

namespace {

// What a launched copy takes over from the prepared missile: everything the weapon wrote.
void CopyMissile(const Missile& from, Missile& to) {
  to.Health = from.Health;
  to.Damage = from.Damage;
  to.ImmunityFromBullet = from.ImmunityFromBullet;
  to.DestroyOnTargetLost = from.DestroyOnTargetLost;
  to.side = from.side;
  const MissileMover* a = from.MyMover.Get();
  MissileMover* b = to.MyMover.Get();
  // Without a mover on both sides, only the missile's own values are carried over.
  if (!a || !b) return;
  b->Speed = a->Speed;
  b->TurnSpeed = a->TurnSpeed;
  b->FollowAngle = a->FollowAngle;
  b->targetOption = a->targetOption;
  b->Target = a->Target;
}

}  // namespace

// Made on first use and remembered, so prepared missiles and copies under construction share one
// parent.
Engine::GameObject& MissileWeapon::Hangar() {
  if (Engine::GameObject* hangar = _hangar.Get()) return *hangar;
  Engine::GameObject* hangar = world().CreateObject("Missile Hangar");
  hangar->SetActive(false);
  hangar->transform().SetParent(&transform(), false);
  _hangar = hangar;
  return *hangar;
}

// Serves both preparation, where the parent is the hangar, and launching, where it is null.
// Components the template already has are kept; only missing ones are added.
Engine::GameObject* MissileWeapon::BuildMissile(const Engine::TemplateRef& source,
                                                const std::string& name,
                                                Engine::Transform* parent) {
  Engine::Transform& hangar = Hangar().transform();
  Engine::GameObject* o = nullptr;
  if (source) {
    // Built under the inactive hangar, so that no step of the copy runs before it is set up.
    o = Engine::Instantiate(source, &hangar);
  } else {
    o = world().CreateObject(name);
    o->transform().SetParent(&hangar, false);
  }
  if (!o) return nullptr;
  // Must come before the move out of the hangar: under a null parent an active object would start
  // running before its values are written.
  o->SetActive(false);
  // Local values become world ones: the copy keeps its template's own pose, not the weapon's.
  o->transform().SetParent(parent, false);
  if (!o->GetComponentInChildren<Engine::Collider2D>(true))
    o->AddComponent<Engine::CircleCollider2D>();
  Missile* missile = o->GetComponent<Missile>();
  if (!missile) missile = o->AddComponent<Missile>();
  // A mover already linked by the template wins; otherwise one on the same object is linked, or a
  // new one added.
  if (!missile->MyMover) {
    MissileMover* mover = o->GetComponent<MissileMover>();
    missile->MyMover = mover ? mover : o->AddComponent<MissileMover>();
  }
  return o;
}

void MissileWeapon::InitializeMissile(int num, MissileWeaponStageData& stageData) {
  if (stageData.PreparedObject) return;  // prepared once
  Engine::GameObject* o = BuildMissile(stageData.MissileObject, "Missile " + std::to_string(num),
                                       &Hangar().transform());
  if (!o) return;
  // The stage record holds the result, which is how SetToStage later finds the missile.
  stageData.PreparedObject = o;
  stageData.MissileScript = o->GetComponent<Missile>();
}

void MissileWeapon::SetMissileSide(MissileWeaponStageData& stageData, const std::string& layer,
                                   TargetOption chase) {
  Engine::GameObject* o = stageData.PreparedObject.Get();
  Missile* missile = stageData.MissileScript.Get();
  if (!o || !missile) return;
  // A negative index from the lookup becomes layer 0.
  o->layer = std::max(0, Engine::Layers::NameToLayer(layer));
  if (MissileMover* mover = missile->MyMover.Get()) mover->targetOption = chase;
}

void MissileWeapon::SetToStage(const WeaponStageData& data) {
  // Rate 4 gives 0.25 seconds between shots; a rate of 0 or less gives 0.
  timeBetweenShoots = TimeBetween(data.Rate);
  const auto* stage = dynamic_cast<const MissileWeaponStageData*>(&data);
  if (!stage) return;
  MissileObject = stage->PreparedObject;
  MissileScript = stage->MissileScript;
  RandomStartRotation = stage->RandomStartRotation;
  LifeTime = stage->LifeTime;
  Size = stage->Size;
  // Launches build from the template again, not from the prepared object, so the source is kept as
  // well.
  _missileSource = stage->MissileObject;
  Missile* missile = MissileScript.Get();
  if (!missile) return;
  missile->Damage = stage->Damage;
  missile->DestroyOnTargetLost = stage->DestroyOnTargetLost;
  // Both branches write the immunity flag, so neither the template's setting nor an earlier
  // stage's remains. Health 30 gives a missile with 30 health that bullets can hurt; Health 0
  // gives an immune one.
  if (stage->Health > 0) {
    missile->Health = stage->Health;
    missile->ImmunityFromBullet = false;
  } else {
    missile->ImmunityFromBullet = true;  // health is left as it was
  }
  if (MissileMover* mover = missile->MyMover.Get()) {
    mover->Speed = stage->Speed;
    mover->TurnSpeed = stage->TurnSpeed;
  }
  missile->side = FiringSide();
}

void MissileWeapon::Fire() {
  Engine::GameObject* prepared = MissileObject.Get();
  Missile* templateMissile = MissileScript.Get();
  if (!prepared || !templateMissile) return;
  const float heading =
      RandomStartRotation ? float(world().random().Range(0, 360)) : transform().eulerAngles().z;
  // Written into the prepared missile first, because CopyMissile then carries the heading to the
  // copy along with the other mover values.
  if (MissileMover* mover = templateMissile->MyMover.Get()) mover->FollowAngle = heading;

  // The null parent frees the copy from the inactive hangar, under which it could not become
  // active, and from the weapon's later movement.
  Engine::GameObject* copy = BuildMissile(_missileSource, prepared->name, nullptr);
  if (!copy) return;
  Missile* missile = copy->GetComponent<Missile>();
  CopyMissile(*templateMissile, *missile);
  // The layer belongs to the object, not to the Missile component, so CopyMissile does not cover
  // it.
  copy->layer = prepared->layer;
  copy->transform().position(transform().position());
  if (Size != 0) copy->transform().localScale({Size, Size, Size});
  missile->OnCollide += Zarn<&MissileWeapon::OnMissileCollide>(this);

  ShotFireArgs shot(heading, copy->transform().position());
  OnShotFire(&shot);
  world().Destroy(copy, LifeTime);
  // Comes last, so that the missile's first steps already see its values, position, scale and
  // collision handler.
  copy->SetActive(true);
}

void MissileWeapon::OnMissileCollide(ZarnEventArgs* args) {
  auto* hit = dynamic_cast<MissileCollideArgs*>(args);
  if (!hit) return;
  ShotLandArgs land(hit->Angle, hit->Position, hit->HitObject);
  OnShotLand(&land);
}

void PlayerMissileWeapon::Initialize() {
  if (Stages.empty()) return;
  // The call is virtual and reaches the override below, so each stage's missile also gets its
  // layer and target choice.
  for (size_t i = 0; i < Stages.size(); ++i) InitializeMissile(int(i) + 1, Stages[i]);
  Initialized = true;
}

void PlayerMissileWeapon::InitializeMissile(int num, MissileWeaponStageData& stageData) {
  // The base call must come first: SetMissileSide does nothing until the prepared object and its
  // script are stored. For a stage already prepared, the base returns early and only the side is
  // written again.
  MissileWeapon::InitializeMissile(num, stageData);
  SetMissileSide(stageData, "Player", TargetOption::RandomEnemy);
}

void EnemyMissileWeapon::Initialize() {
  InitializeMissile(1, Settings);
  Initialized = true;
}

void EnemyMissileWeapon::InitializeMissile(int num, MissileWeaponStageData& stageData) {
  // Same order as for the player's weapon, with the opposite layer and target.
  MissileWeapon::InitializeMissile(num, stageData);
  SetMissileSide(stageData, "Enemy", TargetOption::Player);
}

}  // namespace Korvex
