#include "engine/audio/music_renderer.hpp"

#include <utility>

namespace Engine {

MusicRenderer::MusicRenderer(Render render, bool worker) : _render(std::move(render)) {
  if (worker) _worker = std::thread([this] { Work(); });
}

MusicRenderer::~MusicRenderer() {
  {
    std::lock_guard lock(_mutex);
    _stop = true;
  }
  _wake.notify_all();
  if (_worker.joinable()) _worker.join();
  // Jobs never started break their promises: whoever still waits hears of it, nobody hangs.
}

RenderedMusicFuture MusicRenderer::Request(
    const std::string& clip, const std::function<std::shared_ptr<const MusicTrack>()>& load) {
  if (auto it = _cache.find(clip); it != _cache.end()) return it->second;
  Job job;
  job.track = load();
  RenderedMusicFuture result = job.done.get_future().share();
  if (!job.track) {
    job.done.set_value(nullptr);
  } else if (!_worker.joinable()) {
    RenderNow(job);
  } else {
    std::lock_guard lock(_mutex);
    _jobs.push_back(std::move(job));
  }
  _wake.notify_one();
  _cache.clear();
  _cache[clip] = result;
  return result;
}

void MusicRenderer::Work() {
  for (;;) {
    Job job;
    {
      std::unique_lock lock(_mutex);
      _wake.wait(lock, [this] { return _stop || !_jobs.empty(); });
      if (_stop) return;
      job = std::move(_jobs.front());
      _jobs.pop_front();
    }
    RenderNow(job);
  }
}

void MusicRenderer::RenderNow(Job& job) {
  try {
    job.done.set_value(std::make_shared<const RenderedMusic>(_render(*job.track)));
  } catch (...) {
    // Out of memory for a long track: the music stays silent, the game goes on.
    job.done.set_exception(std::current_exception());
  }
}

}  // namespace Engine
