#pragma once
// Device backends chosen at start-up. Tests and the headless runner use the null ones and run
// the very same game code.
#include <memory>

namespace Engine {

class World;
class Input;
struct Clock;

class IInputBackend {
 public:
  virtual ~IInputBackend() = default;
  /// Fills `input` for the frame that starts (called once per frame, after the clock step).
  virtual void Poll(Input& input, const Clock& clock) = 0;
  /// False once the user asked to quit (window closed).
  virtual bool Running() const { return true; }
};

class IVideoBackend {
 public:
  virtual ~IVideoBackend() = default;
  virtual void Present(World&) {}
};

class NullInputBackend final : public IInputBackend {
 public:
  void Poll(Input&, const Clock&) override {}
};

class NullVideoBackend final : public IVideoBackend {};

}  // namespace Engine
