/*
 * Plays the record's own clip if it has one, else the manager's default, unless the kind is None.
 */
#include "game/audio/agent_clip.hpp"

#include "game/audio/audio_manager.hpp"

namespace Korvex {

void AgentClip::PlayAgentClip(ZarnEventArgs*) const {
  if (!ClipSettings.Clip.empty()) {
    AudioManager::Instance()->PlayZarnClip(ClipSettings);
  } else if (_agentType != AgentKind::None) {
    AudioManager::Instance()->PlayDefaultAgentClip(_agentType, Event);
  }
}

}  // namespace Korvex
