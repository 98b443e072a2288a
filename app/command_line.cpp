#include "app/command_line.hpp"

#include <charconv>

namespace Korvex::App {
namespace {

template <class T>
bool ParseNumber(const std::string& s, T& out) {
  if (s.empty()) return false;
  const char* end = s.data() + s.size();
  auto [p, ec] = std::from_chars(s.data(), end, out);
  return ec == std::errc() && p == end;
}

}  // namespace

const char* UsageText() {
  return "usage: korvex                                 start the game\n"
         "       korvex --headless (--scene PATH | --level N) [--frames N | --seconds S] [--seed S]\n"
         "              [--input FILE] [--data-dir DIR] [--ship PATH[,HORIZONTAL_PATH]]\n"
         "       korvex --validate [PATH...]           check content files\n"
         "options for every mode: --content DIR (the content folder)\n";
}

std::optional<Options> ParseCommandLine(const std::vector<std::string>& args, std::string& error) {
  Options o;
  bool headless = false, validate = false;
  auto value = [&](size_t& i, const std::string& flag) -> const std::string* {
    if (i + 1 >= args.size() || args[i + 1].rfind("--", 0) == 0) {
      error = flag + " needs a value";
      return nullptr;
    }
    return &args[++i];
  };
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    const std::string* v = nullptr;
    if (a == "--headless") {
      headless = true;
    } else if (a == "--validate") {
      validate = true;
    } else if (a == "--help" || a == "-h") {
      o.mode = Mode::Help;
      return o;
    } else if (a == "--version") {
      o.mode = Mode::Version;
      return o;
    } else if (a == "--autopilot") {
      o.autopilot = true;
    } else if (a == "--scene" || a == "--input" || a == "--data-dir" || a == "--ship" || a == "--content") {
      if (!(v = value(i, a))) return std::nullopt;
      (a == "--scene" ? o.scene : a == "--input" ? o.inputFile : a == "--data-dir" ? o.dataDir
                                : a == "--ship" ? o.shipPath : o.contentDir) = *v;
    } else if (a == "--level") {
      if (!(v = value(i, a))) return std::nullopt;
      if (!ParseNumber(*v, o.level) || o.level < 1) return error = "--level takes a level number from 1", std::nullopt;
    } else if (a == "--frames") {
      if (!(v = value(i, a))) return std::nullopt;
      if (!ParseNumber(*v, o.frames) || o.frames < 0) return error = "--frames takes a whole number, 0 or more", std::nullopt;
    } else if (a == "--seconds") {
      if (!(v = value(i, a))) return std::nullopt;
      if (!ParseNumber(*v, o.seconds) || !(o.seconds >= 0)) return error = "--seconds takes a number of seconds, 0 or more", std::nullopt;
    } else if (a == "--seed") {
      if (!(v = value(i, a))) return std::nullopt;
      if (!ParseNumber(*v, o.seed)) return error = "--seed takes a whole number, 0 or more", std::nullopt;
    } else if (validate && a.rfind("--", 0) != 0) {
      o.validatePaths.push_back(a);
    } else {
      error = "unknown argument \"" + a + "\"";
      return std::nullopt;
    }
  }
  if (headless && validate) return error = "--headless and --validate do not go together", std::nullopt;
  if (validate) {
    o.mode = Mode::Validate;
    return o;
  }
  if (headless) {
    o.mode = Mode::Headless;
    if (o.scene.empty() == (o.level < 0)) return error = "--headless needs exactly one of --scene and --level", std::nullopt;
    if (o.frames >= 0 && o.seconds >= 0) return error = "give --frames or --seconds, not both", std::nullopt;
    if (o.autopilot) return error = "--autopilot is not available yet", std::nullopt;
    return o;
  }
  if (!o.scene.empty() || o.level >= 0 || o.frames >= 0 || o.seconds >= 0 || !o.inputFile.empty())
    return error = "--scene, --level, --frames, --seconds and --input go with --headless", std::nullopt;
  return o;
}

}  // namespace Korvex::App
