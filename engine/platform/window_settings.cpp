#include "engine/platform/window_settings.hpp"

#include <nlohmann/json.hpp>

#include "engine/content/json_text.hpp"
#include "engine/platform/storage.hpp"

namespace Engine {
namespace {

constexpr std::size_t kMaxBytes = 4096;

int SizeOrZero(const nlohmann::json& j, const char* key) {
  auto it = j.find(key);
  if (it == j.end() || !it->is_number_integer()) return 0;
  long long v = it->get<long long>();
  return v >= WindowSettings::kMinSize && v <= WindowSettings::kMaxSize ? int(v) : 0;
}

bool Flag(const nlohmann::json& j, const char* key, bool fallback) {
  auto it = j.find(key);
  return it != j.end() && it->is_boolean() ? it->get<bool>() : fallback;
}

}  // namespace

std::optional<WindowSettings> WindowSettings::Read(const std::string& path) {
  FileReadResult read = ReadWholeFile(path, kMaxBytes);
  if (!read.Ok()) return std::nullopt;
  // A flat record: anything nested deeper is no such file.
  std::vector<std::string> problems;
  Json j;
  if (!ParseJsonText(read.Text, path, problems, j, 8) || !j.is_object()) return std::nullopt;
  WindowSettings s;
  s.Width = SizeOrZero(j, "Width");
  s.Height = SizeOrZero(j, "Height");
  if (s.Width == 0 || s.Height == 0) s.Width = s.Height = 0;
  s.FullScreen = Flag(j, "FullScreen", false);
  s.VSync = Flag(j, "VSync", true);
  auto scaling = j.find("Scaling");
  s.WholeMultiples = scaling != j.end() && *scaling == "WholeMultiples";
  s.ShowFrameRate = Flag(j, "ShowFrameRate", false);
  return s;
}

bool WindowSettings::Write(const std::string& path) const {
  auto slash = path.find_last_of('/');
  if (slash != std::string::npos && slash > 0 && !CreateFolder(path.substr(0, slash))) return false;
  nlohmann::ordered_json j;
  j["Width"] = Width;
  j["Height"] = Height;
  j["FullScreen"] = FullScreen;
  j["VSync"] = VSync;
  j["Scaling"] = WholeMultiples ? "WholeMultiples" : "Fit";
  j["ShowFrameRate"] = ShowFrameRate;
  return WriteWholeFileAtomic(path, j.dump());
}

}  // namespace Engine
