#pragma once
// Per-frame times of the front end's three phases (logic steps, filling the draw list,
// presenting) and of the whole frame (from one frame's start to the next's, waits included),
// in milliseconds, for the median and 99th percentile over a run (--stats).
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

namespace Engine {

enum class FramePart { Logic, Draw, Present, Frame, Count };

class FrameStats {
 public:
  void Add(FramePart part, double milliseconds) { _samples[int(part)].push_back(milliseconds); }
  size_t Frames() const { return _samples[int(FramePart::Logic)].size(); }
  /// The value below which `fraction` (0..1) of the frames lie (nearest rank); 0 with no frame.
  double Percentile(FramePart part, double fraction) const {
    std::vector<double> v = _samples[int(part)];
    if (v.empty()) return 0;
    size_t rank = size_t(std::ceil(std::clamp(fraction, 0.0, 1.0) * double(v.size())));
    size_t index = rank == 0 ? 0 : rank - 1;
    std::nth_element(v.begin(), v.begin() + long(index), v.end());
    return v[index];
  }
  double Median(FramePart part) const { return Percentile(part, 0.5); }
  double P99(FramePart part) const { return Percentile(part, 0.99); }
  /// Frames per second at the median whole frame; 0 before two frames.
  double Fps() const {
    const double ms = Median(FramePart::Frame);
    return ms > 0 ? 1000.0 / ms : 0;
  }

 private:
  std::vector<double> _samples[int(FramePart::Count)];
};

}  // namespace Engine
