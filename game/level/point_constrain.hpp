#pragma once
// Keeps a scene object at a fixed offset from another one (or exactly on it) for as long as that
// one exists; afterwards it stays where it was.
#include "engine/content/fields.hpp"
#include "engine/core/math.hpp"
#include "engine/scene/component.hpp"

namespace Korvex {

class PointConstrain : public Engine::Component {
 public:
  /// The object to follow.
  Engine::Ref<Engine::GameObject> Target;
  /// Sit exactly on the target instead of keeping the starting offset.
  bool SnapToTargetPosition = false;

  static void DeclareFields(Engine::Fields<PointConstrain>& f);

 protected:
  void Start() override;
  void Update() override;

 private:
  Engine::Vector3 _displacementFromTarget;
};

}  // namespace Korvex
