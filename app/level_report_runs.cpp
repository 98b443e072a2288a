/*
 * Runs one program many times side by side and collects each run's exit code, standard output and
 * standard error. RunChildren fills its free job slots through Start, waits for whichever child
 * ends first, then reads that child's files and deletes its folder before the slot is used again.
 * The map from process id to list index puts each result in the order asked for, whatever order
 * the children finish in.
 */
#include "app/level_report_runs.hpp"

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>

#include <fcntl.h>
#include <sched.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

namespace Korvex::App {
namespace {

namespace fs = std::filesystem;

std::string ReadAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct Running {
  size_t index = 0;
  fs::path folder;
};

// Starts one child; -1 when it could not (the folder is then gone again).
pid_t Start(const std::string& binary, const std::vector<std::string>& arguments,
            fs::path& folder) {
  std::error_code ec;
  std::string pattern = (fs::temp_directory_path(ec) / "korvex-report-XXXXXX").string();
  if (ec || ::mkdtemp(pattern.data()) == nullptr) return -1;
  folder = pattern;
  const std::string data = (folder / "data").string();
  const std::string out = (folder / "out").string();
  const std::string err = (folder / "err").string();
  fs::create_directory(data, ec);

  // Everything the child needs is made before fork: after it, only exec-safe calls.
  std::vector<std::string> args;
  args.push_back(binary);
  args.insert(args.end(), arguments.begin(), arguments.end());
  args.push_back("--data-dir");
  args.push_back(data);
  std::vector<char*> argv;
  // These pointers lead into the strings of args, so args must be complete by now: a later
  // push_back could move them.
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);

  const pid_t pid = ::fork();
  if (pid == 0) {
    // Close-on-exec drops these descriptors at exec, while the dup2 copies on 0, 1 and 2 stay open
    // for the program.
    const int o = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    const int e = ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    const int in = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
    // A failed redirect or exec ends as exit code 127, which the parent sees as an ordinary exit.
    if (o < 0 || e < 0 || in < 0 || ::dup2(o, 1) < 0 || ::dup2(e, 2) < 0 || ::dup2(in, 0) < 0)
      ::_exit(127);
    ::execv(binary.c_str(), argv.data());
    ::_exit(127);
  }
  if (pid < 0) fs::remove_all(folder, ec);
  return pid;
}

}  // namespace

int UsableCores() {
#ifndef __EMSCRIPTEN__  // the browser's C library declares the affinity call but has none
  cpu_set_t set;
  CPU_ZERO(&set);
  // A process pinned to 2 of 8 cores gets 2 here, where the count of online processors would say
  // 8.
  if (::sched_getaffinity(0, sizeof set, &set) == 0) return std::max(1, CPU_COUNT(&set));
#endif
  const long online = ::sysconf(_SC_NPROCESSORS_ONLN);
  return online > 0 ? int(online) : 1;
}

std::string SelfBinary() {
  std::error_code ec;
  fs::path self = fs::read_symlink("/proc/self/exe", ec);
  return ec ? std::string() : self.string();
}

std::vector<ChildResult> RunChildren(const std::string& binary,
                                     const std::vector<std::vector<std::string>>& argumentLists,
                                     int jobs) {
  std::vector<ChildResult> results(argumentLists.size());
  std::map<pid_t, Running> running;
  size_t next = 0;
  // With zero jobs nothing would ever start and the loop below would spin forever.
  jobs = std::max(1, jobs);
  while (next < argumentLists.size() || !running.empty()) {
    while (int(running.size()) < jobs && next < argumentLists.size()) {
      fs::path folder;
      const pid_t pid = Start(binary, argumentLists[next], folder);
      if (pid < 0) {
        // The result keeps its default exit code of -1, and no job slot is taken.
        results[next].err = "korvex: a report run could not be started\n";
      } else {
        running[pid] = {next, folder};
      }
      ++next;
    }
    // Reached only when the list is used up and the last starts failed; the loop condition then
    // ends the loop.
    if (running.empty()) continue;
    int status = 0;
    const pid_t pid = ::waitpid(-1, &status, 0);
    if (pid < 0) {
      if (errno == EINTR) continue;
      break;  // no children left to wait for: nothing more can come
    }
    auto it = running.find(pid);
    // Waiting on -1 takes any child of this process, so one not started here is passed over.
    if (it == running.end()) continue;
    ChildResult& r = results[it->second.index];
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    r.out = ReadAll(it->second.folder / "out");
    r.err = ReadAll(it->second.folder / "err");
    std::error_code ec;
    fs::remove_all(it->second.folder, ec);
    running.erase(it);
  }
  std::error_code ec;
  // Entries are left only after the break above; their results keep -1 and empty output.
  for (auto& [pid, left] : running) fs::remove_all(left.folder, ec);
  return results;
}

}  // namespace Korvex::App
