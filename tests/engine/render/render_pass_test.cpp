// The render pass headless: what the world's sprites and particles become in the draw list.
#include "engine/render/render_pass.hpp"

#include <gtest/gtest.h>

#include "engine/core/log.hpp"
#include "engine/render/animator.hpp"
#include "tests/engine/render/render_fixture.hpp"

namespace EngineTest {
namespace {

using Engine::BatchKind;
using Engine::DrawBatch;

class RenderPassTest : public RenderTest {
 protected:
  const std::vector<DrawBatch>& Batches() { return world.drawList().batches(); }
  // The batches after the camera's background fill.
  std::vector<DrawBatch> Drawn() {
    auto b = Batches();
    EXPECT_FALSE(b.empty());
    EXPECT_EQ(b.front().texture, Engine::kNoTexture) << "the background comes first";
    b.erase(b.begin());
    return b;
  }
};

TEST_F(RenderPassTest, SpritesOfOneAtlasAreOneBatchDrawnFarToNearThenByOrder) {
  Sprite("sprites/test/cyan", {0, 0, 0}, 1);
  Sprite("sprites/test/pink", {1, 0, 10});  // farther: drawn first
  Sprite("sprites/test/pink", {2, 0, 0}, 0);
  Frame();
  const auto drawn = Drawn();
  ASSERT_EQ(drawn.size(), 1u);
  EXPECT_EQ(drawn[0].items, 3);
  // Quad centres in drawing order: the far one, then order 0, then order 1.
  std::vector<float> xs;
  for (int q = 0; q < 3; ++q) {
    const Engine::DrawVertex* v = drawn[0].vertices + drawn[0].indices[6 * q];
    xs.push_back(v[0].x + (v[1].x - v[0].x) / 2);
  }
  EXPECT_NEAR(xs[0], 360 + 80, 0.5);
  EXPECT_NEAR(xs[1], 360 + 160, 0.5);
  EXPECT_NEAR(xs[2], 360, 0.5);
}

TEST_F(RenderPassTest, SpriteFillsItsSizeAtTheCameraScaleAndHonoursFlipsAndDisabling) {
  auto* r = Sprite("sprites/test/cyan", {1, 2, 0});
  r->size = {2, 1};
  r->flipX = true;
  Frame();
  const Engine::DrawVertex* v = Drawn().at(0).vertices;
  // Two units wide at 80 px per unit, centred at (360 + 80, 640 + 160); flipped: u runs back.
  EXPECT_NEAR(v[0].x, 360, 0.01);
  EXPECT_NEAR(v[1].x, 520, 0.01);
  EXPECT_NEAR(v[0].y, 840, 0.01);
  EXPECT_GT(v[0].u, v[1].u);
  r->enabled(false);
  Frame();
  EXPECT_TRUE(Drawn().empty());
  r->enabled(true);
  r->gameObject().transform().position({30, 0, 0});  // off screen: culled
  Frame();
  EXPECT_TRUE(Drawn().empty());
}

TEST_F(RenderPassTest, MaterialColourTintsTheSprite) {
  auto* r = Sprite("sprites/test/cyan", {0, 0, 0});
  r->color = {1, 1, 1, 0.5f};
  r->SetColor("_Color", {1, 0, 0, 1});
  Frame();
  const Engine::DrawColor c = Drawn().at(0).vertices[0].color;
  EXPECT_EQ(c, (Engine::DrawColor{255, 0, 0, 128}));
}

TEST_F(RenderPassTest, ParticleSystemIsOneBatchOfWholePixelQuadsBuiltFromItsArrays) {
  Engine::ParticleSystem* ps = Gun("sprites/test/pink", {0, 0, 5});
  ps->shape.enabled = false;
  ps->main.startSizeMultiplier = 0.22f;  // 17.6 px: drawn at 18, the size it is rasterised at
  ps->Emit(5000);
  Frame();
  const auto drawn = Drawn();
  ASSERT_EQ(drawn.size(), 1u);
  EXPECT_EQ(drawn[0].kind, BatchKind::Triangles);
  EXPECT_EQ(drawn[0].items, 5000);
  EXPECT_EQ(drawn[0].vertexCount, 5000 * 4);
  EXPECT_EQ(drawn[0].indexCount, 5000 * 6);
  EXPECT_TRUE(drawn[0].nearest) << "every bullet at the sprite's own size";
  const Engine::TexturePage* page = pass->textures().Page(drawn[0].texture);
  EXPECT_NEAR((drawn[0].vertices[1].u - drawn[0].vertices[0].u) * float(page->width), 18, 0.01);
  // Each particle's quad is 18 whole pixels square, corners on whole pixels, within half a
  // pixel of where the particle is.
  for (int i = 0; i < 5000; i += 997) {
    const Engine::DrawVertex* q = drawn[0].vertices + 4 * i;
    const float x = 360 + ps->positionsX()[i] * 80, y = 640 + ps->positionsY()[i] * 80;
    EXPECT_EQ(q[0].x, std::round(q[0].x)) << i;
    EXPECT_EQ(q[0].y, std::round(q[0].y)) << i;
    EXPECT_NEAR(q[0].x + 9, x, 0.5) << i;
    EXPECT_NEAR(q[0].y - 9, y, 0.5) << i;
    EXPECT_EQ(q[1].x - q[0].x, 18) << i;
    EXPECT_EQ(q[0].y - q[2].y, 18) << i;
    EXPECT_GT(q[1].u, q[0].u);
    EXPECT_GT(q[2].v, q[0].v);
  }
}

TEST_F(RenderPassTest, ParticleQuadsTurnWithEachParticleAtTheirOwnSize) {
  Engine::ParticleSystem* ps = Gun("sprites/test/pink", {0, 0, 5});
  ps->shape.enabled = false;
  Engine::ParticleSystem::EmitParams p;
  p.rotation = 90;  // a quarter turn clockwise
  p.velocity = Engine::Vector3(0, 0, 0);
  ps->Emit(p, 1);
  Frame();
  const Engine::DrawVertex* q = Drawn().at(0).vertices;
  // The sprite's +x now points down the screen and its +y right: its top-right corner lies
  // 20 px below its top-left one, its bottom-left 20 px left of it.
  EXPECT_NEAR(q[1].x - q[0].x, 0, 0.05);
  EXPECT_NEAR(q[1].y - q[0].y, -20, 0.05);
  EXPECT_NEAR(q[2].x - q[0].x, -20, 0.05);
  EXPECT_FALSE(Drawn().at(0).nearest) << "turned: filtered";
}

TEST_F(RenderPassTest, RoundParticlesOnABlittingBackendComeAsRectangleCopies) {
  world.SetVideoBackend(std::make_unique<Engine::NullVideoBackend>(
      Engine::DrawTarget{1, 1, 0, 0, /*preferRects*/ true}));
  Engine::ParticleSystem* ps = Gun("sprites/test/pink", {0, 0, 5});
  ps->gameObject().GetComponent<Engine::ParticleSystemRenderer>()->round = true;
  ps->Emit(300);
  Frame();
  const auto drawn = Drawn();
  ASSERT_EQ(drawn.size(), 1u);
  EXPECT_EQ(drawn[0].kind, BatchKind::Rects);
  EXPECT_EQ(drawn[0].rectCount, 300);
  EXPECT_FLOAT_EQ(drawn[0].rects[0].w, 20);
}

// Bullets wholly outside the view are not submitted, on a filling and on a blitting backend.
class RenderPassClip : public RenderPassTest, public ::testing::WithParamInterface<bool> {};

TEST_P(RenderPassClip, BulletsOutsideTheViewAreNotSubmitted) {
  world.SetVideoBackend(std::make_unique<Engine::NullVideoBackend>(
      Engine::DrawTarget{1, 1, 0, 0, /*preferRects*/ GetParam()}));
  // The view is 9 units wide (4.5 either side); bullets are 20 px, a quarter unit.
  const std::vector<std::pair<float, int>> guns = {
      {0, 100}, {4.6f, 10} /* its edge pokes in */, {30, 1000}, {-4.7f, 1000}};
  for (auto [x, count] : guns) {
    Engine::ParticleSystem* ps = Gun("sprites/test/pink", {x, 0, 5});
    ps->gameObject().GetComponent<Engine::ParticleSystemRenderer>()->round = true;
    ps->shape.enabled = false;
    Engine::ParticleSystem::EmitParams p;
    p.velocity = Engine::Vector3(0, 0, 0);
    ps->Emit(p, count);
  }
  Frame();
  int items = 0;
  for (const DrawBatch& b : Drawn()) items += b.items;
  EXPECT_EQ(items, 110);
}

INSTANTIATE_TEST_SUITE_P(Backends, RenderPassClip, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Blitting" : "Filling"; });

TEST_F(RenderPassTest, TrailsAreOneStripBatchUnderTheirParticles) {
  Engine::ParticleSystem* ps = Gun("sprites/test/pink", {0, 0, 5});
  ps->trails.enabled = true;
  ps->trails.lifetime = 0.2f;
  ps->gameObject().GetComponent<Engine::ParticleSystemRenderer>()->trailMaterial =
      "sprites/test/cyan";
  ps->Emit(40);
  for (int i = 0; i < 10; ++i) Frame();
  const auto drawn = Drawn();
  // All trails are one strip batch, drawn before (under) the bullets' batch.
  ASSERT_EQ(drawn.size(), 2u);
  EXPECT_EQ(drawn[0].items, 40);
  EXPECT_EQ(drawn[1].kind, BatchKind::Triangles);
  const int stripVertices = 40 * 2 * (Engine::ParticleSystem::kTrailPoints + 1);
  EXPECT_EQ(drawn[0].vertexCount, stripVertices);
  for (int i = 0; i < drawn[0].indexCount; ++i)
    ASSERT_LT(drawn[0].indices[i], drawn[0].vertexCount);
  // A trail starts at its particle and tapers out to nothing.
  const Engine::DrawVertex* strip = drawn[0].vertices;
  EXPECT_GT(strip[0].color.a, 200);
  EXPECT_EQ(strip[2 * Engine::ParticleSystem::kTrailPoints + 1].color.a, 0);
}

TEST_F(RenderPassTest, MissingSpriteLogsOnceAndDrawsNothing) {
  Engine::CapturingLogSink log;
  Sprite("sprites/ships/nothing_here", {0, 0, 0});
  Sprite("sprites/test/cyan", {1, 0, 0});
  Frame();
  Frame();
  EXPECT_EQ(log.Count("sprite 'sprites/ships/nothing_here' not drawn: no file "
                      "/nonexistent-content/sprites/ships/nothing_here.svg"),
            1);
  const auto drawn = Drawn();
  ASSERT_EQ(drawn.size(), 1u);
  EXPECT_EQ(drawn[0].items, 1);
}

TEST_F(RenderPassTest, AnimatorShowsItsFramesOnGameTimeAndStartsOverWhenEnabled) {
  auto* r = Sprite("sprites/test/cyan", {0, 0, 0});
  auto* animator = r->gameObject().AddComponent<Engine::Animator>();
  animator->frames = {"f0", "f1", "f2", "f3"};
  animator->frameRate = 10;
  animator->loop = false;
  EXPECT_FLOAT_EQ(animator->CurrentStateLength(), 0.4f);
  animator->enabled(false);
  animator->enabled(true);
  EXPECT_EQ(r->sprite, "f0");
  for (int i = 0; i < 15; ++i) Frame();  // 0.25 s
  EXPECT_EQ(r->sprite, "f2");
  world.time().timeScale = 0;
  for (int i = 0; i < 30; ++i) Frame();
  EXPECT_EQ(r->sprite, "f2");
  world.time().timeScale = 1;
  for (int i = 0; i < 30; ++i) Frame();
  EXPECT_EQ(r->sprite, "f3") << "holds the last frame without loop";
  animator->enabled(false);
  animator->enabled(true);
  EXPECT_EQ(r->sprite, "f0");
}

}  // namespace
}  // namespace EngineTest
