#pragma once
// Child processes for the level report: each is this binary run with an argument vector (never
// through a shell), its own fresh temporary folder as --data-dir, and its output caught in
// files of that folder; at most `jobs` run at once. The folder goes when the child has ended.
#include <string>
#include <vector>

namespace Korvex::App {

struct ChildResult {
  /// The exit code; -1 when the child could not start or was ended by a signal.
  int exitCode = -1;
  std::string out, err;
};

/// Runs `binary` once per argument list (the data folder flag is added to each), at most `jobs`
/// at once; the results come in the order of `argumentLists`.
std::vector<ChildResult> RunChildren(const std::string& binary,
                                     const std::vector<std::vector<std::string>>& argumentLists,
                                     int jobs);

/// The cores this process may run on (its CPU affinity, as nproc counts), at least 1.
int UsableCores();

/// The path of the running binary ("" when it cannot be told).
std::string SelfBinary();

}  // namespace Korvex::App
