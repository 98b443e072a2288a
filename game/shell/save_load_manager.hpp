#pragma once
// Stores the progress and the settings as one JSON file each in the save folder.
// Kept at global scope, outside the game namespace. Main thread only.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "game/shell/save_format.hpp"

class SaveLoadManager {
 public:
  /// Folder under the per-user data folder that holds the files.
  static inline std::string SaveFolderName = "Korvax Save";
  /// Names handed to the per-user data folder look-up (SDL_GetPrefPath).
  static constexpr std::string_view DataOrganisation = "Korvex";
  static constexpr std::string_view DataApplication = "Korvex";
  static constexpr std::string_view FileExtension = ".json";
  /// Larger files are not read; a real one is well under a kilobyte.
  static constexpr std::size_t MaxFileBytes = std::size_t{1} << 20;
  /// How many kept-aside copies of one unreadable file may pile up.
  static constexpr int MaxKeptAside = 1000;

  /// The per-user data folder (or its override) joined with SaveFolderName; "" when there is none.
  static std::string SaveFolderPath();

  /// Removes what saves cut short by a killed process left in the save folder and its replays
  /// (Engine::RemoveStaleTemporaryFiles); at the start of a session.
  static void RemoveStaleTemporaryFiles();

  /// Creates the save folder when it does not exist. True when it exists afterwards.
  static bool CheckForDirectory();

  /// Writes `data` to `fileName` + ".json" in the save folder, atomically: a crash mid-save
  /// leaves the old file whole. An existing file that does not read as such a record is first
  /// renamed to "<name>.json.corrupt-N" (first free N, one log line), never overwritten; when
  /// that rename fails nothing is written. An empty or path-like `fileName` does nothing.
  /// True when the new content is in place.
  static bool Save(std::string_view fileName, const Korvex::ZarnSaveData& data);
  static bool Save(std::string_view fileName, const Korvex::ZarnGameSettings& data);

  /// Reads `fileName` + ".json"; none when it is missing, unreadable, too large or not a record
  /// (see ReadSaveData). A ship `templateExists` does not know reads as no ship.
  static std::optional<Korvex::ZarnSaveData> LoadSaveData(
      std::string_view fileName, const Korvex::TemplateExists& templateExists = {});
  static std::optional<Korvex::ZarnGameSettings> LoadGameSettings(std::string_view fileName);

  /// For the other small records beside the settings: writes `text` as Save does, keeping an
  /// existing file aside first unless `readsAsRecord` accepts it.
  using ReadsAsRecord = bool (*)(std::string_view text);
  static bool SaveText(std::string_view fileName, const std::string& text,
                       ReadsAsRecord readsAsRecord);
  /// The whole text of `fileName` + ".json"; none when missing, unreadable or too large.
  static std::optional<std::string> LoadText(std::string_view fileName);
  /// Renames the unreadable `fileName` + ".json" to "<name>.json.corrupt-N" with the one log
  /// line Save writes. False when it could not be moved.
  static bool KeepAside(std::string_view fileName);
};
