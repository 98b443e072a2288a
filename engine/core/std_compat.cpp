#include "engine/core/std_compat.hpp"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
#include <fcntl.h>
#include <stdio.h>
#endif

namespace Engine::Compat {
namespace {

std::to_chars_result Put(char* first, char* last, const std::string& text) {
  if (last - first < std::ptrdiff_t(text.size())) return {last, std::errc::value_too_large};
  // NOLINTNEXTLINE(bugprone-not-null-terminated-result): to_chars writes no terminator.
  std::memcpy(first, text.data(), text.size());
  return {first + text.size(), std::errc()};
}

// "d.ddddde±x" with `digits` significant digits, as the C library rounds it (to nearest).
std::string Scientific(float value, int digits) {
  char buffer[48];
  std::snprintf(buffer, sizeof buffer, "%.*e", digits - 1, double(value));
  return buffer;
}

// Mantissa digits and exponent of "-d.ddde±x": value = 0.DIGITS * 10^(exp+1).
void Split(const std::string& text, std::string& digits, int& exponent) {
  digits.clear();
  size_t e = text.find('e');
  for (size_t i = 0; i < e; ++i)
    if (text[i] >= '0' && text[i] <= '9') digits += text[i];
  exponent = std::atoi(text.c_str() + e + 1);
}

// The text std::to_chars writes for digits D1..Dn times 10^(exp - n + 1), the shortest form of
// `magnitude`: plain notation when it is no longer than scientific ("1e+10" over
// "10000000000", "0.001" over "1e-03").
std::string Format(bool negative, float magnitude, const std::string& digits, int exponent) {
  const int n = int(digits.size());
  std::string sci = digits.substr(0, 1);
  if (n > 1) sci += "." + digits.substr(1);
  char exp[16];
  std::snprintf(exp, sizeof exp, "e%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
  sci += exp;
  std::string plain;
  if (exponent >= n - 1) {
    // A whole number is written with its exact digits, not the shortest ones padded with
    // zeros (123456792, not 123456790).
    char whole[64];
    std::snprintf(whole, sizeof whole, "%.0f", double(magnitude));
    plain = whole;
  } else if (exponent >= 0) {
    plain = digits.substr(0, size_t(exponent + 1)) + "." + digits.substr(size_t(exponent + 1));
  } else {
    plain = "0." + std::string(size_t(-exponent - 1), '0') + digits;
  }
  const std::string& best = plain.size() <= sci.size() ? plain : sci;
  return (negative ? "-" : "") + best;
}

// Adds `delta` (+1 or -1) to the decimal digit string; false when it would change its length.
bool Bump(std::string& digits, int delta) {
  for (size_t i = digits.size(); i-- > 0;) {
    int d = digits[i] - '0' + delta;
    if (d >= 0 && d <= 9) {
      digits[i] = char('0' + d);
      return digits[0] != '0';
    }
    digits[i] = delta > 0 ? '0' : '9';
  }
  return false;
}

float ReadFloat(const std::string& digits, int exponent) {
  std::string text = digits.substr(0, 1) + "." + digits.substr(1) + "e" + std::to_string(exponent);
  return std::strtof(text.c_str(), nullptr);
}

template <class T>
std::from_chars_result ParseFloat(const char* first, const char* last, T& value) {
  // The general format: an optional '-', digits with an optional point and exponent, or inf
  // and nan. strtod also takes blanks, '+' and hex, which from_chars refuses.
  if (first == last || *first == '+' || std::isspace(static_cast<unsigned char>(*first)))
    return {first, std::errc::invalid_argument};
  std::string text(first, last);
  const char* body = text.c_str() + (text[0] == '-' ? 1 : 0);
  if (body[0] == '0' && (body[1] == 'x' || body[1] == 'X')) {
    // "0x1p3" reads as the "0" in front, as from_chars does.
    value = text[0] == '-' ? T(-0.0) : T(0.0);
    return {first + (body - text.c_str()) + 1, std::errc()};
  }
  if (body[0] == '+' || body[0] == '-' || std::isspace(static_cast<unsigned char>(body[0])))
    return {first, std::errc::invalid_argument};
  errno = 0;
  char* end = nullptr;
  T parsed;
  if constexpr (std::is_same_v<T, float>) {
    parsed = std::strtof(text.c_str(), &end);
  } else {
    parsed = std::strtod(text.c_str(), &end);
  }
  if (end == text.c_str()) return {first, std::errc::invalid_argument};
  const char* stop = first + (end - text.c_str());
  // Too large, or too small to be anything but zero: from_chars refuses both (a tiny value that
  // is still a subnormal number it reads).
  if (errno == ERANGE && (std::isinf(parsed) || parsed == 0))
    return {stop, std::errc::result_out_of_range};
  value = parsed;
  return {stop, std::errc()};
}

}  // namespace

namespace Fallback {

std::to_chars_result ToChars(char* first, char* last, float value) {
  if (std::isnan(value)) return Put(first, last, std::signbit(value) ? "-nan" : "nan");
  if (std::isinf(value)) return Put(first, last, value < 0 ? "-inf" : "inf");
  if (value == 0.0f) return Put(first, last, std::signbit(value) ? "-0" : "0");
  const bool negative = value < 0;
  const float magnitude = std::fabs(value);
  // The fewest digits that read back as the float; of those, the one closest to it. That is
  // the C library's own rounding to n digits (exact, ties to even) when it reads back; the
  // float's interval is lopsided at powers of two, so failing that, a neighbour one unit away
  // on the other side may still read back.
  for (int n = 1; n <= std::numeric_limits<float>::max_digits10; ++n) {
    std::string digits;
    int exponent = 0;
    Split(Scientific(magnitude, n), digits, exponent);
    for (int delta : {0, -1, 1}) {
      std::string candidate = digits;
      int candidateExponent = exponent;
      if (delta != 0 && !Bump(candidate, delta)) {
        if (delta < 0) continue;  // fewer digits: already tried
        candidate = "1" + std::string(size_t(n - 1), '0');
        ++candidateExponent;
      }
      if (ReadFloat(candidate, candidateExponent) != magnitude) continue;
      // Trailing zeros of the mantissa are not digits to_chars writes.
      while (candidate.size() > 1 && candidate.back() == '0') candidate.pop_back();
      return Put(first, last, Format(negative, magnitude, candidate, candidateExponent));
    }
  }
  return Put(first, last, Scientific(value, std::numeric_limits<float>::max_digits10));
}

std::from_chars_result FromChars(const char* first, const char* last, double& value) {
  return ParseFloat(first, last, value);
}

std::from_chars_result FromChars(const char* first, const char* last, float& value) {
  return ParseFloat(first, last, value);
}

}  // namespace Fallback

#ifdef KORVEX_STD_FALLBACKS
std::to_chars_result ToChars(char* first, char* last, float value) {
  return Fallback::ToChars(first, last, value);
}
std::from_chars_result FromChars(const char* first, const char* last, double& value) {
  return Fallback::FromChars(first, last, value);
}
std::from_chars_result FromChars(const char* first, const char* last, float& value) {
  return Fallback::FromChars(first, last, value);
}
#else
std::to_chars_result ToChars(char* first, char* last, float value) {
  return std::to_chars(first, last, value);
}
std::from_chars_result FromChars(const char* first, const char* last, double& value) {
  return std::from_chars(first, last, value);
}
std::from_chars_result FromChars(const char* first, const char* last, float& value) {
  return std::from_chars(first, last, value);
}
#endif

int RenameNoReplace(const char* from, const char* to) {
#if defined(__linux__) && !defined(__EMSCRIPTEN__)
  return ::renameat2(AT_FDCWD, from, AT_FDCWD, to, RENAME_NOREPLACE);
#else
  (void)from;
  (void)to;
  errno = ENOSYS;
  return -1;
#endif
}

}  // namespace Engine::Compat
