#pragma once
// Per-user data folder and whole-file storage. POSIX file calls; nothing here throws.
// Main thread only, like the rest of the engine.
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace Engine {

/// Per-user data folder from SDL_GetPrefPath(org, app), ending with a separator; SDL creates it.
/// "" (and one warning line) when SDL cannot give one or `app` is empty.
std::string PrefPath(std::string_view org, std::string_view app);

/// Replaces the per-user data folder by `folder` (the headless runner's --data-dir, tests).
/// "" removes the override.
void SetDataFolderOverride(std::string folder);
/// The override when one is set, otherwise PrefPath(org, app). "" when there is none.
std::string DataFolder(std::string_view org, std::string_view app);

/// The folder the running program's file is in, ending with a separator ("" when SDL cannot
/// tell): how an installed game finds the data installed beside it.
std::string ExecutableFolder();

/// `folder` and `name` joined by one '/'; `name` alone when `folder` is empty.
std::string JoinPath(std::string_view folder, std::string_view name);

/// Anything at all at `path` (file, folder, link, ...). Follows no link.
bool PathExists(const std::string& path);
/// A regular file (links followed).
bool FileExists(const std::string& path);
/// Nothing at `path`, or a regular file that is no link: what a file the user names may be
/// replaced by (never a device, a pipe, a folder or a link).
bool RegularFileOrNothing(const std::string& path);
/// A folder (links followed).
bool FolderExists(const std::string& path);
/// Creates `path` and its missing parents. True when a folder is there afterwards.
bool CreateFolder(const std::string& path);

/// Largest file ReadWholeFile reads unless told otherwise: 16 MiB.
inline constexpr std::size_t kMaxReadBytes = std::size_t{16} << 20;

enum class ReadStatus {
  Ok,        ///< `Text` holds the whole file.
  Missing,   ///< Nothing at the path.
  TooLarge,  ///< Longer than the cap; nothing read.
  Failed,    ///< Not a regular file, or the system refused (logged).
};

struct FileReadResult {
  ReadStatus Status = ReadStatus::Failed;
  std::string Text;
  bool Ok() const { return Status == ReadStatus::Ok; }
};

/// Reads the whole regular file at `path` when it is at most `maxBytes` long.
/// Never blocks on pipes or devices.
FileReadResult ReadWholeFile(const std::string& path, std::size_t maxBytes = kMaxReadBytes);

/// Replaces the file at `path` by `text` atomically: a temporary file in the same folder is
/// written and synced, renamed over `path`, then the folder is synced. Whatever happens, `path`
/// holds either its old content or `text`, whole. False (and a warning line) when the new content
/// is not in place; the temporary file is removed then. A failed folder sync after the rename is
/// logged and still returns true: the new content is in place, only its durability is unknown.
bool WriteWholeFileAtomic(const std::string& path, std::string_view text);

/// Removes the temporary files WriteWholeFileAtomic leaves in `folder` when its process is
/// killed between writing and renaming: "<name>.tmp-PID-N" regular files of a process that is no
/// longer running (one log line each). A running writer's files are left alone.
void RemoveStaleTemporaryFiles(const std::string& folder);

/// Renames `from` to `to` when nothing exists at `to`; never replaces. False (logged) otherwise.
bool RenameNoReplace(const std::string& from, const std::string& to);

/// Called after each change the two calls above made to the files (a file written, a file set
/// aside), never after a failed one: the browser build copies its files to the page's lasting
/// storage then. Pass {} to remove it.
void SetStorageChangedHook(std::function<void()> hook);

/// The steps of the calls above that a test may make fail.
enum class StorageStep { CreateTemp, WriteTemp, SyncTemp, CloseTemp, Rename, SyncFolder };

/// Test seam: while set, every step above first asks the hook (with the path it works on: the
/// temporary file, the rename's source or the folder); true makes the step fail with EIO.
/// Works where permission tricks do not (tests run as root). Pass {} to remove it.
using StorageFaultHook = std::function<bool(StorageStep step, const std::string& path)>;
void SetStorageFaultHook(StorageFaultHook hook);

}  // namespace Engine
