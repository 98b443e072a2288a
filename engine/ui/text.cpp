/*
 * Registers a label's editable fields and the names of its alignments.
 */
#include "engine/ui/text.hpp"

#include "engine/content/fields.hpp"

namespace Engine {

template <>
struct EnumInfo<TextAlign> {
  // AlignX and AlignY do arithmetic on these numbers, row by row from the top: MiddleRight, 5,
  // gives 5 % 3 / 2 = 1 and 1 - 1 / 2 = 0.5.
  static constexpr EnumValue values[] = {
      {"UpperLeft", 0},  {"UpperCenter", 1},  {"UpperRight", 2},
      {"MiddleLeft", 3}, {"MiddleCenter", 4}, {"MiddleRight", 5},
      {"LowerLeft", 6},  {"LowerCenter", 7},  {"LowerRight", 8},
  };
};

void Text::DeclareFields(Fields<Text>& f) {
  Graphic::DeclareFields(f);
  ENGINE_FIELD(f, Text::text);
  ENGINE_FIELD(f, Text::fontSize).Min(1).Max(512);
  ENGINE_FIELD(f, Text::alignment);
  ENGINE_FIELD(f, Text::bold);
  ENGINE_FIELD(f, Text::wrap);
  ENGINE_FIELD(f, Text::font);
}

}  // namespace Engine
