#pragma once
// The game's page in a browser (the Emscripten build only; elsewhere these do nothing): the
// main loop the browser drives, the page's lasting storage, the orientation hint and a state
// read-out for the page's scripts. The page's side is app/web/ (korvex.html, korvex_pre.js).
//
//   BrowserPage::SetStateProvider([&] { return summaryJson; });   // window.korvexState()
//   BrowserPage::RunMainLoop([&] { frame(); });                     // never returns in a page
#include <functional>
#include <string>

namespace Engine::BrowserPage {

/// True in the browser build.
bool InPage();
/// Calls `frame` once per display frame (requestAnimationFrame), from the browser's own loop;
/// no blocking waits. In a page this never returns, so whatever `frame` uses must outlive the
/// caller's stack (allocate it). Elsewhere returns at once without calling it.
void RunMainLoop(std::function<void()> frame);
/// Stops the loop after the current frame (the game was quit).
void StopMainLoop();
/// Copies the files under the saves folder to the page's IndexedDB. A copy asked for while one
/// runs starts when that one ends, so the last change always lands.
void PersistFiles();
/// The folder the page's lasting storage is mounted on (by korvex_pre.js before main runs).
inline constexpr const char* kSavesFolder = "/saves";
/// Tells the page whether the game is portrait or landscape now: it shows a "turn your phone"
/// hint when the phone is held the other way, and locks the orientation where it may.
void ShowOrientation(bool landscape);
/// True once after the page was hidden or its "turn your phone" hint came up: nobody can play
/// the game until they come back, so a level pauses.
bool TakeCoveredNotice();
/// True on a touch phone or tablet: the page's only pointer is a finger (coarse, no hover).
/// Asked of the browser, not guessed from the screen's size; false when there is no page.
bool TouchOnly();
/// Buzzes the phone for `milliseconds` (navigator.vibrate, through korvex_pre.js), replacing a
/// buzz under way; nothing on a hidden page or a browser without vibration.
void Vibrate(int milliseconds);
/// The canvas's size on the page in CSS pixels; false when there is no page.
bool CanvasSize(int& width, int& height);
/// What window.korvexState() returns to the page's scripts (a JSON text); tests read it.
void SetStateProvider(std::function<std::string()> provider);

}  // namespace Engine::BrowserPage
