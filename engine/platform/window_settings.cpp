#include "engine/platform/window_settings.hpp"

#include "engine/content/stored_record.hpp"
#include "engine/platform/storage.hpp"

namespace Engine {

template <>
struct EnumInfo<WindowScaling> {
  static constexpr EnumValue values[] = {{"Fit", 0}, {"WholeMultiples", 1}};
};

namespace {

constexpr std::size_t kMaxBytes = 4096;

}  // namespace

void WindowSettings::DeclareFields(Fields<WindowSettings>& f) {
  // A size never set is written as 0, which reads as unset again.
  ENGINE_FIELD(f, WindowSettings::Width).Min(kMinSize).Max(kMaxSize);
  ENGINE_FIELD(f, WindowSettings::Height).Min(kMinSize).Max(kMaxSize);
  ENGINE_FIELD(f, WindowSettings::FullScreen);
  ENGINE_FIELD(f, WindowSettings::VSync);
  ENGINE_FIELD(f, WindowSettings::Scaling).AsName();
  ENGINE_FIELD(f, WindowSettings::ShowFrameRate);
}

std::optional<WindowSettings> WindowSettings::Read(const std::string& path) {
  FileReadResult read = ReadWholeFile(path, kMaxBytes);
  if (!read.Ok()) return std::nullopt;
  // A member that does not read keeps its default: the window then opens as it would anyway.
  std::vector<std::string> problems;
  auto s = ReadStoredRecord<WindowSettings>(read.Text, path, problems, 8);
  // Half a size is no size.
  if (s && (s->Width == 0 || s->Height == 0)) s->Width = s->Height = 0;
  return s;
}

bool WindowSettings::Write(const std::string& path) const {
  auto slash = path.find_last_of('/');
  if (slash != std::string::npos && slash > 0 && !CreateFolder(path.substr(0, slash))) return false;
  return WriteWholeFileAtomic(path, StoredRecordText(*this));
}

}  // namespace Engine
