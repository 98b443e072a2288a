/*
 * Lets the player leaf through the ships and pick one. Buttons and arrow keys change _avatarIndex
 * through AvatarIndex, which redraws the text, rating marks and model by RefreshScreen. Accept
 * hands the shown ship to the game manager and changes scene according to its NewGame flag, which
 * the main menu sets; Back leaves without assigning a ship.
 */
#include "game/ui/player_select_ui_manager.hpp"

#include <algorithm>

#include "engine/input/input.hpp"
#include "engine/scene/world.hpp"
#include "game/shell/game_manager.hpp"
#include "game/shell/input_manager.hpp"

namespace Korvex {

void PlayerSelectUIManager::DeclareFields(Engine::Fields<PlayerSelectUIManager>& f) {
  ENGINE_FIELD(f, PlayerSelectUIManager::Ratings);
  ENGINE_FIELD(f, PlayerSelectUIManager::PlayerBio);
  ENGINE_FIELD(f, PlayerSelectUIManager::AcceptButton);
  ENGINE_FIELD(f, PlayerSelectUIManager::BackButton);
  ENGINE_FIELD(f, PlayerSelectUIManager::NextPlayerButton);
  ENGINE_FIELD(f, PlayerSelectUIManager::PreviousPlayerButton);
  ENGINE_FIELD(f, PlayerSelectUIManager::VisualPlayer);
  ENGINE_FIELD(f, PlayerSelectUIManager::Player);
}

void PlayerSelectUIManager::Start() {
  auto bind = [](Engine::Ref<Engine::Button>& button, const Engine::Callback<>& call) {
    if (auto* b = button.Get()) b->onClick += call;
  };
  bind(AcceptButton, Engine::Callback<>::Bind<&PlayerSelectUIManager::Accept>(this));
  bind(BackButton, Engine::Callback<>::Bind<&PlayerSelectUIManager::Back>(this));
  bind(NextPlayerButton, Engine::Callback<>::Bind<&PlayerSelectUIManager::NextAvatar>(this));
  bind(PreviousPlayerButton,
       Engine::Callback<>::Bind<&PlayerSelectUIManager::PreviousAvatar>(this));
  // Called directly because AvatarIndex ignores an index equal to the current one and would not
  // draw the first ship.
  RefreshScreen();
  if (auto* b = BackButton.Get()) InputManager::SetSelectedUI(&b->gameObject());
}

void PlayerSelectUIManager::Update() {
  const Engine::Input& input = world().input();
  if (input.GetKeyDown(Engine::Key::Right)) NextAvatar();
  if (input.GetKeyDown(Engine::Key::Left)) PreviousAvatar();
}

void PlayerSelectUIManager::AvatarIndex(int index) {
  // The new index is stored as given, without a range check; ShownIndex does the limiting when an
  // entry is read.
  if (index == _avatarIndex) return;
  _avatarIndex = index;
  RefreshScreen();
}

size_t PlayerSelectUIManager::ShownIndex() const {
  // With 3 ships an index of 7 gives 2 and -1 gives 0. The inner max keeps the bounds in order for
  // an empty list, but the resulting 0 is no valid entry then, so callers test for empty first.
  return size_t(std::clamp(_avatarIndex, 0, std::max(0, int(Player.size()) - 1)));
}

void PlayerSelectUIManager::RefreshScreen() {
  if (Player.empty()) return;
  const PlayerInfo& shown = Player[ShownIndex()];
  if (auto* bio = PlayerBio.Get()) bio->text = shown.BIO;
  // Properties and rating rows are paired by name. A property without a row is skipped, and a row
  // without a property keeps the marks of the ship shown before.
  for (const PlayerProperty& property : shown.PropertyList) {
    auto row = std::find_if(Ratings.begin(), Ratings.end(), [&](const ShipPropertyUIReferences& r) {
      return r.PropertyName == property.PropertyName;
    });
    if (row == Ratings.end()) continue;
    // A rate of 3 in a row of 5 marks lights the first three; a rate above the row's maximum
    // lights no more than that maximum.
    const int lit = std::min(property.Rate, row->MaxRate());
    for (size_t j = 0; j < row->RatingMark.size(); ++j)
      if (auto* mark = row->RatingMark[j].Get()) mark->gameObject().SetActive(int(j) < lit);
  }
  if (Engine::GameObject* display = VisualPlayer.Get()) {
    Engine::Transform& models = display->transform();
    // Limits the loop to models that exist and have a ship entry; further children of the display
    // are left as they are.
    const int shown = std::min(int(Player.size()), models.childCount());
    for (int i = 0; i < shown; ++i) models.GetChild(i)->gameObject().SetActive(i == _avatarIndex);
  }
}

void PlayerSelectUIManager::NextAvatar() {
  const int last = int(Player.size()) - 1;
  // Wraps from the last ship to the first: with 3 ships, 2 goes to 0. The event below is raised
  // even when a single ship leaves the index unchanged.
  if (_avatarIndex < last)
    AvatarIndex(_avatarIndex + 1);
  else if (_avatarIndex != 0)
    AvatarIndex(0);
  RiseOnUIEvent(PlayerSelectUIEvents::OnSwitchPlayer);
}

void PlayerSelectUIManager::PreviousAvatar() {
  const int last = int(Player.size()) - 1;
  if (_avatarIndex > 0)
    AvatarIndex(_avatarIndex - 1);
  else if (last > 0)
    AvatarIndex(last);
  RiseOnUIEvent(PlayerSelectUIEvents::OnSwitchPlayer);
}

void PlayerSelectUIManager::Accept() {
  RiseOnUIEvent(PlayerSelectUIEvents::Accept);
  if (Player.empty()) return;
  // The ship shown, as RefreshScreen shows it: an index set out of range never reads past.
  const PlayerInfo& shown = Player[ShownIndex()];
  GameManager* game = GameManager::Instance();
  // Assigned before either scene change, with the vertical and the horizontal ship together.
  game->AssignSelectedShip(PlayerObject{shown.VerticalPlayerShip, shown.HorizontalPlayerShip});
  if (game->NewGame) {
    // Cleared once used, so that a later ship change returns to the main scene rather than
    // starting the first level again.
    game->NewGame = false;
    game->ToFirstLevel();
  } else {
    game->ToMainScene();
  }
}

void PlayerSelectUIManager::Back() {
  RiseOnUIEvent(PlayerSelectUIEvents::Back);
  // NewGame is left as it stands here.
  GameManager::Instance()->ToMainScene();
}

}  // namespace Korvex
