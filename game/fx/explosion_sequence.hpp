#pragma once
// A large explosion in stages (a boss's death): at each stage's time a number of explosion
// copies burst at random points around the object, with the stage's sound; the object removes
// itself after the last stage.
#include <cstdint>
#include <vector>

#include "engine/content/fields.hpp"
#include "engine/content/template.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/routine.hpp"
#include "game/audio/zarn_audio_cip.hpp"

namespace Korvex {

struct ExplosionStage {
  /// Seconds from the start of the sequence.
  float Time = 0;
  /// The effect copied (it removes itself when it has played).
  Engine::TemplateRef Explosion;
  /// Copies burst at once.
  int32_t Count = 1;
  /// World units: the copies burst within this distance of the object.
  float Radius = 0;
  /// Scale of each copy.
  float Scale = 1;
  ZarnAudioCip Sound;

  static void DeclareFields(Engine::Fields<ExplosionStage>& f);
};

class ExplosionSequence : public Engine::Component {
 public:
  // Designer-set.
  /// Played in order of Time.
  std::vector<ExplosionStage> Stages;
  /// Seconds the object stays after the last stage.
  float Linger = 0;

  /// Stages burst so far.
  int StagesDone() const { return _done; }

  static void DeclareFields(Engine::Fields<ExplosionSequence>& f);

 protected:
  void Start() override;

 private:
  Engine::Routine Play();
  void Burst(const ExplosionStage& stage);

  int _done = 0;
};

}  // namespace Korvex
