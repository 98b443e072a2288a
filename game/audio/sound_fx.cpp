/*
 * Connects the agent on the same object to a list of clips. Awake works out whether that agent is
 * a player or an enemy, stamps the kind on each entry and subscribes a callback that plays the
 * entry when its event is raised.
 */
#include "game/audio/sound_fx.hpp"

#include <string>

#include "engine/core/log.hpp"
#include "engine/scene/game_object.hpp"
#include "game/agents/enemy.hpp"
#include "game/agents/player.hpp"

namespace Korvex {

namespace {
std::string EventName(AllAgentEvents e) {
  for (const Engine::EnumValue& v : Engine::EnumInfo<AllAgentEvents>::values)
    if (v.value == int(e)) return v.name;
  return std::to_string(int(e));
}
}  // namespace

SoundFX::SoundFX()
    : Sounds{AgentClip(AllAgentEvents::Destroy), AgentClip(AllAgentEvents::TakeHealthDamage),
             AgentClip(AllAgentEvents::TakeShieldDamage)} {}

void SoundFX::DeclareFields(Engine::Fields<SoundFX>& f) { ENGINE_FIELD(f, SoundFX::Sounds); }

void SoundFX::Awake() {
  Agent* agent = gameObject().GetComponent<Agent>();
  _targetAgent = agent;
  if (!agent) {
    Engine::Log::Info("SoundFX on \"" + gameObject().name + "\" has no agent to listen to");
    // Without an agent the entries keep kind None and nothing is subscribed.
    return;
  }
  AgentKind kind = AgentKind::None;
  // The casts also accept classes derived from Player or Enemy; any other agent stays None.
  if (dynamic_cast<Player*>(agent))
    kind = AgentKind::Player;
  else if (dynamic_cast<Enemy*>(agent))
    kind = AgentKind::Enemy;
  // Taken by reference because each callback keeps the address of its entry: Sounds must not grow,
  // shrink or be reassigned after this loop.
  for (AgentClip& sound : Sounds) {
    sound.SetAgentType(kind);
    // Tied to this component: the agent may outlive it.
    auto play =
        ZarnCallback::From(*this, [clip = &sound](ZarnEventArgs* a) { clip->PlayAgentClip(a); });
    if (!agent->Subscribe(std::move(play), sound.Event))
      Engine::Log::Info("SFX fail to subscribe to the agent event :" + EventName(sound.Event));
  }
}

}  // namespace Korvex
