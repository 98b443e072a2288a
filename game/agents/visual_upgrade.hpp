#pragma once
// Shows one of several child objects according to an agent's weapon stage: it follows the ship's
// weapon upgrade and downgrade events and switches the visible stage object.
#include <cstdint>
#include <vector>

#include "engine/content/fields.hpp"
#include "engine/scene/component.hpp"
#include "game/agents/agent.hpp"
#include "game/weapons/weapon_interfaces.hpp"

namespace Korvex {

class VisualUpgrade : public Engine::Component, public virtual IUpgradeable {
 public:
  // Designer-set.
  /// The agent whose weapon stage is shown (the ship).
  Engine::Ref<Agent> Target;
  /// One object per stage, stage 0 first.
  std::vector<Engine::Ref<Engine::GameObject>> UpgradeStages;

  /// The counted stage; not clamped, like the ship's own count.
  int32_t StageIndex() const override { return _stageIndex; }
  /// Applies the stage when it differs; stores the value either way.
  void StageIndex(int32_t value) override;
  void Upgrade() override;
  void Downgrade() override;

  static void DeclareFields(Engine::Fields<VisualUpgrade>& f);

 protected:
  void Start() override;

 private:
  /// Raises OnStageChanged, then shows only the object of `index` clamped to the list.
  void ApplyStage(int32_t index);
  void OnTargetUpgrade(ZarnEventArgs*) { Upgrade(); }
  void OnTargetDowngrade(ZarnEventArgs*) { Downgrade(); }

  int32_t _stageIndex = 0;
};

}  // namespace Korvex
