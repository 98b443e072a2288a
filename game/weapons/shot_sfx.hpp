#pragma once
// The sound of a weapon's shots or hits, at most once per cool-down when one is set.
#include "engine/scene/component.hpp"
#include "engine/scene/routine.hpp"
#include "game/audio/zarn_audio_cip.hpp"
#include "game/weapons/shot_fx.hpp"

namespace Korvex {

class ShotSFX : public Engine::Component {
 public:
  ShotEvent shotEvent = ShotEvent::Fire;
  ZarnAudioCip ShotSound;
  /// Seconds of game time after a sound during which further shots are silent; 0 plays all.
  float CoolDown = 0;
  /// The weapon listened to; the one on this object when not set.
  Engine::Ref<INormalWeapon> MyWeapon;  // weak: the weapon may go first

  static void DeclareFields(Engine::Fields<ShotSFX>& f);

 protected:
  void Start() override;

 private:
  void PlayWithCoolDown(ZarnEventArgs* args);
  Engine::Routine CoolDownRoutine();
  bool _inCoolDown = false;
};

}  // namespace Korvex
