/*
 * Builds a strip of background tiles and keeps only a small window of it active while a repeater
 * mover carries the layer. ChangeSettings must deliver the settings and the mover before Start,
 * which creates every tile, sets the mover's speed, heading and repeat distance, and subscribes to
 * its repeat event. Update then slides the window by one tile per tile length travelled, and the
 * repeat event puts it back at the first slot.
 */
#include "game/scenery/seamless_layer_controller.hpp"

#include <algorithm>

#include "engine/library/library.hpp"
#include "engine/scene/transform.hpp"
#include "engine/scene/world.hpp"
#include "game/motion/repeater_mover.hpp"

namespace Korvex {

float SeamlessLayerController::Speed() const { return mover ? mover->speed() : 0; }

void SeamlessLayerController::ChangeSpeed(float value) {
  if (mover) mover->speed(value);
}

void SeamlessLayerController::ChangeSettings(const LayerCreator& settings, Mover* layerMover,
                                             int layerIndex) {
  index = layerIndex;
  PlaceLayerAtDepth(transform(), layerIndex);
  // Settings or a mover of another type are ignored, and the previous value stays.
  if (auto* data = dynamic_cast<const MainLayerData*>(&settings)) Settings = *data;
  if (auto* repeater = dynamic_cast<RepeaterMover*>(layerMover)) mover = repeater;
}

void SeamlessLayerController::Start() {
  if (!Settings.IsInitialize) Settings.Initialize();
  // With a cycle of 3 tiles and BackgroundRepetition 1 this asks for 5, and slot 0 makes 6. The
  // window starts at slots 0 to 2 and after three slides stands at 3 to 5, the last slot.
  CreateAllBackground(GetBackgroundNumbers() + Settings.BackgroundRepetition + 1);
  RepeaterMover* m = mover.Get();
  if (m) {
    m->speed(Settings.Speed);
    m->OnRepeat +=
        ZarnCallback::Bind<static_cast<void (SeamlessLayerController::*)(ZarnEventArgs*)>(
            &SeamlessLayerController::ResetActiveBackground)>(this);
  }
  // Tiles are created inactive, so without this call nothing would show before the first repeat.
  ResetActiveBackground();
  Distance = m ? m->DeltaDistance() : 0;
  if (m) {
    // One whole cycle: 3 tiles of length 10 give 30. The tiles in view after the jump back are the
    // same as before it, so the jump does not show.
    m->RepeatDistance = TileLength() * float(GetBackgroundNumbers());
    // Both forms: the heading holds whether the mover's own first frame runs before or after.
    const Engine::Vector3 dir = ScrollDirection();
    m->MoverDirection = dir.y < 0 ? EightDirection::Down : EightDirection::Left;
    m->ChangeDirection(dir);
  }
}

void SeamlessLayerController::Update() {
  RepeaterMover* m = mover.Get();
  if (!m) return;
  Distance += m->DeltaDistance();
  // A tile length of zero or less would otherwise slide the window on every frame.
  if (Distance < TileLength() || TileLength() <= 0) return;
  if (minIndex >= 0 && minIndex < int(backgrounds.size()))
    if (auto* tile = backgrounds[size_t(minIndex)].Get()) tile->SetActive(false);
  ++minIndex;
  ++maxIndex;
  if (maxIndex < int(backgrounds.size()))
    if (auto* tile = backgrounds[size_t(maxIndex)].Get()) tile->SetActive(true);
  Distance = m->DeltaDistance();
}

void SeamlessLayerController::ResetActiveBackground() {
  minIndex = 0;
  maxIndex = Settings.BackgroundRepetition + 1;
  ChangeActiveBackground();
}

void SeamlessLayerController::ChangeActiveBackground() {
  for (int s = 0; s < int(backgrounds.size()); ++s)
    if (auto* tile = backgrounds[size_t(s)].Get()) tile->SetActive(s >= minIndex && s <= maxIndex);
}

void SeamlessLayerController::CreateAllBackground(int backgroundNum) {
  backgrounds.clear();
  const auto& entries = Settings.Backgrounds;
  if (entries.empty() || backgroundNum < 0) return;
  // One slot more than asked for, because position p lives in slot p + 1.
  backgrounds.resize(size_t(backgroundNum) + 1);
  // The last entry precedes the first one in the cycle, so it also fills the place before position
  // 0.
  backgrounds[0] = CreateBackground(entries.back().Background, -1);
  int p = 0;
  while (p < backgroundNum) {
    for (const auto& entry : entries) {
      // A Repeat below 1 counts as 1, so each pass places a tile and the outer loop ends. Entries
      // A (Repeat 2) and B with 5 tiles give A A B A A.
      for (int r = 0; r < std::max(entry.Repeat, 1) && p < backgroundNum; ++r, ++p)
        backgrounds[size_t(p) + 1] = CreateBackground(entry.Background, p);
      if (p >= backgroundNum) break;
    }
  }
}

Engine::GameObject* SeamlessLayerController::CreateBackground(const Engine::TemplateRef& t,
                                                              int position) {
  // A null result leaves the slot empty but keeps its place, and the loops over the tiles skip it.
  if (!t) return nullptr;
  Engine::GameObject* tile = Engine::Instantiate(t, &transform());
  if (!tile) return nullptr;
  Rotate(*tile);
  Scale(*tile);
  const Engine::Vector2 at = TilePlace(position);
  const Engine::Vector3 layer = transform().position();
  tile->transform().position({layer.x + at.x, layer.y + at.y, layer.z});
  tile->SetActive(false);
  return tile;
}

void SeamlessLayerController::Rotate(Engine::GameObject& tile) const {
  float degrees = 0;
  switch (Settings.OverrideRotation) {
    // Leaves the template's own rotation, whereas the other options replace it.
    case OrthographicRotate::None: return;
    case OrthographicRotate::Rotate90: degrees = 90; break;
    case OrthographicRotate::Rotate270: degrees = 270; break;
    case OrthographicRotate::Rotate180: degrees = 180; break;
  }
  tile.transform().eulerAngles({0, 0, degrees});
}

void SeamlessLayerController::Scale(Engine::GameObject& tile) const {
  if (Settings.OverrideScale) tile.transform().localScale(Settings.Scale);
}

}  // namespace Korvex
