/*
 * Plays a list of explosion stages as one timed routine. Start sorts the stages and launches Play,
 * which waits out the gap before each stage, hands it to Burst and counts it. After the last stage
 * Play waits for Linger and destroys the object, so an empty list leaves only the Linger wait.
 */
#include "game/fx/explosion_sequence.hpp"

#include <algorithm>

#include "engine/library/library.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/world.hpp"
#include "game/audio/audio_manager.hpp"
#include "game/foundation/math2d.hpp"

namespace Korvex {

void ExplosionStage::DeclareFields(Engine::Fields<ExplosionStage>& f) {
  ENGINE_FIELD(f, ExplosionStage::Time).Min(0).Max(60);
  ENGINE_FIELD(f, ExplosionStage::Explosion);
  ENGINE_FIELD(f, ExplosionStage::Count).Min(0).Max(64);
  ENGINE_FIELD(f, ExplosionStage::Radius).Min(0);
  ENGINE_FIELD(f, ExplosionStage::Scale).Min(0).Max(20);
  ENGINE_FIELD(f, ExplosionStage::Sound);
}

void ExplosionSequence::DeclareFields(Engine::Fields<ExplosionSequence>& f) {
  ENGINE_FIELD(f, ExplosionSequence::Stages);
  ENGINE_FIELD(f, ExplosionSequence::Linger).Min(0).Max(60);
}

void ExplosionSequence::Start() {
  // Play only waits for positive gaps, so it needs ascending times. The stable sort keeps stages
  // that share a time in their listed order.
  std::stable_sort(
      Stages.begin(), Stages.end(),
      [](const ExplosionStage& a, const ExplosionStage& b) { return a.Time < b.Time; });
  (void)StartRoutine(Play());
}

Engine::Routine ExplosionSequence::Play() {
  float elapsed = 0;
  for (const ExplosionStage& stage : Stages) {
    // Stages at 0, 0.5, 0.5 and 1.2 wait 0, 0.5, 0 and 0.7 seconds: equal times burst together.
    if (stage.Time > elapsed) {
      co_await Engine::WaitSeconds{stage.Time - elapsed};
      elapsed = stage.Time;
    }
    Burst(stage);
    ++_done;
  }
  co_await Engine::WaitSeconds{Linger};
  world().Destroy(&gameObject());
}

void ExplosionSequence::Burst(const ExplosionStage& stage) {
  // Comes before the template check, so a stage without an explosion can still play its sound.
  if (!stage.Sound.Clip.empty() && AudioManager::IsInitialize())
    AudioManager::Instance()->PlayZarnClip(stage.Sound);
  if (!stage.Explosion) return;
  Engine::Random& random = world().random();
  const Engine::Vector3 at = transform().position();
  for (int i = 0; i < stage.Count; ++i) {
    const Engine::Vector2 offset = Math2D::RandomInDisc(random, stage.Radius);
    const Engine::Vector3 p{at.x + offset.x, at.y + offset.y, at.z};
    Engine::GameObject* copy =
        Engine::Instantiate(stage.Explosion, p, Engine::Quaternion::Identity(), nullptr);
    if (!copy) continue;
    const Engine::Vector3 s = copy->transform().localScale();
    // Multiplies the copy's own scale and leaves z alone: 2 by 2 with Scale 1.5 becomes 3 by 3.
    copy->transform().localScale({s.x * stage.Scale, s.y * stage.Scale, s.z});
    copy->SetActive(true);
  }
}

}  // namespace Korvex
