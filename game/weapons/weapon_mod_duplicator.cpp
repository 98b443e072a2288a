/*
 * Builds a ring of weapon copies once, in Start, and afterwards only stops them. Start finds the
 * weapon and its parent, checks a limit shared by the whole world, then makes, places and turns
 * each copy and sets it firing. The weapon's OnStartDestroy event leads to StopDuplicates, which
 * clears the firing flag of the copies that still live.
 */
#include "game/weapons/weapon_mod_duplicator.hpp"

#include <algorithm>

#include "engine/core/log.hpp"
#include "engine/library/library.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/transform.hpp"
#include "engine/scene/world.hpp"
#include "game/foundation/math2d.hpp"
#include "game/weapons/normal_weapon.hpp"

namespace Korvex {
namespace {

// Every copy a duplicator made in this world, while it lives.
struct LiveCopies {
  // Entries of destroyed copies read as empty and stay until the next duplicator starts and clears
  // them out.
  std::vector<Engine::Ref<NormalWeapon>> copies;
};

}  // namespace

void WeaponMod_Duplicator::DeclareFields(Engine::Fields<WeaponMod_Duplicator>& f) {
  ENGINE_FIELD(f, WeaponMod_Duplicator::Rotation);
  ENGINE_FIELD(f, WeaponMod_Duplicator::Pivot);
  ENGINE_FIELD(f, WeaponMod_Duplicator::DuplicateNum).Min(0).Max(64);
}

Engine::Transform* WeaponMod_Duplicator::MyWeaponParent() const {
  Engine::GameObject* parent = _weaponParent.Get();
  return parent ? &parent->transform() : nullptr;
}

void WeaponMod_Duplicator::Start() {
  _myWeapon = gameObject().GetComponent<NormalWeapon>();
  NormalWeapon* weapon = _myWeapon.Get();
  if (!weapon) {
    Engine::Log::Info("no weapon found to duplicate");
    return;
  }
  Engine::Transform* parent = transform().parent();
  // Copies are made as children of this parent, so a weapon at root level gets none, even when it
  // pivots on itself.
  if (!parent) return;
  _weaponParent = &parent->gameObject();
  auto& live = world().Local<LiveCopies>().copies;
  // Cleared before the count, so that dead copies do not use up the limit.
  std::erase_if(live, [](const Engine::Ref<NormalWeapon>& c) { return !c; });
  // The request passes or fails as a whole: with 4090 alive, 6 more reach 4096 and pass, while 7
  // are refused and none is made.
  if (live.size() + size_t(std::max(0, DuplicateNum)) > kMaxLiveCopies) {
    Engine::Log::Info("too many weapon copies in play: this weapon is not duplicated");
    return;
  }
  // Sized in advance with empty slots, so if the loop below ends early the rest stay empty and
  // StopDuplicates skips them.
  _duplicates.assign(size_t(std::max(0, DuplicateNum)), nullptr);
  weapon->OnStartDestroy += Zarn<&WeaponMod_Duplicator::StopDuplicates>(this);

  const Engine::Vector3 own = transform().position(), center = parent->position();
  const Engine::Vector2 offset{own.x - center.x, own.y - center.y};
  const float radius = offset.Magnitude();
  const float baseAngle =
      Pivot == WeaponModPivot::WeaponParent ? Math2D::VectorToDegree(offset.Normalized()) : 0;
  const Engine::Vector3 euler = transform().eulerAngles();
  // The source weapon counts as one place in the ring: 3 duplicates give a step of 90 and copies
  // at 90, 180 and 270 degrees.
  const float step = 360.0f / float(_duplicates.size() + 1);
  for (size_t i = 0; i < _duplicates.size(); ++i) {
    const float angle = step * float(i + 1);
    Engine::GameObject* copy = Engine::InstantiateCopy(gameObject(), parent);
    if (!copy) {
      Engine::Log::Info("a weapon made outside content cannot be duplicated");
      return;
    }
    if (Pivot == WeaponModPivot::WeaponParent)
      copy->transform().position(center + Math2D::DegreeToVector3(baseAngle + angle) * radius);
    else
      copy->transform().position(own);
    if (Rotation == WeaponModRoation::Radial)
      copy->transform().eulerAngles({euler.x, euler.y, euler.z + angle});
    // Copies do not copy again: not by this duplicator, nor by a second one beside it (they
    // would copy each other's copies without end).
    for (auto* again : copy->GetComponents<WeaponMod_Duplicator>()) {
      again->enabled(false);
      world().Destroy(again);
    }
    NormalWeapon* copied = copy->GetComponent<NormalWeapon>();
    _duplicates[i] = copied;
    live.push_back(copied);
    if (copied) copied->IsFiring(true);
  }
}

void WeaponMod_Duplicator::StopDuplicates(ZarnEventArgs*) {
  for (auto& copy : _duplicates)
    if (copy) copy->IsFiring(false);
}

}  // namespace Korvex
