/*
 * Works out which part of an image is drawn and registers its content fields and enum names.
 */
#include "engine/ui/image.hpp"

#include "engine/content/fields.hpp"

namespace Engine {

template <>
struct EnumInfo<Image::Type> {
  // The numbers must match the order of the enumerators in the header.
  static constexpr EnumValue values[] = {{"Simple", 0}, {"Filled", 1}};
};
template <>
struct EnumInfo<Image::FillMethod> {
  static constexpr EnumValue values[] = {{"Horizontal", 0}, {"Vertical", 1}};
};
template <>
struct EnumInfo<Image::FillOrigin> {
  static constexpr EnumValue values[] = {{"Start", 0}, {"End", 1}};
};

// A horizontal image filled to 0.25 from End gives {0.75, 0, 0.25, 1}, its right quarter. Amounts
// outside 0..1 are clamped first.
Rect Image::VisibleFraction() const {
  if (imageType == Type::Simple) return {0, 0, 1, 1};
  const float a = Mathf::Clamp01(fillAmount);
  const float start = fillOrigin == FillOrigin::Start ? 0 : 1 - a;
  return fillMethod == FillMethod::Horizontal ? Rect{start, 0, a, 1} : Rect{0, start, 1, a};
}

void Image::DeclareFields(Fields<Image>& f) {
  Graphic::DeclareFields(f);
  ENGINE_FIELD(f, Image::sprite);
  ENGINE_FIELD(f, Image::imageType);
  ENGINE_FIELD(f, Image::fillMethod);
  ENGINE_FIELD(f, Image::fillOrigin);
  ENGINE_FIELD(f, Image::fillAmount).Min(0).Max(1);
}

}  // namespace Engine
