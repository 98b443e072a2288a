/*
 * Turns the command line into one run of the game and returns that run's exit code. Parsing comes
 * first because both the log and the choice of mode need the options; when it fails, the reason
 * and the usage text go to standard error and the code is 2. Each mode but Window returns straight
 * from the switch.
 */
#include <iostream>
#include <string>
#include <vector>

#include "app/command_line.hpp"
#include "app/headless_runner.hpp"
#include "app/level_report.hpp"
#include "app/page_runner.hpp"
#include "app/run_report.hpp"
#include "app/window_runner.hpp"
#include "engine/platform/browser_page.hpp"
#include "game/version.hpp"

int main(int argc, char** argv) {
  using namespace Korvex::App;
  std::vector<std::string> args(argv + 1, argv + argc);
  std::string error;
  auto options = ParseCommandLine(args, error);
  if (!options) {
    std::cerr << "korvex: " << error << "\n" << UsageText();
    return 2;
  }
  // Kept open for the whole run: every later line also goes to the data folder's logs.
  auto log = OpenRunLog(*options, args);
  switch (options->mode) {
    case Mode::Help: std::cout << UsageText(); return 0;
    case Mode::Version: std::cout << "korvex " << Korvex::Version() << "\n"; return 0;
    case Mode::Validate: return RunValidate(*options, std::cout, std::cerr);
    case Mode::Headless: return RunHeadless(*options, std::cout, std::cerr);
    case Mode::Report: return RunReport(*options, std::cout, std::cerr);
    case Mode::Window: break;
  }
  // Asked only for Window mode, so the other modes behave the same inside a page.
  if (Engine::BrowserPage::InPage()) return RunInPage(*options, std::cout, std::cerr);
  return RunWindow(*options, std::cout, std::cerr);
}
