/*
 * Turns the live input of each frame into a list of changes and plays such a list back into an
 * input state. While recording, the wrapped backend polls first, then the result is captured and
 * compared with the previous frame, and only a non-empty difference is stored. Playback applies
 * the stored differences in frame order to a running state and writes that whole state out on each
 * poll. Held state carries over between frames, while presses, wheel, typed text and lost focus
 * last one frame.
 */
#include "engine/input/input_recording.hpp"

#include <algorithm>
#include <cstring>

#include "engine/core/clock.hpp"

namespace Engine {
namespace {

// Bit for bit: a replay must see exactly the values recorded (-0 and 0 differ for the hash).
bool Same(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }
bool Same(Vector2 a, Vector2 b) { return Same(a.x, b.x) && Same(a.y, b.y); }

// The four-iterator form also compares lengths, so a finger coming or going counts as a change; so
// does a different order of the same fingers.
bool SameTouches(const std::vector<Touch>& a, const std::vector<Touch>& b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const Touch& x, const Touch& y) {
    return x.fingerId == y.fingerId && Same(x.position, y.position);
  });
}

bool SameMouse(const std::optional<Vector2>& a, const std::optional<Vector2>& b) {
  // Testing `a` alone is enough: the first check has already made sure that both hold a value or
  // neither does.
  return a.has_value() == b.has_value() && (!a || Same(*a, *b));
}

}  // namespace

bool InputChange::Empty() const {
  return axes.empty() && !keys && !touches && !mouse && pointers.empty() && scroll.x == 0 &&
         scroll.y == 0 && typed.empty() && !focusLost;
}

InputFrame InputFrame::Capture(const Input& input) {
  InputFrame f;
  // A sorted copy: the input's own table has no stable order.
  for (const auto& [name, value] : input.Axes()) f.axes[name] = value;
  // Key number k becomes bit k, so Key::Count must not exceed the 32 bits of `keys`.
  for (int k = 0; k < int(Key::Count); ++k)
    if (input.GetKey(Key(k))) f.keys |= 1u << k;
  f.touches = input.Touches();
  if (input.mousePresent()) f.mouse = input.mousePosition();
  f.pointers = input.PointerEvents();
  f.scroll = input.mouseScrollDelta();
  f.typed = input.TypedText();
  f.focusLost = input.FocusLost();
  return f;
}

InputChange InputFrame::ChangeFrom(const InputFrame& before, long frame) const {
  InputChange c;
  c.frame = frame;
  for (const auto& [name, value] : axes) {
    auto it = before.axes.find(name);
    if (it == before.axes.end() || !Same(it->second, value)) c.axes[name] = value;
  }
  if (keys != before.keys) c.keys = keys;
  if (!SameTouches(touches, before.touches)) c.touches = touches;
  if (!SameMouse(mouse, before.mouse)) c.mouse = mouse;
  c.pointers = pointers;
  c.scroll = scroll;
  c.typed = typed;
  c.focusLost = focusLost;
  return c;
}

void InputFrame::Apply(const InputChange& change) {
  for (const auto& [name, value] : change.axes) axes[name] = value;
  if (change.keys) keys = *change.keys;
  if (change.touches) touches = *change.touches;
  if (change.mouse) mouse = *change.mouse;
  pointers = change.pointers;
  scroll = change.scroll;
  typed = change.typed;
  focusLost = change.focusLost;
}

void InputFrame::WriteTo(Input& input) const {
  for (const auto& [name, value] : axes) input.SetAxis(name, value);
  for (int k = 0; k < int(Key::Count); ++k) input.SetKey(Key(k), (keys >> k) & 1u);
  input.SetTouches(touches);
  if (mouse)
    input.SetMousePosition(*mouse);
  else
    input.ClearMousePosition();
  for (const PointerEvent& e : pointers) input.AddPointerEvent(e);
  input.AddScrollDelta(scroll);
  input.AddTypedText(typed);
  input.SetFocusLost(focusLost);
}

void RecordingInputBackend::Poll(Input& input, const Clock& clock) {
  _inner->Poll(input, clock);
  if (!_keeping) return;
  InputFrame now = InputFrame::Capture(input);
  // `_last` starts as an empty frame, so the first poll records each axis present, even one at 0.
  InputChange change = now.ChangeFrom(_last, clock.frameCount);
  if (!change.Empty()) _changes.push_back(std::move(change));
  _last = std::move(now);
}

void ReplayInputBackend::Poll(Input& input, const Clock& clock) {
  // The frame-only parts belong to the frame they were recorded in.
  _state.pointers.clear();
  _state.scroll = {};
  _state.typed.clear();
  _state.focusLost = false;
  // With changes at frames 1 and 5, the poll of frame 3 applies nothing and the state of frame 1
  // holds.
  while (_next < _changes.size() && _changes[_next].frame <= clock.frameCount)
    _state.Apply(_changes[_next++]);
  _state.WriteTo(input);
}

}  // namespace Engine
