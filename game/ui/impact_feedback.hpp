#pragma once
// What makes a hit felt: a score popup where an enemy dies, the kill chain on the HUD, the
// screen shaking for a large explosion or a hit on the ship, and a short flash when the ship is
// destroyed, felt as a rumble or buzz (World::haptics) on a hit and a stronger one on the loss.
// Shake and flash follow the accessibility settings (reduced: half, off: none), the pulses its
// Vibration option; an attract demo, which nobody plays, shakes no hand.
#include <vector>

#include "engine/content/fields.hpp"
#include "engine/scene/component.hpp"
#include "engine/ui/ui.hpp"
#include "game/foundation/zarn_event.hpp"

namespace Korvex {

class Player;

class ImpactFeedback : public Engine::Component {
 public:
  /// The HUD's "Chain ×N" label; none shows no chain.
  Engine::Ref<Engine::Text> ChainLabel;
  /// Enemies at least this tough shake the screen when they blow up.
  float LargeEnemyHealth = 25;
  /// Shake in world units: a hit on the ship, the ship's loss, and the largest explosion's.
  float HitShake = 0.12f;
  float DeathShake = 0.35f;
  float MaxExplosionShake = 0.3f;
  /// The death flash's strongest opacity and its seconds.
  float DeathFlash = 0.6f;
  float DeathFlashTime = 0.3f;
  /// Haptic pulses (strength 0..1, seconds) for a hit on the ship and for its loss.
  float HitPulse = 0.45f;
  float HitPulseTime = 0.08f;
  float DeathPulse = 1;
  float DeathPulseTime = 0.35f;
  /// Seconds a score popup rises and fades, and the canvas units it rises.
  float PopupTime = 0.7f;
  float PopupRise = 70;

  /// The HUD canvas the popups and the flash are drawn on (set before the first frame).
  void Attach(Engine::RectTransform* hud);
  /// Score popups on screen now.
  int PopupsShown() const;
  /// The death flash's opacity now.
  float FlashAlpha() const;

  static void DeclareFields(Engine::Fields<ImpactFeedback>& f);

 protected:
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  struct Popup {
    Engine::Ref<Engine::Text> text;
    Engine::Vector2 from;
    float age = -1;  // below 0: free
  };
  void Killed(ZarnEventArgs* args);
  void ShipSpawned(ZarnEventArgs* args);
  void Watch(Player* ship);
  void ShipHit(ZarnEventArgs* args);
  void ShipLost(ZarnEventArgs* args);
  Engine::Text* NewLabel(const char* name, int fontSize);
  void Pulse(float strength, float seconds);

  Engine::Ref<Engine::RectTransform> _hud;
  Engine::Ref<Engine::Image> _flash;
  std::vector<Popup> _popups;
  float _flashAge = -1;
};

}  // namespace Korvex
