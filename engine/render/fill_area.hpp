#pragma once
// How many output pixels a frame's batches fill, blended and solid, inside a clip rectangle:
// what the renderer rasterises, for the benchmark and for tests that see overdraw cut.
#include "engine/draw/draw_list.hpp"

namespace Engine {

struct FillArea {
  double blended = 0;  ///< pixels filled with blending
  double opaque = 0;   ///< pixels copied without it
  double total() const { return blended + opaque; }
};

/// The area of every triangle and rectangle of `list`'s batches (after Finish) inside `clip`,
/// in output pixels, overlaps counted as often as they are drawn.
FillArea FilledPixels(const DrawList& list, const Rect& clip);

}  // namespace Engine
