/*
 * Folds pointers, selection and interactability into one state and paints it on a graphic as a
 * tint and, for an Image, a sprite. The pointer handlers edit two lists of pointer ids, `_down`
 * and `_inside`, and repaint at once. LateUpdate repaints too, so a change of `interactable` or of
 * the selection shows without a call of its own. Key navigation is separate: FindSelectable turns
 * a direction into the next widget, using IsNavigable to judge candidates.
 */
#include "engine/ui/selectable.hpp"

#include <algorithm>

#include "engine/content/fields.hpp"
#include "engine/scene/world.hpp"
#include "engine/ui/event_system.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/navigation.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/ui_tree.hpp"

namespace Engine {

template <>
struct EnumInfo<Navigation::Mode> {
  // The numbers follow the declaration order of Navigation::Mode, so reordering the enum means
  // changing this table too.
  static constexpr EnumValue values[] = {
      {"Automatic", 0}, {"Horizontal", 1}, {"Vertical", 2}, {"None", 3}, {"Explicit", 4}};
};

void ColorBlock::DeclareFields(Fields<ColorBlock>& f) {
  ENGINE_FIELD(f, ColorBlock::normalColor);
  ENGINE_FIELD(f, ColorBlock::highlightedColor);
  ENGINE_FIELD(f, ColorBlock::pressedColor);
  ENGINE_FIELD(f, ColorBlock::disabledColor);
}

void SpriteState::DeclareFields(Fields<SpriteState>& f) {
  ENGINE_FIELD(f, SpriteState::highlightedSprite);
  ENGINE_FIELD(f, SpriteState::pressedSprite);
  ENGINE_FIELD(f, SpriteState::disabledSprite);
}

void Navigation::DeclareFields(Fields<Navigation>& f) {
  ENGINE_FIELD(f, Navigation::mode);
  ENGINE_FIELD(f, Navigation::selectOnUp);
  ENGINE_FIELD(f, Navigation::selectOnDown);
  ENGINE_FIELD(f, Navigation::selectOnLeft);
  ENGINE_FIELD(f, Navigation::selectOnRight);
}

// The order of the tests is the precedence: a widget that is selected and also held down reports
// Pressed.
SelectionState Selectable::currentSelectionState() const {
  if (!IsInteractable()) return SelectionState::Disabled;
  if (IsPressed()) return SelectionState::Pressed;
  if (_selected || !_inside.empty()) return SelectionState::Highlighted;
  return SelectionState::Normal;
}

bool Selectable::IsPressed() const {
  // The same pointer must be in both lists. With `_down` {1} and `_inside` {2}, finger 1 has slid
  // off while pointer 2 hovers, so the state is Highlighted, not Pressed.
  return std::any_of(_down.begin(), _down.end(), [this](int id) {
    return std::find(_inside.begin(), _inside.end(), id) != _inside.end();
  });
}

void Selectable::ApplyState() {
  Graphic* g = targetGraphic.Get();
  if (!g) g = gameObject().GetComponent<Graphic>();
  if (!g) return;
  const SelectionState state = currentSelectionState();
  const SpritePath* swap = nullptr;
  switch (state) {
    case SelectionState::Normal: g->tint = colors.normalColor; break;
    case SelectionState::Highlighted:
      g->tint = colors.highlightedColor;
      swap = &spriteState.highlightedSprite;
      break;
    case SelectionState::Pressed:
      g->tint = colors.pressedColor;
      swap = &spriteState.pressedSprite;
      break;
    case SelectionState::Disabled:
      g->tint = colors.disabledColor;
      swap = &spriteState.disabledSprite;
      break;
  }
  auto* image = dynamic_cast<Image*>(g);
  if (!image) return;
  // A sprite that differs from the last one put here was set by other code and becomes the own
  // sprite. Own "a", pressed "b": while held, "b" equals `_shownSprite`, so "a" is kept. If code
  // then sets "c", "b" still shows until release, and "c" after it.
  if (image->sprite != _shownSprite) _ownSprite = image->sprite;
  image->sprite = swap && !swap->empty() ? *swap : _ownSprite;
  _shownSprite = image->sprite;
}

void Selectable::Select() {
  if (EventSystem* es = EventSystem::In(world())) es->SetSelectedGameObject(&gameObject());
}

RectTransform* Selectable::rectTransform() const {
  return gameObject().GetComponent<RectTransform>();
}

bool Selectable::IsNavigable() const {
  // The rectTransform() test lets FindSelectable use a candidate's rectangle without checking it
  // again.
  return navigation.mode != Navigation::Mode::None && IsInteractable() &&
         IsShownInUI(gameObject()) && rectTransform() != nullptr;
}

Selectable* Selectable::FindSelectable(MoveDirection d) const {
  using Mode = Navigation::Mode;
  const bool horizontal = d == MoveDirection::Left || d == MoveDirection::Right;
  switch (navigation.mode) {
    case Mode::None: return nullptr;
    case Mode::Horizontal:
      if (!horizontal) return nullptr;
      break;
    case Mode::Vertical:
      if (horizontal) return nullptr;
      break;
    case Mode::Explicit: {
      const Ref<Selectable>* r = d == MoveDirection::Up     ? &navigation.selectOnUp
                                 : d == MoveDirection::Down ? &navigation.selectOnDown
                                 : d == MoveDirection::Left ? &navigation.selectOnLeft
                                                            : &navigation.selectOnRight;
      Selectable* s = r->Get();
      // An explicit target that can't be reached now means stay; there is no fallback to the
      // search below.
      return s && s->IsNavigable() ? s : nullptr;
    }
    case Mode::Automatic: break;
  }
  RectTransform* own = rectTransform();
  if (!own) return nullptr;
  const GameObject* group = NavigationGroup(gameObject());
  std::vector<Selectable*> found;
  std::vector<Rect> rects;
  for (Selectable* s : world().FindObjectsOfType<Selectable>()) {
    // Candidates must share this widget's navigation group, so keys don't jump into another one.
    if (s == this || !s->IsNavigable() || NavigationGroup(s->gameObject()) != group) continue;
    found.push_back(s);
    rects.push_back(s->rectTransform()->ScreenRect());
  }
  // `rects` and `found` are filled in step, so the index returned for one is valid in the other; a
  // negative index means nothing lies that way.
  int best = FindNearestInDirection(own->ScreenRect(), ToVector(d), rects);
  return best < 0 ? nullptr : found[size_t(best)];
}

void Selectable::OnPointerDown(const PointerEventData& e) {
  if (std::find(_down.begin(), _down.end(), e.pointerId) == _down.end())
    _down.push_back(e.pointerId);
  ApplyState();
}

void Selectable::OnPointerUp(const PointerEventData& e) {
  // `_inside` is left alone, so a mouse still hovering after release falls back to Highlighted.
  std::erase(_down, e.pointerId);
  ApplyState();
}

void Selectable::OnPointerEnter(const PointerEventData& e) {
  if (std::find(_inside.begin(), _inside.end(), e.pointerId) == _inside.end())
    _inside.push_back(e.pointerId);
  ApplyState();
}

void Selectable::OnPointerExit(const PointerEventData& e) {
  // `_down` keeps the id, so a pointer that slides back while held presses the widget again.
  std::erase(_inside, e.pointerId);
  ApplyState();
}

void Selectable::OnDisable() {
  _down.clear();
  _inside.clear();
  ApplyState();
}

}  // namespace Engine
