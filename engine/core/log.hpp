#pragma once
// Process-wide message log. Lines go to every installed sink; stderr by default.
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

enum class LogLevel { Info, Warning, Error };

class Log {
 public:
  using Sink = std::function<void(LogLevel, std::string_view)>;

  /// Plain information line; the game's fixed diagnostic texts use this level.
  static void Info(std::string_view text) { Write(LogLevel::Info, text); }
  static void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
  static void Error(std::string_view text) { Write(LogLevel::Error, text); }
  static void Write(LogLevel level, std::string_view text);
  /// What a written line starts with at `level` ("warning: ", "error: ", nothing for Info).
  static const char* Prefix(LogLevel level);

  /// Adds a sink; returns an id for RemoveSink.
  static int AddSink(Sink sink);
  static void RemoveSink(int id);
  /// Turns the default stderr sink on or off (tests and the headless runner quieten it).
  static void SetStderr(bool on);
};

/// Collects every line written while it lives; tests assert on exact texts through it.
class CapturingLogSink {
 public:
  CapturingLogSink();
  ~CapturingLogSink();
  CapturingLogSink(const CapturingLogSink&) = delete;
  CapturingLogSink& operator=(const CapturingLogSink&) = delete;

  const std::vector<std::string>& Lines() const { return _lines; }
  /// How many lines equal `text` exactly.
  int Count(std::string_view text) const;
  bool Contains(std::string_view text) const { return Count(text) > 0; }
  void Clear() { _lines.clear(); }

 private:
  int _id;
  std::vector<std::string> _lines;
};

}  // namespace Engine
