#pragma once
// The designer's view of a level drawn over the game (F3 in the window, --overlay for
// pictures): the game field, the ship's bound, the destroy region, every collider coloured by
// its layer, the live curve waves' paths with their sample points, spawn points and patrol
// routes. Drawn in front of the game and behind the HUD, in thin lines that hide nothing.
namespace Engine {
class DrawList;
class World;
}  // namespace Engine

namespace Korvex {

void DrawDebugOverlay(Engine::World& world, Engine::DrawList& list);

}  // namespace Korvex
