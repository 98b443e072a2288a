/*
 * Runs the menu screen that picks a seed for the endless level, lists that seed's scores, and
 * starts a game or a replay. Buttons and typed digits change the seed, the selected entry and the
 * problem message, and Show then redraws the widgets from them and from freshly loaded scores.
 * Start binds the buttons, hides the screen and collects any seed left by a watched replay, which
 * the next Update uses to reopen the screen. Play needs a selected ship, so opening tries to
 * choose one before drawing.
 */
#include "game/ui/challenge_menu.hpp"

#include <string>

#include "engine/core/log.hpp"
#include "engine/library/library.hpp"
#include "engine/scene/world.hpp"
#include "game/replay/challenge_scores.hpp"
#include "game/replay/daily_challenge.hpp"
#include "game/shell/application.hpp"
#include "game/shell/game_manager.hpp"
#include "game/shell/game_session.hpp"
#include "game/shell/input_manager.hpp"
#include "game/ui/main_menu_ui_manager.hpp"

namespace Korvex {
namespace {

template <auto Method>
void OnClick(Engine::Ref<Engine::Button>& button, ChallengeMenu* self) {
  if (auto* b = button.Get()) b->onClick += Engine::Callback<>::Bind<Method>(self);
}

// The manager is checked first because Instance is used straight after it; with no manager there
// is no ship.
bool HasShip() { return GameManager::IsInitialize() && GameManager::Instance()->PlayerSelectedV(); }

// A player who has not chosen a ship flies the last one flown (the saved one) or else the first
// of the selection list, chosen for them here, rather than meeting dimmed Play buttons.
void ChooseShipIfNone(Engine::World& world) {
  if (!GameManager::IsInitialize() || HasShip() || !Engine::ContentLibrary::HasCurrent()) return;
  GameManager* game = GameManager::Instance();
  const auto& build = world.scenes().BuildList();
  const int select = game->ShipSelectSceneIndex;
  // The scene index is a setting and may lie outside the build list. No ship is chosen then, and
  // Show leaves the Play buttons disabled.
  if (select < 0 || select >= int(build.size())) return;
  if (auto ship = FirstListedShip(Engine::ContentLibrary::Current(), build[size_t(select)]))
    game->AssignSelectedShip(*ship);
}

}  // namespace

void ChallengeMenu::DeclareFields(Engine::Fields<ChallengeMenu>& f) {
  ENGINE_FIELD(f, ChallengeMenu::OpenButton);
  ENGINE_FIELD(f, ChallengeMenu::ChallengeCanvas);
  ENGINE_FIELD(f, ChallengeMenu::DailyButton);
  ENGINE_FIELD(f, ChallengeMenu::DailyText);
  ENGINE_FIELD(f, ChallengeMenu::SeedText);
  ENGINE_FIELD(f, ChallengeMenu::LessButton);
  ENGINE_FIELD(f, ChallengeMenu::MoreButton);
  ENGINE_FIELD(f, ChallengeMenu::PlaySeedButton);
  ENGINE_FIELD(f, ChallengeMenu::ScoresText);
  ENGINE_FIELD(f, ChallengeMenu::ScoresCaption);
  ENGINE_FIELD(f, ChallengeMenu::WatchRow);
  ENGINE_FIELD(f, ChallengeMenu::WatchButton);
  ENGINE_FIELD(f, ChallengeMenu::PreviousEntryButton);
  ENGINE_FIELD(f, ChallengeMenu::NextEntryButton);
  ENGINE_FIELD(f, ChallengeMenu::BackButton);
}

void ChallengeMenu::Start() {
  OnClick<&ChallengeMenu::Open>(OpenButton, this);
  OnClick<&ChallengeMenu::PlayDaily>(DailyButton, this);
  OnClick<&ChallengeMenu::PlaySeed>(PlaySeedButton, this);
  OnClick<&ChallengeMenu::Less>(LessButton, this);
  OnClick<&ChallengeMenu::More>(MoreButton, this);
  OnClick<&ChallengeMenu::Back>(BackButton, this);
  OnClick<&ChallengeMenu::Watch>(WatchButton, this);
  OnClick<&ChallengeMenu::PreviousEntry>(PreviousEntryButton, this);
  OnClick<&ChallengeMenu::NextEntry>(NextEntryButton, this);
  _seed = DailySeed(ChallengeDate());
  // Kept before Show first writes to this text, so that the content's wording can return once a
  // problem message is cleared.
  if (auto* t = ScoresCaption.Get()) _caption = t->text;
  if (auto* screen = ChallengeCanvas.Get()) screen->gameObject().SetActive(false);
  // Back from a watched replay: this screen again, once the main menu has set itself up.
  auto& back = world().Local<Application::ChallengeReturn>();
  _returnSeed = back.seed;
  _problem = back.problem;
  back = {};  // once: the menu met again later opens as usual
}

void ChallengeMenu::Update() {
  if (_returnSeed) {
    const uint64_t seed = *_returnSeed;
    // Cleared before opening, so the screen is opened for this seed once and not again at the next
    // update.
    _returnSeed.reset();
    OpenAt(seed);
  }
  auto* screen = ChallengeCanvas.Get();
  // Typed characters are read only while the screen is up; digits pressed elsewhere in the menu
  // must not alter the seed.
  if (!screen || !screen->gameObject().activeInHierarchy()) return;
  for (char c : world().input().TypedText()) Type(c);
}

void ChallengeMenu::Open() {
  MainMenuUIManager::RiseOnUIEvent(MainUIEvents::ButtonPressed);
  // Cleared here and not in OpenAt, which also serves the return from a replay and must keep the
  // message that came back with it.
  _problem.clear();
  OpenAt(DailySeed(ChallengeDate()));
}

void ChallengeMenu::OpenAt(uint64_t seed) {
  if (MainMenuUIManager::IsInitialize())
    if (auto* main = MainMenuUIManager::Instance()->MainMenuCanvas.Get())
      main->gameObject().SetActive(false);
  if (auto* screen = ChallengeCanvas.Get()) screen->gameObject().SetActive(true);
  _seed = seed;
  _selected = 0;
  _typing = false;
  // Has to come before Show, which decides from the selected ship whether the Play buttons can be
  // pressed.
  ChooseShipIfNone(world());
  Show();
  if (auto* daily = DailyButton.Get()) InputManager::SetSelectedUI(&daily->gameObject());
}

void ChallengeMenu::Back() {
  if (auto* screen = ChallengeCanvas.Get()) screen->gameObject().SetActive(false);
  if (MainMenuUIManager::IsInitialize()) MainMenuUIManager::Instance()->MainMenu();
}

// The date is read again at the press, so a screen left open past the change of day starts the new
// day's seed, even if the text still shows the old one.
void ChallengeMenu::PlayDaily() { Play(DailySeed(ChallengeDate())); }
void ChallengeMenu::PlaySeed() { Play(_seed); }

void ChallengeMenu::Play(uint64_t seed) {
  MainMenuUIManager::RiseOnUIEvent(MainUIEvents::ButtonPressed);
  // The endless level flies the selected ship; without one the buttons stay shut (Show).
  if (!HasShip()) return;
  GameManager::Instance()->ToChallenge(seed);
}

void ChallengeMenu::Less() {
  // The seed is unsigned, so stepping down from 0 would wrap to a huge number.
  if (_seed > 0) SeedChanged(_seed - 1);
  // Ends the number being typed: the next digit starts a new one instead of being added to the
  // stepped seed.
  _typing = false;
  Show();
}

void ChallengeMenu::More() {
  if (_seed < kMaxChallengeSeed) SeedChanged(_seed + 1);
  _typing = false;
  Show();
}

// The selected entry and the problem message belong to the old seed's table, so both are reset
// with it. Nothing is redrawn here; the callers follow with Show.
void ChallengeMenu::SeedChanged(uint64_t seed) {
  _seed = seed;
  _selected = 0;
  _problem.clear();
}

int ChallengeMenu::Entries() const { return int(ChallengeScores::Load().Table(_seed).size()); }

void ChallengeMenu::PreviousEntry() {
  if (_selected > 0) --_selected;
  Show();
}

void ChallengeMenu::NextEntry() {
  // Stops at the last entry: with three scores the selection ends at 2, and with none 1 < 0 fails
  // and it stays at 0.
  if (_selected + 1 < Entries()) ++_selected;
  Show();
}

void ChallengeMenu::Watch() {
  MainMenuUIManager::RiseOnUIEvent(MainUIEvents::ButtonPressed);
  if (!Application::CanWatch()) return;
  const ChallengeScores scores = ChallengeScores::Load();
  const auto& table = scores.Table(_seed);
  // Checked against the table just loaded, which need not be the one the list was drawn from.
  if (_selected < 0 || size_t(_selected) >= table.size()) return;
  std::string problem;
  std::string path = ChallengeScores::ReplayPath(table[size_t(_selected)].replay, problem);
  // An empty path means the replay cannot be played, and problem then holds the reason. It goes to
  // the log and, through Show, replaces the caption until the seed changes or the screen is opened
  // from the menu button.
  if (path.empty()) {
    Engine::Log::Warning(problem);
    _problem = problem;
    Show();
    return;
  }
  Application::Watch(std::move(path), _seed);
}

std::string ChallengeMenu::Caption() const {
  const auto* t = ScoresCaption.Get();
  return t ? t->text : "";
}

void ChallengeMenu::Type(char digit) {
  // Update passes on whatever was typed, so letters and signs are dropped here.
  if (digit < '0' || digit > '9') return;
  const uint64_t d = uint64_t(digit - '0');
  // The first digit replaces the seed shown and later ones are appended: after opening, 4 then 2
  // gives 4, then 4 * 10 + 2 = 42. A digit that would take the number past the largest seed is
  // ignored and the number stays as it was.
  if (!_typing) {
    SeedChanged(d);
    _typing = true;
  } else if (_seed * 10 + d <= kMaxChallengeSeed) {
    SeedChanged(_seed * 10 + d);
  }
  Show();
}

void ChallengeMenu::Show() {
  const bool ship = HasShip();
  if (auto* t = DailyText.Get())
    t->text =
        ship ? "Today (" + ChallengeDate() + "): seed " + std::to_string(DailySeed(ChallengeDate()))
             : "Choose a ship first (New Game or Ships)";
  if (auto* t = SeedText.Get()) t->text = std::to_string(_seed);
  // Both buttons depend on the ship alone; any seed within the limits can be played, with or
  // without scores.
  for (auto* b : {DailyButton.Get(), PlaySeedButton.Get()})
    if (b) b->interactable = ship;
  const ChallengeScores scores = ChallengeScores::Load();
  const auto& table = scores.Table(_seed);
  const bool watch = Application::CanWatch() && !table.empty();
  // Brought back into range before the list is marked and the arrow buttons are set, as both rely
  // on it.
  if (_selected >= int(table.size())) _selected = 0;
  if (auto* t = ScoresText.Get()) {
    // Lines are joined with a break before all but the first. Ranks count from 1 while _selected
    // counts from 0, so selection 0 marks the line starting "> 1.".
    std::string lines = table.empty() ? "No scores for this seed yet" : "";
    // The selected one is marked where it can be watched.
    for (size_t i = 0; i < table.size(); ++i)
      lines += (i ? "\n" : "") + std::string(watch && int(i) == _selected ? "> " : "") +
               std::to_string(i + 1) + ".  " + std::to_string(table[i].score) + "   " +
               table[i].date;
    t->text = lines;
  }
  // A problem takes the caption's place, and the stored wording comes back at the first redraw
  // after it is cleared.
  if (auto* t = ScoresCaption.Get()) t->text = _problem.empty() ? _caption : _problem;
  if (auto* row = WatchRow.Get()) row->gameObject().SetActive(watch);
  if (auto* b = PreviousEntryButton.Get()) b->interactable = _selected > 0;
  if (auto* b = NextEntryButton.Get()) b->interactable = _selected + 1 < int(table.size());
}

}  // namespace Korvex
