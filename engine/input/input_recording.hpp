#pragma once
// Recording and playing back the input state, frame by frame, for replays.
//
// A recording keeps only changes: for each frame whose input differs from the frame before, the
// frame number and what changed (axes, held keys, contacts, the hovering mouse) plus what
// happened in that frame alone (pointer presses and releases, wheel notches, typed digits, a
// lost focus). Played back, the input state of every frame is the one recorded, whatever
// backend gave it: the game cannot tell a replay from the devices.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/input/input.hpp"
#include "engine/platform/backends.hpp"

namespace Engine {

/// What changed in the input at the start of one frame.
struct InputChange {
  /// The frame (Clock::frameCount, from 1) whose input this is.
  long frame = 0;
  /// Axes whose value changed, by name.
  std::map<std::string, float> axes;
  /// Held keys as bits (1 << Key), when they changed.
  std::optional<uint32_t> keys;
  /// Every finger down, when any came, went or moved.
  std::optional<std::vector<Touch>> touches;
  /// The hovering mouse, when it moved, came or went (none: no mouse).
  std::optional<std::optional<Vector2>> mouse;
  // This frame only.
  std::vector<PointerEvent> pointers;
  Vector2 scroll;
  std::string typed;
  bool focusLost = false;

  /// Nothing changed and nothing happened.
  bool Empty() const;
};

/// The whole input state one frame holds, as a recording sees it.
struct InputFrame {
  std::map<std::string, float> axes;
  uint32_t keys = 0;
  std::vector<Touch> touches;
  std::optional<Vector2> mouse;
  std::vector<PointerEvent> pointers;
  Vector2 scroll;
  std::string typed;
  bool focusLost = false;

  static InputFrame Capture(const Input& input);
  /// The change that leads from `before` to this frame.
  InputChange ChangeFrom(const InputFrame& before, long frame) const;
  /// This frame after `change` (the frame-only parts are the change's).
  void Apply(const InputChange& change);
  /// Writes the whole state into `input` (after its BeginFrame).
  void WriteTo(Input& input) const;
};

/// Wraps the real backend and records what the game reads each frame.
class RecordingInputBackend final : public IInputBackend {
 public:
  explicit RecordingInputBackend(std::unique_ptr<IInputBackend> inner) : _inner(std::move(inner)) {}
  void Poll(Input& input, const Clock& clock) override;
  bool Running() const override { return _inner->Running(); }
  IInputBackend& Inner() { return *_inner; }
  /// The changes so far, in frame order.
  const std::vector<InputChange>& Changes() const { return _changes; }
  /// Keeps no more changes from here on (a recording that is full); input still passes through.
  void StopKeeping() { _keeping = false; }

 private:
  std::unique_ptr<IInputBackend> _inner;
  InputFrame _last;
  std::vector<InputChange> _changes;
  bool _keeping = true;
};

/// Plays recorded changes back: frame N's input is the state after every change up to N.
class ReplayInputBackend final : public IInputBackend {
 public:
  explicit ReplayInputBackend(std::vector<InputChange> changes) : _changes(std::move(changes)) {}
  void Poll(Input& input, const Clock& clock) override;

 private:
  std::vector<InputChange> _changes;
  size_t _next = 0;
  InputFrame _state;
};

}  // namespace Engine
