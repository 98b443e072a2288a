// The advert setting of the front end: --ads fail logs every failed load and the game plays on;
// --ads ok loads them; --ads off reports nothing.
#include <gtest/gtest.h>

#include "support/korvex_process.hpp"

namespace {

using Testing::RunKorvex;

struct AdsCase {
  const char* name;
  const char* flag;
  // Text that must, and text that must not, occur anywhere in the program's output.
  std::vector<const char*> logged, absent;
};
void PrintTo(const AdsCase& c, std::ostream* os) { *os << c.name; }

class AdsFlag : public testing::TestWithParam<AdsCase> {};

// In every mode the run has to exit normally and report an outcome, so an advert that fails to
// load must not stop the level.
TEST_P(AdsFlag, TheMainMenusControllerLoadsAsTheFlagSaysAndTheLevelPlays) {
  Testing::KorvexRun r =
      RunKorvex(std::string("--headless --level 1 --frames 180 ") + GetParam().flag);
  // Ends the test here on a bad exit, with the output attached, since the text searches below
  // would only add follow-on failures.
  ASSERT_EQ(r.exitCode, 0) << r.out;
  EXPECT_NE(r.out.find("\"outcome\""), std::string::npos) << r.out;
  for (const char* line : GetParam().logged)
    EXPECT_NE(r.out.find(line), std::string::npos) << line << "\n" << r.out;
  for (const char* line : GetParam().absent)
    EXPECT_EQ(r.out.find(line), std::string::npos) << line << "\n" << r.out;
}

// Off needs just one forbidden text, because "event received" is part of each message listed for
// the other modes. Fail also forbids the loaded message, so logging both results would not pass.
INSTANTIATE_TEST_SUITE_P(
    Modes, AdsFlag,
    testing::Values(AdsCase{"Fail",
                            "--ads fail",
                            {"HandleFailedToReceiveAd event received with message: ",
                             "HandleInterstitialFailedToLoad event received with message: "},
                            {"HandleAdLoaded event received"}},
                    AdsCase{"Ok",
                            "--ads ok",
                            {"HandleAdLoaded event received",
                             "HandleInterstitialLoaded event received"},
                            {}},
                    AdsCase{"Off", "--ads off", {}, {"event received"}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
