#include "game/ui/challenge_menu.hpp"

#include <string>

#include "engine/scene/world.hpp"
#include "game/replay/challenge_scores.hpp"
#include "game/replay/daily_challenge.hpp"
#include "game/shell/game_manager.hpp"
#include "game/shell/input_manager.hpp"
#include "game/ui/main_menu_ui_manager.hpp"

namespace Korvex {
namespace {

template <auto Method>
void OnClick(Engine::Ref<Engine::Button>& button, ChallengeMenu* self) {
  if (auto* b = button.Get()) b->onClick += Engine::Callback<>::Bind<Method>(self);
}

bool HasShip() { return GameManager::IsInitialize() && GameManager::Instance()->PlayerSelectedV(); }

}  // namespace

void ChallengeMenu::DeclareFields(Engine::Fields<ChallengeMenu>& f) {
  f.Add("OpenButton", &ChallengeMenu::OpenButton);
  f.Add("ChallengeCanvas", &ChallengeMenu::ChallengeCanvas);
  f.Add("DailyButton", &ChallengeMenu::DailyButton);
  f.Add("DailyText", &ChallengeMenu::DailyText);
  f.Add("SeedText", &ChallengeMenu::SeedText);
  f.Add("LessButton", &ChallengeMenu::LessButton);
  f.Add("MoreButton", &ChallengeMenu::MoreButton);
  f.Add("PlaySeedButton", &ChallengeMenu::PlaySeedButton);
  f.Add("ScoresText", &ChallengeMenu::ScoresText);
  f.Add("BackButton", &ChallengeMenu::BackButton);
}

void ChallengeMenu::Start() {
  OnClick<&ChallengeMenu::Open>(OpenButton, this);
  OnClick<&ChallengeMenu::PlayDaily>(DailyButton, this);
  OnClick<&ChallengeMenu::PlaySeed>(PlaySeedButton, this);
  OnClick<&ChallengeMenu::Less>(LessButton, this);
  OnClick<&ChallengeMenu::More>(MoreButton, this);
  OnClick<&ChallengeMenu::Back>(BackButton, this);
  _seed = DailySeed(ChallengeDate());
  if (auto* screen = ChallengeCanvas.Get()) screen->gameObject().SetActive(false);
}

void ChallengeMenu::Update() {
  auto* screen = ChallengeCanvas.Get();
  if (!screen || !screen->gameObject().activeInHierarchy()) return;
  for (char c : world().input().TypedText()) Type(c);
}

void ChallengeMenu::Open() {
  MainMenuUIManager::RiseOnUIEvent(MainUIEvents::ButtonPressed);
  if (MainMenuUIManager::IsInitialize())
    if (auto* main = MainMenuUIManager::Instance()->MainMenuCanvas.Get())
      main->gameObject().SetActive(false);
  if (auto* screen = ChallengeCanvas.Get()) screen->gameObject().SetActive(true);
  _seed = DailySeed(ChallengeDate());
  _typing = false;
  Show();
  if (auto* daily = DailyButton.Get()) InputManager::SetSelectedUI(&daily->gameObject());
}

void ChallengeMenu::Back() {
  if (auto* screen = ChallengeCanvas.Get()) screen->gameObject().SetActive(false);
  if (MainMenuUIManager::IsInitialize()) MainMenuUIManager::Instance()->MainMenu();
}

void ChallengeMenu::PlayDaily() { Play(DailySeed(ChallengeDate())); }
void ChallengeMenu::PlaySeed() { Play(_seed); }

void ChallengeMenu::Play(uint64_t seed) {
  MainMenuUIManager::RiseOnUIEvent(MainUIEvents::ButtonPressed);
  // The endless level flies the selected ship; without one the buttons stay shut (Show).
  if (!HasShip()) return;
  GameManager::Instance()->ToChallenge(seed);
}

void ChallengeMenu::Less() {
  if (_seed > 0) --_seed;
  _typing = false;
  Show();
}

void ChallengeMenu::More() {
  if (_seed < kMaxChallengeSeed) ++_seed;
  _typing = false;
  Show();
}

void ChallengeMenu::Type(char digit) {
  if (digit < '0' || digit > '9') return;
  const uint64_t d = uint64_t(digit - '0');
  if (!_typing) {
    _seed = d;
    _typing = true;
  } else if (_seed * 10 + d <= kMaxChallengeSeed) {
    _seed = _seed * 10 + d;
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
  for (auto* b : {DailyButton.Get(), PlaySeedButton.Get()})
    if (b) b->interactable = ship;
  if (auto* t = ScoresText.Get()) {
    const ChallengeScores scores = ChallengeScores::Load();
    const auto& table = scores.Table(_seed);
    std::string lines = table.empty() ? "No scores for this seed yet" : "";
    for (size_t i = 0; i < table.size(); ++i)
      lines += (i ? "\n" : "") + std::to_string(i + 1) + ".  " + std::to_string(table[i].score) +
               "   " + table[i].date;
    t->text = lines;
  }
}

}  // namespace Korvex
