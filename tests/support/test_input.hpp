#pragma once
// Input for tests: what is queued here reaches the world's input state at the next frame.
#include <map>
#include <optional>
#include <set>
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
  /// Keys held down until erased.
  std::set<Engine::Key> keys;
  /// The mouse's place for hovering and the wheel; none on a phone.
  std::optional<Engine::Vector2> mouse;
  /// Wheel notches for the next frame.
  Engine::Vector2 wheel;

  void Poll(Engine::Input& input, const Engine::Clock&) override {
    for (auto& [name, v] : axes) input.SetAxis(name, v);
    input.SetTouches(touches);
    for (auto& e : pending) input.AddPointerEvent(e);
    pending.clear();
    for (int k = 0; k < int(Engine::Key::Count); ++k)
      input.SetKey(Engine::Key(k), keys.count(Engine::Key(k)) > 0);
    if (mouse)
      input.SetMousePosition(*mouse);
    else
      input.ClearMousePosition();
    input.AddScrollDelta(wheel);
    wheel = {};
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
