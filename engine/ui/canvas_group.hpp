#pragma once
// Fades a group of widgets as one: every graphic at or below this object is drawn with its
// opacity multiplied by `alpha` (groups inside groups multiply). Pointers are not affected, so a
// faded button still takes presses.
#include "engine/scene/component.hpp"

namespace Engine {

template <class C>
class Fields;

class CanvasGroup : public Component {
 public:
  /// 0 (invisible) to 1 (as the graphics are).
  float alpha = 1;

  static void DeclareFields(Fields<CanvasGroup>& f);
};

}  // namespace Engine
