#pragma once
// Renders music tracks on a worker thread of its own, so starting a scene never waits for its
// music (a track takes a few hundred milliseconds to render). Ask for a track by its clip and
// get a future of it at once; a later ask for the same clip shares the render. Only the latest
// track is kept, as before: a rendered track is large, and a reload plays the same one again.
//
// Without threads (the browser build) Request renders in place, as before there was a worker.
//
// Threads: Request and the destructor on the main thread only. The worker touches nothing but
// the track it was handed (immutable) and the promise it fulfils, so the finished buffer reaches
// any thread through the future alone.
#include <condition_variable>
#include <deque>
#include <functional>
#include <future>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "engine/audio/music_track.hpp"
#include "engine/core/std_compat.hpp"

namespace Engine {

using RenderedMusicFuture = std::shared_future<std::shared_ptr<const RenderedMusic>>;

class MusicRenderer {
 public:
  /// How a track becomes samples; RenderMusic unless a test slows it down.
  using Render = std::function<RenderedMusic(const MusicTrack&)>;

  /// `worker`: render on a thread of its own, or else in Request itself.
  explicit MusicRenderer(Render render = RenderMusic, bool worker = Compat::kHasThreads);
  /// Waits for the render under way (if any) and drops the rest.
  ~MusicRenderer();
  MusicRenderer(const MusicRenderer&) = delete;
  MusicRenderer& operator=(const MusicRenderer&) = delete;

  /// The render of `clip`, already rendering or done, or else of the track `load` reads (here,
  /// on the calling thread), started now on the worker. A null track (it failed to load) gives
  /// a ready future of null. With a worker, returns without waiting for any render.
  RenderedMusicFuture Request(const std::string& clip,
                              const std::function<std::shared_ptr<const MusicTrack>()>& load);

 private:
  struct Job {
    std::shared_ptr<const MusicTrack> track;
    std::promise<std::shared_ptr<const RenderedMusic>> done;
  };
  void Work();
  void RenderNow(Job& job);

  Render _render;
  std::map<std::string, RenderedMusicFuture> _cache;  // main thread only
  std::mutex _mutex;                                  // guards _jobs and _stop
  std::condition_variable _wake;
  std::deque<Job> _jobs;
  bool _stop = false;
  std::thread _worker;  // last: it starts once everything it reads exists; none in place
};

}  // namespace Engine
