/*
 * Works out a designed value after SpawnNumber upgrade steps. Growth is linear, because the
 * percentage is taken from the original value at every step; passing in an already upgraded value
 * would count the earlier steps again.
 */
#include "game/level/stream_upgrade.hpp"

#include <cmath>
#include <limits>

namespace Korvex {

float StreamUpgrade::GetPropertyValue(const Upgrade& upgrade, float original) const {
  return original + float(SpawnNumber) * (upgrade.Amount + upgrade.Percentage * original * 0.01f);
}

int StreamUpgrade::GetPropertyValue(const Upgrade& upgrade, int original) const {
  // Truncation comes before the multiplication, so small steps vanish: no Amount and 10 percent of
  // 5 give 0.5, hence 0, and the value stays 5 however often the stream plays.
  float step = std::trunc(upgrade.Amount + upgrade.Percentage * float(original) * 0.01f);
  // Long endless runs must not wrap a count or a score into negatives.
  double value = double(original) + double(SpawnNumber) * double(step);
  // Written as a negation so that NaN also ends here instead of reaching the int cast, which is
  // undefined for it.
  if (!(value < double(std::numeric_limits<int>::max()))) return std::numeric_limits<int>::max();
  if (!(value > double(std::numeric_limits<int>::min()))) return std::numeric_limits<int>::min();
  return int(value);
}

void StreamUpgrade::DeclareFields(Engine::Fields<StreamUpgrade>& f) {
  ENGINE_FIELD(f, StreamUpgrade::EnemyNumber);
  ENGINE_FIELD(f, StreamUpgrade::EnableEnemyUpgrade);
  ENGINE_FIELD(f, StreamUpgrade::Health);
  ENGINE_FIELD(f, StreamUpgrade::Shield);
  ENGINE_FIELD(f, StreamUpgrade::PointGiven);
  ENGINE_FIELD(f, StreamUpgrade::CollisionDamage);
  ENGINE_FIELD(f, StreamUpgrade::EnableMoverUpgrade);
  ENGINE_FIELD(f, StreamUpgrade::Speed);
  ENGINE_FIELD(f, StreamUpgrade::EnableWeaponUpgrade);
  ENGINE_FIELD(f, StreamUpgrade::ShotSpeed);
  ENGINE_FIELD(f, StreamUpgrade::Damage);
  ENGINE_FIELD(f, StreamUpgrade::Rate);
  ENGINE_FIELD(f, StreamUpgrade::SpawnNumber).Min(0).Max(1000);
}

}  // namespace Korvex
