#pragma once
// Input for tests: what is queued here reaches the world's input state at the next frame.
#include <map>
#include <string>
#include <vector>

#include "engine/input/input.hpp"
#include "engine/platform/backends.hpp"
#include "engine/scene/world.hpp"

namespace Testing {

class TestInputBackend final : public Engine::IInputBackend {
 public:
  std::map<std::string, float> axes;
  std::vector<Engine::Touch> touches;
  std::vector<Engine::PointerEvent> pending;

  void Poll(Engine::Input& input, const Engine::Clock&) override {
    for (auto& [name, v] : axes) input.SetAxis(name, v);
    input.SetTouches(touches);
    for (auto& e : pending) input.AddPointerEvent(e);
    pending.clear();
  }
  void Press(Engine::Vector2 at) { pending.push_back({Engine::PointerPhase::Down, 0, at}); }
  void Drag(Engine::Vector2 at) { pending.push_back({Engine::PointerPhase::Drag, 0, at}); }
  void Release(Engine::Vector2 at) { pending.push_back({Engine::PointerPhase::Up, 0, at}); }

  /// Installs a new backend in `world` and returns it.
  static TestInputBackend& Install(Engine::World& world) {
    auto b = std::make_unique<TestInputBackend>();
    auto& ref = *b;
    world.SetInputBackend(std::move(b));
    return ref;
  }
};

}  // namespace Testing
