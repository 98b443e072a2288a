#pragma once
// Listening to rendered or captured sound: pitch from zero crossings, loudness over time, jumps.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <fstream>
#include <string>
#include <vector>

namespace TestSupport {

/// Every `stride`-th sample from `first` (a channel of interleaved audio).
inline std::vector<float> Channel(const std::vector<float>& interleaved, size_t stride = 2,
                                  size_t first = 0) {
  std::vector<float> out;
  for (size_t i = first; i < interleaved.size(); i += stride) out.push_back(interleaved[i]);
  return out;
}

/// Upward zero crossings per second over samples [from, to).
inline double PitchFromZeroCrossings(const std::vector<float>& s, size_t from, size_t to,
                                     int rate = 48000) {
  to = std::min(to, s.size());
  int crossings = 0;
  size_t first = 0, last = 0;
  for (size_t i = from + 1; i < to; ++i)
    if (s[i - 1] < 0 && s[i] >= 0) {
      if (crossings == 0) first = i;
      last = i;
      ++crossings;
    }
  if (crossings < 2) return 0;
  return double(crossings - 1) * rate / double(last - first);
}

/// Root-mean-square level of windows of `window` samples.
inline std::vector<double> Loudness(const std::vector<float>& s, size_t window) {
  std::vector<double> out;
  for (size_t at = 0; at + window <= s.size(); at += window) {
    double sum = 0;
    for (size_t i = at; i < at + window; ++i) sum += double(s[i]) * s[i];
    out.push_back(std::sqrt(sum / double(window)));
  }
  return out;
}

inline double Rms(const std::vector<float>& s, size_t from = 0, size_t to = size_t(-1)) {
  to = std::min(to, s.size());
  double sum = 0;
  for (size_t i = from; i < to; ++i) sum += double(s[i]) * s[i];
  return to > from ? std::sqrt(sum / double(to - from)) : 0.0;
}

inline float Peak(const std::vector<float>& s) {
  float p = 0;
  for (float v : s) p = std::max(p, std::fabs(v));
  return p;
}

/// Largest step between neighbouring samples.
inline float LargestJump(const std::vector<float>& s) {
  float j = 0;
  for (size_t i = 1; i < s.size(); ++i) j = std::max(j, std::fabs(s[i] - s[i - 1]));
  return j;
}

/// A raw file of native floats, as SDL's disk audio driver writes it.
inline std::vector<float> ReadFloats(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::vector<float> out(bytes.size() / sizeof(float));
  std::copy_n(bytes.data(), out.size() * sizeof(float), reinterpret_cast<char*>(out.data()));
  return out;
}

}  // namespace TestSupport
