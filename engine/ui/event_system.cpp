/*
 * Turns a frame's pointer events, mouse wheel and keys into calls on the widgets. Process runs the
 * steps in a fixed order: hidden presses are cancelled, pointer events delivered, then hover,
 * wheel and navigation follow. Each pointer id has a map entry from press to release, holding the
 * objects that took its press, drag and enter. Pointer targets come from a hit test and a climb to
 * the nearest object with an enabled handler. Presses and keys share one selection.
 */
#include "engine/ui/event_system.hpp"

#include <climits>
#include <utility>
#include <vector>

#include "engine/content/fields.hpp"
#include "engine/scene/world.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/event_routing.hpp"
#include "engine/ui/navigation.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/selectable.hpp"
#include "engine/ui/ui_screen.hpp"
#include "engine/ui/ui_tree.hpp"

namespace Engine {
namespace {

// The mouse's hover has an id of its own: a pressed mouse button also sends pointer events.
constexpr int kHoverPointerId = INT_MIN;

template <class I>
std::vector<I*> EnabledHandlers(GameObject& o) {
  std::vector<I*> out;
  for (I* h : o.GetComponents<I>())
    if (auto* c = dynamic_cast<Component*>(h); c && c->enabled()) out.push_back(h);
  return out;
}

// The nearest object at or above `from` with an enabled handler of one of the kinds.
template <class... I>
GameObject* FindHandlerObject(GameObject* from) {
  // An object whose handlers are all disabled does not stop the climb, so a parent can take the
  // event instead. A null start gives nullptr.
  for (Transform* t = from ? &from->transform() : nullptr; t; t = t->parent()) {
    GameObject& o = t->gameObject();
    if ((!EnabledHandlers<I>(o).empty() || ...)) return &o;
  }
  return nullptr;
}

// The handler list is built before the first call, so a component disabled by an earlier handler
// still hears this event.
template <class I, class F>
void Send(GameObject* o, F&& call) {
  if (!o) return;
  for (I* h : EnabledHandlers<I>(*o)) call(*h);
}

}  // namespace

EventSystem* EventSystem::current() { return World::HasCurrent() ? In(World::Current()) : nullptr; }
EventSystem* EventSystem::In(World& world) { return world.FindObjectOfType<EventSystem>(); }

// The new selection is stored before either callback, so OnDeselect already sees it as current.
// Selecting the same object again sends nothing.
void EventSystem::SetSelectedGameObject(GameObject* selected) {
  GameObject* old = _selected.Get();
  if (old == selected) return;
  _selected = selected;
  if (old)
    for (Selectable* s : old->GetComponents<Selectable>()) s->OnDeselect();
  if (selected)
    for (Selectable* s : selected->GetComponents<Selectable>()) s->OnSelect();
}

GameObject* EventSystem::Hit(Vector2 at) { return RaycastUI(CollectUI(world()), at); }

bool EventSystem::IsPointerOverGameObject(Vector2 screen) { return Hit(screen) != nullptr; }

// The delta is measured from s.last, so callers must build the data before moving s.last;
// afterwards it would be zero.
PointerEventData EventSystem::Data(int id, const PointerState& s, Vector2 at) const {
  PointerEventData d;
  d.position = at;
  d.pointerId = id;
  d.pressPosition = s.pressPosition;
  d.delta = at - s.last;
  d.eligibleForClick = s.eligible;
  return d;
}

// Compares handler objects and not raw hits, so moving between the image and the label of one
// button sends nothing. The exit goes out before the enter, and a null hit sends only the exit.
void EventSystem::MoveEnter(Ref<GameObject>& entered, GameObject* now,
                            const PointerEventData& data) {
  GameObject* target = FindHandlerObject<IPointerEnterHandler, IPointerExitHandler>(now);
  if (target == entered.Get()) return;
  Send<IPointerExitHandler>(entered.Get(), [&](IPointerExitHandler& h) { h.OnPointerExit(data); });
  entered = target;
  Send<IPointerEnterHandler>(target, [&](IPointerEnterHandler& h) { h.OnPointerEnter(data); });
}

void EventSystem::OnEnable() {
  if (auto* routing = world().GetSystem<EventRouting>()) routing->Add(*this);
}

void EventSystem::OnDisable() {
  if (auto* routing = world().GetSystem<EventRouting>()) routing->Remove(*this);
}

void EventSystem::Process() {
  const long frame = world().time().frameCount;
  // With the routing step installed, Update calls Process a second time in the frame; this guard
  // keeps events from being delivered twice.
  if (frame == _processedFrame) return;
  _processedFrame = frame;
  // A full-screen advert covers the widgets: presses are the advert's, and a press begun
  // before it came ends without a click.
  if (world().ads().InterstitialShowing()) {
    std::vector<std::pair<int, Vector2>> held;
    for (auto& [id, s] : _pointers) held.emplace_back(id, s.last);
    for (auto& [id, at] : held) PointerUp(id, at, true);
    return;
  }
  // Must come before the events: a press whose widgets were hidden since the last frame is
  // cancelled here, so its release finds no entry and cannot click.
  CancelHiddenPresses();
  for (const PointerEvent& e : world().input().PointerEvents()) {
    switch (e.phase) {
      case PointerPhase::Down: PointerDown(e.pointerId, e.position); break;
      case PointerPhase::Drag: PointerMove(e.pointerId, e.position); break;
      case PointerPhase::Up: PointerUp(e.pointerId, e.position, false); break;
    }
  }
  UpdateHover();
  UpdateScroll();
  if (sendNavigationEvents) UpdateNavigation();
}

// Press and drag are looked up separately: for a button inside a scroll list, the button gets the
// press and the list the drag. Both are stored before OnPointerDown is sent.
void EventSystem::PointerDown(int id, Vector2 at) {
  if (_pointers.count(id)) PointerUp(id, at, true);  // its release never came
  PointerState& s = _pointers[id];
  s.pressPosition = s.last = at;
  GameObject* hit = Hit(at);
  PointerEventData data = Data(id, s, at);
  MoveEnter(s.entered, hit, data);
  s.press = FindHandlerObject<IPointerDownHandler, IPointerClickHandler>(hit);
  s.drag = FindHandlerObject<IDragHandler>(hit);
  if (GameObject* sel = FindHandlerObject<Selectable>(hit)) {
    Selectable* selectable = sel->GetComponent<Selectable>();
    if (selectable->IsInteractable() && selectable->navigation.mode != Navigation::Mode::None)
      SetSelectedGameObject(sel);
  }
  Send<IPointerDownHandler>(s.press.Get(), [&](IPointerDownHandler& h) { h.OnPointerDown(data); });
}

void EventSystem::PointerMove(int id, Vector2 at) {
  auto it = _pointers.find(id);
  if (it == _pointers.end()) return;  // a drag with no press: nothing was pressed
  PointerState& s = it->second;
  PointerEventData data = Data(id, s, at);
  s.last = at;
  MoveEnter(s.entered, Hit(at), data);
  GameObject* drag = s.drag.Get();
  if (drag && !s.dragging) {
    // A widget that drags itself (slider, joystick) follows at once; a list above the pressed
    // widget waits for the threshold, then takes the gesture from it.
    const bool own = drag == s.press.Get();
    // On a 1080x1920 screen the scale is 1080 / 720 = 1.5, so the default of 10 means 15 pixels.
    const float threshold =
        dragThreshold * Canvas::ScaleFor(Canvas::kReferenceResolution, Canvas::ScreenSize());
    if (own || (at - s.pressPosition).Magnitude() >= threshold) {
      s.dragging = true;
      Send<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(data); });
      // The list takes over: the pressed widget hears its release now, without a click. The flag
      // is cleared in the stored state for later events and in data, which was copied from it
      // earlier.
      if (!own) {
        s.eligible = false;
        data.eligibleForClick = false;
        ReleasePress(s, data, false, at);
      }
    }
  }
  if (s.dragging) Send<IDragHandler>(s.drag.Get(), [&](IDragHandler& h) { h.OnDrag(data); });
}

// Clears s.press before sending, so a press is released once: after a list took the drag, the
// final PointerUp finds nothing to release. The click needs a hit at or below the pressed object,
// so a button's label counts.
void EventSystem::ReleasePress(PointerState& s, const PointerEventData& data, bool allowClick,
                               Vector2 at) {
  GameObject* press = s.press.Get();
  if (!press) return;
  s.press.Reset();
  Send<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
  if (!allowClick || !data.eligibleForClick) return;
  GameObject* hit = Hit(at);
  if (hit && IsSelfOrChildOf(*hit, *press))
    Send<IPointerClickHandler>(press, [&](IPointerClickHandler& h) { h.OnPointerClick(data); });
}

void EventSystem::PointerUp(int id, Vector2 at, bool cancelled) {
  auto it = _pointers.find(id);
  if (it == _pointers.end()) return;
  // The state is copied and its entry erased before any handler runs. Handlers then hear release,
  // click, end of drag and exit in that order; a cancel leaves out only the click.
  PointerState s = it->second;
  _pointers.erase(it);
  PointerEventData data = Data(id, s, at);
  if (cancelled) data.eligibleForClick = false;
  ReleasePress(s, data, !cancelled, at);
  if (s.dragging)
    Send<IEndDragHandler>(s.drag.Get(), [&](IEndDragHandler& h) { h.OnEndDrag(data); });
  MoveEnter(s.entered, nullptr, data);
}

// A pointer stays alive while its press or its drag object is shown, so a list keeps its drag when
// the pressed row is hidden. Otherwise it is cancelled at its last position.
void EventSystem::CancelHiddenPresses() {
  std::vector<std::pair<int, Vector2>> hidden;
  for (auto& [id, s] : _pointers) {
    GameObject* press = s.press.Get();
    GameObject* drag = s.drag.Get();
    bool gone = (!press || !IsShownInUI(*press)) && (!drag || !IsShownInUI(*drag));
    if (gone) hidden.emplace_back(id, s.last);
  }
  for (auto& [id, at] : hidden) PointerUp(id, at, true);
}

void EventSystem::UpdateHover() {
  Input& input = world().input();
  PointerState none;
  PointerEventData data = Data(kHoverPointerId, none, input.mousePosition());
  MoveEnter(_hover, input.mousePresent() ? Hit(input.mousePosition()) : nullptr, data);
}

void EventSystem::UpdateScroll() {
  Input& input = world().input();
  Vector2 notches = input.mouseScrollDelta();
  if (notches == Vector2{} || !input.mousePresent()) return;
  GameObject* target = FindHandlerObject<IScrollHandler>(Hit(input.mousePosition()));
  Send<IScrollHandler>(target, [&](IScrollHandler& h) { h.OnScroll(notches); });
}

// A hidden or disabled selection counts as none for the keys, but _selected keeps it, so it works
// again once shown and enabled.
Selectable* EventSystem::SelectedSelectable() const {
  GameObject* o = _selected.Get();
  if (!o || !IsShownInUI(*o)) return nullptr;
  Selectable* s = o->GetComponent<Selectable>();
  return s && s->enabled() ? s : nullptr;
}

// Gives at most one direction per call: a fresh press, or a repeat of the key pressed last. With
// the defaults, a key pressed at 10.0 s moves at 10.0, 10.5 and 10.6. Releasing that key ends the
// repeat even if another arrow is held.
bool EventSystem::NavigationKey(MoveDirection& out) {
  static constexpr std::pair<Key, MoveDirection> kKeys[] = {{Key::Up, MoveDirection::Up},
                                                            {Key::Down, MoveDirection::Down},
                                                            {Key::Left, MoveDirection::Left},
                                                            {Key::Right, MoveDirection::Right}};
  Input& input = world().input();
  const double now = world().time().unscaledTime;
  for (auto [key, dir] : kKeys) {
    if (input.GetKeyDown(key)) {
      _repeatKey = int(key);
      _nextRepeat = now + repeatDelay;
      out = dir;
      return true;
    }
  }
  if (_repeatKey < 0) return false;
  if (!input.GetKey(Key(_repeatKey))) {
    _repeatKey = -1;
    return false;
  }
  if (now + 1e-9 < _nextRepeat) return false;
  // Counts from the due time and not from now, so late frames do not slow the average rate. The
  // floor keeps the schedule moving when code sets the rate to 0.
  _nextRepeat += std::max(repeatRate, 0.01f);
  for (auto [key, dir] : kKeys)
    if (int(key) == _repeatKey) out = dir;
  return true;
}

void EventSystem::UpdateNavigation() {
  Input& input = world().input();
  MoveDirection dir{};
  const bool move = NavigationKey(dir);
  const bool submit = input.GetKeyDown(Key::Submit);
  if (input.GetKeyDown(Key::Cancel)) PressBack();
  if (!move && !submit) return;
  Selectable* selected = SelectedSelectable();
  if (!selected) {
    // The first arrow only shows where the selection is. Submit never picks one: in a level
    // Space also fires, and must not land on (and then press) a button of the HUD.
    if (move) SelectDefault();
    return;
  }
  // A move wins over a submit in the same frame. Without a neighbour that way, the selection
  // stays.
  if (move) {
    if (Selectable* next = selected->OnMove(dir)) SetSelectedGameObject(&next->gameObject());
  } else {
    selected->OnSubmit();
  }
}

void EventSystem::SelectDefault() {
  std::vector<UINode> nodes = CollectUI(world());
  const UINode* best = nullptr;
  for (const UINode& n : nodes) {
    Selectable* s = n.object->GetComponent<Selectable>();
    if (!s || !s->IsNavigable()) continue;
    // Top-most canvas first, then the highest widget, then the leftmost.
    auto better = [](const UINode& a, const UINode& b) {
      if (a.canvasIndex != b.canvasIndex) return a.canvasIndex > b.canvasIndex;
      if (a.screenRect.center().y != b.screenRect.center().y)
        return a.screenRect.center().y > b.screenRect.center().y;
      return a.screenRect.center().x < b.screenRect.center().x;
    };
    if (!best || better(n, *best)) best = &n;
  }
  if (best) SetSelectedGameObject(best->object);
}

void EventSystem::PressBack() {
  auto usable = [](UIScreen* s) {
    Button* b = s ? s->backButton.Get() : nullptr;
    return s && s->enabled() && IsShownInUI(s->gameObject()) && b && b->IsInteractable() &&
           IsShownInUI(b->gameObject());
  };
  // The screen holding the selection, else the one drawn on top.
  UIScreen* screen = nullptr;
  if (Selectable* sel = SelectedSelectable())
    if (const GameObject* group = NavigationGroup(sel->gameObject()))
      if (auto* s = group->GetComponent<UIScreen>(); usable(s)) screen = s;
  // Also reached when the selection's screen has no usable back button. The nodes come in draw
  // order, so walking backwards meets the top-most screen first.
  if (!screen) {
    std::vector<UINode> nodes = CollectUI(world());
    for (auto it = nodes.rbegin(); it != nodes.rend() && !screen; ++it)
      if (auto* s = it->object->GetComponent<UIScreen>(); usable(s)) screen = s;
  }
  if (screen) screen->backButton->Press();
}

void EventSystem::DeclareFields(Fields<EventSystem>& f) {
  ENGINE_FIELD(f, EventSystem::dragThreshold).Min(0);
  ENGINE_FIELD(f, EventSystem::repeatDelay).Min(0);
  ENGINE_FIELD(f, EventSystem::repeatRate).Min(0.01);
  ENGINE_FIELD(f, EventSystem::sendNavigationEvents);
}

}  // namespace Engine
