#pragma once
// Plays clips when the agent on the same object raises its events (destroyed, hit on health or
// shield...). Entries with no clip of their own play the level's default for the agent's kind.
#include <vector>

#include "engine/scene/component.hpp"
#include "game/audio/agent_clip.hpp"

namespace Korvex {

class SoundFX : public Engine::Component {
 public:
  SoundFX();

  std::vector<AgentClip> Sounds;

  static void DeclareFields(Engine::Fields<SoundFX>& f);

 protected:
  void Awake() override;

 private:
  Engine::Ref<Agent> _targetAgent;
};

}  // namespace Korvex
