/*
 * Reads and writes save files so that a save cut short leaves the old file in place. A write goes
 * to a temporary file beside the target, is synced, and is then renamed over it; the folder is
 * synced last. RemoveStaleTemporaryFiles later clears temporaries whose process is gone, relying
 * on the name format TempPathFor makes. Both renaming functions run the changed hook after
 * success, and the fault hook lets chosen steps fail as if the disk had. Failures travel through
 * errno, so it is saved before clean-up calls.
 */
#include "engine/platform/storage.hpp"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <utility>

#include <SDL.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/core/log.hpp"
#include "engine/core/std_compat.hpp"

namespace Engine {
namespace {

std::string& DataFolderOverride() {
  static std::string folder;
  return folder;
}

StorageFaultHook& FaultHook() {
  static StorageFaultHook hook;
  return hook;
}

std::function<void()>& ChangedHook() {
  static std::function<void()> hook;
  return hook;
}

void Changed() {
  // Runs on the thread that did the write, before the writing function returns.
  if (auto& hook = ChangedHook()) hook();
}

// True when a test asked this step to fail; errno then reads as an I/O error.
bool Injected(StorageStep step, const std::string& path) {
  auto& hook = FaultHook();
  if (hook && hook(step, path)) {
    errno = EIO;
    return true;
  }
  return false;
}

// The code is passed in because building the line may itself change errno.
void LogErrno(std::string_view what, const std::string& path, int error) {
  std::string line = "storage: ";
  line += what;
  line += " ";
  line += path;
  line += ": ";
  line += std::strerror(error);
  Log::Warning(line);
}

// "saves/a.json" gives "saves", "/a.json" gives "/", and a bare "a.json" gives ".", so the result
// can be opened as a folder.
std::string ParentFolder(const std::string& path) {
  auto slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

// Unique within the process and across processes (pid), so two writers never share one.
std::string TempPathFor(const std::string& path) {
  // The temporary sits in the target's own folder, which keeps the later rename within one file
  // system. RemoveStaleTemporaryFiles parses this format, so the two must change together.
  static std::atomic<unsigned> counter{0};
  return path + ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(++counter);
}

bool WriteAll(int fd, std::string_view text) {
  const char* data = text.data();
  std::size_t left = text.size();
  while (left > 0) {
    // write() may take fewer bytes than offered; the loop carries on from where it stopped, and a
    // signal before any byte was written just retries.
    ssize_t n = ::write(fd, data, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data += n;
    left -= std::size_t(n);
  }
  return true;
}

// Syncs the folder so the rename itself survives a power cut. Some file systems cannot sync a
// folder (EINVAL); they get what they can.
bool SyncFolder(const std::string& folder) {
  if (Injected(StorageStep::SyncFolder, folder)) return false;
  int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  bool ok = ::fsync(fd) == 0 || errno == EINVAL;
  // close() may overwrite errno, which the caller logs.
  int error = errno;
  ::close(fd);
  errno = error;
  return ok;
}

}  // namespace

std::string ExecutableFolder() {
  char* path = SDL_GetBasePath();
  if (path == nullptr) return "";
  std::string result(path);
  SDL_free(path);
  return result;
}

std::string PrefPath(std::string_view org, std::string_view app) {
  if (app.empty()) {
    Log::Warning("SDL_GetPrefPath failed: no application name");
    return "";
  }
  std::string orgText(org), appText(app);
  char* path = SDL_GetPrefPath(orgText.c_str(), appText.c_str());
  if (path == nullptr) {
    Log::Warning(std::string("SDL_GetPrefPath failed: ") + SDL_GetError());
    return "";
  }
  std::string result(path);
  SDL_free(path);
  return result;
}

void SetDataFolderOverride(std::string folder) { DataFolderOverride() = std::move(folder); }

std::string DataFolder(std::string_view org, std::string_view app) {
  const auto& folder = DataFolderOverride();
  if (!folder.empty()) return folder;
  return PrefPath(org, app);
}

std::string JoinPath(std::string_view folder, std::string_view name) {
  std::string path(folder);
  // An empty folder gets no slash, as that would turn a relative name into one at the root.
  if (!path.empty() && path.back() != '/') path += '/';
  path += name;
  return path;
}

bool PathExists(const std::string& path) {
  struct stat st {};
  // lstat looks at the link itself, so a dangling symbolic link still counts as something at the
  // path.
  return ::lstat(path.c_str(), &st) == 0;
}

bool FileExists(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool RegularFileOrNothing(const std::string& path) {
  struct stat st {};
  // A link, a folder or an error other than "not there" gives false, so true means a plain file or
  // a free name.
  if (::lstat(path.c_str(), &st) != 0) return errno == ENOENT;
  return S_ISREG(st.st_mode);
}

bool FolderExists(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool CreateFolder(const std::string& path) {
  if (path.empty()) return false;
  std::error_code error;
  std::filesystem::create_directories(path, error);
  // The outcome decides, not the error code: a folder that is there by now is a success however it
  // came to be.
  if (FolderExists(path)) return true;
  Log::Warning("storage: cannot create folder " + path + ": " +
               (error ? error.message() : std::string("a file is in the way")));
  return false;
}

FileReadResult ReadWholeFile(const std::string& path, std::size_t maxBytes) {
  FileReadResult result;
  maxBytes = std::min(maxBytes, std::size_t(SIZE_MAX - 1));  // room for the one-byte probe
  // O_NONBLOCK: a pipe left at the path must not hang the game; regular files ignore it.
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) {
    if (errno == ENOENT) {
      result.Status = ReadStatus::Missing;
    } else {
      LogErrno("cannot open", path, errno);
    }
    return result;
  }
  struct stat st {};
  // Checks the opened descriptor rather than the path, so what is tested is what gets read.
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    Log::Warning("storage: not a regular file: " + path);
    ::close(fd);
    return result;
  }
  if (std::size_t(st.st_size) > maxBytes) {
    ::close(fd);
    result.Status = ReadStatus::TooLarge;
    return result;
  }
  // The size may change under us; read until end of file but never past the cap.
  std::string text;
  // The extra byte lets end of file show without growing: 100 bytes fill 100 of 101, and the next
  // read returns 0.
  text.resize(std::size_t(st.st_size) + 1);
  std::size_t used = 0;
  for (;;) {
    if (used == text.size()) {
      // The buffer may grow to one byte past the cap. With a cap of 10, a file that grew to 12
      // while being read fills 11 bytes, stops here and is reported as TooLarge below.
      if (text.size() > maxBytes) break;
      text.resize(std::min(text.size() * 2, maxBytes + 1));
    }
    ssize_t n = ::read(fd, text.data() + used, text.size() - used);
    if (n < 0) {
      if (errno == EINTR) continue;
      LogErrno("cannot read", path, errno);
      ::close(fd);
      return result;
    }
    if (n == 0) break;
    used += std::size_t(n);
  }
  ::close(fd);
  if (used > maxBytes) {
    result.Status = ReadStatus::TooLarge;
    return result;
  }
  text.resize(used);
  result.Text = std::move(text);
  result.Status = ReadStatus::Ok;
  return result;
}

bool WriteWholeFileAtomic(const std::string& path, std::string_view text) {
  const std::string folder = ParentFolder(path);
  std::string temp;
  int fd = -1;
  // Only a name already taken is worth another try with the next counter value; other errors would
  // recur, so they end the loop with errno intact for the log.
  for (int attempt = 0; attempt < 8 && fd < 0; ++attempt) {
    temp = TempPathFor(path);
    if (Injected(StorageStep::CreateTemp, temp)) break;
    // O_EXCL refuses an existing file, so another writer's temporary is not overwritten.
    fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0 && errno != EEXIST) break;
  }
  if (fd < 0) {
    LogErrno("cannot create", temp, errno);
    return false;
  }

  // Takes errno first, since close and unlink may change it. `open` says whether the descriptor
  // still needs closing: after a failed close() it must not be closed again, as the number may
  // already belong to another file.
  auto fail = [&](std::string_view what, bool open) {
    int error = errno;
    if (open) ::close(fd);
    ::unlink(temp.c_str());
    LogErrno(what, temp, error);
    return false;
  };
  if (Injected(StorageStep::WriteTemp, temp) || !WriteAll(fd, text))
    return fail("cannot write", true);
  // The data must reach the disk before the rename; otherwise a power cut could leave the new name
  // on an empty or partial file.
  if (Injected(StorageStep::SyncTemp, temp) || ::fsync(fd) != 0) return fail("cannot sync", true);
  // close() can report a delayed write error (network file systems); treat it like one.
  if (Injected(StorageStep::CloseTemp, temp)) return fail("cannot close", true);
  if (::close(fd) != 0) return fail("cannot close", false);
  // rename() swaps the target in one step, so a reader finds the old text or the new, not a
  // mixture.
  if (Injected(StorageStep::Rename, temp) || ::rename(temp.c_str(), path.c_str()) != 0) {
    int error = errno;
    ::unlink(temp.c_str());
    LogErrno("cannot rename onto", path, error);
    return false;
  }
  // Only logged: the new file is already in place, so the write counts as done.
  if (!SyncFolder(folder)) LogErrno("cannot sync folder", folder, errno);
  Changed();
  return true;
}

void RemoveStaleTemporaryFiles(const std::string& folder) {
  std::error_code ec;
  for (auto it = std::filesystem::directory_iterator(folder, ec);
       !ec && it != std::filesystem::directory_iterator(); it.increment(ec)) {
    const std::string name = it->path().filename().string();
    const auto mark = name.rfind(".tmp-");
    // A name that begins with the mark has no target name before it, so it is not one of ours.
    if (mark == std::string::npos || mark == 0) continue;
    // "PID-N", both whole numbers: only the names TempPathFor makes.
    const std::string tail = name.substr(mark + 5);
    const auto dash = tail.find('-');
    // For "a.json.tmp-1234-7" the tail is "1234-7" and the dash is at 4. At most nine digits are
    // accepted, so the number fits pid_t and std::stol cannot throw.
    if (dash == 0 || dash == std::string::npos || dash + 1 == tail.size() ||
        tail.find_first_not_of("0123456789-") != std::string::npos ||
        tail.find('-', dash + 1) != std::string::npos || dash > 9)
      continue;
    const pid_t pid = pid_t(std::stol(tail.substr(0, dash)));
    // Signal 0 sends nothing and just asks whether the process exists. Only ESRCH proves it gone;
    // EPERM means it runs under another user. This process's own files are skipped because a save
    // may be under way.
    if (pid <= 0 || pid == ::getpid() || ::kill(pid, 0) == 0 || errno != ESRCH) continue;
    const std::string path = it->path().string();
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
    if (::unlink(path.c_str()) == 0)
      Log::Info("storage: removed " + path + ", left by a save that was cut short");
  }
}

bool RenameNoReplace(const std::string& from, const std::string& to) {
  if (Injected(StorageStep::Rename, from)) {
    LogErrno("cannot rename", from, errno);
    return false;
  }
  int result = Compat::RenameNoReplace(from.c_str(), to.c_str());
  // These two codes mean the flag is not supported here; other errors, such as an existing target,
  // are final.
  if (result != 0 && (errno == EINVAL || errno == ENOSYS)) {
    // File systems without the flag: check, then rename (one writer, so no race to lose).
    if (PathExists(to)) {
      // `result` is still non-zero, so the failure branch below logs this as "already exists".
      errno = EEXIST;
    } else {
      result = ::rename(from.c_str(), to.c_str());
    }
  }
  if (result != 0) {
    LogErrno("cannot rename", from, errno);
    return false;
  }
  // As with a write, the rename has happened by now, so a failed sync is logged and the call still
  // succeeds.
  if (!SyncFolder(ParentFolder(to))) LogErrno("cannot sync folder", ParentFolder(to), errno);
  Changed();
  return true;
}

void SetStorageFaultHook(StorageFaultHook hook) { FaultHook() = std::move(hook); }

void SetStorageChangedHook(std::function<void()> hook) { ChangedHook() = std::move(hook); }

}  // namespace Engine
