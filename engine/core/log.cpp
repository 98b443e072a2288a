/*
 * Sends each message to stderr and to a list of numbered sinks, all held in one shared state
 * behind a mutex. Write copies the list under the lock and calls the sinks after releasing it, so
 * a sink can call back into Log without deadlocking on that mutex.
 */
#include "engine/core/log.hpp"

#include <cstdio>
#include <utility>

namespace Engine {
namespace {
struct LogState {
  std::mutex mutex;
  std::vector<std::pair<int, Log::Sink>> sinks;
  int nextId = 1;
  bool toStderr = true;
};
// Built on first use, so static initialisers in other files can already log.
LogState& State() {
  static LogState state;
  return state;
}
}  // namespace

const char* Log::Prefix(LogLevel level) {
  switch (level) {
    case LogLevel::Warning: return "warning: ";
    case LogLevel::Error: return "error: ";
    default: return "";
  }
}

void Log::Write(LogLevel level, std::string_view text) {
  auto& s = State();
  std::vector<std::pair<int, Sink>> sinks;
  bool toStderr;
  {
    std::lock_guard lock(s.mutex);
    sinks = s.sinks;
    toStderr = s.toStderr;
  }
  // The precision bounds the print, since a string_view need not end in a null character.
  if (toStderr) std::fprintf(stderr, "%s%.*s\n", Prefix(level), int(text.size()), text.data());
  for (auto& [id, sink] : sinks) sink(level, text);
}

int Log::AddSink(Sink sink) {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  // Ids count up from 1, so removing one sink leaves the others' ids valid.
  s.sinks.emplace_back(s.nextId, std::move(sink));
  return s.nextId++;
}

void Log::RemoveSink(int id) {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  std::erase_if(s.sinks, [id](auto& p) { return p.first == id; });
}

void Log::SetStderr(bool on) {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  s.toStderr = on;
}

CapturingLogSink::CapturingLogSink()
    : _id(Log::AddSink([this](LogLevel, std::string_view t) { _lines.emplace_back(t); })) {}

CapturingLogSink::~CapturingLogSink() { Log::RemoveSink(_id); }

int CapturingLogSink::Count(std::string_view text) const {
  int n = 0;
  for (auto& l : _lines) n += l == text ? 1 : 0;
  return n;
}

}  // namespace Engine
