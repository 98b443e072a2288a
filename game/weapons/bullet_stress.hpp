#pragma once
// Sets how many bullets a stress scene keeps alive: at its start it spreads LiveBullets over
// every enemy radial weapon of the world, each firing as often, and holding as many bullets, as
// its share needs in the steady state (a bullet lives its Distance over its Speed). For
// measuring frames at 1k, 10k, 50k bullets with one scene (korvex --stress-bullets N).
#include <cstdint>

#include "engine/content/fields.hpp"
#include "engine/scene/component.hpp"

namespace Korvex {

/// What --stress-bullets asks for, read by BulletStress at its start; negative: the content's.
struct StressBullets {
  int32_t LiveBullets = -1;
};

class BulletStress : public Engine::Component {
 public:
  /// Live bullets in the steady state; 0 leaves the weapons as they are set.
  int32_t LiveBullets = 0;
  static constexpr int32_t kMaxLiveBullets = 150000;

  static void DeclareFields(Engine::Fields<BulletStress>& f) {
    ENGINE_FIELD(f, BulletStress::LiveBullets).Min(0).Max(kMaxLiveBullets);
  }

 protected:
  void Start() override;
};

}  // namespace Korvex
