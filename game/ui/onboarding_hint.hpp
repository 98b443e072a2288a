#pragma once
// The first level's hint: how to steer and fire with the input in use (keys, the pad, or the
// on-screen stick and button), shown while play goes on, until the player has done both. It
// comes at every start of the first level until that level is completed once; the settings
// remember that (ZarnGameSettings::HintsSeen).
#include <string>

#include "engine/content/fields.hpp"
#include "engine/scene/component.hpp"
#include "engine/ui/text.hpp"
#include "game/foundation/zarn_event.hpp"
#include "game/ui/phone_controls_fade.hpp"

namespace Korvex {

class OnboardingHint : public Engine::Component {
 public:
  Engine::Ref<Engine::Text> Label;
  /// Seconds of play before it shows, the longest it stays, and how long it stays once the
  /// player has both steered and fired.
  float ShowDelay = 1.0f;
  float MaxStay = 14.0f;
  float StayAfterUse = 1.5f;

  /// The words for one way of playing, with the current key and button bindings.
  static std::string HintText(PhoneControlsFade::InputKind kind, Engine::World& world);
  bool Showing() const { return _active && _shown; }

  static void DeclareFields(Engine::Fields<OnboardingHint>& f);

 protected:
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void LevelDone(ZarnEventArgs* args);
  void Hide();

  bool _active = false, _shown = false, _steered = false, _fired = false;
  float _time = 0, _usedAt = -1;
};

}  // namespace Korvex
