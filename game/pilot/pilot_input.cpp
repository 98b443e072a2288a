#include "game/pilot/pilot_input.hpp"

#include <nlohmann/json.hpp>

#include "engine/core/clock.hpp"
#include "engine/render/camera.hpp"
#include "engine/scene/world.hpp"
#include "game/shell/input_manager.hpp"

namespace Korvex {

namespace {

// The game hears nothing of the devices while the demo plays.
void Silence(Engine::Input& in) {
  for (const char* axis : {"Horizontal", "Vertical", "Fire1", "Cancel"}) in.SetAxis(axis, 0);
  for (int k = 0; k < int(Engine::Key::Count); ++k) in.SetKey(Engine::Key(k), false);
  in.SetTouches({});
  in.ClearMousePosition();
}

}  // namespace

PilotInput::PilotInput(std::unique_ptr<Engine::IInputBackend> wrapped, uint64_t seed)
    : _wrapped(wrapped ? std::move(wrapped) : std::make_unique<Engine::NullInputBackend>()),
      _brain(seed) {}

PilotInput& PilotInput::Install(Engine::World& world, uint64_t seed) {
  if (PilotInput* pilot = Find(world)) return *pilot;
  auto pilot = std::make_unique<PilotInput>(world.TakeInputBackend(), seed);
  PilotInput& installed = *pilot;
  world.SetInputBackend(std::move(pilot));
  return installed;
}

PilotInput* PilotInput::Find(Engine::World& world) {
  return dynamic_cast<PilotInput*>(&world.inputBackend());
}

void PilotInput::SetMode(Mode mode) {
  if (mode == Mode::Demo && _mode != Mode::Demo) {
    _deviceUsed = false;
    _watch.Reset();
  }
  _mode = mode;
}

void PilotInput::Poll(Engine::Input& input, const Engine::Clock& clock) {
  if (_mode == Mode::Off) {
    _wrapped->Poll(input, clock);
    return;
  }
  if (_mode == Mode::Demo) {
    _devices.BeginFrame();
    _wrapped->Poll(_devices, clock);
    if (_watch.Look(_devices)) _deviceUsed = true;
    Silence(input);
  } else {
    _wrapped->Poll(input, clock);
  }

  // A paused game belongs to its pause screen: the devices drive it, the pilot waits.
  const bool running = clock.timeScale > 0;
  _scan.Read(Engine::World::Current(), _view);
  PilotDecision d;
  if (running) d = _brain.Decide(_view);
  if (running && _view.shipPresent) Steer(input, d);

  if (_recording &&
      (!_recordedAny || !(d.direction.x == _last.direction.x &&
                          d.direction.y == _last.direction.y && d.fire == _last.fire))) {
    Engine::InputScriptStep step;
    step.frame = clock.frameCount;
    step.direction = d.direction;
    step.fire = d.fire;
    _recorded.push_back(step);
    _recordedAny = true;
  }
  _last = d;
}

void PilotInput::Steer(Engine::Input& input, const PilotDecision& d) {
  using Engine::Key;
  // The keys a keyboard would hold for this steering, as a script's direction sets them.
  input.SetAxis("Horizontal", d.direction.x);
  input.SetAxis("Vertical", d.direction.y);
  input.SetAxis("Fire1", d.fire ? 1.0f : 0.0f);
  input.SetKey(Key::Left, d.direction.x < 0);
  input.SetKey(Key::Right, d.direction.x > 0);
  input.SetKey(Key::Up, d.direction.y > 0);
  input.SetKey(Key::Down, d.direction.y < 0);
  input.SetKey(Key::Fire, d.fire);

  // Following the finger ignores the keys: the finger goes where the ship should head, as far
  // from it as the steering is long (the input manager turns that offset into the steering).
  if (!InputManager::IsInitialize() ||
      InputManager::Instance()->Method() != InputMethod::FollowTouch)
    return;
  Engine::Camera* camera = Engine::Camera::main();
  if (!camera) return;
  const Engine::Vector2 world = _view.ship + d.direction - InputManager::Instance()->TouchOffset;
  const Engine::Vector3 screen = camera->WorldToScreenPoint(Engine::Vector3(world));
  input.SetTouches({{0, {screen.x, screen.y}}});
}

std::string PilotInput::RecordedScript() const {
  nlohmann::json steps = nlohmann::json::array();
  for (const Engine::InputScriptStep& s : _recorded) {
    nlohmann::json step = {{"frame", s.frame}};
    if (s.direction) step["direction"] = {s.direction->x, s.direction->y};
    if (s.fire) step["fire"] = *s.fire;
    steps.push_back(std::move(step));
  }
  return nlohmann::json{{"steps", steps}}.dump();
}

}  // namespace Korvex
