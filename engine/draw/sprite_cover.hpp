#pragma once
// Which parts of a large rasterised sprite show. Scenery tiles fill the screen, yet a star field
// is nearly all clear texels and a base layer all solid ones: drawn whole, the clear parts cost
// a full screen of blending for nothing and the solid parts blend where a copy would do.
//
// A SpriteCover cuts the sprite into square cells, each empty (every texel clear), opaque (every
// texel solid) or mixed, and merges the cells that show into a few rectangles (pieces), each
// wholly opaque or not. DrawList draws the pieces instead of the whole sprite when it is drawn
// unturned at its own size: the same texels land on the same pixels, the empty cells are left
// out and the opaque pieces need no blending (and hide what lies under them).
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/draw/draw_list.hpp"

namespace Engine {

/// A rectangle of a sprite in texels from its top-left corner.
struct CoverPiece {
  int x = 0, y = 0, w = 0, h = 0;
  bool opaque = false;  ///< every texel in it is solid
  constexpr bool operator==(const CoverPiece&) const = default;
};

class SpriteCover {
 public:
  /// Cell side in texels.
  static constexpr int kCell = 32;
  /// Sprites smaller than this on either side are drawn whole: too few cells to gain anything.
  static constexpr int kMinSide = 4 * kCell;
  /// More pieces than this would cost more in draws than they save in pixels.
  static constexpr int kMaxPieces = 512;

  /// The cover of `w` x `h` RGBA texels (bytes r, g, b, a; `stride` texels a row), or none when
  /// the sprite is small or its pieces would save nothing (every cell mixed) or be too many.
  static std::optional<SpriteCover> Of(const uint32_t* texels, int stride, int w, int h);

  const std::vector<CoverPiece>& pieces() const { return _pieces; }
  /// Texels the pieces leave out (the empty cells).
  long long clearTexels() const { return _clear; }

 private:
  std::vector<CoverPiece> _pieces;
  long long _clear = 0;
};

/// The clear rim of `w` x `h` RGBA texels (as SpriteCover::Of takes them): the rows and columns
/// along each side whose every texel has alpha 0. All clear: left and top are the whole size.
ClearMargins ClearMarginsOf(const uint32_t* texels, int stride, int w, int h);

/// Solid rectangles a frame keeps to hide what lies under them (the largest first come).
inline constexpr size_t kMaxOccluders = 32;

/// Whether the union of `occluders` covers all of `r` (a few dozen rectangles at most: past a
/// fixed amount of work it answers no, which only means drawing something hidden).
bool CoveredBy(const Rect& r, const std::vector<Rect>& occluders);

}  // namespace Engine
