#pragma once
// A world with physics, particles and the render pass, a camera 16 units tall over the
// 720x1280 game image (80 pixels per unit), and sprites served from memory.
#include <string>

#include <gtest/gtest.h>

#include "engine/particles/particle_system.hpp"
#include "engine/physics/physics_2d.hpp"
#include "engine/platform/screen.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/particle_system_renderer.hpp"
#include "engine/render/render_pass.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/world.hpp"

namespace EngineTest {

/// A square sprite of one flat colour with a 4-unit transparent margin in its 64-unit view box.
inline std::string FlatSvg(const std::string& fill) {
  return "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 64 64'>"
         "<rect x='4' y='4' width='56' height='56' fill='" +
         fill + "'/></svg>";
}

class RenderTest : public ::testing::Test {
 protected:
  RenderTest() {
    Engine::Physics2D::Install(world);
    pass = &Engine::RenderPass::Install(world, "/nonexistent-content");
    camera = world.CreateObject("Main Camera")->AddComponent<Engine::Camera>();
    camera->gameObject().transform().position({0, 0, -10});
    camera->orthographicSize = 8;
    camera->backgroundColor = {0.1f, 0.1f, 0.3f, 1};
    pass->sprites().AddSvg("sprites/test/cyan", FlatSvg("#2ee6ff"));
    pass->sprites().AddSvg("sprites/test/pink", FlatSvg("#ff3d8b"));
  }

  Engine::SpriteRenderer* Sprite(const std::string& sprite, Engine::Vector3 at, int order = 0) {
    auto* r = world.CreateObject(sprite)->AddComponent<Engine::SpriteRenderer>();
    r->sprite = sprite;
    r->sortingOrder = order;
    r->transform().position(at);
    return r;
  }
  Engine::ParticleSystem* Gun(const std::string& material, Engine::Vector3 at) {
    Engine::GameObject* o = world.CreateObject("Gun");
    o->transform().position(at);
    auto* ps = o->AddComponent<Engine::ParticleSystem>();
    ps->main.maxParticles = 20000;
    ps->main.startSizeMultiplier = 0.25f;
    o->AddComponent<Engine::ParticleSystemRenderer>()->material = material;
    return ps;
  }
  void Frame() { world.Step(1.0f / 60.0f); }

  Engine::World world;
  Engine::RenderPass* pass = nullptr;
  Engine::Camera* camera = nullptr;
};

}  // namespace EngineTest
