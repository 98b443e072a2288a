#pragma once
// The window's remembered shape and the player's display options, kept in a small JSON file of
// its own beside the game's settings, written atomically like the saves:
//   {"Width": 540, "Height": 960, "FullScreen": false, "VSync": true, "Scaling": "Fit",
//    "ShowFrameRate": false}
// ("Scaling" is "Fit" or "WholeMultiples"). Files from before the options read with their
// defaults; a member of the wrong type reads as its default too.
#include <optional>
#include <string>

#include "engine/platform/display.hpp"

namespace Engine {

template <class C>
class Fields;

/// How the game's picture fills the window.
enum class WindowScaling { Fit, WholeMultiples };

struct WindowSettings {
  /// Windowed size in screen points; 0 when never set.
  int Width = 0;
  int Height = 0;
  bool FullScreen = false;
  bool VSync = true;
  WindowScaling Scaling = WindowScaling::Fit;
  bool ShowFrameRate = false;

  DisplayOptions Options() const {
    return {FullScreen, VSync, Scaling == WindowScaling::WholeMultiples, ShowFrameRate};
  }
  void SetOptions(const DisplayOptions& o) {
    FullScreen = o.FullScreen;
    VSync = o.VSync;
    Scaling = o.WholeMultiples ? WindowScaling::WholeMultiples : WindowScaling::Fit;
    ShowFrameRate = o.ShowFrameRate;
  }

  /// Smallest and largest size kept: anything else in the file reads as unset.
  static constexpr int kMinSize = 160, kMaxSize = 16384;
  /// The file's members in their order.
  static void DeclareFields(Fields<WindowSettings>& f);

  /// The settings in `path`; none when the file is missing, unreadable or not such a record
  /// (a size out of range reads as 0).
  static std::optional<WindowSettings> Read(const std::string& path);
  /// Replaces the file at `path` (its folder is created). False, with a log line, when it fails.
  bool Write(const std::string& path) const;
  bool operator==(const WindowSettings&) const = default;
};

}  // namespace Engine
