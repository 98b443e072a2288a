#pragma once
// A tracker with a detection radius: while it has its target it reports whether the target is
// inside the radius (detected) or outside it (out of range).
#include "engine/content/fields.hpp"
#include "game/motion/tracker.hpp"

namespace Korvex {

class TrackerDetector : public Tracker {
 public:
  /// World units.
  float DetectRadius() const { return _detectRadius; }
  void DetectRadius(float value) { _detectRadius = value; }

  static void DeclareFields(Engine::Fields<TrackerDetector>& f) {
    Tracker::DeclareFields(f);
    f.Add("DetectRadius", &TrackerDetector::_detectRadius).Min(0);
  }

 protected:
  /// The tracker's step; then a found target becomes detected or out of range (a reached one
  /// stays reached).
  void Update() override;

 private:
  float _detectRadius = 0;
};

}  // namespace Korvex
