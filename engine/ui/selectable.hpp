#pragma once
// Base of the widgets a player presses and moves between: buttons, toggles, sliders. It tints
// its target graphic for its state, follows the pointers over it, and answers key and pad
// navigation (see EventSystem).
//
// State, strongest first: Disabled (not interactable), Pressed (a pointer went down on it and
// is still over it), Highlighted (selected, or the mouse is over it), Normal.
#include <string>
#include <vector>

#include "engine/content/asset_path.hpp"
#include "engine/content/field_names.hpp"
#include "engine/core/math.hpp"
#include "engine/core/object.hpp"
#include "engine/scene/component.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/ui_events.hpp"

namespace Engine {

template <class C>
class Fields;
class RectTransform;

/// Tints multiplied into the target graphic's colour. Normal is a little dim so that the
/// highlight can brighten.
struct ColorBlock {
  Color normalColor{0.85f, 0.85f, 0.85f, 1};
  Color highlightedColor{1, 1, 1, 1};
  Color pressedColor{0.6f, 0.6f, 0.6f, 1};
  Color disabledColor{0.45f, 0.45f, 0.45f, 0.6f};

  static void DeclareFields(Fields<ColorBlock>& f);
};

/// Sprites the target image shows in some states (empty: its own sprite): a pressed button's
/// art, for instance.
struct SpriteState {
  SpritePath highlightedSprite;
  SpritePath pressedSprite;
  SpritePath disabledSprite;

  static void DeclareFields(Fields<SpriteState>& f);
};

class Selectable;

/// How keys and the d-pad leave this widget.
struct Navigation {
  enum class Mode {
    /// To the nearest selectable widget in the pressed direction, within the same screen.
    Automatic,
    /// Automatic, left and right only.
    Horizontal,
    /// Automatic, up and down only.
    Vertical,
    /// Keys never reach it, and a pointer press does not select it (a HUD button).
    None,
    /// To the widgets named below (none: stay).
    Explicit,
  };
  Mode mode = Mode::Automatic;
  Ref<Selectable> selectOnUp, selectOnDown, selectOnLeft, selectOnRight;

  static void DeclareFields(Fields<Navigation>& f);
};

enum class SelectionState { Normal, Highlighted, Pressed, Disabled };

class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler {
 public:
  bool interactable = true;
  /// Tinted by state; the object's own graphic when not set.
  Ref<Graphic> targetGraphic;
  ColorBlock colors;
  SpriteState spriteState;
  Navigation navigation;

  /// Interactable and enabled.
  bool IsInteractable() const { return interactable && enabled(); }
  SelectionState currentSelectionState() const;
  bool isSelected() const { return _selected; }
  /// Makes this the selected widget of the world's event system.
  void Select();

  /// The widget that keys in direction `d` lead to from here, or nullptr.
  Selectable* FindSelectable(MoveDirection d) const;
  /// A navigation key while selected: returns the widget to select next, or nullptr to stay
  /// (a slider uses the keys along its axis itself).
  virtual Selectable* OnMove(MoveDirection d) { return FindSelectable(d); }
  /// Enter, Space or pad A while selected.
  virtual void OnSubmit() {}

  // Called by the event system.
  virtual void OnSelect() { _selected = true; }
  virtual void OnDeselect() { _selected = false; }
  void OnPointerDown(const PointerEventData& e) override;
  void OnPointerUp(const PointerEventData& e) override;
  void OnPointerEnter(const PointerEventData& e) override;
  void OnPointerExit(const PointerEventData& e) override;

  /// Selectables keys can reach: shown, interactable, navigation not None.
  bool IsNavigable() const;
  RectTransform* rectTransform() const;

  template <class C>
  static void DeclareFields(Fields<C>& f) {
    ENGINE_FIELD(f, Selectable::interactable);
    ENGINE_FIELD(f, Selectable::targetGraphic);
    ENGINE_FIELD(f, Selectable::colors);
    ENGINE_FIELD(f, Selectable::spriteState);
    ENGINE_FIELD(f, Selectable::navigation);
  }

 protected:
  void Awake() override { ApplyState(); }
  void OnEnable() override { ApplyState(); }
  void OnDisable() override;
  void LateUpdate() override { ApplyState(); }
  /// A pointer that went down here is still over it.
  bool IsPressed() const;
  /// Tints the target graphic and swaps its sprite for the current state.
  void ApplyState();

 private:
  std::vector<int> _down;
  std::vector<int> _inside;
  bool _selected = false;
  // The image's own sprite, and the one last put on it: a sprite changed by someone else since
  // becomes the new own sprite.
  SpritePath _ownSprite;
  SpritePath _shownSprite;
};

}  // namespace Engine
