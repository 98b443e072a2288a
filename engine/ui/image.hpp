#pragma once
// A sprite (or a plain colour when it has none) drawn over the widget's rectangle. A filled
// image shows only `fillAmount` of itself, cut along one axis from one side: bars and gauges.
#include "engine/content/asset_path.hpp"
#include "engine/ui/graphic.hpp"

namespace Engine {

class Image : public Graphic {
 public:
  enum class Type { Simple, Filled };
  enum class FillMethod { Horizontal, Vertical };
  enum class FillOrigin { Start, End };  // left or bottom; right or top

  /// Sprite content path ("sprites/ui/panel"); empty draws a plain rectangle of the colour.
  SpritePath sprite;
  /// ("imageType" in content: "type" names the component there.)
  Type imageType = Type::Simple;
  FillMethod fillMethod = FillMethod::Horizontal;
  FillOrigin fillOrigin = FillOrigin::Start;
  /// Shown fraction of a filled image, 0 to 1.
  float fillAmount = 1;

  /// The part shown, as fractions of the rectangle (x, y, width, height in 0..1): the whole
  /// rectangle for a simple image. Sprites are cut the same way, not squeezed.
  Rect VisibleFraction() const;

  static void DeclareFields(Fields<Image>& f);
};

}  // namespace Engine
