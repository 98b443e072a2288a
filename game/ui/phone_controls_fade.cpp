/*
 * Fades the tracked on-screen controls frame by frame. Update first records the kind of input last
 * used, then picks a target opacity for each control and moves towards it: none while keys or a
 * pad are in use, FadedAlpha while something is under the control, full otherwise. The input
 * record belongs to the world, not to this component, so static callers such as the onboarding
 * hint can read it too.
 */
#include "game/ui/phone_controls_fade.hpp"

#include <algorithm>
#include <cmath>

#include "engine/particles/particle_system.hpp"
#include "engine/render/camera.hpp"
#include "engine/scene/world.hpp"
#include "game/agents/player.hpp"
#include "game/level/level_lookup.hpp"

namespace Korvex {

namespace {

// What the last input of this world was: keys or a pad keep the controls out of sight. Held by
// the world, so it carries from one level to the next.
struct LastInputRecord {
  // Starting from Touch makes the controls visible from the outset unless StartHidden is called.
  PhoneControlsFade::InputKind kind = PhoneControlsFade::InputKind::Touch;
};

}  // namespace

void PhoneControlsFade::DeclareFields(Engine::Fields<PhoneControlsFade>& f) {
  ENGINE_FIELD(f, PhoneControlsFade::FadedAlpha).Min(0).Max(1);
  ENGINE_FIELD(f, PhoneControlsFade::FadeSpeed).Min(0);
  ENGINE_FIELD(f, PhoneControlsFade::ShipReach).Min(0);
}

PhoneControlsFade::InputKind PhoneControlsFade::LastInput(Engine::World& world) {
  return world.Local<LastInputRecord>().kind;
}

void PhoneControlsFade::StartHidden(Engine::World& world) {
  // Recorded as if a key had been used, so LastInput reports Keys until other input is seen.
  world.Local<LastInputRecord>().kind = InputKind::Keys;
}

bool PhoneControlsFade::Wanted() const { return LastInput(world()) == InputKind::Touch; }

void PhoneControlsFade::Track(Engine::RectTransform* control) {
  if (!control) return;
  Control c;
  c.rect = control;
  auto* group = control->gameObject().GetComponent<Engine::CanvasGroup>();
  // Reuses a CanvasGroup already on the control and adds one otherwise.
  c.group = group ? group : control->gameObject().AddComponent<Engine::CanvasGroup>();
  // Starts at the opacity it is heading for, so a control tracked while unwanted does not flash up
  // and fade out.
  c.alpha = c.group->alpha = Wanted() ? 1.0f : 0.0f;
  _controls.push_back(std::move(c));
}

void PhoneControlsFade::FollowInput() {
  Engine::Input& in = world().input();
  InputKind& kind = world().Local<LastInputRecord>().kind;
  bool pressed = in.touchCount() > 0;
  for (const Engine::PointerEvent& e : in.PointerEvents())
    pressed |= e.phase == Engine::PointerPhase::Down;
  // A touch or pointer press wins over keys and pad buttons in the same frame.
  if (pressed) {
    kind = InputKind::Touch;
    return;
  }
  // The key test comes second, so a key and a pad button in one frame count as Keys. The axis test
  // further down acts only while the record still says Touch, and leaves a known Pad alone.
  if (in.PressedPadButton() >= 0) kind = InputKind::Pad;
  if (in.PressedKey() >= 0) kind = InputKind::Keys;
  // Steering without a press seen (a pad's stick, a key held from before): not a touch.
  if (kind == InputKind::Touch)
    for (const char* axis : {"Horizontal", "Vertical", "Fire1"})
      if (in.GetAxisRaw(axis) != 0) kind = InputKind::Keys;
}

std::vector<bool> PhoneControlsFade::Covered() const {
  std::vector<bool> covered(_controls.size(), false);
  Engine::Camera* cam = Engine::Camera::main();
  // Without a camera nothing can be placed on screen, so every control counts as uncovered.
  if (!cam) return covered;
  LevelController* level = CurrentLevelController();
  Player* ship = level ? level->PlayerComponent.Get() : nullptr;
  const Engine::Vector3 shipAt =
      ship ? cam->WorldToScreenPoint(ship->transform().position()) : Engine::Vector3{};
  std::vector<Engine::Rect> worldRects(_controls.size());
  for (size_t c = 0; c < _controls.size(); ++c) {
    const Engine::RectTransform* rect = _controls[c].rect.Get();
    if (!rect) continue;
    const Engine::Rect r = rect->ScreenRect();
    // Compares the ship's centre with the control's rectangle widened on all sides: one from x =
    // 100 to 300 with a reach of 56 catches a ship between 44 and 356, if its height fits as well.
    if (ship && shipAt.x > r.x - ShipReach && shipAt.x < r.xMax() + ShipReach &&
        shipAt.y > r.y - ShipReach && shipAt.y < r.yMax() + ShipReach)
      covered[c] = true;
    const Engine::Vector3 a = cam->ScreenToWorldPoint({r.x, r.y, 0});
    const Engine::Vector3 b = cam->ScreenToWorldPoint({r.xMax(), r.yMax(), 0});
    // Minimum and absolute difference make the rectangle valid whichever corner is lower: x values
    // 4 and -2 give a left edge of -2 and a width of 6.
    worldRects[c] = {std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x),
                     std::fabs(b.y - a.y)};
  }
  // Bullets are particles: their world positions against each control's world rectangle.
  for (Engine::ParticleSystem* ps : world().FindObjectsOfType<Engine::ParticleSystem>()) {
    // No system is filtered out, so every particle in the world can fade a control. The work grows
    // with particles times controls, each frame.
    const float* xs = ps->positionsX();
    const float* ys = ps->positionsY();
    for (int i = 0; i < ps->particleCount(); ++i)
      for (size_t c = 0; c < worldRects.size(); ++c) {
        const Engine::Rect& w = worldRects[c];
        if (xs[i] > w.x && xs[i] < w.xMax() && ys[i] > w.y && ys[i] < w.yMax()) covered[c] = true;
      }
  }
  return covered;
}

void PhoneControlsFade::Update() {
  FollowInput();
  const bool wanted = Wanted();
  // The scan is skipped while the controls are unwanted, as their target is 0 anyway; the vector
  // then holds false for each.
  const std::vector<bool> covered = wanted ? Covered() : std::vector<bool>(_controls.size());
  const float step = FadeSpeed * world().time().unscaledDeltaTime;
  for (size_t k = 0; k < _controls.size(); ++k) {
    Control& c = _controls[k];
    const float target = !wanted ? 0.0f : covered[k] ? FadedAlpha : 1.0f;
    // Clamping to the target prevents overshoot. At speed 5 and 0.02 seconds the step is 0.1, so
    // 0.35 falling to 0.3 lands on 0.3, not 0.25.
    c.alpha =
        c.alpha < target ? std::min(target, c.alpha + step) : std::max(target, c.alpha - step);
    if (Engine::CanvasGroup* group = c.group.Get()) group->alpha = c.alpha;
  }
}

}  // namespace Korvex
