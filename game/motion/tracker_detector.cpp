/*
 * Runs the base step first, because the radius test needs this frame's distance and a found state.
 */
#include "game/motion/tracker_detector.hpp"

namespace Korvex {

void TrackerDetector::Update() {
  Tracker::Update();
  if (TrackingState() != TrackState::TargetFound) return;
  trackState.state(Distance() <= _detectRadius ? TrackState::TargetDetected
                                               : TrackState::TargetOutOfRange);
}

}  // namespace Korvex
