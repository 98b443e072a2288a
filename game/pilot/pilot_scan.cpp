/*
 * Fills the autopilot's view of the level afresh on each call: the ship, what can hit it and what
 * it can pick up. Read walks stored lists that Refresh rebuilds from world searches every
 * kRefreshFrames reads or on a level change, so a new object can enter the view some frames late.
 * Velocities are not asked of enemies and missiles; Follow derives them from positions in
 * successive reads, which is why Remake carries each object's history over. Without a flying ship,
 * Read leaves the lists empty and shipPresent false.
 */
#include "game/pilot/pilot_scan.hpp"

#include <algorithm>

#include "engine/particles/particle_system.hpp"
#include "engine/physics/collider_2d.hpp"
#include "engine/scene/world.hpp"
#include "game/agents/enemy.hpp"
#include "game/agents/enemy_mine.hpp"
#include "game/agents/missile.hpp"
#include "game/agents/pick_up.hpp"
#include "game/agents/player.hpp"
#include "game/level/level_controller.hpp"
#include "game/motion/pick_up_mover.hpp"
#include "game/motion/player_mover.hpp"

namespace Korvex {
namespace {

using Engine::Vector2;

// Uses the bounds of the one collider the search returns, so further colliders on the object do
// not widen the box.
Vector2 HalfSize(Engine::GameObject& o, Vector2 fallback) {
  auto* c = o.GetComponentInChildren<Engine::Collider2D>();
  if (!c) return fallback;
  const Engine::Rect r = c->bounds();
  return {r.width / 2, r.height / 2};
}

Vector2 Position(const Engine::Component& c) { return c.transform().position().XY(); }

}  // namespace

// Matches by object identity and copies the old entry whole, keeping velocity, last position and
// arming time. Objects no longer found drop out; new ones start unseen with zero velocity.
template <class T>
void PilotScan::Remake(std::vector<Tracked<T>>& list, const std::vector<T*>& found) {
  std::vector<Tracked<T>> next;
  next.reserve(found.size());
  for (T* item : found) {
    auto old = std::find_if(list.begin(), list.end(),
                            [item](const Tracked<T>& t) { return t.item.Get() == item; });
    next.push_back(old != list.end() ? *old : Tracked<T>{item, {}, {}, false});
  }
  list = std::move(next);
}

// Velocity is displacement over dt: 0.2 units in 0.02 s gives 10 units per second. When dt is
// unusable the previous velocity stays, but the position is still stored for the next read.
template <class T>
void PilotScan::Follow(Tracked<T>& t, Vector2 position, float dt) {
  // A long gap (the ship was away) says nothing about the speed now.
  if (t.seen && dt > 1e-6f && dt < 0.1f) t.velocity = (position - t.last) / dt;
  t.last = position;
  t.seen = true;
}

// Guns are chosen by what their particles collide with, not by who owns them: a system counts if
// it can hit the ship's layer.
void PilotScan::Refresh(Engine::World& world, int shipLayer) {
  _sinceRefresh = 0;
  Remake(_enemies, world.FindObjectsOfType<Enemy>());
  std::vector<Missile*> missiles;
  for (Missile* m : world.FindObjectsOfType<Missile>())
    if (m->Side() == AgentSide::Enemy) missiles.push_back(m);
  Remake(_missiles, missiles);
  _pickups.clear();
  for (PickUp* p : world.FindObjectsOfType<PickUp>()) _pickups.emplace_back(p);
  _guns.clear();
  for (Engine::ParticleSystem* ps : world.FindObjectsOfType<Engine::ParticleSystem>())
    if (ps->collision.enabled && ps->collision.collidesWith.Contains(shipLayer))
      _guns.emplace_back(ps);
}

void PilotScan::Read(Engine::World& world, PilotView& view) {
  view.bullets.clear();
  view.bodies.clear();
  view.mines.clear();
  view.pickups.clear();
  view.shipPresent = false;
  LevelController* level = LevelController::IsInitialize() ? LevelController::Instance() : nullptr;
  Player* ship = level ? level->PlayerComponent.Get() : nullptr;
  PlayerMover* mover = ship ? ship->GetMover() : nullptr;
  if (!ship || !mover || ship->DestroyStarted()) return;

  // The world as it stands now was made by the last frame, which ended at time - deltaTime.
  const double now = world.time().time - world.time().deltaTime;
  // Zero on the first read, which Follow ignores. _lastTime stands still while there is no ship,
  // so the first read after its return sees the whole gap.
  const float dt = _lastTime < 0 ? 0.0f : float(now - _lastTime);
  _lastTime = now;
  if (level != _level) {
    _level = level;
    _enemies.clear();
    _missiles.clear();
    // Lets the increment below reach the limit at once, so the new level's objects are listed in
    // this same call.
    _sinceRefresh = kRefreshFrames;
  }
  if (++_sinceRefresh >= kRefreshFrames) Refresh(world, ship->gameObject().layer);

  view.shipPresent = true;
  view.ship = Position(*ship);
  view.shipHalfSize = HalfSize(ship->gameObject(), view.shipHalfSize);
  view.shipSpeed = mover->speed();
  view.bound = mover->Boundary;
  view.field = level->GameField();
  view.aim = level->View() == LevelViewType::Horizontal ? Vector2{1, 0} : Vector2{0, 1};

  for (auto& e : _enemies) {
    Enemy* enemy = e.item.Get();
    if (!enemy || enemy->DestroyStarted() || !enemy->gameObject().activeInHierarchy()) continue;
    const Vector2 at = Position(*enemy);
    Follow(e, at, dt);
    // An immune enemy, or one outside the field, still goes in as an obstacle; it is just not
    // offered as a target.
    const bool shootable = !enemy->Immunity() && view.field.Contains(at);
    view.bodies.push_back({at, e.velocity, HalfSize(enemy->gameObject(), {0.5f, 0.5f}), shootable,
                           enemy->PointGiven});
    // A mine is listed twice: as a body to avoid touching, above, and here for its trigger and
    // blast.
    if (auto* mine = dynamic_cast<EnemyMine*>(enemy)) {
      const bool armed = mine->DetonationMode();
      if (armed && e.armedAt < 0) e.armedAt = now;
      // Counted from the first read that saw the mine armed. With a DetonationTime of 2, a mine
      // first seen armed 0.5 s ago has 1.5 s left; past its time the fuse stays at 0.
      const float fuse = armed ? std::max(0.0f, mine->DetonationTime - float(now - e.armedAt)) : 0;
      view.mines.push_back({at, mine->DetonationRadius, mine->ExplosionRadius, armed, fuse});
    }
  }
  for (auto& m : _missiles) {
    Missile* missile = m.item.Get();
    if (!missile || missile->DestroyStarted() || !missile->gameObject().activeInHierarchy())
      continue;
    const Vector2 at = Position(*missile);
    Follow(m, at, dt);
    view.bodies.push_back({at, m.velocity, HalfSize(missile->gameObject(), {0.3f, 0.3f})});
  }
  for (auto& p : _pickups) {
    PickUp* pickup = p.Get();
    if (!pickup || !pickup->gameObject().activeInHierarchy()) continue;
    PickUpMover* pm = pickup->mover.Get();
    view.pickups.push_back({Position(*pickup), pm ? pm->MagnetRadius : 1.0f});
  }
  for (auto& g : _guns) {
    Engine::ParticleSystem* ps = g.Get();
    if (!ps) continue;
    const int n = ps->particleCount();
    const float* x = ps->positionsX();
    const float* y = ps->positionsY();
    const float* vx = ps->velocitiesX();
    const float* vy = ps->velocitiesY();
    const float* size = ps->sizes();
    const float* age = ps->ages();
    const float* life = ps->lifetimes();
    // Particle size is a diameter, so half of it times the collision scale gives the radius: size
    // 0.4 at scale 1 gives 0.2.
    const float scale = 0.5f * ps->collision.radiusScale;
    for (int i = 0; i < n; ++i)
      view.bullets.push_back({{x[i], y[i]}, {vx[i], vy[i]}, size[i] * scale, life[i] - age[i]});
  }
}

}  // namespace Korvex
