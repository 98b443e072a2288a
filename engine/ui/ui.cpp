/*
 * Turns pointer events into handler calls on widgets and works out widget rectangles from their
 * transforms. A press picks one target, which EventSystem keeps in _pressed, so later drags and
 * the release go there even when the pointer has left its rectangle. The selection is only stored
 * here; a press does not change it.
 */
#include "engine/ui/ui.hpp"

#include "engine/content/fields.hpp"
#include "engine/scene/world.hpp"

namespace Engine {
namespace {

// Starts at the object itself and climbs to the root. An object with no canvas above it counts as
// interactive.
bool InteractiveCanvas(GameObject& o) {
  for (Transform* t = &o.transform(); t; t = t->parent())
    if (auto* c = t->gameObject().GetComponent<Canvas>(); c && !c->enabled()) return false;
  return true;
}

// The top-most widget under `p` that handles presses: the last one in creation order wins.
GameObject* PickTarget(World& world, Vector2 p) {
  GameObject* hit = nullptr;
  for (IPointerDownHandler* h : world.FindObjectsOfType<IPointerDownHandler>()) {
    // The interface does not lead to a game object, so the handler is cast to the component that
    // implements it.
    auto* c = dynamic_cast<Component*>(h);
    if (!c) continue;
    auto* rt = c->gameObject().GetComponent<RectTransform>();
    if (rt && rt->ScreenRect().Contains(p) && InteractiveCanvas(c->gameObject())) hit = &c->gameObject();
  }
  return hit;
}

}  // namespace

Vector2 RectTransform::anchoredPosition() const { return transform().localPosition().XY(); }

void RectTransform::anchoredPosition(Vector2 p) {
  // Read first to keep z, which a 2D position does not carry.
  Vector3 l = transform().localPosition();
  transform().localPosition({p.x, p.y, l.z});
}

Rect RectTransform::ScreenRect() const {
  Vector3 c = transform().position();
  Vector3 s = transform().lossyScale();
  // Scale grows the rectangle about its centre: size 100 by 100 at scale 2, centred on (300, 200),
  // starts at (200, 100) and is 200 each way.
  float w = sizeDelta.x * s.x, h = sizeDelta.y * s.y;
  return {c.x - w / 2, c.y - h / 2, w, h};
}

void RectTransform::DeclareFields(Fields<RectTransform>& f) { f.Add("sizeDelta", &RectTransform::sizeDelta); }
void Canvas::DeclareFields(Fields<Canvas>& f) { f.Add("sortingOrder", &Canvas::sortingOrder); }
void Image::DeclareFields(Fields<Image>& f) {
  f.Add("sprite", &Image::sprite);
  f.Add("color", &Image::color);
}

GameObject* EventSystem::currentSelectedGameObject() const { return _selected.Get(); }
void EventSystem::SetSelectedGameObject(GameObject* selected) { _selected = selected; }

EventSystem* EventSystem::current() {
  return World::HasCurrent() ? World::Current().FindObjectOfType<EventSystem>() : nullptr;
}

void EventSystem::Update() {
  for (const PointerEvent& e : world().input().PointerEvents()) {
    PointerEventData data{e.position, e.pointerId};
    if (e.phase == PointerPhase::Down) {
      // A press that hits nothing stores null, so the drags and release after it reach no widget.
      _pressed = PickTarget(world(), e.position);
      if (GameObject* t = _pressed.Get())
        for (auto* h : t->GetComponents<IPointerDownHandler>()) h->OnPointerDown(data);
    } else if (GameObject* t = _pressed.Get()) {
      if (e.phase == PointerPhase::Drag) {
        for (auto* h : t->GetComponents<IDragHandler>()) h->OnDrag(data);
      } else {
        for (auto* h : t->GetComponents<IPointerUpHandler>()) h->OnPointerUp(data);
        _pressed.Reset();
      }
    }
  }
}

}  // namespace Engine
