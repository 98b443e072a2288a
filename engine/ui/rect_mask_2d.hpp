#pragma once
// Clips the widgets below this object to its rectangle: outside it they are neither drawn nor
// hit by pointers (a scroll list's viewport).
#include "engine/scene/component.hpp"

namespace Engine {

template <class C>
class Fields;

class RectMask2D : public Component {
 public:
  static void DeclareFields(Fields<RectMask2D>&) {}
};

}  // namespace Engine
