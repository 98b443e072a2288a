#pragma once
// A hit flash: when the agent raises one of the chosen events its renderer is tinted from white
// towards the entry's colour over the entry's time, then snaps back to white. A new flash does
// not stop one already running.
#include <vector>

#include "engine/content/fields.hpp"
#include "engine/core/math.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/routine.hpp"
#include "game/agents/agent.hpp"

namespace Engine {
class Renderer;
}

namespace Korvex {

class FlashFX : public Engine::Component {
 public:
  struct FlashObject {
    AllAgentEvents Event = AllAgentEvents::TakeHealthDamage;
    Engine::Color color{1, 0, 0, 1};
    /// Seconds from no tint to the full colour.
    float FlashTime = 0.1f;
    /// Set at set-up.
    Engine::Ref<FlashFX> FlashFXInstance;
    Engine::Ref<Engine::Renderer> TargetRender;

    /// Remembers the flash and the renderer and subscribes StartFlash to the agent's Event;
    /// false when the agent does not offer it.
    bool Initialize(FlashFX& instance, Engine::Renderer& target, Agent& targetAgent);
    /// Starts a new Flash on the owning FlashFX, if it still exists.
    void StartFlash(ZarnEventArgs* args);
    Engine::Routine Flash();
    /// A sprite renderer's sprite colour, else the material's "_Color".
    void SetRendererColor(Engine::Color c);
    /// White blended towards `color` by `percentage` (0 to 1).
    Engine::Color SampleFlashColor(float percentage) const;

    static void DeclareFields(Engine::Fields<FlashObject>& f) {
      ENGINE_FIELD(f, FlashObject::Event);
      ENGINE_FIELD(f, FlashObject::color);
      ENGINE_FIELD(f, FlashObject::FlashTime).Min(0);
    }
  };

  Engine::Ref<Agent> TargetAgent;
  Engine::Ref<Engine::Renderer> TargetRenderer;
  /// One entry per event that flashes.
  std::vector<FlashObject> FlashsFX;

  static void DeclareFields(Engine::Fields<FlashFX>& f);

 protected:
  void Awake() override;
};

}  // namespace Korvex
