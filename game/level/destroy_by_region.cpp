#include "game/level/destroy_by_region.hpp"

#include "engine/scene/game_object.hpp"
#include "engine/scene/world.hpp"
#include "game/agents/enemy.hpp"
#include "game/level/level_initializer.hpp"
#include "game/level/level_lookup.hpp"

namespace Korvex {

void DestroyByRegion::Awake() {
  SingletonBase::Awake();
  if (IsDuplicate()) return;
  LevelInitializer::Subscribe(4, VoidCallback::Bind<&DestroyByRegion::InitializeRegion>(this));
}

void DestroyByRegion::InitializeRegion() {
  Engine::Transform& t = transform();
  t.position({0, 0, 0});
  t.rotation(Engine::Quaternion::Identity());
  t.localScale({1, 1, 1});
  if (!_rigidbody2D) _rigidbody2D = gameObject().GetComponent<Engine::Rigidbody2D>();
  if (!_collider) _collider = gameObject().GetComponent<Engine::BoxCollider2D>();
  // A kinematic trigger sees every kind of body: the physics pairs non-dynamic bodies itself.
  if (Engine::Rigidbody2D* body = _rigidbody2D.Get())
    body->bodyType = Engine::RigidbodyType2D::Kinematic;
  Engine::BoxCollider2D* box = _collider.Get();
  if (!box) return;
  box->isTrigger = true;
  Engine::Rect region;
  switch (RegionToUse) {
    case RegionOption::GameField: {
      LevelController* level = CurrentLevelController();
      region = level ? level->GameField() : Engine::Rect{};
      break;
    }
    case RegionOption::Input: region = InputRegion; break;
    default: return;  // left as designed
  }
  box->size = region.size() + Engine::Vector2(2 * Offset, 2 * Offset);
  box->offset = region.center();
}

void DestroyByRegion::OnTriggerExit2D(Engine::Collider2D& other) {
  Engine::GameObject& leaving = other.gameObject();
  // Whatever is already going (killed this frame, or being removed now) needs nothing more.
  if (leaving.IsDestroying()) return;
  const int32_t bit = int32_t(TargetLayers.value & (1u << (unsigned(leaving.layer) % 32)));
  if (bit < 2) return;  // layer 0, layer 31 (the sign bit) or not a target
  if (auto* enemy = leaving.GetComponent<Enemy>()) enemy->DestroyWeapon();
  world().Destroy(&leaving);
}

void DestroyByRegion::DeclareFields(Engine::Fields<DestroyByRegion>& f) {
  ENGINE_FIELD(f, DestroyByRegion::RegionToUse);
  ENGINE_FIELD(f, DestroyByRegion::InputRegion);
  ENGINE_FIELD(f, DestroyByRegion::Offset);
  ENGINE_FIELD(f, DestroyByRegion::TargetLayers);
}

}  // namespace Korvex
