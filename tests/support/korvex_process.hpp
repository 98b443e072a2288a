#pragma once
// Runs the real korvex binary and reads its summary line.
#include <array>
#include <cstdio>
#include <string>

#include <nlohmann/json.hpp>
#include <sys/wait.h>

namespace Testing {

struct KorvexRun {
  int exitCode = -1;
  /// stdout and stderr together.
  std::string out;
  /// The last line, parsed; discarded (not an object) when it is no JSON.
  nlohmann::json Summary() const {
    size_t end = out.find_last_not_of('\n');
    if (end == std::string::npos) return nlohmann::json::value_t::discarded;
    size_t start = out.rfind('\n', end);
    start = start == std::string::npos ? 0 : start + 1;
    return nlohmann::json::parse(out.substr(start, end - start + 1), nullptr, false);
  }
};

/// Runs korvex with `args`; `env` goes in front (for example "env SDL_VIDEODRIVER=dummy").
inline KorvexRun RunKorvex(const std::string& args, const std::string& env = "") {
  KorvexRun r;
  std::string cmd =
      (env.empty() ? "" : env + " ") + std::string(KORVEX_BINARY) + " " + args + " 2>&1";
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return r;
  std::array<char, 4096> buf{};
  size_t n;
  while ((n = fread(buf.data(), 1, buf.size(), p)) > 0) r.out.append(buf.data(), n);
  int status = pclose(p);
  r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}

}  // namespace Testing
