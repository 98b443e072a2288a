#include "game/level/level_initializer.hpp"

#include <algorithm>

namespace Korvex {

LevelInitializer::InitializeStage::InitializeStage(int stageIndex, VoidCallback method)
    : _stageIndex(stageIndex) {
  SubscribeToStage(std::move(method));
}

void LevelInitializer::InitializeStage::SubscribeToStage(VoidCallback method) {
  if (method) OnStageCall += std::move(method);
}

void LevelInitializer::InitializeStage::Execute() const { OnStageCall(); }

int LevelInitializer::InitializeStage::CompareTo(const InitializeStage* other) const {
  if (other == this) return 0;
  if (!other) return 1;
  return _stageIndex < other->_stageIndex ? -1 : (_stageIndex > other->_stageIndex ? 1 : 0);
}

bool LevelInitializer::SubscribeToStage(int stageIndex, VoidCallback method) {
  for (InitializeStage& s : _stages)
    if (s.StageIndex() == stageIndex) {
      s.SubscribeToStage(std::move(method));
      return false;
    }
  _stages.emplace_back(stageIndex, std::move(method));
  return true;
}

void LevelInitializer::Start() {
  // This initializer stays registered until the end of the frame, so a step that creates
  // components subscribes their steps here. Taking out each stage before it runs lets those
  // steps still run in stage order instead of being dropped.
  while (!_stages.empty()) {
    auto first = std::min_element(
        _stages.begin(), _stages.end(),
        [](const InitializeStage& a, const InitializeStage& b) { return a.CompareTo(&b) < 0; });
    InitializeStage stage = std::move(*first);
    _stages.erase(first);
    stage.Execute();
  }
  world().Destroy(&gameObject());
}
}  // namespace Korvex
