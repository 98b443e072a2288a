#pragma once
// An agent event paired with the clip it plays; an empty clip falls back to the scene audio
// manager's default for the agent's kind.
#include <cstdint>

#include "game/agents/agent.hpp"
#include "game/audio/zarn_audio_cip.hpp"

namespace Korvex {

/// Which default clips an agent's sounds fall back to.
enum class AgentKind : int32_t { None = 0, Player = 1, Enemy = 2 };

struct AgentClip {
  AgentClip() = default;
  explicit AgentClip(AllAgentEvents agentEvent) : Event(agentEvent) {}

  AllAgentEvents Event = AllAgentEvents::Awake;
  ZarnAudioCip ClipSettings;

  void SetAgentType(AgentKind kind) { _agentType = kind; }
  AgentKind AgentType() const { return _agentType; }
  /// Plays ClipSettings, or the default clip of the agent's kind for Event when it has no clip.
  void PlayAgentClip(ZarnEventArgs* args) const;

  static void DeclareFields(Engine::Fields<AgentClip>& f) {
    ENGINE_FIELD(f, AgentClip::Event);
    ENGINE_FIELD(f, AgentClip::ClipSettings);
  }

 private:
  AgentKind _agentType = AgentKind::None;
};

}  // namespace Korvex
