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
  /// Pointer events of finger `id` (0 unless a test uses several fingers).
  void Press(Engine::Vector2 at, int id = 0) {
    pending.push_back({Engine::PointerPhase::Down, id, at});
  }
  void Drag(Engine::Vector2 at, int id = 0) {
    pending.push_back({Engine::PointerPhase::Drag, id, at});
  }
  void Release(Engine::Vector2 at, int id = 0) {
    pending.push_back({Engine::PointerPhase::Up, id, at});
  }

  /// Installs a new backend in `world` and returns it.
  static TestInputBackend& Install(Engine::World& world) {
    auto b = std::make_unique<TestInputBackend>();
    auto& ref = *b;
    world.SetInputBackend(std::move(b));
    return ref;
  }
};

}  // namespace Testing
