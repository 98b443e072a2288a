#pragma once
// Stacks the active children of this rectangle from its top downwards, each at its own height
// and `spacing` below the one above, so a child that is hidden (a setting a device does not
// offer) leaves no gap. Only the children's vertical place changes: each is pinned to the top
// (both anchors' y at 1) and is as tall as its sizeDelta's y; its x and width stay as laid out.
// Placed when enabled and after every frame's updates, so a child shown or hidden during a frame is
// in place when the frame is drawn.
#include "engine/scene/component.hpp"

namespace Engine {

template <class C>
class Fields;

class VerticalLayout : public Component {
 public:
  /// Canvas units above the first child.
  float paddingTop = 0;
  /// Canvas units between one child's bottom and the next one's top.
  float spacing = 0;

  /// Places the children now.
  void Arrange();

  static void DeclareFields(Fields<VerticalLayout>& f);

 protected:
  void OnEnable() override { Arrange(); }
  void LateUpdate() override { Arrange(); }
};

}  // namespace Engine
