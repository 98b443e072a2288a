#pragma once
// The window's remembered shape: its size when windowed and whether it was full screen, kept in
// a small JSON file of its own ({"Width": 540, "Height": 960, "FullScreen": false}) beside the
// game's settings, written atomically like the saves.
#include <optional>
#include <string>

namespace Engine {

struct WindowSettings {
  /// Windowed size in screen points; 0 when never set.
  int Width = 0;
  int Height = 0;
  bool FullScreen = false;

  /// Smallest and largest size kept: anything else in the file reads as unset.
  static constexpr int kMinSize = 160, kMaxSize = 16384;

  /// The settings in `path`; none when the file is missing, unreadable or not such a record
  /// (a size out of range reads as 0).
  static std::optional<WindowSettings> Read(const std::string& path);
  /// Replaces the file at `path` (its folder is created). False, with a log line, when it fails.
  bool Write(const std::string& path) const;
  bool operator==(const WindowSettings&) const = default;
};

}  // namespace Engine
