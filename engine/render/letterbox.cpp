#include "engine/render/letterbox.hpp"

#include <algorithm>
#include <cmath>

namespace Engine {

Letterbox Letterbox::Fit(int drawableWidth, int drawableHeight, int gameWidth, int gameHeight,
                         bool wholeMultiples) {
  Letterbox box;
  if (drawableWidth <= 0 || drawableHeight <= 0 || gameWidth <= 0 || gameHeight <= 0) return box;
  box.scale =
      std::min(float(drawableWidth) / float(gameWidth), float(drawableHeight) / float(gameHeight));
  // Smaller than 1x cannot be a whole multiple: then it fits as usual.
  if (wholeMultiples && box.scale >= 1) box.scale = std::floor(box.scale);
  // The filled axis keeps the whole drawable size so rounding never opens a one-pixel bar.
  box.width = std::min(drawableWidth, int(std::lround(float(gameWidth) * box.scale)));
  box.height = std::min(drawableHeight, int(std::lround(float(gameHeight) * box.scale)));
  box.x = (drawableWidth - box.width) / 2;
  box.y = (drawableHeight - box.height) / 2;
  return box;
}

DrawTarget Letterbox::Target() const {
  DrawTarget t;
  t.scaleX = float(width) > 0 ? scale : 1;
  t.scaleY = -t.scaleX;
  t.offsetX = float(x);
  t.offsetY = float(y + height);
  return t;
}

bool Letterbox::ToGame(float outX, float outY, Vector2& game) const {
  if (scale <= 0) return false;
  game = {(outX - float(x)) / scale, (float(y + height) - outY) / scale};
  return outX >= float(x) && outX < float(x + width) && outY >= float(y) &&
         outY < float(y + height);
}

}  // namespace Engine
