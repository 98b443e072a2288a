/*
 * Sorts a sprite's texels by alpha into square cells and merges the visible ones into rectangles,
 * in one pass from the top row down that carries the pieces still growing from row to row. It also
 * measures the clear rim of an image, and tests whether a set of rectangles hides another by
 * cutting them out of it one after the other. No state outlives a call, and the texels are only
 * read.
 */
#include "engine/draw/sprite_cover.hpp"

#include <algorithm>

namespace Engine {
namespace {

enum class Cell : uint8_t { Empty, Mixed, Opaque };

// Each texel rules out at least one of the two flags, so a cell of uniform alpha 128 loses both
// and is Mixed. The end coordinates are exclusive.
Cell Classify(const uint32_t* texels, int stride, int x0, int y0, int x1, int y1) {
  bool clear = true, solid = true;
  for (int y = y0; y < y1; ++y) {
    const auto* row = reinterpret_cast<const uint8_t*>(texels + size_t(y) * size_t(stride));
    for (int x = x0; x < x1; ++x) {
      // Alpha is read as the fourth byte in memory, which holds on either byte order; shifting the
      // 32-bit value would not.
      const uint8_t a = row[4 * x + 3];
      clear = clear && a == 0;
      solid = solid && a == 255;
    }
    if (!clear && !solid) return Cell::Mixed;
  }
  return clear ? Cell::Empty : solid ? Cell::Opaque : Cell::Mixed;
}

bool ClearAt(const uint32_t* texels, int stride, int x, int y) {
  return reinterpret_cast<const uint8_t*>(texels + size_t(y) * size_t(stride) + size_t(x))[3] == 0;
}

// `r` minus the first occluder it meets, each part left covered by the occluders after it.
bool Covered(const Rect& r, const Rect* o, const Rect* end, int& budget) {
  // Parts without area end here, as when an occluder reaches past a side of `r`.
  if (r.width <= 0 || r.height <= 0) return true;
  for (; o < end; ++o) {
    // An occluder that only touches an edge hides nothing and is passed over.
    if (o->xMax() <= r.x || o->x >= r.xMax() || o->yMax() <= r.y || o->y >= r.yMax()) continue;
    // The budget is shared by the whole recursion, since each cut can branch four ways. Running
    // out answers no, the harmless side.
    if (--budget < 0) return false;
    const float top = std::max(r.y, o->y), bottom = std::min(r.yMax(), o->yMax());
    // The parts don't overlap. With `r` spanning 0 to 10 both ways and an occluder 4 to 6, they
    // are two full-width strips (y 0 to 4 and 6 to 10) and two side blocks (x 0 to 4 and 6 to 10,
    // y 4 to 6).
    const Rect parts[4] = {
        Rect::MinMax(r.x, r.y, r.xMax(), top),                              // above it
        Rect::MinMax(r.x, bottom, r.xMax(), r.yMax()),                      // below it
        Rect::MinMax(r.x, top, std::max(r.x, o->x), bottom),                // on its left
        Rect::MinMax(std::min(r.xMax(), o->xMax()), top, r.xMax(), bottom)  // on its right
    };
    for (const Rect& part : parts)
      if (!Covered(part, o + 1, end, budget)) return false;
    return true;
  }
  return false;
}

}  // namespace

bool CoveredBy(const Rect& r, const std::vector<Rect>& occluders) {
  int budget = 256;
  return Covered(r, occluders.data(), occluders.data() + occluders.size(), budget);
}

std::optional<SpriteCover> SpriteCover::Of(const uint32_t* texels, int stride, int w, int h) {
  if (w < kMinSide || h < kMinSide) return std::nullopt;
  // Rounded up, so a width of 130 gives 5 columns, the last only 2 texels wide; the std::min calls
  // below clip such cells.
  const int cols = (w + kCell - 1) / kCell, rows = (h + kCell - 1) / kCell;
  SpriteCover cover;
  bool gains = false;
  // Pieces still growing downwards, one per run of the row above: a run of the same span and
  // kind on the next row extends it.
  std::vector<int> open, next;
  std::vector<Cell> row(static_cast<size_t>(cols));
  for (int r = 0; r < rows; ++r) {
    const int y0 = r * kCell, y1 = std::min(h, y0 + kCell);
    for (int c = 0; c < cols; ++c)
      row[size_t(c)] = Classify(texels, stride, c * kCell, y0, std::min(w, (c + 1) * kCell), y1);
    next.clear();
    for (int c = 0; c < cols;) {
      const Cell kind = row[size_t(c)];
      int e = c + 1;
      while (e < cols && row[size_t(e)] == kind) ++e;
      const int x0 = c * kCell, x1 = std::min(w, e * kCell);
      c = e;
      gains = gains || kind != Cell::Mixed;
      if (kind == Cell::Empty) {
        cover._clear += (long long)(x1 - x0) * (y1 - y0);
        continue;
      }
      const bool opaque = kind == Cell::Opaque;
      // These are indices, not pointers, because `_pieces` may reallocate as it grows. Runs of one
      // row never overlap, so at most one open piece matches.
      auto same = std::find_if(open.begin(), open.end(), [&](int i) {
        const CoverPiece& p = cover._pieces[size_t(i)];
        return p.x == x0 && p.w == x1 - x0 && p.opaque == opaque;
      });
      if (same != open.end()) {
        cover._pieces[size_t(*same)].h += y1 - y0;
        next.push_back(*same);
      } else {
        next.push_back(int(cover._pieces.size()));
        cover._pieces.push_back({x0, y0, x1 - x0, y1 - y0, opaque});
      }
    }
    // A piece not extended by this row leaves the list for good, which keeps every piece free of
    // vertical gaps.
    open.swap(next);
    if (int(cover._pieces.size()) > kMaxPieces) return std::nullopt;
  }
  // A wholly clear sprite does gain: it returns a cover with no pieces.
  if (!gains) return std::nullopt;
  return cover;
}

ClearMargins ClearMarginsOf(const uint32_t* texels, int stride, int w, int h) {
  int x0 = w, y0 = h, x1 = 0, y1 = 0;  // the shown texels' bounds, x1 and y1 past them
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      if (!ClearAt(texels, stride, x, y)) {
        x0 = std::min(x0, x), x1 = std::max(x1, x + 1);
        y0 = std::min(y0, y), y1 = std::max(y1, y + 1);
      }
  auto side = [](int n) { return uint16_t(std::min(n, 0xffff)); };
  // Any shown texel makes x1 at least 1, so 0 means that none was found.
  if (x1 == 0) return {side(w), side(h), 0, 0};
  return {side(x0), side(y0), side(w - x1), side(h - y1)};
}

}  // namespace Engine
