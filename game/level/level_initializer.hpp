#pragma once
// Ordered start-up of a scene: components subscribe set-up steps under stage numbers when they
// are created; the steps run once, stage by stage in ascending order, before the first frame.
#include <vector>

#include "game/foundation/singleton.hpp"
#include "game/foundation/zarn_event.hpp"

namespace Korvex {

class LevelInitializer : public Singleton<LevelInitializer> {
 public:
  class InitializeStage {
   public:
    InitializeStage(int stageIndex, VoidCallback method);
    int StageIndex() const { return _stageIndex; }
    void SubscribeToStage(VoidCallback method);
    void Execute() const;
    /// 0 for the same record, 1 for null, else the order of the stage numbers.
    int CompareTo(const InitializeStage* other) const;

   private:
    int _stageIndex;
    VoidDelegate OnStageCall;
  };

  /// Adds `method` to stage `stageIndex`; true when this created the stage.
  bool SubscribeToStage(int stageIndex, VoidCallback method);
  /// Convenience for the usual call: the scene's initializer, found or created.
  static bool Subscribe(int stageIndex, VoidCallback method) {
    return Instance()->SubscribeToStage(stageIndex, std::move(method));
  }

 protected:
  void Start() override;

 private:
  std::vector<InitializeStage> _stages;
};

}  // namespace Korvex
