/*
 * Reads and writes small named text records in one folder. Saves meet in SaveTextFile, which
 * refuses path-like names, creates the folder, tests any existing file with the record's own
 * reader, moves an unreadable one aside and only then writes. Loads go through LoadTextFile, which
 * creates and renames nothing, and the typed ones hand the text to their parser. The folder path
 * is worked out afresh on each call, so a changed SaveFolderName applies from the next one.
 */
#include "game/shell/save_load_manager.hpp"

#include "engine/core/log.hpp"
#include "engine/platform/storage.hpp"

namespace {

// A name inside the save folder, never a path out of it.
bool IsPlainFileName(std::string_view fileName) {
  // The explicit length 3 keeps the NUL in the set; built from the literal alone, the view would
  // stop before it and hold only the two slashes.
  return !fileName.empty() && fileName != "." && fileName != ".." &&
         fileName.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos;
}

std::string FileNameOf(std::string_view fileName) {
  return std::string(fileName) + std::string(SaveLoadManager::FileExtension);
}

// Moves an unreadable file out of the way so the save that follows cannot destroy it: it may be
// the player's progress damaged by a disk fault, and still be rescued by hand.
bool KeepAsideFile(const std::string& folder, const std::string& name) {
  const std::string path = Engine::JoinPath(folder, name);
  // If save.json.corrupt-1 exists, save.json becomes save.json.corrupt-2. A failed rename ends the
  // search instead of trying the next number, and running out of numbers ends in the same false
  // result.
  for (int n = 1; n <= SaveLoadManager::MaxKeptAside; ++n) {
    std::string aside = name + ".corrupt-" + std::to_string(n);
    std::string asidePath = Engine::JoinPath(folder, aside);
    if (Engine::PathExists(asidePath)) continue;
    // Refuses an existing target, so a file that appears after the check above is not overwritten.
    if (!Engine::RenameNoReplace(path, asidePath)) break;
    std::string line = name;
    line += " could not be read; kept it as ";
    line += aside;
    Engine::Log::Info(line);
    return true;
  }
  Engine::Log::Info(name + " could not be read and could not be kept aside; not saved");
  return false;
}

bool SaveTextFile(std::string_view fileName, const std::string& text,
                  SaveLoadManager::ReadsAsRecord readsAsRecord) {
  if (!IsPlainFileName(fileName)) return false;
  const std::string folder = SaveLoadManager::SaveFolderPath();
  if (folder.empty() || !Engine::CreateFolder(folder)) return false;
  const std::string name = FileNameOf(fileName);
  const std::string path = Engine::JoinPath(folder, name);
  if (Engine::PathExists(path)) {
    auto existing = Engine::ReadWholeFile(path, SaveLoadManager::MaxFileBytes);
    // A file that cannot be read or exceeds MaxFileBytes counts as unsound too, without reaching
    // the reader.
    bool sound = existing.Ok() && readsAsRecord(existing.Text);
    // Returning here leaves the old file where it is; writing on would replace the only copy.
    if (!sound && !KeepAsideFile(folder, name)) return false;
  }
  return Engine::WriteWholeFileAtomic(path, text);
}

std::optional<std::string> LoadTextFile(std::string_view fileName) {
  if (!IsPlainFileName(fileName)) return std::nullopt;
  const std::string folder = SaveLoadManager::SaveFolderPath();
  if (folder.empty()) return std::nullopt;
  auto read = Engine::ReadWholeFile(Engine::JoinPath(folder, FileNameOf(fileName)),
                                    SaveLoadManager::MaxFileBytes);
  if (!read.Ok()) return std::nullopt;
  // A member of a local is not moved implicitly, so without std::move the whole text would be
  // copied.
  return std::move(read.Text);
}

// No template lookup is needed: an unknown ship reads as no ship and does not make the record
// unsound.
bool ReadsAsSaveData(std::string_view text) { return Korvex::ReadSaveData(text).has_value(); }
bool ReadsAsGameSettings(std::string_view text) {
  return Korvex::ReadGameSettings(text).has_value();
}

}  // namespace

std::string SaveLoadManager::SaveFolderPath() {
  std::string data = Engine::DataFolder(DataOrganisation, DataApplication);
  if (data.empty()) return "";
  return Engine::JoinPath(data, SaveFolderName);
}

void SaveLoadManager::RemoveStaleTemporaryFiles() {
  const std::string folder = SaveFolderPath();
  // Stops before joining "Replays" to an empty path, which would not name a folder under the save
  // folder.
  if (folder.empty()) return;
  Engine::RemoveStaleTemporaryFiles(folder);
  Engine::RemoveStaleTemporaryFiles(Engine::JoinPath(folder, "Replays"));
}

bool SaveLoadManager::CheckForDirectory() {
  const std::string folder = SaveFolderPath();
  return !folder.empty() && Engine::CreateFolder(folder);
}

bool SaveLoadManager::Save(std::string_view fileName, const Korvex::ZarnSaveData& data) {
  return SaveTextFile(fileName, Korvex::SaveDataToText(data), ReadsAsSaveData);
}

bool SaveLoadManager::Save(std::string_view fileName, const Korvex::ZarnGameSettings& data) {
  return SaveTextFile(fileName, Korvex::GameSettingsToText(data), ReadsAsGameSettings);
}

std::optional<Korvex::ZarnSaveData> SaveLoadManager::LoadSaveData(
    std::string_view fileName, const Korvex::TemplateExists& templateExists) {
  auto text = LoadTextFile(fileName);
  if (!text) return std::nullopt;
  return Korvex::ReadSaveData(*text, templateExists);
}

std::optional<Korvex::ZarnGameSettings> SaveLoadManager::LoadGameSettings(
    std::string_view fileName) {
  auto text = LoadTextFile(fileName);
  if (!text) return std::nullopt;
  return Korvex::ReadGameSettings(*text);
}

bool SaveLoadManager::SaveText(std::string_view fileName, const std::string& text,
                               ReadsAsRecord readsAsRecord) {
  return SaveTextFile(fileName, text, readsAsRecord);
}

std::optional<std::string> SaveLoadManager::LoadText(std::string_view fileName) {
  return LoadTextFile(fileName);
}

bool SaveLoadManager::KeepAside(std::string_view fileName) {
  // KeepAsideFile joins the name unchecked, so the check SaveTextFile makes is repeated here.
  if (!IsPlainFileName(fileName)) return false;
  const std::string folder = SaveFolderPath();
  if (folder.empty()) return false;
  return KeepAsideFile(folder, FileNameOf(fileName));
}
