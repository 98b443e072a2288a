#pragma once
// What the render and level workloads share: each renderer measured on its own video driver
// (software on SDL's dummy driver; opengl and opengles2 under the X display when there is one,
// else SDL's offscreen driver through EGL), and the median of a run's frame times.
#include <functional>
#include <string>
#include <vector>

namespace Bench {

/// glFinish, which waits until the GL drawing is done; looked up with the renderer's context
/// current.
using FinishFn = void (*)();

/// For each of `renderers`, starts SDL's video on its driver, calls `body(renderer, driver)`
/// and stops the video again; a renderer whose video does not start is named on stderr, after
/// `what` ("render", "levels").
void ForEachRenderer(const std::vector<std::string>& renderers, const char* what,
                     const std::function<void(const std::string&, const char*)>& body);

/// The middle value (the upper one of an even count); 0 for none.
double Median(std::vector<double> v);

}  // namespace Bench
