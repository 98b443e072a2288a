// The plain loops a target without SSE2 or SIMD128 would run: the same bits as the others.
#define ENGINE_SCALAR_LANES 1
#include "engine/particles/particle_lanes.hpp"
#include "tests/engine/particle_lanes_cases.hpp"

namespace EngineTest {
namespace {

TEST(PlainLanesTest, MinAndMaxKeepX86sRuleForNaNAndSignedZeros) { ExpectMinAndMaxRule(); }
TEST(PlainLanesTest, ConversionsTruncateRoundAndPackAlike) { ExpectConversions(); }
TEST(PlainLanesTest, ComparisonsGiveWholeLaneMasks) { ExpectMasks(); }

}  // namespace
}  // namespace EngineTest
