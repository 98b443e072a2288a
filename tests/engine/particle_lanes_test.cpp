// The lanes this build's particle code runs on (SSE2 on desktops).
#include "engine/particles/particle_lanes.hpp"

#include "tests/engine/particle_lanes_cases.hpp"

namespace EngineTest {
namespace {

TEST(TargetLanesTest, MinAndMaxKeepX86sRuleForNaNAndSignedZeros) { ExpectMinAndMaxRule(); }
TEST(TargetLanesTest, ConversionsTruncateRoundAndPackAlike) { ExpectConversions(); }
TEST(TargetLanesTest, ComparisonsGiveWholeLaneMasks) { ExpectMasks(); }

}  // namespace
}  // namespace EngineTest
