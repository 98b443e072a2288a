#pragma once
// A text label drawn inside the widget's rectangle, in DejaVu Sans unless a font is named.
#include <string>

#include "engine/content/asset_path.hpp"
#include "engine/draw/draw_list.hpp"
#include "engine/ui/graphic.hpp"

namespace Engine {

/// Where a label sits in its rectangle: the draw list's own alignment.
using TextAnchor = TextAlign;

class Text : public Graphic {
 public:
  Text() { raycastTarget = false; }  // labels let pointers through to what they label

  std::string text;
  /// Height of a line in canvas units.
  int fontSize = 32;
  TextAnchor alignment = TextAnchor::MiddleCenter;
  bool bold = false;
  /// Breaks lines at spaces to stay inside the rectangle's width.
  bool wrap = false;
  /// Font path ("fonts/NAME" or a system face like "DejaVuSans-Bold"); empty is the game's
  /// default face.
  FontPath font;

  /// Horizontal place of the text in its rectangle: 0 left, 0.5 centre, 1 right.
  float AlignX() const { return float(int(alignment) % 3) / 2; }
  /// Vertical place: 0 bottom, 0.5 middle, 1 top.
  float AlignY() const { return 1 - float(int(alignment) / 3) / 2; }

  static void DeclareFields(Fields<Text>& f);
};

}  // namespace Engine
