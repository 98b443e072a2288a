#pragma once
// Where the game image sits in a window: as large as fits, its aspect kept, centred, with black
// bars on the two sides it does not fill. Never stretched. With whole multiples asked for, the
// image is drawn at 1x, 2x, 3x... its size (sharp pixels, wider bars) whenever it fits at 1x.
#include "engine/draw/draw_list.hpp"

namespace Engine {

struct Letterbox {
  /// The game image inside the drawable area, in whole output pixels (origin top-left).
  int x = 0, y = 0, width = 0, height = 0;
  /// Output pixels per game pixel.
  float scale = 1;

  /// Fits a `gameWidth` x `gameHeight` image into a `drawableWidth` x `drawableHeight` area.
  static Letterbox Fit(int drawableWidth, int drawableHeight, int gameWidth, int gameHeight,
                       bool wholeMultiples = false);
  /// The draw-list target for it: game pixels (y up) to output pixels (y down).
  DrawTarget Target() const;
  /// An output pixel position to game pixels (y up); false when it lies on a bar.
  bool ToGame(float outX, float outY, Vector2& game) const;
};

}  // namespace Engine
