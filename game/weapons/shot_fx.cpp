/*
 * Subscribes to one of a weapon's two shot events at Start, and from then on places one copy of
 * the FX template per event. OnFire and OnLand each unpack their own record type and hand Spawn an
 * angle, a position and an object to follow. A fired shot's copy can follow the weapon's object, a
 * landed one's the object that was hit.
 */
#include "game/weapons/shot_fx.hpp"

#include "engine/library/library.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/world.hpp"
#include "game/level/point_constrain.hpp"
#include "game/weapons/weapon_stage_data.hpp"

namespace Korvex {

void ShotFX::DeclareFields(Engine::Fields<ShotFX>& f) {
  ENGINE_FIELD(f, ShotFX::shotEvent);
  ENGINE_FIELD(f, ShotFX::FX);
  ENGINE_FIELD(f, ShotFX::FXLifetime);
  ENGINE_FIELD(f, ShotFX::pointConstrain);
  ENGINE_FIELD(f, ShotFX::OffestOnX);
  ENGINE_FIELD(f, ShotFX::OffestOnY);
  ENGINE_FIELD(f, ShotFX::AngleOffest);
  ENGINE_FIELD(f, ShotFX::MyWeapon);
}

void ShotFX::Start() {
  if (!MyWeapon) MyWeapon = gameObject().GetComponent<INormalWeapon>();
  // Without a weapon nothing is subscribed, so no copy is made.
  if (!MyWeapon) return;
  if (shotEvent == ShotEvent::Fire)
    MyWeapon->OnShotFire += Zarn<&ShotFX::OnFire>(this);
  else
    MyWeapon->OnShotLand += Zarn<&ShotFX::OnLand>(this);
}

void ShotFX::OnFire(ZarnEventArgs* args) {
  // A null record or one of another type casts to null and is dropped.
  auto* shot = dynamic_cast<ShotFireArgs*>(args);
  if (!shot) return;
  // The weapon's own object: with MyWeapon set it may sit elsewhere.
  auto* weapon = dynamic_cast<Engine::Component*>(MyWeapon.Get());
  Spawn(shot->FireAngle, shot->FirePosition, weapon ? &weapon->gameObject() : &gameObject());
}

void ShotFX::OnLand(ZarnEventArgs* args) {
  auto* land = dynamic_cast<ShotLandArgs*>(args);
  if (!land) return;
  Spawn(land->LandAngle, land->LandPosition, land->HitObject);
}

void ShotFX::Spawn(float angle, Engine::Vector3 position, Engine::GameObject* follow) {
  if (!FX) return;
  Engine::GameObject* copy = Engine::Instantiate(FX);
  if (!copy) return;
  // Added before the copy is placed: the constraint takes its offset when it starts, after.
  if (pointConstrain && follow) copy->AddComponent<PointConstrain>()->Target = follow;
  copy->transform().rotation(Engine::Quaternion::Euler(0, 0, angle + AngleOffest));
  // The offsets are not turned with the shot: a shot at (2, 3) with offsets 1 and 0 lands the copy
  // at (3, 3) whatever its angle.
  copy->transform().position({position.x + OffestOnX, position.y + OffestOnY, position.z});
  if (FXLifetime > 0) world().Destroy(copy, FXLifetime);
}

}  // namespace Korvex
