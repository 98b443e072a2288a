#pragma once
// A world with physics for weapon tests: weapons built on an emitter object and set up before
// their creation step, agents to shoot at, and a journal of the events they raise.
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/particles/particle_system.hpp"
#include "engine/physics/box_collider_2d.hpp"
#include "engine/physics/layers.hpp"
#include "engine/physics/physics_2d.hpp"
#include "engine/render/particle_system_renderer.hpp"
#include "engine/scene/world.hpp"
#include "game/agents/agent.hpp"
#include "game/weapons/normal_weapon.hpp"
#include "game/weapons/weapon_stage_data.hpp"

namespace Korvex {

/// An agent whose side and bars the test sets.
class TargetAgent : public Agent {
 public:
  void Bars(float health, float shield) {
    MaxHealth(health);
    CurrentHealth(health);
    MaxShield(shield);
    CurrentShield(shield);
  }
};

class WeaponTest : public ::testing::Test {
 protected:
  static constexpr float kFrame = 1.0f / 60.0f;
  static constexpr int kEnemyLayer = 8, kPlayerLayer = 9;

  WeaponTest() { Engine::Physics2D::Install(world).gravity({0, 0}); }

  /// A weapon of type W on a new emitter object at `at`, set up by `setUp` before its creation.
  template <class W>
  W* MakeWeapon(const std::function<void(W&)>& setUp, Engine::Vector3 at = {}) {
    Engine::GameObject* o = world.CreateObject("Gun");
    o->SetActive(false);
    o->transform().position(at);
    o->AddComponent<Engine::ParticleSystem>();
    o->AddComponent<Engine::ParticleSystemRenderer>();
    W* w = o->AddComponent<W>();
    if (setUp) setUp(*w);
    o->SetActive(true);
    return w;
  }
  static Engine::ParticleSystem& Emitter(NormalWeapon& w) {
    return *w.gameObject().GetComponent<Engine::ParticleSystem>();
  }

  /// An agent of `side` with a 2x1 box at (x, y) on `layer`.
  TargetAgent* MakeTarget(AgentSide side, float x, float y, int layer, float health = 100,
                          float shield = 0) {
    Engine::GameObject* o = world.CreateObject("Target");
    o->layer = layer;
    o->transform().position({x, y, 0});
    o->AddComponent<Engine::BoxCollider2D>()->size = {2, 1};
    auto* a = o->AddComponent<TargetAgent>();
    a->Side(side);
    a->Bars(health, shield);
    return a;
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) world.Step(kFrame);
  }
  void RunSeconds(double seconds) {
    double until = world.time().time + seconds - 1e-9;
    while (world.time().time < until) world.Step(kFrame);
  }

  /// Journals `event` as `name`.
  void Listen(ZarnDelegate& event, const std::string& name) {
    event += ZarnCallback::From([this, name](ZarnEventArgs*) { journal.push_back(name); });
  }
  std::vector<std::string> Take() { return std::exchange(journal, {}); }

  Engine::World world;
  std::vector<std::string> journal;
};

}  // namespace Korvex
