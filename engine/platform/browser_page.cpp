/*
 * Joins the game to its browser page, where each call goes through a small JavaScript shim to a
 * hook on Module, to the browser or to Emscripten. Outside Emscripten the same functions compile
 * to empty bodies or false, so callers need no conditionals. Data flows the other way through
 * korvex_state, which the page calls to run the stored provider and read its text.
 */
#include "engine/platform/browser_page.hpp"

#include <utility>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#include <emscripten/html5.h>
#endif

namespace Engine::BrowserPage {
namespace {

// A function-local static is built on first use, so a provider may be set even while other globals
// are still being initialised.
std::function<std::string()>& StateProvider() {
  static std::function<std::string()> provider;
  return provider;
}

#ifdef __EMSCRIPTEN__
// Emscripten takes a plain function pointer and a void*, so the std::function travels as that
// argument.
void RunFrame(void* frame) { (*static_cast<std::function<void()>*>(frame))(); }

// The page's hooks, set by korvex_pre.js; a page without them just plays.
EM_JS(void, PagePersist, (), {
  if (Module.korvexPersist) Module.korvexPersist();
});
EM_JS(int, PageCovered, (),
      { return Module.korvexTakeCovered && Module.korvexTakeCovered() ? 1 : 0; });
EM_JS(int, PageTouchOnly, (), {
  return window.matchMedia && window.matchMedia("(hover: none) and (pointer: coarse)").matches ? 1
                                                                                               : 0;
});
EM_JS(void, PageVibrate, (int milliseconds), {
  if (Module.korvexVibrate) Module.korvexVibrate(milliseconds);
});
EM_JS(void, PageOrientation, (int landscape), {
  if (Module.korvexOrientation) Module.korvexOrientation(landscape ? "landscape" : "portrait");
});
#endif

}  // namespace

void SetStateProvider(std::function<std::string()> provider) {
  StateProvider() = std::move(provider);
}

#ifdef __EMSCRIPTEN__

bool InPage() { return true; }

void RunMainLoop(std::function<void()> frame) {
  // Lives as long as the page: the loop outlasts this call's stack.
  auto* kept = new std::function<void()>(std::move(frame));
  // Simulating an infinite loop unwinds the caller's stack here, so statements after this call do
  // not run.
  emscripten_set_main_loop_arg(RunFrame, kept, 0, /*simulate_infinite_loop=*/1);
}

void StopMainLoop() { emscripten_cancel_main_loop(); }

void PersistFiles() { PagePersist(); }

void ShowOrientation(bool landscape) { PageOrientation(landscape ? 1 : 0); }

bool TakeCoveredNotice() { return PageCovered() != 0; }

bool TouchOnly() { return PageTouchOnly() != 0; }
void Vibrate(int milliseconds) {
  // Zero must not pass: navigator.vibrate(0) cancels a buzz under way.
  if (milliseconds > 0) PageVibrate(milliseconds);
}

bool CanvasSize(int& width, int& height) {
  double w = 0, h = 0;
  if (emscripten_get_element_css_size("#canvas", &w, &h) != EMSCRIPTEN_RESULT_SUCCESS) return false;
  // Rounds to the nearest pixel: 359.6 becomes 360.
  width = int(w + 0.5);
  height = int(h + 0.5);
  return width > 0 && height > 0;
}

#else

bool InPage() { return false; }
void RunMainLoop(std::function<void()>) {}
void StopMainLoop() {}
void PersistFiles() {}
void ShowOrientation(bool) {}
bool TakeCoveredNotice() { return false; }
bool TouchOnly() { return false; }
void Vibrate(int) {}
bool CanvasSize(int&, int&) { return false; }

#endif

}  // namespace Engine::BrowserPage

#ifdef __EMSCRIPTEN__
// window.korvexState() in korvex_pre.js; the text stays valid until the next call.
extern "C" EMSCRIPTEN_KEEPALIVE const char* korvex_state() {
  static std::string text;
  auto& provider = Engine::BrowserPage::StateProvider();
  // Without a provider the page still gets an empty object it can parse.
  text = provider ? provider() : "{}";
  return text.c_str();
}
#endif
