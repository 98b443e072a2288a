#pragma once
// Fixed logic steps from display time: real time accumulates and is spent in whole steps, so
// the game plays at the same speed at any display rate (30, 60, 144 Hz) and the same input gives
// the same game at the same game time. A frame longer than the stall limit (a debugger, a
// dragged window) counts as the limit: time is dropped instead of caught up in a burst.

namespace Engine {

class FixedStep {
 public:
  /// `step`: logic step length in seconds; `maxFrame`: the most real time one frame may add.
  explicit FixedStep(double step = 1.0 / 60.0, double maxFrame = 0.25)
      : _step(step), _maxFrame(maxFrame) {}

  /// Adds the real time since the last frame (seconds, negative counts as 0) and returns how
  /// many logic steps are due now; the remainder waits for the next frame.
  int Advance(double realSeconds) {
    if (!(realSeconds > 0)) realSeconds = 0;  // also NaN
    if (realSeconds > _maxFrame) {
      _dropped += realSeconds - _maxFrame;
      realSeconds = _maxFrame;
    }
    _accumulated += realSeconds;
    // The small tolerance keeps 1/30 s frames from alternating 1 and 3 steps on rounding.
    int steps = 0;
    while (_accumulated + 1e-9 >= _step) {
      _accumulated -= _step;
      ++steps;
    }
    if (_accumulated < 0) _accumulated = 0;
    return steps;
  }

  double Step() const { return _step; }
  /// Real time not yet spent in a step, 0 to one step.
  double Accumulated() const { return _accumulated; }
  /// Real time dropped by stalls so far.
  double Dropped() const { return _dropped; }

 private:
  double _step, _maxFrame;
  double _accumulated = 0;
  double _dropped = 0;
};

}  // namespace Engine
