/*
 * Computes a widget's rectangle from its anchors, offsets, pivot and scale. Frame does the work by
 * recursion: it asks the nearest ancestor with a rectangle for its frame, up to the screen, then
 * places this one inside it. Nothing is stored, so each width, height or screen query repeats the
 * climb.
 */
#include "engine/ui/rect_transform.hpp"

#include <algorithm>

#include "engine/content/fields.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/ui/canvas.hpp"

namespace Engine {
namespace {

Vector2 Mul(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }

}  // namespace

Rect RectFrame::ScreenRect() const {
  // A negative scale swaps the corners, so they are sorted per axis.
  Vector2 a = ToScreen({local.xMin(), local.yMin()});
  Vector2 b = ToScreen({local.xMax(), local.yMax()});
  return Rect::MinMax(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x),
                      std::max(a.y, b.y));
}

Vector2 RectTransform::offsetMin() const { return anchoredPosition - Mul(sizeDelta, pivot); }
Vector2 RectTransform::offsetMax() const {
  return anchoredPosition + Mul(sizeDelta, Vector2{1, 1} - pivot);
}

// The opposite corner must be read before sizeDelta changes, since it is derived from it. With
// size 100, pivot 0.5 and position 0 the corners are -50 and 50; setting -70 gives size 120 and
// position -10.
void RectTransform::offsetMin(Vector2 v) {
  Vector2 max = offsetMax();
  sizeDelta = max - v;
  anchoredPosition = v + Mul(sizeDelta, pivot);
}

void RectTransform::offsetMax(Vector2 v) {
  Vector2 min = offsetMin();
  sizeDelta = v - min;
  anchoredPosition = min + Mul(sizeDelta, pivot);
}

// Under a parent 720 wide with anchors 0 and 1, a width of 700 stores a sizeDelta of 700 - 720 =
// -20.
void RectTransform::SetSizeWithCurrentAnchors(int axis, float size) {
  RectTransform* parent = parentRect();
  float parentSize = 0;
  if (parent) {
    parentSize = axis == 0 ? parent->width() : parent->height();
  } else {
    Vector2 s = Canvas::ScreenSizeInUnits(canvas());
    parentSize = axis == 0 ? s.x : s.y;
  }
  float span = axis == 0 ? anchorMax.x - anchorMin.x : anchorMax.y - anchorMin.y;
  (axis == 0 ? sizeDelta.x : sizeDelta.y) = size - parentSize * span;
}

RectFrame RectTransform::Frame() const {
  RectFrame parent;
  Vector2 amin = anchorMin, amax = anchorMax;
  if (RectTransform* p = parentRect()) {
    parent = p->Frame();
  } else {
    Canvas* c = canvas();
    const float k = c ? c->scaleFactor() : 1.0f;
    Vector2 size = Canvas::ScreenSizeInUnits(c);
    // Capped at half the screen, so a tall banner cannot leave the root with a negative height.
    const float inset = c ? std::min(c->bottomInset(), size.y / 2) : 0.0f;
    parent.local = {0, inset, size.x, size.y - inset};
    parent.scale = {k, k};
    if (gameObject().GetComponent<Canvas>())
      amin = {0, 0}, amax = {1, 1};  // a root canvas spans the screen
  }
  const Rect& P = parent.local;
  Vector2 pmin{P.xMin(), P.yMin()};
  Vector2 a0 = pmin + Mul(P.size(), amin), a1 = pmin + Mul(P.size(), amax);
  Vector2 mn = a0 + offsetMin(), mx = a1 + offsetMax();
  Vector2 size = mx - mn;
  Vector2 pivotPoint = mn + Mul(size, pivot);
  Vector3 s = transform().localScale();
  RectFrame f;
  // The pivot becomes the local zero: a width of 200 with pivot 0.5 runs from -100 to 100. Scaling
  // therefore leaves the pivot in place on screen.
  f.local = {mn.x - pivotPoint.x, mn.y - pivotPoint.y, size.x, size.y};
  f.origin = parent.ToScreen(pivotPoint);
  f.scale = Mul(parent.scale, {s.x, s.y});
  return f;
}

RectTransform* RectTransform::parentRect() const {
  for (Transform* t = transform().parent(); t; t = t->parent())
    if (auto* r = t->gameObject().GetComponent<RectTransform>()) return r;
  return nullptr;
}

Canvas* RectTransform::canvas() const { return gameObject().GetComponentInParent<Canvas>(); }

void RectTransform::DeclareFields(Fields<RectTransform>& f) {
  ENGINE_FIELD(f, RectTransform::anchorMin);
  ENGINE_FIELD(f, RectTransform::anchorMax);
  // Far past any screen, in canvas units: sizes stay where the drawing's arithmetic is exact.
  constexpr double kMaxUnits = 100000;
  ENGINE_FIELD(f, RectTransform::anchoredPosition).Min(-kMaxUnits).Max(kMaxUnits);
  ENGINE_FIELD(f, RectTransform::sizeDelta).Min(-kMaxUnits).Max(kMaxUnits);
  ENGINE_FIELD(f, RectTransform::pivot);
}

}  // namespace Engine
