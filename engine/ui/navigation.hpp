#pragma once
// Key and pad navigation between widgets, in screen space.
#include <vector>

#include "engine/core/math.hpp"

namespace Engine {

class GameObject;

/// The candidate keys move to from `from` in direction `dir` (a unit vector): among the
/// rectangles whose centre lies ahead of `from`'s edge on that side, the one with the best
/// ratio of distance along `dir` to squared distance (near and in line beats far or off to
/// the side). -1 when none lies that way.
int FindNearestInDirection(const Rect& from, Vector2 dir, const std::vector<Rect>& candidates);

/// Widgets navigate among those of the same group: the nearest UIScreen at or above the
/// object, else its root canvas's object (nullptr outside any canvas).
const GameObject* NavigationGroup(const GameObject& object);

}  // namespace Engine
