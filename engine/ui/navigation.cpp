#include "engine/ui/navigation.hpp"

#include "engine/scene/game_object.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/ui_screen.hpp"

namespace Engine {

int FindNearestInDirection(const Rect& from, Vector2 dir, const std::vector<Rect>& candidates) {
  // Leave from the middle of the side we move out of, so a neighbour overlapping our centre
  // line but not our rectangle still counts as ahead.
  Vector2 c = from.center();
  Vector2 edge{c.x + dir.x * from.width / 2, c.y + dir.y * from.height / 2};
  int best = -1;
  float bestScore = 0;
  for (size_t i = 0; i < candidates.size(); ++i) {
    Vector2 v = candidates[i].center() - edge;
    float along = Vector2::Dot(dir, v);
    if (along <= 0) continue;
    float score = along / v.SqrMagnitude();
    if (score > bestScore) {
      bestScore = score;
      best = int(i);
    }
  }
  return best;
}

const GameObject* NavigationGroup(const GameObject& object) {
  const GameObject* root = nullptr;
  for (const Transform* t = &object.transform(); t; t = t->parent()) {
    const GameObject& o = t->gameObject();
    if (auto* s = o.GetComponent<UIScreen>(); s && s->enabled()) return &o;
    if (o.GetComponent<Canvas>()) root = &o;
  }
  return root;
}

}  // namespace Engine
