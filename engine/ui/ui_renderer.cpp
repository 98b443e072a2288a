/*
 * Turns the world's widgets into draw list entries. Draw walks the nodes from CollectUI and sends
 * each enabled Image or Text to its helper with the node's rectangle, alpha and clip. An image is
 * reduced to its visible part, clipped, and its texture region cut by the same fractions, so the
 * art is cropped and not squeezed.
 */
#include "engine/ui/ui_renderer.hpp"

#include "engine/draw/draw_list.hpp"
#include "engine/scene/world.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_tree.hpp"

namespace Engine {
namespace {

// `frac` of `r` (fractions from its lower-left corner).
Rect Part(const Rect& r, const Rect& frac) {
  return {r.x + r.width * frac.x, r.y + r.height * frac.y, r.width * frac.width,
          r.height * frac.height};
}

// `inner` as fractions of `outer`.
Rect Fraction(const Rect& inner, const Rect& outer) {
  // Divides by the outer size, so `outer` must not be empty; DrawImage returns early for such
  // rectangles.
  return {(inner.x - outer.x) / outer.width, (inner.y - outer.y) / outer.height,
          inner.width / outer.width, inner.height / outer.height};
}

Rect Intersect(const Rect& a, const Rect& b) {
  float x0 = std::max(a.xMin(), b.xMin()), y0 = std::max(a.yMin(), b.yMin());
  float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
  // Rectangles that don't meet give zero size, not negative: 0..10 and 20..30 become 20..20, which
  // DrawImage then skips.
  return Rect::MinMax(x0, y0, std::max(x0, x1), std::max(y0, y1));
}

// The part `frac` of a texture region; v runs down the page, fractions up the rectangle.
TextureRegion Crop(const TextureRegion& r, const Rect& frac) {
  TextureRegion out = r;
  const float du = r.u1 - r.u0, dv = r.v1 - r.v0;
  out.u0 = r.u0 + du * frac.xMin();
  out.u1 = r.u0 + du * frac.xMax();
  // The vertical ends swap. For the bottom quarter, fractions 0..0.25 with v from 0 to 1, v runs
  // from 0.75 to 1.
  out.v0 = r.v0 + dv * (1 - frac.yMax());
  out.v1 = r.v0 + dv * (1 - frac.yMin());
  return out;
}

void DrawImage(DrawList& list, const Image& image, const UINode& node, const DrawKey& key) {
  const Rect& full = node.screenRect;
  if (full.width <= 0 || full.height <= 0) return;
  Color color = image.drawColor();
  color.a *= node.alpha;
  if (color.a <= 0) return;
  Rect shown = Part(full, image.VisibleFraction());
  if (node.clip) shown = Intersect(shown, *node.clip);
  if (shown.width <= 0 || shown.height <= 0) return;
  if (image.sprite.empty()) return list.DrawSolid(shown, color, key);
  ISpriteSource* sprites = list.sprites();
  if (!sprites) return;
  // Rasterised for the whole rectangle, then cut: a bar's fill keeps its art's proportions.
  const float scale = list.target().pixelScale();
  TextureRegion region;
  // Sized in target pixels from the full rectangle, and at least 1 so that a tiny widget still
  // asks for a valid size.
  const int w = std::max(1, int(std::lround(full.width * scale)));
  const int h = std::max(1, int(std::lround(full.height * scale)));
  if (!sprites->Find(image.sprite, w, h, region)) return;
  list.DrawRegion(Crop(region, Fraction(shown, full)), shown, color, key);
}

void DrawLabel(DrawList& list, const Text& text, const UINode& node, const DrawKey& key) {
  // A label is not cut at the clip's edge: it is drawn whole while its centre is inside and
  // dropped otherwise.
  if (text.text.empty() || (node.clip && !node.clip->Contains(node.screenRect.center()))) return;
  Color color = text.drawColor();
  color.a *= node.alpha;
  if (color.a <= 0) return;
  TextDraw draw;
  draw.text = text.text;
  // The absolute value keeps the font size positive under a mirrored scale.
  draw.fontSize = float(text.fontSize) * std::fabs(node.rect->Frame().scale.y);
  draw.color = color;
  draw.rect = node.screenRect;
  draw.align = text.alignment;
  draw.bold = text.bold;
  draw.wrap = text.wrap;
  draw.key = key;
  list.DrawText(draw);
}

}  // namespace

UIRenderer& UIRenderer::Install(World& world) {
  // Repeated calls return the renderer already in the world, so the UI isn't drawn twice.
  if (UIRenderer* r = world.GetSystem<UIRenderer>()) return *r;
  return *world.AddSystem(std::make_unique<UIRenderer>());
}

void UIRenderer::Draw(World& world) {
  DrawList& list = world.drawList();
  for (const UINode& node : CollectUI(world)) {
    Canvas* canvas = node.rect->canvas();
    // The root canvas decides the order, so a nested canvas's own sortingOrder has no effect here;
    // a widget without a canvas uses 0.
    DrawKey key{DrawLayer::Ui, 0, canvas ? canvas->rootCanvas()->sortingOrder : 0};
    for (Graphic* g : node.object->GetComponents<Graphic>()) {
      if (!g->enabled()) continue;
      if (auto* image = dynamic_cast<Image*>(g))
        DrawImage(list, *image, node, key);
      else if (auto* text = dynamic_cast<Text*>(g))
        DrawLabel(list, *text, node, key);
    }
  }
}

}  // namespace Engine
