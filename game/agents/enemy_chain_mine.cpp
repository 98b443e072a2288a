#include "game/agents/enemy_chain_mine.hpp"

#include <algorithm>

#include "engine/physics/rigidbody_2d.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/world.hpp"
#include "game/level/level_lookup.hpp"

namespace Korvex {

void EnemyChainMine::DeclareFields(Engine::Fields<EnemyChainMine>& f) {
  EnemyMine::DeclareFields(f);
  ENGINE_FIELD(f, EnemyChainMine::ActiveChance);
  ENGINE_FIELD(f, EnemyChainMine::DetectRadius).Min(0);
  ENGINE_FIELD(f, EnemyChainMine::NormalForce);
  ENGINE_FIELD(f, EnemyChainMine::ChainForce);
  ENGINE_FIELD(f, EnemyChainMine::RotationSpeed);
  ENGINE_FIELD(f, EnemyChainMine::NormalSpeed);
  ENGINE_FIELD(f, EnemyChainMine::SpeedThreshold);
}

void EnemyChainMine::Start() {
  RiseOnStart();
  _active = world().random().Range(0, 100) <= ActiveChance;
  // The mine drifts by its own physics; a template without a body gets one.
  Engine::Rigidbody2D* body = gameObject().GetComponent<Engine::Rigidbody2D>();
  if (!body) body = gameObject().AddComponent<Engine::Rigidbody2D>();
  _myRb = body;
  body->bodyType = Engine::RigidbodyType2D::Dynamic;
  body->gravityScale = 0;
  const auto view = CurrentLevelView();
  if (view == LevelViewType::Vertical) _drift = {0, -1};
  if (view == LevelViewType::Horizontal) _drift = {-1, 0};
  body->velocity = _drift * NormalSpeed;
  body->angularVelocity = RotationSpeed * 10;
  SpeedThreshold += NormalSpeed;
}

void EnemyChainMine::LateUpdate() {
  Engine::Rigidbody2D* body = _myRb.Get();
  if (!body) return;
  const TrackerDetector* t = Tracker();
  // A tracker without its ship keeps its last measure; that is no reason to move.
  const bool hunting = _active && t && t->CurrentTarget() && t->Distance() <= DetectRadius;
  if (hunting) {
    if (body->velocity.Magnitude() <= SpeedThreshold)
      body->AddForce(t->Direction() * NormalForce, Engine::ForceMode2D::Impulse);
    return;
  }
  // Bodies moved by their transform (the other enemies) hit like walls without velocity and can
  // stop a mine dead; it picks its drift up again, so that it still leaves the field.
  const float along = Engine::Vector2::Dot(body->velocity, _drift);
  if (along < NormalSpeed)
    body->velocity = body->velocity +
                     _drift * std::min(NormalSpeed - along, NormalSpeed * world().time().deltaTime);
}

void EnemyChainMine::OnSolidContact(Engine::GameObject& other) {
  EnemyMine::OnSolidContact(other);
  const TrackerDetector* t = Tracker();
  if (!other.CompareTag(kMineTag) || !t || t->TrackingState() != TrackState::TargetDetected) return;
  if (auto* body = other.GetComponent<Engine::Rigidbody2D>()) {
    body->AddForce(t->Direction() * ChainForce, Engine::ForceMode2D::Impulse);
    body->AddTorque(ChainForce);
  }
}

}  // namespace Korvex
