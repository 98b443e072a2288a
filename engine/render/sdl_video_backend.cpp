#include "engine/render/sdl_video_backend.hpp"

#include <algorithm>
#include <cstddef>
#include <optional>
#include <string>

#include <SDL.h>
#include <SDL_image.h>

#include "engine/core/log.hpp"
#include "engine/draw/texture_store.hpp"
#include "engine/platform/display.hpp"
#include "engine/platform/screen.hpp"
#include "engine/platform/storage.hpp"

namespace Engine {
namespace {

// Submit hands vertex memory to SDL without converting it, so sizes and offsets have to agree.
static_assert(sizeof(DrawVertex) == sizeof(SDL_Vertex));
static_assert(offsetof(DrawVertex, color) == offsetof(SDL_Vertex, color));
static_assert(offsetof(DrawVertex, u) == offsetof(SDL_Vertex, tex_coord));
static_assert(sizeof(DrawColor) == sizeof(SDL_Color));

// The name must match exactly. The -1 for no match is also SDL's own value for "pick a suitable
// driver", which the software fallback relies on.
int DriverIndex(const std::string& name) {
  for (int i = 0, n = SDL_GetNumRenderDrivers(); i < n; ++i) {
    SDL_RendererInfo info;
    if (SDL_GetRenderDriverInfo(i, &info) == 0 && name == info.name) return i;
  }
  return -1;
}

// SDL_image writes into this: the bytes stay in memory until the file is written whole, so a
// write that fails (a full disk) is seen rather than leaving a truncated picture.
size_t AppendToString(SDL_RWops* rw, const void* data, size_t size, size_t count) {
  static_cast<std::string*>(rw->hidden.unknown.data1)
      ->append(static_cast<const char*>(data), size * count);
  return count;
}
Sint64 StringSize(SDL_RWops* rw) {
  return Sint64(static_cast<std::string*>(rw->hidden.unknown.data1)->size());
}
Sint64 StringSeek(SDL_RWops* rw, Sint64 offset, int whence) {
  // Only "where am I" (the end): the writer appends and never goes back.
  return offset == 0 && whence != RW_SEEK_SET ? StringSize(rw) : -1;
}
int NoClose(SDL_RWops*) { return 0; }

std::optional<std::string> EncodePng(SDL_Surface* surface) {
  std::string bytes;
  SDL_RWops* rw = SDL_AllocRW();
  if (!rw) return std::nullopt;
  rw->type = SDL_RWOPS_UNKNOWN;
  rw->size = StringSize;
  rw->seek = StringSeek;
  rw->read = nullptr;
  rw->write = AppendToString;
  rw->close = NoClose;
  rw->hidden.unknown.data1 = &bytes;
  const bool ok = IMG_SavePNG_RW(surface, rw, 0) == 0;
  SDL_FreeRW(rw);
  if (!ok) return std::nullopt;
  return bytes;
}

// Solid draws go without blending while it lives (the texture's, or for no texture the
// renderer's, blend mode), then blend again.
class OpaqueDraw {
 public:
  OpaqueDraw(SDL_Renderer* renderer, SDL_Texture* texture, bool on)
      : _renderer(renderer), _texture(texture), _on(on) {
    if (_on) Set(SDL_BLENDMODE_NONE);
  }
  ~OpaqueDraw() {
    if (_on) Set(SDL_BLENDMODE_BLEND);
  }
  OpaqueDraw(const OpaqueDraw&) = delete;
  OpaqueDraw& operator=(const OpaqueDraw&) = delete;

 private:
  void Set(SDL_BlendMode mode) {
    if (_texture)
      SDL_SetTextureBlendMode(_texture, mode);
    else
      SDL_SetRenderDrawBlendMode(_renderer, mode);
  }
  SDL_Renderer* _renderer;
  SDL_Texture* _texture;
  bool _on;
};

// A solid colour over all of a `w` x `h` drawable, drawn first: a camera's backdrop filling a
// window without bars.
bool CoversAll(const DrawBatch& b, int w, int h) {
  if (b.kind != BatchKind::Triangles || b.texture != kNoTexture || !b.opaque || b.items != 1 ||
      b.vertexCount != 4)
    return false;
  float x0 = b.vertices[0].x, y0 = b.vertices[0].y, x1 = x0, y1 = y0;
  for (int i = 1; i < 4; ++i) {
    if (!(b.vertices[i].color == b.vertices[0].color)) return false;
    x0 = std::min(x0, b.vertices[i].x), x1 = std::max(x1, b.vertices[i].x);
    y0 = std::min(y0, b.vertices[i].y), y1 = std::max(y1, b.vertices[i].y);
  }
  return x0 <= 0 && y0 <= 0 && x1 >= float(w) && y1 >= float(h);
}

}  // namespace

SdlVideoBackend::SdlVideoBackend(SDL_Window* window) : SdlVideoBackend(window, Options{}) {}

SdlVideoBackend::SdlVideoBackend(SDL_Window* window, const Options& options) : _window(window) {
  // Naming a driver turns SDL's command batching off unless asked for explicitly.
  SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
  // The software renderer draws into the window's own framebuffer (X11 shared memory) rather
  // than one SDL would otherwise make of a GL texture: where GL itself draws in software
  // (llvmpipe) that texture cost a whole-window draw per frame (2.9 ms at 720x1280) on top.
  // SDL decides once per video start, when the first window framebuffer is made.
  const char* named = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
  if (options.driver == "software" ||
      (options.driver.empty() && named && SDL_strcasecmp(named, "software") == 0))
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  const Uint32 vsync = options.vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
  if (!options.driver.empty()) {
    const int index = DriverIndex(options.driver);
    if (index >= 0) _renderer = SDL_CreateRenderer(window, index, vsync);
    if (!_renderer)
      Log::Warning("render driver '" + options.driver + "' unavailable: " + SDL_GetError());
  }
  if (!_renderer) _renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | vsync);
  if (!_renderer) {
    Log::Info(std::string("no accelerated renderer (") + SDL_GetError() +
              "): drawing with the software renderer");
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    _renderer = SDL_CreateRenderer(window, DriverIndex("software"), 0);
  }
  if (!_renderer) {
    Log::Error(std::string("no renderer for the window: ") + SDL_GetError());
    return;
  }
  SDL_RendererInfo info;
  SDL_GetRendererInfo(_renderer, &info);
  _name = info.name;
  _software = (info.flags & SDL_RENDERER_SOFTWARE) != 0 || _name == "software";
  _vsync = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
  SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
  OnResize();
}

SdlVideoBackend::~SdlVideoBackend() {
  // Textures go first: destroying the renderer frees its textures too, which would leave these
  // handles dangling.
  for (Uploaded& u : _textures)
    if (u.texture) SDL_DestroyTexture(u.texture);
  if (_renderer) SDL_DestroyRenderer(_renderer);
}

void SdlVideoBackend::OnResize() {
  if (!_renderer) return;
  SDL_GetRendererOutputSize(_renderer, &_drawableW, &_drawableH);
  _gameW = 0;  // refit on the next Target()
}

// A refused switch leaves _vsync unchanged, so it still describes the renderer.
bool SdlVideoBackend::SetVSync(bool on) {
  if (!_renderer) return false;
  if (on == _vsync) return true;
  if (SDL_RenderSetVSync(_renderer, on ? 1 : 0) != 0) {
    Log::Info(std::string("vertical sync could not be switched: ") + SDL_GetError());
    return false;
  }
  _vsync = on;
  return true;
}

DrawTarget SdlVideoBackend::Target() const {
  auto* self = const_cast<SdlVideoBackend*>(this);
  if (_gameW != Screen::Current().width || _gameH != Screen::Current().height ||
      _wholeMultiples != Display::Current().WholeMultiples) {
    self->_gameW = Screen::Current().width;
    self->_gameH = Screen::Current().height;
    self->_wholeMultiples = Display::Current().WholeMultiples;
    self->_box = Letterbox::Fit(_drawableW, _drawableH, _gameW, _gameH, _wholeMultiples);
  }
  DrawTarget t = _box.Target();
  t.preferRects = _software;
  t.needsPixels = true;
  // SDL 2.26's triangle fill keeps texel x 4 x twice the triangle's area in an int: 2^29 for a
  // quad's area times its page side, halved for rounding room.
  if (_software) t.fillLimit = double(1 << 28);
  return t;
}

SDL_Texture* SdlVideoBackend::TextureFor(const DrawList& list, TextureId id) {
  if (id == kNoTexture || !list.textures()) return nullptr;
  const TexturePage* page = list.textures()->Page(id);
  if (!page || page->pixels.empty()) return nullptr;
  if (_textures.size() < id) _textures.resize(id);
  Uploaded& u = _textures[id - 1];
  if (u.texture && u.version == page->version) return u.texture;
  if (u.texture && (u.width != page->width || u.height != page->height)) {
    SDL_DestroyTexture(u.texture);
    u.texture = nullptr;
  }
  if (!u.texture) {
    u.texture = SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                  page->width, page->height);
    if (!u.texture) {
      Log::Error(std::string("texture upload failed: ") + SDL_GetError());
      return nullptr;
    }
    SDL_SetTextureBlendMode(u.texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(u.texture, SDL_ScaleModeLinear);
    u.nearest = false;
    u.width = page->width;
    u.height = page->height;
  }
  SDL_UpdateTexture(u.texture, nullptr, page->pixels.data(), page->width * 4);
  u.version = page->version;
  return u.texture;
}

void SdlVideoBackend::Sample(TextureId id, SDL_Texture* texture, bool nearest) {
  Uploaded& u = _textures[id - 1];
  if (u.nearest == nearest) return;
  // SDL sets a texture's filter at once, not in its command queue: what is queued goes first.
  SDL_RenderFlush(_renderer);
  SDL_SetTextureScaleMode(texture, nearest ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
  u.nearest = nearest;
}

void SdlVideoBackend::Submit(const DrawList& list, size_t first) {
  const std::vector<DrawBatch>& batches = list.batches();
  for (size_t i = first; i < batches.size(); ++i) {
    const DrawBatch& b = batches[i];
    SDL_Texture* texture = TextureFor(list, b.texture);
    if (texture) Sample(b.texture, texture, b.nearest);
    // SDL takes the blend mode as each draw is queued: set for this batch only.
    const OpaqueDraw opaque(_renderer, b.opaque ? texture : nullptr, b.opaque);
    if (b.kind != BatchKind::Rects) {
      const DrawVertex* v = b.vertices;
      SDL_RenderGeometryRaw(_renderer, texture, &v->x, sizeof(DrawVertex),
                            reinterpret_cast<const SDL_Color*>(&v->color), sizeof(DrawVertex),
                            &v->u, sizeof(DrawVertex), b.vertexCount, b.indices, b.indexCount,
                            sizeof(int));
      continue;
    }
    if (!texture) continue;
    const TexturePage* page = list.textures()->Page(b.texture);
    const SDL_Rect src{int(b.source.u0 * float(page->width) + 0.5f),
                       int(b.source.v0 * float(page->height) + 0.5f),
                       int((b.source.u1 - b.source.u0) * float(page->width) + 0.5f),
                       int((b.source.v1 - b.source.v0) * float(page->height) + 0.5f)};
    DrawColor mod{255, 255, 255, 255};
    for (int i = 0; i < b.rectCount; ++i) {
      const DrawRect& r = b.rects[i];
      if (!(r.color == mod)) {
        mod = r.color;
        SDL_SetTextureColorMod(texture, mod.r, mod.g, mod.b);
        SDL_SetTextureAlphaMod(texture, mod.a);
      }
      const SDL_FRect dst{r.x, r.y, r.w, r.h};
      SDL_RenderCopyF(_renderer, texture, &src, &dst);
    }
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
  }
}

void SdlVideoBackend::Render(const DrawList& list) {
  SDL_RenderSetClipRect(_renderer, nullptr);
  // With the cuts on, a backdrop over the whole drawable is the clear's colour rather than a
  // second fill of the window over the black.
  const std::vector<DrawBatch>& batches = list.batches();
  const bool backdrop =
      list.cutsOverdraw() && !batches.empty() && CoversAll(batches[0], _drawableW, _drawableH);
  const DrawColor clear = backdrop ? batches[0].vertices[0].color : DrawColor{0, 0, 0, 255};
  SDL_SetRenderDrawColor(_renderer, clear.r, clear.g, clear.b, 255);
  SDL_RenderClear(_renderer);
  const SDL_Rect clip{_box.x, _box.y, _box.width, _box.height};
  SDL_RenderSetClipRect(_renderer, &clip);
  Submit(list, backdrop ? 1 : 0);
  SDL_RenderSetClipRect(_renderer, nullptr);
}

void SdlVideoBackend::Present(const DrawList& list) {
  if (!_renderer) return;
  Render(list);
  SDL_RenderPresent(_renderer);
  // Only the pointer is kept, so the list must outlive any later SaveScreenshot, which draws
  // whatever the list holds by then.
  _last = &list;
}

bool SdlVideoBackend::SaveScreenshot(const std::string& path) {
  if (!_renderer) return false;
  // The back buffer is undefined after a present: draw the frame again and read that.
  if (_last) Render(*_last);
  SDL_Surface* shot =
      SDL_CreateRGBSurfaceWithFormat(0, _drawableW, _drawableH, 32, SDL_PIXELFORMAT_RGBA32);
  bool ok = shot && SDL_RenderReadPixels(_renderer, nullptr, SDL_PIXELFORMAT_RGBA32, shot->pixels,
                                         shot->pitch) == 0;
  std::optional<std::string> png = ok ? EncodePng(shot) : std::nullopt;
  if (shot) SDL_FreeSurface(shot);
  if (!png) {
    Log::Error("screenshot not written: " + path + ": " + SDL_GetError());
    return false;
  }
  // Whole or not at all; never onto a device, a pipe or through a link.
  if (!RegularFileOrNothing(path) || !WriteWholeFileAtomic(path, *png)) {
    Log::Error("screenshot not written: " + path);
    return false;
  }
  return true;
}

}  // namespace Engine
