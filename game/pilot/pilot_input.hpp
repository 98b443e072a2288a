#pragma once
// The autopilot's hands: an input backend wrapped around the devices' (or a script's). Each
// frame, in the input step, it lets the wrapped backend fill the input, reads the level
// (PilotScan), asks the Autopilot for a steering, and writes it into the same axes and keys a
// keyboard or a pad would ("Horizontal", "Vertical", "Fire1"; with the follow-touch method, one
// finger). It never moves the ship or touches the game: the input manager reads its decision in
// this frame's update, like any player's.
//
// Off: only the wrapped backend speaks. Flying (--autopilot): the pilot steers and fires while
// a ship flies and the game runs; pause, menus and the rest come from the devices. Demo (the
// attract demo): the devices are heard only by the pilot, which notes that somebody touched
// something (DeviceUsed) so the demo can end; the game hears nothing of them.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/input/input.hpp"
#include "engine/input/input_script.hpp"
#include "engine/platform/backends.hpp"
#include "game/pilot/autopilot.hpp"
#include "game/pilot/idle_watch.hpp"
#include "game/pilot/pilot_scan.hpp"

namespace Engine {
class World;
}

namespace Korvex {

class PilotInput final : public Engine::IInputBackend {
 public:
  enum class Mode { Off, Flying, Demo };

  PilotInput(std::unique_ptr<Engine::IInputBackend> wrapped, uint64_t seed);

  /// Wraps the world's input backend in a pilot (once; later calls return the same pilot).
  static PilotInput& Install(Engine::World& world, uint64_t seed);
  /// The world's pilot, or nullptr when none was installed.
  static PilotInput* Find(Engine::World& world);

  void Poll(Engine::Input& input, const Engine::Clock& clock) override;
  bool Running() const override { return _wrapped->Running(); }

  Mode GetMode() const { return _mode; }
  /// Entering Demo forgets any earlier device use.
  void SetMode(Mode mode);
  /// In Demo: the devices gave some input (a key, a button, a finger, a stick, the mouse moved,
  /// the window's focus lost) since the demo began.
  bool DeviceUsed() const { return _deviceUsed; }
  Engine::IInputBackend& Wrapped() { return *_wrapped; }

  /// The last frame's decision (none without a ship).
  const PilotDecision& LastDecision() const { return _last; }
  /// From now on keeps every change of the decision as a script step at its frame, so the
  /// flight can be played again through an input script.
  void Record(bool on) { _recording = on; }
  const std::vector<Engine::InputScriptStep>& Recorded() const { return _recorded; }
  /// The recorded steps as an input script ({"steps": [...]}), the form --input reads.
  std::string RecordedScript() const;

 private:
  void Steer(Engine::Input& input, const PilotDecision& d);

  std::unique_ptr<Engine::IInputBackend> _wrapped;
  Autopilot _brain;
  PilotScan _scan;
  PilotView _view;
  Mode _mode = Mode::Off;
  Engine::Input _devices;  // Demo: what the devices said, kept from the game
  IdleWatch _watch;
  bool _deviceUsed = false;
  PilotDecision _last;
  bool _recording = false;
  bool _recordedAny = false;
  std::vector<Engine::InputScriptStep> _recorded;
};

}  // namespace Korvex
