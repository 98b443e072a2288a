// The widgets through SDL's renderer on the dummy video driver, with the game's own UI art and
// font: the pixels a player would see.
#include <gtest/gtest.h>
#include <stdlib.h>

#include "engine/platform/screen.hpp"
#include "engine/render/hidden_window.hpp"
#include "engine/render/render_pass.hpp"
#include "engine/render/sdl_video_backend.hpp"
#include "tests/engine/ui/ui_fixture.hpp"
#include "tests/support/temp_folder.hpp"

namespace Engine {
namespace {

struct Rgb {
  int r, g, b;
};

Rgb At(const ImageFile& image, Vector2 game) {
  uint8_t p[4];
  image.At(int(game.x), image.height - 1 - int(game.y), p);  // rows run down the image
  return {p[0], p[1], p[2]};
}

::testing::AssertionResult Near(const ImageFile& image, Vector2 at, Rgb want) {
  Rgb p = At(image, at);
  if (std::abs(p.r - want.r) + std::abs(p.g - want.g) + std::abs(p.b - want.b) <= 30)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << "pixel (" << at.x << ", " << at.y << ") is " << p.r << "," << p.g << "," << p.b
         << " not " << want.r << "," << want.g << "," << want.b;
}

Rgb Tinted(Rgb c, float k) {
  return {int(c.r * k + 0.5f), int(c.g * k + 0.5f), int(c.b * k + 0.5f)};
}

struct UIScreenshotTest : Testing::UIFixture {
  TestSupport::TempFolder folder;
  std::unique_ptr<HiddenWindow> window;
  SdlVideoBackend* video = nullptr;

  UIScreenshotTest() {
    RenderPass::Install(world, KORVEX_CONTENT_DIR);
    UIRenderer::Install(world);
  }
  ~UIScreenshotTest() override { world.SetVideoBackend(std::make_unique<NullVideoBackend>()); }

  void Open() {
    window = std::make_unique<HiddenWindow>(Screen::Current().width, Screen::Current().height);
    ASSERT_TRUE(window->ok());
    auto backend = std::make_unique<SdlVideoBackend>(window->get());
    ASSERT_TRUE(backend->ok());
    video = backend.get();
    world.SetVideoBackend(std::move(backend));
  }
  ImageFile Shoot() {
    Step();
    ImageFile image;
    EXPECT_TRUE(video->SaveScreenshot(folder / "shot.png"));
    EXPECT_TRUE(ImageFile::Read(folder / "shot.png", image));
    return image;
  }
  Image* Art(GameObject* parent, const char* sprite, Vector2 at, Vector2 size) {
    Image* image = Box(parent, sprite, at, size)->gameObject().AddComponent<Image>();
    image->sprite = sprite;
    return image;
  }
};

TEST_F(UIScreenshotTest, AMenuShowsItsButtonLabelAndSlider) {
  Open();
  // A button 400x96 at (160, 800) with a white label, a slider half full below it.
  Image* art = Art(canvas, "sprites/ui/button_normal", {160, 800}, {400, 96});
  auto* button = art->gameObject().AddComponent<Button>();
  Text* label =
      Box(&art->gameObject(), "Label", {0, 0}, {400, 96})->gameObject().AddComponent<Text>();
  label->text = "PLAY";
  label->fontSize = 60;
  Image* track = Art(canvas, "sprites/ui/slider_track", {160, 600}, {400, 24});
  auto* slider = track->gameObject().AddComponent<Slider>();
  slider->targetGraphic = track;
  slider->colors.normalColor = {1, 1, 1, 1};
  Image* fill = Art(&track->gameObject(), "sprites/ui/slider_fill", {0, 0}, {0, 0});
  fill->rectTransform()->anchorMin = {0, 0};
  fill->rectTransform()->anchorMax = {0, 1};
  fill->rectTransform()->anchoredPosition = {};
  slider->fillRect = fill->rectTransform();
  slider->value(0.5f);
  const ImageFile image = Shoot();

  // The rim at the button's left edge, tinted by the normal state; its dark face inside.
  EXPECT_TRUE(Near(image, {165, 848}, Tinted({0x2e, 0xe6, 0xff}, button->colors.normalColor.r)));
  EXPECT_TRUE(Near(image, {200, 820}, Tinted({0x1f, 0x2a, 0x5c}, button->colors.normalColor.r)));
  // The label: white glyph pixels in the middle of the button, none near its ends.
  auto whiteIn = [&](float x0, float x1) {
    int n = 0;
    for (float x = x0; x < x1; x += 1)
      for (float y = 820; y < 876; y += 1)
        if (Rgb p = At(image, {x, y}); p.r > 200 && p.g > 200 && p.b > 200) ++n;
    return n;
  };
  EXPECT_GT(whiteIn(300, 420), 100);
  EXPECT_EQ(whiteIn(175, 230), 0);
  // The slider: filled cyan to its middle, the dark groove after it.
  EXPECT_TRUE(Near(image, {260, 606}, {0x17, 0xa7, 0xc9}));
  EXPECT_TRUE(Near(image, {460, 608}, {0x14, 0x1b, 0x3d}));

  // Pressed, the button darkens to the pressed tint.
  input.Press({360, 848});
  const ImageFile pressed = Shoot();
  EXPECT_TRUE(Near(pressed, {200, 820}, Tinted({0x1f, 0x2a, 0x5c}, button->colors.pressedColor.r)));
}

TEST_F(UIScreenshotTest, LandscapeKeepsCornerWidgetsInTheirCorners) {
  Screen::Current().width = 1280;
  Screen::Current().height = 720;
  Open();
  // The pause button pinned 20 units in from the upper-right corner.
  Image* pause = Art(canvas, "sprites/ui/pause_button", {}, {96, 96});
  RectTransform* rt = pause->rectTransform();
  rt->anchorMin = rt->anchorMax = rt->pivot = {1, 1};
  rt->anchoredPosition = {-20, -20};
  pause->color = {1, 1, 1, 1};
  const ImageFile image = Shoot();
  ASSERT_EQ(image.width, 1280);
  // Its white bars: 1280 - 20 - 96 + 37 across, 720 - 20 - 48 up.
  EXPECT_TRUE(Near(image, {1201, 652}, {255, 255, 255}));
  EXPECT_FALSE(Near(image, {1201 - 200, 652}, {255, 255, 255}));
}

}  // namespace
}  // namespace Engine
