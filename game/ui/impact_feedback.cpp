/*
 * Turns game events into shake, haptic pulses, score popups and a flash, and draws the kill chain.
 * Attach creates the flash image and a fixed pool of popup labels on the HUD; Start subscribes to
 * enemy kills and to the ship. The event handlers only start an effect, by a kick, a pulse or by
 * setting an age to 0, and Update moves popups and flash along until their time is up. A negative
 * age means idle for both.
 */
#include "game/ui/impact_feedback.hpp"

#include <algorithm>
#include <string>

#include "engine/render/camera.hpp"
#include "engine/scene/world.hpp"
#include "game/agents/enemy.hpp"
#include "game/agents/player.hpp"
#include "game/fx/screen_shake.hpp"
#include "game/level/level_lookup.hpp"
#include "game/level/run_stats.hpp"
#include "game/pilot/attract_demo.hpp"
#include "game/shell/accessibility.hpp"

namespace Korvex {

namespace {

constexpr int kPopups = 12;
const Engine::Color kPopupColour{1.0f, 0.93f, 0.45f, 1.0f};

}  // namespace

void ImpactFeedback::DeclareFields(Engine::Fields<ImpactFeedback>& f) {
  ENGINE_FIELD(f, ImpactFeedback::ChainLabel);
  ENGINE_FIELD(f, ImpactFeedback::LargeEnemyHealth).Min(0);
  ENGINE_FIELD(f, ImpactFeedback::HitShake).Min(0);
  ENGINE_FIELD(f, ImpactFeedback::DeathShake).Min(0);
  ENGINE_FIELD(f, ImpactFeedback::MaxExplosionShake).Min(0);
  ENGINE_FIELD(f, ImpactFeedback::DeathFlash).Min(0).Max(1);
  // Update divides by this time and by PopupTime, so neither may be zero.
  ENGINE_FIELD(f, ImpactFeedback::DeathFlashTime).Min(0.01f);
  ENGINE_FIELD(f, ImpactFeedback::HitPulse).Min(0).Max(1);
  ENGINE_FIELD(f, ImpactFeedback::HitPulseTime).Min(0).Max(1);
  ENGINE_FIELD(f, ImpactFeedback::DeathPulse).Min(0).Max(1);
  ENGINE_FIELD(f, ImpactFeedback::DeathPulseTime).Min(0).Max(1);
  ENGINE_FIELD(f, ImpactFeedback::PopupTime).Min(0.01f);
  ENGINE_FIELD(f, ImpactFeedback::PopupRise);
}

// Returns null without a HUD. The label starts disabled; Killed enables it and Update disables it
// again, so pooled labels stay out of sight while free.
Engine::Text* ImpactFeedback::NewLabel(const char* name, int fontSize) {
  Engine::RectTransform* hud = _hud.Get();
  if (!hud) return nullptr;
  Engine::GameObject* o = world().CreateObject(name);
  o->transform().SetParent(&hud->transform(), false);
  auto* rect = o->AddComponent<Engine::RectTransform>();
  rect->anchorMin = rect->anchorMax = {0, 0};
  rect->sizeDelta = {260, 56};
  auto* text = o->AddComponent<Engine::Text>();
  text->fontSize = fontSize;
  text->bold = true;
  text->color = kPopupColour;
  text->enabled(false);
  return text;
}

// Each call adds another flash image and another kPopups labels, so it is meant to be called once
// per component.
void ImpactFeedback::Attach(Engine::RectTransform* hud) {
  _hud = hud;
  if (!hud) return;
  // Over the whole game image, the HUD included: a flash is the whole screen.
  Engine::GameObject* flash = world().CreateObject("Death Flash");
  flash->transform().SetParent(&hud->transform(), false);
  auto* rect = flash->AddComponent<Engine::RectTransform>();
  rect->anchorMin = {0, 0};
  rect->anchorMax = {1, 1};
  auto* image = flash->AddComponent<Engine::Image>();
  image->color = {1, 1, 1, 0};
  // The image covers the whole HUD even while fully transparent, and would otherwise take the
  // presses meant for the buttons.
  image->raycastTarget = false;
  _flash = image;
  for (int i = 0; i < kPopups; ++i) _popups.push_back({NewLabel("Score Popup", 34), {}, -1});
}

void ImpactFeedback::Start() {
  Enemy::OnEnemyKilled += Zarn<&ImpactFeedback::Killed>(this);
  // A ship that spawned before this Start has already raised its event, so it is picked up
  // directly; later ships arrive through OnPlayerSpawn.
  if (LevelController* level = CurrentLevelController()) {
    level->OnPlayerSpawn += Zarn<&ImpactFeedback::ShipSpawned>(this);
    if (Player* ship = level->PlayerComponent.Get()) Watch(ship);
  }
}

void ImpactFeedback::OnDestroy() {
  // OnEnemyKilled is static and outlives this component; a callback left on it would be called
  // with a destroyed object.
  Enemy::OnEnemyKilled -= Zarn<&ImpactFeedback::Killed>(this);
  if (LevelController* level = CurrentLevelController())
    level->OnPlayerSpawn -= Zarn<&ImpactFeedback::ShipSpawned>(this);
}

void ImpactFeedback::ShipSpawned(ZarnEventArgs* args) {
  if (auto* spawn = dynamic_cast<PlayerSpawnArgs*>(args))
    if (spawn->PlayerComponent) Watch(spawn->PlayerComponent);
}

// Subscriptions belong to one ship, so every newly spawned ship needs its own call. Health and
// shield damage feel the same and share a handler.
void ImpactFeedback::Watch(Player* ship) {
  for (AllAgentEvents e : {AllAgentEvents::TakeHealthDamage, AllAgentEvents::TakeShieldDamage})
    ship->Subscribe(ZarnCallback::From(*this, [this](ZarnEventArgs* a) { ShipHit(a); }), e);
  ship->Subscribe(ZarnCallback::From(*this, [this](ZarnEventArgs* a) { ShipLost(a); }),
                  AllAgentEvents::Destroy);
}

// Every haptic goes through here, so the option and the demo check hold for hits and losses alike.
// IsInitialize comes first so that Instance is used only when a demo exists.
void ImpactFeedback::Pulse(float strength, float seconds) {
  if (!Accessibility::Current().Vibration) return;
  if (AttractDemo::IsInitialize() && AttractDemo::Instance()->Playing()) return;
  world().haptics().Pulse(strength, seconds);
}

void ImpactFeedback::ShipHit(ZarnEventArgs*) {
  ScreenShake::Kick(world(), HitShake);
  Pulse(HitPulse, HitPulseTime);
}

void ImpactFeedback::ShipLost(ZarnEventArgs*) {
  ScreenShake::Kick(world(), DeathShake);
  Pulse(DeathPulse, DeathPulseTime);
  // With flashes off the age stays negative and no flash starts; reduced flashes do start, and
  // Update dims them.
  if (Accessibility::FlashScale() > 0) _flashAge = 0;
}

void ImpactFeedback::Killed(ZarnEventArgs* args) {
  auto* killed = dynamic_cast<EnemyKilledArgs*>(args);
  if (!killed) return;
  // Scales with toughness up to a cap. With the defaults, a MaxHealth of 50 gives 0.12 * 50 / 25 =
  // 0.24, while 100 would give 0.48 and is held at 0.3. A LargeEnemyHealth of 0 switches this
  // shake off and keeps the division from running.
  if (killed->MaxHealth >= LargeEnemyHealth && LargeEnemyHealth > 0)
    ScreenShake::Kick(world(),
                      std::min(MaxExplosionShake, HitShake * killed->MaxHealth / LargeEnemyHealth));
  Engine::Camera* cam = Engine::Camera::main();
  // The shake above does not depend on this: an enemy worth no points can still shake the screen,
  // but gets no popup.
  if (killed->Points <= 0 || !cam) return;
  // A slot is usable if it is idle and its label still exists; labels are null when they were made
  // without a HUD or have since been destroyed.
  auto free = std::find_if(_popups.begin(), _popups.end(),
                           [](const Popup& p) { return p.age < 0 && p.text.Get(); });
  if (free == _popups.end()) return;  // a crowd of popups: the oldest stay
  const Engine::Vector3 at = cam->WorldToScreenPoint(killed->Position);
  free->age = 0;
  free->from = {at.x, at.y};
  free->text->text = "+" + std::to_string(killed->Points);
  free->text->enabled(true);
}

int ImpactFeedback::PopupsShown() const {
  return int(
      std::count_if(_popups.begin(), _popups.end(), [](const Popup& p) { return p.age >= 0; }));
}

float ImpactFeedback::FlashAlpha() const {
  const Engine::Image* flash = _flash.Get();
  return flash ? flash->color.a : 0;
}

void ImpactFeedback::Update() {
  const float dt = world().time().deltaTime;
  for (Popup& p : _popups) {
    Engine::Text* text = p.text.Get();
    if (p.age < 0 || !text) continue;
    p.age += dt;
    if (p.age >= PopupTime) {
      p.age = -1;
      text->enabled(false);
      continue;
    }
    // k runs from 0 to 1 over the popup's life. The rise is linear, but the fade uses the square,
    // so the score stays readable early on: halfway it has risen 35 of 70 units and still has an
    // alpha of 0.75.
    const float k = p.age / PopupTime;
    if (auto* rect = text->gameObject().GetComponent<Engine::RectTransform>())
      rect->anchoredPosition = {p.from.x, p.from.y + PopupRise * k};
    text->color.a = 1 - k * k;
  }
  if (Engine::Image* flash = _flash.Get()) {
    // Fades in a straight line from the strongest opacity to 0. At 0.15 of 0.3 seconds, with
    // DeathFlash 0.6 and full flashes, the alpha is 0.3. Once the time is over the age returns to
    // -1, ready for the next loss.
    if (_flashAge >= 0) _flashAge += dt;
    const bool on = _flashAge >= 0 && _flashAge < DeathFlashTime;
    flash->color.a =
        on ? DeathFlash * Accessibility::FlashScale() * (1 - _flashAge / DeathFlashTime) : 0;
    if (!on) _flashAge = -1;
  }
  if (Engine::Text* chain = ChainLabel.Get()) {
    const int n = RunStats::IsInitialize() ? RunStats::Instance()->Chain() : 0;
    // A single kill is no chain, so the label appears from the second one on.
    chain->enabled(n >= 2);
    if (n >= 2) {
      // The alpha never starts from nothing: a ChainLeft of 1 gives 1, 0.5 gives 0.675 and 0 gives
      // 0.35, so the count stays legible to the end.
      chain->text = "Chain \u00d7" + std::to_string(n);
      // Fades as the chain's window runs out.
      chain->color.a = 0.35f + 0.65f * RunStats::Instance()->ChainLeft();
    }
  }
}

}  // namespace Korvex
