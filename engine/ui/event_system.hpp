#pragma once
// Routes input to the widgets, once per frame in its Update:
//   Pointers: every finger (and the mouse) is followed on its own, so the joystick and the fire
//     button work together. A press goes to the top-most widget under the pointer (see
//     ui_tree.hpp) or the nearest parent that handles presses; that widget hears the release
//     wherever it happens, and a click when the pointer is released over it. Drags, enter and
//     exit, and the mouse wheel go to the nearest handler at or above the widget under the
//     pointer. A press whose widget is hidden (its canvas disabled) is released at once.
//   Selection: one selected widget for keys and pads. Arrows, WASD and the d-pad move to the
//     nearest navigable widget that way (see Selectable::FindSelectable), repeating while
//     held; Enter, Space and pad A submit it; Escape and pad B press the back button of the
//     shown screen (UIScreen). With nothing selected, the first arrow selects the top-left
//     widget of the top-most screen (submit does nothing). A pointer press selects the widget
//     it pressed.
//   Adverts: while an interstitial covers the screen (world.ads().InterstitialShowing()) no
//     press, release, key or hover reaches a widget; presses under way are cancelled.
// Repeats count unscaled time, so menus work while the game is paused.
#include <map>

#include "engine/core/math.hpp"
#include "engine/core/object.hpp"
#include "engine/scene/component.hpp"
#include "engine/ui/ui_events.hpp"

namespace Engine {

template <class C>
class Fields;
class GameObject;
class World;
class Selectable;
struct UINode;

class EventSystem : public Component {
 public:
  /// How far a pointer moves before a parent (a list) takes the gesture as a drag, in pixels
  /// of the 720x1280 reference screen (scaled with the screen, like the canvases).
  float dragThreshold = 10;
  /// Seconds a navigation key is held before it repeats, and between repeats.
  float repeatDelay = 0.5f;
  float repeatRate = 0.1f;
  bool sendNavigationEvents = true;

  GameObject* currentSelectedGameObject() const { return _selected.Get(); }
  /// Selects `selected` (nullptr: nothing); the old selection hears OnDeselect.
  void SetSelectedGameObject(GameObject* selected);
  /// Whether a widget that catches pointers lies under `screen`.
  bool IsPointerOverGameObject(Vector2 screen);

  /// The first event system of the world that runs the game, or nullptr.
  static EventSystem* current();
  /// The first event system of `world`, or nullptr.
  static EventSystem* In(World& world);

  static void DeclareFields(Fields<EventSystem>& f);

  /// Routes this frame's pointers and keys to the widgets, once per frame (later calls in the
  /// same frame do nothing). The world's routing step calls it before every Update
  /// (event_routing.hpp); in a world without that step the event system's own Update does.
  void Process();

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override { Process(); }

 private:
  struct PointerState {
    Ref<GameObject> press;
    Ref<GameObject> drag;
    Ref<GameObject> entered;
    Vector2 pressPosition;
    Vector2 last;
    bool dragging = false;
    bool eligible = true;
  };

  void PointerDown(int id, Vector2 at);
  void PointerMove(int id, Vector2 at);
  void PointerUp(int id, Vector2 at, bool cancelled);
  void ReleasePress(PointerState& s, const PointerEventData& data, bool allowClick, Vector2 at);
  void MoveEnter(Ref<GameObject>& entered, GameObject* now, const PointerEventData& data);
  void CancelHiddenPresses();
  void UpdateHover();
  void UpdateScroll();
  void UpdateNavigation();
  bool NavigationKey(MoveDirection& out);
  Selectable* SelectedSelectable() const;
  void SelectDefault();
  void PressBack();
  GameObject* Hit(Vector2 at);
  PointerEventData Data(int id, const PointerState& s, Vector2 at) const;

  Ref<GameObject> _selected;
  std::map<int, PointerState> _pointers;
  Ref<GameObject> _hover;
  long _processedFrame = -1;
  int _repeatKey = -1;
  double _nextRepeat = 0;
};

}  // namespace Engine
