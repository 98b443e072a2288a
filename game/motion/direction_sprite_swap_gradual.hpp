#pragma once
// Banks a ship: plays its banking frames one at a time towards the side it moves to (left or
// right in a vertical level, up or down in a horizontal one), holds the last while it keeps
// going, and unwinds one frame at a time through the idle frame when it stops or turns.
#include <vector>

#include "engine/content/asset_path.hpp"
#include "engine/content/fields.hpp"
#include "engine/scene/component.hpp"

namespace Engine {
class SpriteRenderer;
}

namespace Korvex {

class Mover;

struct SpriteFrames {
  /// In order, from the first step away from idle to the full bank.
  std::vector<Engine::SpritePath> Frames;

  static void DeclareFields(Engine::Fields<SpriteFrames>& f) {
    ENGINE_FIELD(f, SpriteFrames::Frames);
  }
};

class DirectionSpriteSwapGradual : public Engine::Component {
 public:
  Engine::Ref<Mover> AgentMover;
  Engine::Ref<Engine::SpriteRenderer> TargetRenderer;
  /// Seconds of game time between two frame steps.
  float TimeBetweenFrames = 0.08f;
  SpriteFrames Left, Right, Up, Down;

  /// 0 the idle frame, +k frame k-1 of the positive list (Right, or Up when horizontal), -k
  /// frame k-1 of the negative list (Left or Down).
  int FrameDisplayed() const { return frameDisplayed; }
  /// Set when a frame of the lists this level's view uses is missing; nothing is swapped then.
  bool IsMissingFrames() const { return isMissingFrames; }

  static void DeclareFields(Engine::Fields<DirectionSpriteSwapGradual>& f);

 protected:
  void Start() override;
  void Update() override;

 private:
  Engine::SpritePath idleFrame;
  int leftFramesCount = 0, rightFramesCount = 0, upFramesCount = 0, downFramesCount = 0;
  int frameDisplayed = 0;
  double frameSwapTimer = 0;
  bool isMissingFrames = false;
  bool _horizontal = false;
};

}  // namespace Korvex
