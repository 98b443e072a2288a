#pragma once
// The widgets of every visible canvas in draw order: canvases by sorting order, each one's
// objects in hierarchy order. Drawing walks it forwards; pointers hit it backwards (the last
// drawn is on top).
#include <optional>
#include <vector>

#include "engine/core/math.hpp"

namespace Engine {

class World;
class GameObject;
class RectTransform;

struct UINode {
  GameObject* object = nullptr;
  RectTransform* rect = nullptr;
  /// Screen pixels.
  Rect screenRect;
  /// Screen rectangle the node is clipped to by RectMask2D parents, when there is one.
  std::optional<Rect> clip;
  /// Position of its root canvas in draw order.
  int canvasIndex = 0;
  /// The product of the CanvasGroup alphas at and above it: multiplies its drawn opacity.
  float alpha = 1;
};

/// Every shown object with a rectangle, in draw order.
std::vector<UINode> CollectUI(World& world);

/// Active, below a canvas, and every canvas above it enabled.
bool IsShownInUI(const GameObject& object);

/// Whether the node catches pointers: an enabled graphic marked as a raycast target, or a
/// component that handles pointer events (an invisible touch area still works).
bool IsRaycastTarget(const GameObject& object);

/// The top-most raycast target under `screen`, or nullptr.
GameObject* RaycastUI(const std::vector<UINode>& nodes, Vector2 screen);

/// True when `object` is `ancestor` or below it.
bool IsSelfOrChildOf(const GameObject& object, const GameObject& ancestor);

}  // namespace Engine
