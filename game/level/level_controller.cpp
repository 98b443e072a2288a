/*
 * Sets up a level in stages, then keeps the ship cycle, the lives and the score going. Stage 3
 * fixes the lives, the game field and the input settings and submits the depths; stage 4 requests
 * the first ship. Each request goes through a delayed routine that builds the ship, takes a life
 * and raises OnPlayerSpawn. The ship's OnDestroyStart leads back to a new request, until no life
 * is left and OnPlayerOutOfLives is raised. CreateWave stands apart: it is static and also works
 * without a level.
 */
#include "game/level/level_controller.hpp"

#include <algorithm>
#include <limits>
#include <optional>

#include "engine/core/log.hpp"
#include "engine/library/library.hpp"
#include "engine/render/camera.hpp"
#include "game/agents/player.hpp"
#include "game/level/level_initializer.hpp"
#include "game/level/level_lookup.hpp"
#include "game/level/wave.hpp"
#include "game/motion/player_mover.hpp"
#include "game/scenery/background_controller.hpp"
#include "game/scenery/main_background.hpp"
#include "game/scenery/orthographic_camera.hpp"
#include "game/shell/game_manager.hpp"
#include "game/shell/input_manager.hpp"
#include "game/ui/level_ui_manager.hpp"

namespace Korvex {

// Fractions run from the minimum edge to the maximum one, so a top of 1 keeps the upper edge. With
// y from -5 to 5, a bottom of 0.2 and a top of 1 give -3 to 5. Mind the argument order: top,
// bottom, right, left, unlike MinMax.
Engine::Rect LevelController::OffsetRect(Engine::Rect rect, float topOffset, float bottomOffset,
                                         float rightOffset, float leftOffset) {
  using Engine::Mathf::Lerp;
  float left = Lerp(rect.xMin(), rect.xMax(), leftOffset);
  float right = Lerp(rect.xMin(), rect.xMax(), rightOffset);
  float bottom = Lerp(rect.yMin(), rect.yMax(), bottomOffset);
  float top = Lerp(rect.yMin(), rect.yMax(), topOffset);
  return Engine::Rect::MinMax(left, bottom, right, top);
}

void LevelController::Awake() {
  Singleton<LevelController>::Awake();
  if (IsDuplicate()) return;
  // Stage 3 must come before the ship request of stage 4: until InitializeLevel has copied the
  // lives, the count is 0 and a request would declare the level lost.
  LevelInitializer::Subscribe(3, VoidCallback::Bind<&LevelController::InitializeLevel>(this));
  LevelInitializer::Subscribe(3, VoidCallback::Bind<&LevelController::SubmitLayers>(this));
  // The cast picks the overload without arguments, the one that waits PlayerFirstSpawnTime.
  LevelInitializer::Subscribe(
      4,
      VoidCallback::Bind<static_cast<void (LevelController::*)()>(&LevelController::RequestPlayer)>(
          this));
}

void LevelController::InitializeLevel() {
  _enemyParent = world().CreateObject("Enemy");
  _pickUpParent = world().CreateObject("PickUp");
  // Play counts down this copy, so the designer's PlayerLives keeps its value. It is set ahead of
  // the return below because stage 4 reads it in any case.
  _playerLives = PlayerLives;
  if (!Player) return;

  // The OffsetCamera fractions apply to the camera option alone; the background and input
  // rectangles are taken as they stand.
  switch (GameFieldOption) {
    case GameFieldOptions::OffsetCameraView:
      // The level camera's rectangle, fitted in stage 2; a scene without one uses what the main
      // camera sees.
      if (OrthographicCamera::IsInitialize())
        _gameField = OffsetRect(OrthographicCamera::Instance()->CameraRect(), OffsetCameraTop,
                                OffsetCameraBottom, OffsetCameraRight, OffsetCameraLeft);
      else if (Engine::Camera* cam = Engine::Camera::main())
        _gameField = OffsetRect(cam->ViewRect(), OffsetCameraTop, OffsetCameraBottom,
                                OffsetCameraRight, OffsetCameraLeft);
      break;
    case GameFieldOptions::Background:
      // Measured at stage 1; a scene without a main background keeps the field empty.
      if (auto* background = world().FindObjectOfType<IMainBackground>())
        _gameField = background->BackgroundRect();
      break;
    case GameFieldOptions::Input: _gameField = InputGameField; break;
  }

  switch (PlayerFire) {
    case LevelFireOptions::ByGameManager:
      // A level started on its own has no game manager: the input manager's switch stays.
      if (GameManager::IsInitialize())
        InputManager::AutoFire(GameManager::Instance()->GameSettings().AutoFire);
      break;
    case LevelFireOptions::AutoFire: InputManager::AutoFire(true); break;
    case LevelFireOptions::ManualFire: InputManager::AutoFire(false); break;
  }
  switch (PlayerInput) {
    case LevelInputOptions::ByGameManager:
      InputManager::SetInputMethod(GameManager::IsInitialize()
                                       ? GameManager::Instance()->GameSettings().IMethod
                                       : InputManager::Instance()->Method());
      break;
    case LevelInputOptions::Controls: InputManager::SetInputMethod(InputMethod::Controls); break;
    case LevelInputOptions::FollowTouch:
      InputManager::SetInputMethod(InputMethod::FollowTouch);
      break;
  }
}

void LevelController::SubmitLayers() {
  // The ship's and the waves' depths, so the main background lies beyond all of them; a scene
  // without a background has nothing to submit to.
  if (!BackgroundController::IsInitialize()) return;
  BackgroundController* background = BackgroundController::Instance();
  background->SubmitLayerIndex(PlayerIndex);
  // The virtual waves() lets a derived driver supply its records here; an index shared by several
  // records is submitted once for each.
  for (const WaveCreationData& wave : waves()) background->SubmitLayerIndex(wave.LayerIndex);
}

// An empty rectangle while there is no ship, or when the ship has no mover.
Engine::Rect LevelController::PlayerBound() const {
  class Player* p = PlayerComponent.Get();
  return p && p->mover ? p->mover->Boundary : Engine::Rect{};
}

LevelViewType LevelController::View() const {
  // Movers and waves ask often: the registered level camera, not a search.
  return OrthographicCamera::IsInitialize() ? OrthographicCamera::Instance()->ViewType()
                                            : LevelViewType::Vertical;
}

// The test compares the points with the room left, since adding first would itself overflow: 10
// points with room for 5 give the maximum. The score never goes below 0, so the subtraction is in
// range.
void LevelController::AddScore(int point) {
  if (point < 0) return;
  // Saturates: a score past the int range would wrap into a negative high score.
  _playerScore = point > std::numeric_limits<int>::max() - _playerScore
                     ? std::numeric_limits<int>::max()
                     : _playerScore + point;
  PlayerScoreArgs args(_playerScore);
  OnScoreChange(&args);
}

// Raises the count only: it requests no ship, and _outOfLives stays set once it is.
void LevelController::AddPlayerLife() {
  _playerLives += 1;
  OnPlayerGetExtraLife(nullptr);
}

// The count drops when a ship spawns, so a waiting ship is still in it and is taken off here. From
// 3 lives: 2 before the first ship, 2 while it flies, 1 once its destruction starts.
int LevelController::ShipsInReserve() const {
  const class Player* ship = PlayerComponent.Get();
  const bool flying = ship && !ship->DestroyStarted();
  return flying ? _playerLives : std::max(0, _playerLives - 1);
}

void LevelController::RequestPlayer() { RequestPlayer(PlayerFirstSpawnTime); }
void LevelController::RequestPlayer(ZarnEventArgs*) { RequestPlayer(PlayerSpawnDelay); }

void LevelController::RequestPlayer(float timeBeforeSpawn) {
  if (_playerLives >= 1) {
    // A request made while a ship is already on its way is dropped, so two ships never overlap
    // through it.
    if (!_spawnPlayer) StartRoutine(SpawnPlayer(timeBeforeSpawn));
  } else {
    _outOfLives = true;
    OnPlayerOutOfLives(nullptr);
  }
}

Engine::Routine LevelController::SpawnPlayer(float timeBeforeSpawn) {
  _spawnPlayer = true;
  co_await Engine::WaitSeconds{timeBeforeSpawn};
  CreatePlayer();
  // A life is paid only once a ship exists, and before the event, so its handlers read the ships
  // left after this one.
  if (PlayerComponent) {
    _playerLives -= 1;
    PlayerSpawnArgs args(PlayerComponent.Get(), _playerLives);
    OnPlayerSpawn(&args);
  }
  // Cleared after the event: a request made by an OnPlayerSpawn handler is still dropped.
  _spawnPlayer = false;
  co_await Engine::NextFrame{};
}

Engine::TemplateRef LevelController::PlayerTemplate() const {
  if (PlayerReference == PlayerTemplateOptions::Input) return Player;
  if (PlayerReference != PlayerTemplateOptions::ByGameManager || !GameManager::IsInitialize())
    return {};
  GameManager* game = GameManager::Instance();
  return View() == LevelViewType::Horizontal ? game->PlayerSelectedH() : game->PlayerSelectedV();
}

void LevelController::CreatePlayer() {
  Engine::TemplateRef t = PlayerTemplate();
  if (!t) {
    Engine::Log::Info("no ship template to spawn");
    return;
  }
  using Engine::Mathf::Lerp;
  // A field from -4 to 4 with SpawnPosX 0.5 puts the ship at x 0; spacing 10 and PlayerIndex 1 put
  // it at z 10.
  Engine::Vector3 at{Lerp(_gameField.xMin(), _gameField.xMax(), SpawnPosX),
                     Lerp(_gameField.yMin(), _gameField.yMax(), SpawnPosY),
                     SpaceBetween * float(PlayerIndex)};
  // Never under an on-screen control, where a thumb would hide it.
  if (LevelUIManager::IsInitialize())
    if (std::optional<float> clear = LevelUIManager::Instance()->ClearAboveControls(at))
      at.y = std::max(at.y, *clear);
  Engine::GameObject* ship = Engine::Instantiate(t, at, Engine::Quaternion::Identity());
  class Player* p = ship ? ship->GetComponent<class Player>() : nullptr;
  if (!p) {
    Engine::Log::Info("the ship template has no Player component");
    if (ship) world().Destroy(ship);
    return;
  }
  PlayerComponent = p;
  // This subscription keeps the cycle going: the ship's destruction requests the next one after
  // PlayerSpawnDelay.
  p->OnDestroyStart += Zarn<&LevelController::OnPlayerDestroyStart>(this);
  p->mover = ship->GetComponent<PlayerMover>();
  ship->transform().position(at);
  // With ByPlayerMover the mover keeps the boundary it came with.
  if (PlayerBoundOption == PlayerBoundOptions::OffsetGameField && p->mover)
    p->mover->Boundary = OffsetRect(_gameField, PlayerFieldTop, PlayerFieldBottom, PlayerFieldRight,
                                    PlayerFieldLeft);
  // Activated last, when its position, mover link and boundary are in place.
  ship->SetActive(true);
}

// ---- waves ----------------------------------------------------------------------------------

IWave* LevelController::CreateWave(const Engine::TemplateRef& waveObject, int index) {
  if (!waveObject) return nullptr;
  Engine::GameObject* copy = Engine::Instantiate(waveObject);
  if (!copy) return nullptr;
  // Outside a level (tools, tests) the default spacing stands in.
  LevelController* level = CurrentLevelController();
  const float spaceBetween = level ? level->SpaceBetween : 10.0f;
  // Depth is set before activation, on the same scale as the ship's: with spacing 10, index 2
  // gives z 20.
  copy->transform().position({0, 0, spaceBetween * float(index)});
  copy->SetActive(true);
  return copy->GetComponent<IWave>();
}

}  // namespace Korvex
