/*
 * Shows an agent's weapon level by keeping one object of a list active. The target's upgrade and
 * downgrade events step a count, and every change of it goes through ApplyStage, which does the
 * switching.
 */
#include "game/agents/visual_upgrade.hpp"

#include <algorithm>

#include "engine/scene/game_object.hpp"

namespace Korvex {

void VisualUpgrade::Start() {
  ApplyStage(0);
  // Only the ship answers these keys; on any other agent the visual stays at stage 0.
  if (Agent* target = Target.Get()) {
    target->Subscribe(Zarn<&VisualUpgrade::OnTargetUpgrade>(this), AllAgentEvents::WeaponUpgrade);
    target->Subscribe(Zarn<&VisualUpgrade::OnTargetDowngrade>(this),
                      AllAgentEvents::WeaponDowngrade);
  }
}

void VisualUpgrade::StageIndex(int32_t value) {
  if (value != _stageIndex) ApplyStage(value);
  _stageIndex = value;
}

void VisualUpgrade::Upgrade() {
  // The count moves only after ApplyStage, so OnStageChanged handlers still read the previous
  // StageIndex.
  ApplyStage(_stageIndex + 1);
  ++_stageIndex;
}

void VisualUpgrade::Downgrade() {
  ApplyStage(_stageIndex - 1);
  --_stageIndex;
}

void VisualUpgrade::ApplyStage(int32_t index) {
  OnStageChanged(nullptr);
  for (auto& stage : UpgradeStages)
    if (stage) stage->SetActive(false);
  if (UpgradeStages.empty()) return;
  // With three stages a count of 4 shows object 2; downgrades to 3 and 2 change nothing visible,
  // and the next shows object 1.
  const size_t shown = size_t(std::clamp<int32_t>(index, 0, int32_t(UpgradeStages.size()) - 1));
  if (Engine::GameObject* stage = UpgradeStages[shown].Get()) stage->SetActive(true);
}

void VisualUpgrade::DeclareFields(Engine::Fields<VisualUpgrade>& f) {
  ENGINE_FIELD(f, VisualUpgrade::Target);
  ENGINE_FIELD(f, VisualUpgrade::UpgradeStages);
}

}  // namespace Korvex
