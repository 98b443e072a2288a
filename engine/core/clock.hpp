#pragma once
// The game clock. Advanced once per frame by the world before anything else runs.

namespace Engine {

struct Clock {
  /// Scaled game time in seconds since the world started.
  double time = 0;
  /// Scaled length of the current frame in seconds (0 while the time scale is 0).
  float deltaTime = 0;
  /// Multiplier of real frame time; 0 pauses every wait, spawn, timer and physics step.
  float timeScale = 1;
  double unscaledTime = 0;
  float unscaledDeltaTime = 0;
  /// Physics step length in seconds.
  float fixedDeltaTime = 1.0f / 60.0f;
  /// Frames begun so far; the first frame is number 1.
  long frameCount = 0;
  /// Real seconds since the last drawn frame, stalls included (what a front end measured; one
  /// step's time where frames are not drawn on a display). Things that count on the wall clock
  /// while the game is held (adverts) advance by it once per drawn frame.
  float drawnFrameSeconds = 0;

  void Advance(float realDelta) {
    ++frameCount;
    unscaledDeltaTime = realDelta;
    unscaledTime += realDelta;
    deltaTime = realDelta * timeScale;
    time += deltaTime;
  }
};

}  // namespace Engine
