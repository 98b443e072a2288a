#include "engine/ui/text.hpp"

#include "engine/content/fields.hpp"

namespace Engine {

template <>
struct EnumInfo<TextAlign> {
  static constexpr EnumValue values[] = {
      {"UpperLeft", 0},  {"UpperCenter", 1},  {"UpperRight", 2},
      {"MiddleLeft", 3}, {"MiddleCenter", 4}, {"MiddleRight", 5},
      {"LowerLeft", 6},  {"LowerCenter", 7},  {"LowerRight", 8},
  };
};

void Text::DeclareFields(Fields<Text>& f) {
  Graphic::DeclareFields(f);
  f.Add("text", &Text::text);
  f.Add("fontSize", &Text::fontSize).Min(1).Max(512);
  f.Add("alignment", &Text::alignment);
  f.Add("bold", &Text::bold);
  f.Add("wrap", &Text::wrap);
  f.Add("font", &Text::font);
}

}  // namespace Engine
