/*
 * Works out what a designed value has grown to after SpawnNumber steps. Both overloads start from
 * the designed value and not from an earlier result, so growth is linear and asking twice gives
 * the same answer.
 */
#include "game/level/stream_upgrade.hpp"

#include <cmath>
#include <limits>

namespace Korvex {

float StreamUpgrade::GetPropertyValue(const Upgrade& upgrade, float original) const {
  return original + float(SpawnNumber) * (upgrade.Amount + upgrade.Percentage * original * 0.01f);
}

int StreamUpgrade::GetPropertyValue(const Upgrade& upgrade, int original) const {
  // The step is truncated before it is multiplied, so lost fractions do not add up: original 10,
  // Amount 0.5 and Percentage 7 give 1.2, cut to 1, and five steps yield 15, not 16.
  float step = std::trunc(upgrade.Amount + upgrade.Percentage * float(original) * 0.01f);
  // Long endless runs must not wrap a count or a score into negatives.
  double value = double(original) + double(SpawnNumber) * double(step);
  // Converting an out-of-range double to int is undefined, hence the limits first. The negated
  // test also catches NaN, which returns the maximum.
  if (!(value < double(std::numeric_limits<int>::max()))) return std::numeric_limits<int>::max();
  if (!(value > double(std::numeric_limits<int>::min()))) return std::numeric_limits<int>::min();
  return int(value);
}

void StreamUpgrade::DeclareFields(Engine::Fields<StreamUpgrade>& f) {
  f.Add("EnemyNumber", &StreamUpgrade::EnemyNumber);
  f.Add("EnableEnemyUpgrade", &StreamUpgrade::EnableEnemyUpgrade);
  f.Add("Health", &StreamUpgrade::Health);
  f.Add("Shield", &StreamUpgrade::Shield);
  f.Add("PointGiven", &StreamUpgrade::PointGiven);
  f.Add("CollisionDamage", &StreamUpgrade::CollisionDamage);
  f.Add("EnableMoverUpgrade", &StreamUpgrade::EnableMoverUpgrade);
  f.Add("Speed", &StreamUpgrade::Speed);
  f.Add("EnableWeaponUpgrade", &StreamUpgrade::EnableWeaponUpgrade);
  f.Add("ShotSpeed", &StreamUpgrade::ShotSpeed);
  f.Add("Damage", &StreamUpgrade::Damage);
  f.Add("Rate", &StreamUpgrade::Rate);
  f.Add("SpawnNumber", &StreamUpgrade::SpawnNumber).Min(0).Max(1000);
}

}  // namespace Korvex
