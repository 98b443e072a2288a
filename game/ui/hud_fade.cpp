/*
 * Compares the ship's rectangle with that of each child piece every frame, in screen pixels, and
 * moves the piece's CanvasGroup alpha towards faded or full. Update measures the ship once, then
 * each piece in turn. The alpha is the only memory between frames: it holds the progress of the
 * fade and also decides which margin applies. Without a flying ship every piece heads back to full
 * opacity.
 */
#include "game/ui/hud_fade.hpp"

#include <algorithm>
#include <vector>

#include "engine/render/camera.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/world.hpp"
#include "engine/ui/ui.hpp"
#include "game/agents/player.hpp"
#include "game/level/level_lookup.hpp"
#include "game/shell/accessibility.hpp"

namespace Korvex {

namespace {

constexpr float kMaxMargin = 400;

// Both rectangles must be real ones. Starting from an empty rectangle at the origin would stretch
// the result to the screen's corner, so callers take the first one as it is and track that with
// `any`.
Engine::Rect Union(const Engine::Rect& a, const Engine::Rect& b) {
  return Engine::Rect::MinMax(std::min(a.xMin(), b.xMin()), std::min(a.yMin(), b.yMin()),
                              std::max(a.xMax(), b.xMax()), std::max(a.yMax(), b.yMax()));
}

Engine::Rect Grown(const Engine::Rect& r, float by) {
  return {r.x - by, r.y - by, r.width + 2 * by, r.height + 2 * by};
}

// Allows one pixel of slack on each side, so a flash that starts at 0.5 instead of 0 still counts
// as covering the canvas.
bool Covers(const Engine::Rect& a, const Engine::Rect& b) {
  return a.xMin() <= b.xMin() + 1 && a.yMin() <= b.yMin() + 1 && a.xMax() >= b.xMax() - 1 &&
         a.yMax() >= b.yMax() - 1;
}

// Strict comparisons: rectangles that merely touch do not overlap.
bool Overlap(const Engine::Rect& a, const Engine::Rect& b) {
  return a.xMin() < b.xMax() && b.xMin() < a.xMax() && a.yMin() < b.yMax() && b.yMin() < a.yMax();
}

// Something to see: an image, or a label with text (an empty label's rectangle hides nothing).
bool Draws(const Engine::Graphic& g) {
  if (!g.enabled() || g.color.a <= 0) return false;
  const auto* text = dynamic_cast<const Engine::Text*>(&g);
  return !text || !text->text.empty();
}

}  // namespace

void HUDFade::DeclareFields(Engine::Fields<HUDFade>& f) {
  ENGINE_FIELD(f, HUDFade::FadedAlpha).Min(0).Max(1);
  ENGINE_FIELD(f, HUDFade::FadeSpeed).Min(0.1).Max(1000);
  ENGINE_FIELD(f, HUDFade::CalmFadeSpeed).Min(0.1).Max(1000);
  ENGINE_FIELD(f, HUDFade::ShipMargin).Min(0).Max(kMaxMargin);
  ENGINE_FIELD(f, HUDFade::LeaveMargin).Min(0).Max(kMaxMargin);
}

// When this returns false `out` is left untouched, so callers must check the result before using
// it.
bool HUDFade::ShipScreenBounds(Engine::Rect& out) {
  Engine::Camera* cam = Engine::Camera::main();
  LevelController* level = CurrentLevelController();
  Player* ship = level ? level->PlayerComponent.Get() : nullptr;
  if (!cam || !ship || !ship->gameObject().activeInHierarchy()) return false;
  std::vector<Engine::SpriteRenderer*> sprites;
  ship->gameObject().GetComponentsInChildren<Engine::SpriteRenderer>(sprites);
  bool any = false;
  for (const Engine::SpriteRenderer* s : sprites) {
    if (!s->enabled() || s->sprite.empty()) continue;
    const Engine::Rect b = s->bounds();
    const Engine::Vector3 p = cam->WorldToScreenPoint({b.xMin(), b.yMin(), 0});
    const Engine::Vector3 q = cam->WorldToScreenPoint({b.xMax(), b.yMax(), 0});
    // Sorted again after projection, because a turned or mirrored view can swap which corner has
    // the smaller coordinates.
    const Engine::Rect r = Engine::Rect::MinMax(std::min(p.x, q.x), std::min(p.y, q.y),
                                                std::max(p.x, q.x), std::max(p.y, q.y));
    out = any ? Union(out, r) : r;
    any = true;
  }
  if (!any) {  // a ship drawn by nothing we know still has a place
    const Engine::Vector3 at = cam->WorldToScreenPoint(ship->transform().position());
    out = {at.x, at.y, 0, 0};
  }
  return true;
}

// Takes in the graphics of all the piece's children, so gaps between them count as covered too.
// False means there is nothing the ship could be hidden by.
bool HUDFade::PieceScreenBounds(Engine::GameObject& piece, Engine::Rect& out) {
  if (!piece.activeInHierarchy()) return false;
  std::vector<Engine::Graphic*> graphics;
  piece.GetComponentsInChildren<Engine::Graphic>(graphics);
  bool any = false;
  for (const Engine::Graphic* g : graphics) {
    const Engine::RectTransform* rect = g->rectTransform();
    if (!rect || !Draws(*g)) continue;
    const Engine::Rect r = rect->ScreenRect();
    out = any ? Union(out, r) : r;
    any = true;
  }
  return any;
}

void HUDFade::Update() {
  const auto* canvas = gameObject().GetComponent<Engine::Canvas>();
  // Margins are in canvas units but the rectangles are in pixels: at a scale factor of 2, a margin
  // of 16 becomes 32 pixels.
  const float units = canvas ? canvas->scaleFactor() : 1.0f;
  const auto* own = gameObject().GetComponent<Engine::RectTransform>();
  const Engine::Rect whole = own ? own->ScreenRect() : Engine::Rect{};
  Engine::Rect ship;
  const bool flying = ShipScreenBounds(ship);
  const float speed = Accessibility::FlashScale() < 1 ? CalmFadeSpeed : FadeSpeed;
  // Unscaled time, so a fade goes on while game time is slowed or stopped.
  const float step = speed * world().time().unscaledDeltaTime;
  for (Engine::Transform* child : transform().children()) {
    Engine::GameObject& piece = child->gameObject();
    if (!piece.GetComponent<Engine::RectTransform>()) continue;
    auto* group = piece.GetComponent<Engine::CanvasGroup>();
    if (!group) group = piece.AddComponent<Engine::CanvasGroup>();
    Engine::Rect drawn;
    bool under = false;
    // A piece over the whole canvas (a flash) is an overlay: the ship is always under it.
    if (flying && PieceScreenBounds(piece, drawn) && !(own && Covers(drawn, whole))) {
      // A piece on its way down or back holds on until the ship is clear by the wider margin.
      const float margin = ShipMargin + (group->alpha < 1 ? LeaveMargin : 0);
      // With the default margins a full piece starts to fade when the ship comes within 16 units,
      // and a faded one waits until it is 40 away. At a distance of 30 nothing changes direction.
      under = Overlap(Grown(ship, margin * units), drawn);
    }
    const float target = under ? FadedAlpha : 1.0f;
    // The clamps land exactly on the target; reaching exactly 1 matters, because any alpha below 1
    // selects the wider margin above. From 1 to 0.25 takes about 0.19 seconds at speed 4 and 0.5
    // seconds at 1.5.
    group->alpha = group->alpha < target ? std::min(target, group->alpha + step)
                                         : std::max(target, group->alpha - step);
  }
}

}  // namespace Korvex
