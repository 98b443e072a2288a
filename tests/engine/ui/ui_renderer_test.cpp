/*
 * Checks what the UI renderer puts into the world's draw list, without a window or real art. The
 * fixture installs the renderer and connects fake sources, each test builds widgets and steps the
 * world, and the results are then read back from two places. Images arrive as quads of four
 * vertices in the list's batches, while labels go to the fake text source and add no quads.
 * Recorded labels pile up from frame to frame, so the tests that count them step just once.
 */
#include "engine/ui/ui_renderer.hpp"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/draw/draw_list.hpp"
#include "tests/engine/ui/ui_fixture.hpp"

namespace Engine {
namespace {

// Every sprite is the whole of texture 7; every text is recorded.
struct FakeSources : ISpriteSource, ITextSource {
  std::vector<TextDraw> texts;
  // Holds an own copy of each text, at the same index as its entry in texts, so the checks do not
  // depend on how long the drawn text lives.
  std::vector<std::string> strings;
  // Succeeds for any name, so sprites need no files here. As the region spans 0 to 1 both ways, u
  // and v in the checks read directly as fractions of the sprite.
  bool Find(std::string_view, int, int, TextureRegion& out) override {
    out = {7, 0, 0, 1, 1};
    return true;
  }
  void Draw(DrawList&, const TextDraw& t) override {
    texts.push_back(t);
    strings.emplace_back(t.text);
  }
  Vector2 Measure(std::string_view, float, bool) override { return {}; }
};

struct UIRendererTest : Testing::UIFixture {
  FakeSources sources;
  UIRendererTest() {
    UIRenderer::Install(world);
    world.drawList().SetSources(&sources, &sources, nullptr);
  }
  // A 10x10 image without a sprite, drawn as plain colour; at is measured from the parent's
  // lower-left corner.
  Image* Solid(GameObject* parent, const char* name, Color c, Vector2 at = {0, 0}) {
    Image* image = Box(parent, name, at, {10, 10})->gameObject().AddComponent<Image>();
    image->color = c;
    return image;
  }
  // The colour of each quad drawn, in the order they come out of the sorted list.
  std::vector<DrawColor> Drawn() {
    // One vertex in four is enough, because a quad has the same colour at its corners here.
    std::vector<DrawColor> out;
    for (const DrawBatch& b : world.drawList().batches())
      for (int i = 0; i < b.vertexCount; i += 4) out.push_back(b.vertices[i].color);
    return out;
  }
  // The pointers lead into the draw list's own vertices, so fetch them again after each Step.
  std::vector<const DrawVertex*> Quads() {
    std::vector<const DrawVertex*> out;
    for (const DrawBatch& b : world.drawList().batches())
      for (int i = 0; i < b.vertexCount; i += 4) out.push_back(b.vertices + i);
    return out;
  }
};

TEST_F(UIRendererTest, CanvasesDrawBySortingOrderThenHierarchy) {
  const Color red{1, 0, 0, 1}, green{0, 1, 0, 1}, blue{0, 0, 1, 1}, grey{0.5f, 0.5f, 0.5f, 1};
  GameObject* top = world.CreateObject("Top");  // made first, drawn last
  top->AddComponent<Canvas>()->sortingOrder = 5;
  // Side by side: a solid wholly under a later one is not drawn at all.
  Solid(top, "Red", red, {30, 0});
  // Expected order is parent, child, next sibling: green, blue, grey. Blue's offset counts from
  // Green, so the three cover x 0..10, 10..20 and 20..30, with Red at 30..40.
  Image* parent = Solid(canvas, "Green", green);
  Solid(&parent->gameObject(), "Blue", blue, {10, 0});
  Solid(canvas, "Grey", grey, {20, 0});
  GameObject* hidden = world.CreateObject("Hidden");
  // Only the Canvas component is switched off; its object stays active, and still nothing below it
  // may be drawn.
  hidden->AddComponent<Canvas>()->enabled(false);
  Solid(hidden, "Unseen", red);
  Step();
  EXPECT_EQ(Drawn(), (std::vector<DrawColor>{ToDrawColor(green), ToDrawColor(blue),
                                             ToDrawColor(grey), ToDrawColor(red)}));
  EXPECT_EQ(world.drawList().batches().size(), 1u);  // solids share "no texture": one draw call
  EXPECT_EQ(world.drawList().itemCount(), 4);

  parent->gameObject().SetActive(false);  // takes its child with it
  Step();
  EXPECT_EQ(Drawn(), (std::vector<DrawColor>{ToDrawColor(grey), ToDrawColor(red)}));
}

TEST_F(UIRendererTest, AFilledImageShowsItsPartOfTheSprite) {
  Image* bar = Box(canvas, "Bar", {100, 100}, {200, 20})->gameObject().AddComponent<Image>();
  bar->sprite = "sprites/ui/bar_fill";
  bar->imageType = Image::Type::Filled;
  // A quarter of the 200 wide bar is 50, so the quad ends at x 150 and u stops at 0.25: the sprite
  // is cut, not squeezed.
  bar->fillAmount = 0.25f;
  Step();
  auto quads = Quads();
  ASSERT_EQ(quads.size(), 1u);
  const DrawVertex* v = quads[0];  // top-left, top-right, bottom-left, bottom-right
  EXPECT_FLOAT_EQ(v[0].x, 100);
  EXPECT_FLOAT_EQ(v[1].x, 150);
  EXPECT_FLOAT_EQ(v[1].u, 0.25f);
  // Filling from the end vertically keeps the top 20 * 0.25 = 5 units. Since v runs downwards from
  // the top edge, that part has v from 0 to 0.25.
  bar->fillOrigin = Image::FillOrigin::End;
  bar->fillMethod = Image::FillMethod::Vertical;
  Step();
  v = Quads()[0];
  EXPECT_FLOAT_EQ(v[0].y, 120);  // the top quarter: 115..120
  EXPECT_FLOAT_EQ(v[2].y, 115);
  EXPECT_FLOAT_EQ(v[0].v, 0);
  EXPECT_FLOAT_EQ(v[2].v, 0.25f);
}

TEST_F(UIRendererTest, AMaskCutsImagesAndHidesLabelsOutsideIt) {
  RectTransform* view = Box(canvas, "View", {0, 0}, {100, 100});
  view->gameObject().AddComponent<RectMask2D>();
  // Half spans x 50..150 and the mask ends at 100, so the right edge moves to 100 and u to (100 -
  // 50) / 100 = 0.5. Outside starts at 300 and yields no quad.
  Image* half =
      Box(&view->gameObject(), "Half", {50, 0}, {100, 100})->gameObject().AddComponent<Image>();
  half->sprite = "sprites/ui/panel";
  Box(&view->gameObject(), "Outside", {300, 0}, {50, 50})->gameObject().AddComponent<Image>();
  auto label = [&](const char* name, Vector2 at, const char* text) {
    Text* t = Box(&view->gameObject(), name, at, {40, 40})->gameObject().AddComponent<Text>();
    t->text = text;
  };
  // Labels are kept or dropped whole, by their middle: this one's is (30, 30), inside the mask.
  label("In", {10, 10}, "in");
  label("Out", {90, 10}, "out");  // its middle (110, 30) lies outside
  Step();
  auto quads = Quads();
  ASSERT_EQ(quads.size(), 1u);
  EXPECT_FLOAT_EQ(quads[0][1].x, 100);
  EXPECT_FLOAT_EQ(quads[0][1].u, 0.5f);
  EXPECT_EQ(sources.strings, (std::vector<std::string>{"in"}));
}

TEST_F(UIRendererTest, GroupsMultiplyTheOpacityOfEverythingBelowThem) {
  const Color white{1, 1, 1, 1}, glass{1, 1, 1, 0.5f};
  Image* panel = Solid(canvas, "Panel", white);
  panel->gameObject().AddComponent<CanvasGroup>()->alpha = 0.5f;
  Image* inner = Solid(&panel->gameObject(), "Inner", glass, {20, 0});
  // A group also affects the graphic on its own object, so Inner gets 0.5 of its colour, 0.5 of
  // its group and 0.5 of the panel's: 0.125. Beside has no group above it and stays opaque.
  inner->gameObject().AddComponent<CanvasGroup>()->alpha = 0.5f;
  Text* label =
      Box(&panel->gameObject(), "Label", {40, 0}, {40, 40})->gameObject().AddComponent<Text>();
  label->text = "x";
  Solid(canvas, "Beside", white, {60, 0});
  Step();
  EXPECT_EQ(Drawn(), (std::vector<DrawColor>{ToDrawColor({1, 1, 1, 0.5f}),
                                             ToDrawColor({1, 1, 1, 0.125f}), ToDrawColor(white)}));
  ASSERT_EQ(sources.texts.size(), 1u);
  EXPECT_FLOAT_EQ(sources.texts[0].color.a, 0.5f);
  EXPECT_EQ(panel->color, white) << "the graphics' own colours stay as they were";
}

TEST_F(UIRendererTest, LabelsScaleWithTheCanvasAndKeepTheirAlignment) {
  // 1080 / 720 gives a canvas scale of 1.5: font size 30 becomes 45, and the box at (20, 1200)
  // sized 300x40 becomes (30, 1800) sized 450x60.
  Screen::Current().width = 1080;
  Screen::Current().height = 1920;
  Text* score = Box(canvas, "Score", {20, 1200}, {300, 40})->gameObject().AddComponent<Text>();
  score->text = "Score : 1200";
  score->fontSize = 30;
  score->alignment = TextAnchor::UpperLeft;
  score->color = {1, 1, 0, 1};
  Step();
  ASSERT_EQ(sources.texts.size(), 1u);
  const TextDraw& t = sources.texts[0];
  EXPECT_EQ(sources.strings[0], "Score : 1200");
  EXPECT_FLOAT_EQ(t.fontSize, 45);
  EXPECT_EQ(t.align, TextAlign::UpperLeft);
  EXPECT_EQ(t.key.layer, DrawLayer::Ui);
  EXPECT_EQ(t.rect, (Rect{30, 1800, 450, 60}));
  EXPECT_EQ(t.color, (Color{1, 1, 0, 1}));
}

}  // namespace
}  // namespace Engine
