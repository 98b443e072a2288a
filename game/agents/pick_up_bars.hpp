#pragma once
// The arithmetic the health and shield pickups share: filling a bar up to its maximum and
// raising its maximum.
namespace Korvex::PickUpBars {

struct Bar {
  float current = 0;
  float max = 0;
};

/// `amount` plus `percentage` percent of the maximum, never above the maximum.
inline float Filled(Bar bar, float amount, float percentage) {
  const float add = amount + percentage / 100 * bar.max;
  return bar.current + add < bar.max ? bar.current + add : bar.max;
}

/// The maximum raised by `amount` plus `percentage` percent of it, unless that reaches `limit`
/// (0: no limit; no partial step up to it). `rescale` keeps the bar's fraction, `refill` fills it.
inline Bar Upgraded(Bar bar, float amount, float percentage, float limit, bool rescale,
                    bool refill) {
  float increase = amount + percentage / 100 * bar.max;
  if (limit != 0 && bar.max + increase >= limit) increase = 0;
  Bar out{bar.current, bar.max + increase};
  // An empty bar has no fraction to keep.
  if (rescale && bar.max != 0) out.current = bar.current / bar.max * out.max;
  if (refill) out.current = out.max;
  return out;
}

}  // namespace Korvex::PickUpBars
