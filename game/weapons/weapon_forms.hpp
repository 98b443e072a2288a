#pragma once
// The two forms every concrete weapon comes in. The player form carries a list of stages and
// moves one stage at a time; the enemy form carries one fixed stage. Each fixes its side and the
// layer its bullets collide with.
#include <cstdint>
#include <string>
#include <vector>

#include "game/agents/agent.hpp"
#include "game/weapons/weapon_interfaces.hpp"

namespace Korvex {

template <class Weapon, class Stage>
class PlayerWeaponForm : public Weapon, public IPlayerWeapon {
 public:
  /// Stage 0 first.
  std::vector<Stage> Stages;
  /// A bullet of this weapon damaged an agent of the other side; no record.
  ZarnDelegate OnDamageEnemy;

  const WeaponStageData* CurrentStage() const override {
    return _stageIndex >= 0 && size_t(_stageIndex) < Stages.size() ? &Stages[size_t(_stageIndex)]
                                                                   : nullptr;
  }
  AgentSide FiringSide() const override { return AgentSide::Player; }
  /// The side is fixed.
  void FiringSide(AgentSide) override {}
  std::string TargetLayer() const override { return "Enemy"; }

  int32_t StageIndex() const override { return _stageIndex; }
  /// Outside the list, or the current stage: nothing, no event.
  void StageIndex(int32_t value) override {
    if (value < 0 || size_t(value) >= Stages.size() || value == _stageIndex) return;
    _stageIndex = value;
    this->SetToStage(Stages[size_t(value)]);
    this->OnStageChanged(nullptr);
  }
  void Upgrade() override { StageIndex(_stageIndex + 1); }
  void Downgrade() override { StageIndex(_stageIndex - 1); }

 protected:
  void Start() override {
    if (const WeaponStageData* stage = CurrentStage()) this->SetToStage(*stage);
  }
  void OnDamageDealt() override { OnDamageEnemy(nullptr); }

  int32_t _stageIndex = 0;
};

template <class Weapon, class Stage>
class EnemyWeaponForm : public Weapon, public IEnemyWeapon {
 public:
  /// The only stage.
  Stage Settings;

  const WeaponStageData* CurrentStage() const override { return &Settings; }
  AgentSide FiringSide() const override { return AgentSide::Enemy; }
  void FiringSide(AgentSide) override {}
  std::string TargetLayer() const override { return "Player"; }
};

}  // namespace Korvex
