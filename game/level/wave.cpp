/*
 * Runs the life of a wave. OnEnable puts it in the pool; Start raises the start event and launches
 * WaveCreation, where derived kinds spawn and place their enemies; EndWave raises the end event
 * and destroys the object, and OnDisable then takes it out of the pool and announces when it was
 * the last. Field, view and enemy parent are looked up through the current level on each call, so
 * they come back empty outside one. Two static helpers stand apart: one snaps points to an area's
 * edges, the other reads an enemy count from a template.
 */
#include "game/level/wave.hpp"

#include <string>
#include <vector>

#include "engine/core/log.hpp"
#include "engine/library/library.hpp"
#include "engine/library/registry.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/world.hpp"
#include "game/level/level_lookup.hpp"

namespace Korvex {

namespace {

constexpr const char* kNoEnemyTemplate = "the wave has an enemy without a template";

// Components of a variant template come after its base's, as when it is built, so the first
// wave found here is the one GetComponent<IWave>() would find on an instance.
std::optional<int> EnemyNumberOf(const Engine::ObjectDesc& d, const std::string& file) {
  if (d.base)
    if (auto n = EnemyNumberOf(d.base->root, d.base->file)) return n;
  for (const Engine::ComponentDesc& c : d.components) {
    if (!c.type) continue;
    // Created only to receive the field values: it is not attached to a scene object here and is
    // freed on leaving the loop body.
    std::unique_ptr<Engine::Component> component = c.type->create();
    auto* wave = dynamic_cast<IWave*>(component.get());
    if (!wave) continue;
    // The file was checked when it loaded; this reads its values into a loose component.
    std::vector<std::string> errors;
    Engine::LoadContext ctx(Engine::ContentLibrary::Current(), file, errors);
    c.type->read(*component, c.fields, ctx, c.pointer);
    return wave->EnemyNumber();
  }
  // None differs from a count of 0: a base without a wave lets the search go on to the variant's
  // own components, while a wave with 0 enemies ends it.
  return std::nullopt;
}

}  // namespace

// Edges replace one coordinate and keep the other; corners replace both. With x from -5 to 5 and
// offset 2, Left gives x = -7 and leaves y alone.
Engine::Vector2 Wave::SnapPoint(Engine::Vector2 point, Engine::Rect area, float offset,
                                PointSnapOptions pointSnap) {
  const float left = area.xMin() - offset, right = area.xMax() + offset;
  const float up = area.yMax() + offset, down = area.yMin() - offset;
  switch (pointSnap) {
    case PointSnapOptions::Left: return {left, point.y};
    case PointSnapOptions::Right: return {right, point.y};
    case PointSnapOptions::Up: return {point.x, up};
    case PointSnapOptions::Down: return {point.x, down};
    case PointSnapOptions::UpperLeft: return {left, up};
    case PointSnapOptions::UpperRight: return {right, up};
    case PointSnapOptions::DownLeft: return {left, down};
    case PointSnapOptions::DownRight: return {right, down};
    default: return point;
  }
}

int Wave::TemplateEnemyNumber(const Engine::TemplateRef& waveTemplate) {
  // Also 0 without a current content library, which reading the fields needs.
  if (!waveTemplate || !Engine::ContentLibrary::HasCurrent()) return 0;
  return EnemyNumberOf(waveTemplate->root, waveTemplate->file).value_or(0);
}

void Wave::DestroyWave() {
  // The object lives on until the end of the frame, so its routines are stopped now, or they could
  // still spawn in the meantime.
  StopAllRoutines();
  world().Destroy(&gameObject());
}

void Wave::OnEnable() { PoolManager::AddToPool<Wave>(this); }

void Wave::OnDisable() {
  // As for enemies: the waves of a scene being torn down did not finish.
  if (PoolManager::RemoveFromPool<Wave>(this) && !world().TearingDownScene())
    AllWaveDestroyed(nullptr);
}

void Wave::Start() {
  // Raised before the routine starts, so subscribers hear of the wave before its first enemy.
  WaveCreationStart(nullptr);
  StartRoutine(WaveCreation());
}

Engine::Routine Wave::WaveCreation() { co_await Engine::NextFrame{}; }

Engine::Rect Wave::GameField() const {
  LevelController* level = CurrentLevelController();
  return level ? level->GameField() : Engine::Rect{};
}

std::optional<LevelViewType> Wave::ViewType() const { return CurrentLevelView(); }

Engine::Transform* Wave::EnemyParent() const {
  LevelController* level = CurrentLevelController();
  Engine::GameObject* parent = level ? level->EnemyParent() : nullptr;
  return parent ? &parent->transform() : nullptr;
}

Engine::GameObject* Wave::SpawnEnemy(const Engine::TemplateRef& enemy) {
  if (!enemy) {
    Engine::Log::Info(kNoEnemyTemplate);
    return nullptr;
  }
  Engine::GameObject* spawned = Engine::Instantiate(enemy, EnemyParent());
  if (!spawned) return nullptr;
  spawned->SetActive(true);
  // The arguments live on the stack for this one call, so a subscriber must not keep a pointer to
  // them.
  WaveSpawnArgs args(spawned, _streamUpgrade);
  WaveSpawn(&args);
  return spawned;
}

void Wave::Place(Engine::GameObject& enemy, Engine::Vector2 at) const {
  enemy.transform().position({at.x, at.y, transform().position().z});
}

std::optional<Engine::Vector2> Wave::SidePoint(RectSides side, float p, float offset,
                                               bool fromTop) const {
  const Engine::Rect f = GameField();
  const float alongX = Engine::Mathf::Lerp(f.xMin(), f.xMax(), p);
  // Swapping the ends turns the direction round: with y from 0 to 10 and p = 0.25, counting from
  // the top gives 7.5 and from the bottom 2.5.
  const float alongY = fromTop ? Engine::Mathf::Lerp(f.yMax(), f.yMin(), p)
                               : Engine::Mathf::Lerp(f.yMin(), f.yMax(), p);
  switch (side) {
    case RectSides::Top: return Engine::Vector2{alongX, f.yMax() + offset};
    case RectSides::Bottom: return Engine::Vector2{alongX, f.yMin() - offset};
    case RectSides::Left: return Engine::Vector2{f.xMin() - offset, alongY};
    case RectSides::Right: return Engine::Vector2{f.xMax() + offset, alongY};
    default: return std::nullopt;
  }
}

void Wave::EndWave() {
  // Raised first, while the wave is still enabled and in the pool.
  WaveCreationEnd(nullptr);
  DestroyWave();
}

}  // namespace Korvex
