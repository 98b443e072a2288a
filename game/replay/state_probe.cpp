/*
 * Boils the running game down to a few numbers that a recording and its playback can compare, and
 * puts a mismatch into words. Observe has to run before Sample on each frame, since Sample only
 * copies the wave count that Observe builds up, while the other values are read live from the
 * game.
 */
#include "game/replay/state_probe.hpp"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "engine/scene/world.hpp"
#include "game/agents/enemy.hpp"
#include "game/agents/player.hpp"
#include "game/foundation/pool_manager.hpp"
#include "game/level/level_controller.hpp"
#include "game/level/wave.hpp"
#include "game/weapons/bullet_weapon.hpp"

namespace Korvex {

void StateProbe::Observe() {
  // Refs that have gone empty are dropped first, so the search below compares only with waves that
  // still exist.
  std::erase_if(_liveWaves, [](const Engine::Ref<Wave>& w) { return !w; });
  for (Wave* wave : Engine::World::Current().FindObjectsOfType<Wave>(true)) {
    const bool known = std::any_of(_liveWaves.begin(), _liveWaves.end(),
                                   [wave](const Engine::Ref<Wave>& w) { return w.Get() == wave; });
    if (known) continue;
    // Remembering the wave keeps it from being counted again on later frames.
    _liveWaves.emplace_back(wave);
    ++_wavesCreated;
  }
}

StateCheck StateProbe::Sample(long frame) const {
  StateCheck c;
  c.frame = frame;
  c.waves = _wavesCreated;
  // Without a level controller, score and lives stay 0; without a player, ship stays false and the
  // position 0, 0.
  if (LevelController::IsInitialize()) {
    LevelController* level = LevelController::Instance();
    c.score = level->PlayerScore();
    c.lives = level->GetPlayerLive();
    if (Player* ship = level->PlayerComponent.Get()) {
      const Engine::Vector3 at = ship->transform().position();
      c.ship = true;
      c.shipX = at.x;
      c.shipY = at.y;
    }
  }
  if (auto* enemies = PoolManager::GetList<Enemy>()) c.enemies = int(enemies->size());
  // Two weapons may share one emitter: count each emitter once.
  std::vector<const Engine::ParticleSystem*> emitters;
  for (BulletWeapon* weapon : Engine::World::Current().FindObjectsOfType<BulletWeapon>(true))
    if (const Engine::ParticleSystem* ps = weapon->MyPS.Get()) emitters.push_back(ps);
  // Sorting brings equal pointers together so that unique can drop the repeats. Address order may
  // vary from run to run, but it cannot affect the result, which is only a sum.
  std::sort(emitters.begin(), emitters.end());
  emitters.erase(std::unique(emitters.begin(), emitters.end()), emitters.end());
  for (const Engine::ParticleSystem* ps : emitters) c.bullets += ps->particleCount();
  return c;
}

std::string DescribeDifference(const StateCheck& recorded, const StateCheck& played) {
  std::string out;
  auto add = [&out](const std::string& part) { out += (out.empty() ? "" : "; ") + part; };
  auto point = [](const StateCheck& c) {
    if (!c.ship) return std::string("no ship");
    char buf[96];
    // Nine significant digits tell any two different finite floats apart, so even a last-bit
    // difference shows in the text.
    std::snprintf(buf, sizeof buf, "(%.9g, %.9g)", double(c.shipX), double(c.shipY));
    return std::string(buf);
  };
  // By their bits, as the hash sees them.
  auto same = [](float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; };
  // When neither side has a ship, the coordinates are ignored.
  if (recorded.ship != played.ship || (recorded.ship && (!same(recorded.shipX, played.shipX) ||
                                                         !same(recorded.shipY, played.shipY))))
    add("ship position " + point(played) + ", recorded " + point(recorded));
  auto whole = [&add](const char* name, int was, int is) {
    if (was != is)
      add(std::string(name) + " " + std::to_string(is) + ", recorded " + std::to_string(was));
  };
  whole("score", recorded.score, played.score);
  whole("lives", recorded.lives, played.lives);
  whole("live enemies", recorded.enemies, played.enemies);
  whole("live bullets", recorded.bullets, played.bullets);
  whole("waves created", recorded.waves, played.waves);
  return out;
}

}  // namespace Korvex
