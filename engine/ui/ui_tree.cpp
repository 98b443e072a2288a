/*
 * Flattens the shown canvases into one list of nodes and answers pointer and visibility questions
 * about it. CollectUI sorts the root canvases and Visit walks each hierarchy, parent before
 * children, passing clip and alpha down by value so that one sibling's mask or group never reaches
 * another. RaycastUI reads that list backwards and tests the rectangles as they were when it was
 * collected.
 */
#include "engine/ui/ui_tree.hpp"

#include <algorithm>

#include "engine/scene/world.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/rect_mask_2d.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/ui_events.hpp"

namespace Engine {
namespace {

Rect Intersect(const Rect& a, const Rect& b) {
  float x0 = std::max(a.xMin(), b.xMin()), y0 = std::max(a.yMin(), b.yMin());
  float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
  // Without an overlap the far edges are raised to the near ones: x ranges 0..10 and 20..30 give
  // x0 = 20 and x1 = 10, so the result is 20..20, empty rather than negative.
  return Rect::MinMax(x0, y0, std::max(x0, x1), std::max(y0, y1));
}

bool CanvasesEnabled(const GameObject& o) {
  for (auto* c : o.GetComponents<Canvas>())
    if (!c->enabled()) return false;
  return true;
}

void Visit(GameObject& o, std::optional<Rect> clip, float alpha, int canvasIndex,
           std::vector<UINode>& out) {
  // Returning here drops the whole subtree, not just this object.
  if (!o.activeSelf() || !CanvasesEnabled(o)) return;
  for (const CanvasGroup* group : o.GetComponents<CanvasGroup>())
    if (group->enabled()) alpha *= group->alpha;
  if (auto* rt = o.GetComponent<RectTransform>()) {
    Rect r = rt->ScreenRect();
    out.push_back({&o, rt, r, clip, canvasIndex, alpha});
    // Narrowed after the node is pushed, so a mask cuts its descendants but not its own graphic.
    if (auto* mask = o.GetComponent<RectMask2D>(); mask && mask->enabled())
      clip = clip ? Intersect(*clip, r) : r;
  }
  for (Transform* child : o.transform().children())
    Visit(child->gameObject(), clip, alpha, canvasIndex, out);
}

template <class I>
bool HasEnabled(const GameObject& o) {
  // The cast crosses from the handler interface to the Component side to read its enabled flag; a
  // handler that is no Component does not count.
  for (I* h : o.GetComponents<I>())
    if (auto* c = dynamic_cast<Component*>(h); c && c->enabled()) return true;
  return false;
}

}  // namespace

std::vector<UINode> CollectUI(World& world) {
  std::vector<Canvas*> roots;
  for (Canvas* c : world.FindObjectsOfType<Canvas>())
    if (c->isRootCanvas()) roots.push_back(c);
  // Creation order among equal sorting orders, as FindObjectsOfType returns them.
  std::stable_sort(roots.begin(), roots.end(),
                   [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
  std::vector<UINode> out;
  int index = 0;
  for (Canvas* c : roots) {
    GameObject& o = c->gameObject();
    // Inactive roots take no index, so the numbers of the visited ones have no gaps.
    if (o.activeInHierarchy()) Visit(o, std::nullopt, 1, index++, out);
  }
  return out;
}

bool IsShownInUI(const GameObject& object) {
  if (!object.activeInHierarchy()) return false;
  bool underCanvas = false;
  for (const Transform* t = &object.transform(); t; t = t->parent()) {
    for (auto* c : t->gameObject().GetComponents<Canvas>()) {
      if (!c->enabled()) return false;
      underCanvas = true;
    }
  }
  return underCanvas;
}

bool IsRaycastTarget(const GameObject& o) {
  for (Graphic* g : o.GetComponents<Graphic>())
    if (g->enabled() && g->raycastTarget) return true;
  return HasEnabled<IPointerDownHandler>(o) || HasEnabled<IPointerClickHandler>(o) ||
         HasEnabled<IDragHandler>(o) || HasEnabled<IScrollHandler>(o);
}

GameObject* RaycastUI(const std::vector<UINode>& nodes, Vector2 screen) {
  for (auto it = nodes.rbegin(); it != nodes.rend(); ++it) {
    // The point must lie in the node's own rectangle and in its clip; a node that is no target
    // lets the search go on below it.
    if (!it->screenRect.Contains(screen) || (it->clip && !it->clip->Contains(screen))) continue;
    if (IsRaycastTarget(*it->object)) return it->object;
  }
  return nullptr;
}

bool IsSelfOrChildOf(const GameObject& object, const GameObject& ancestor) {
  for (const Transform* t = &object.transform(); t; t = t->parent())
    if (&t->gameObject() == &ancestor) return true;
  return false;
}

}  // namespace Engine
