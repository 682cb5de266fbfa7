/*
 * Renders a session into an offscreen framebuffer and writes the final picture to disk. The EGL
 * context comes first, then a renderer bound to its framebuffer, then the session that takes the
 * renderer over; the pixels are read back from the context once the frames are played. Any step
 * that fails ends the run with one line on stderr.
 */
#include "app/ScreenshotApp.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <ostream>
#include <string>

#include "app/GameSession.h"
#include "platform/render/EglOffscreenContext.h"
#include "platform/render/GlRenderBackend.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Screenshot.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Screen.h"
#include "platform/runtime/Time.h"

namespace {

int Fail(const std::string& message, int code = 1) {
  std::fprintf(stderr, "crowdrun: %s\n", message.c_str());
  return code;
}

}  // namespace

int ScreenshotApp::Run(std::ostream& out, const Play& play) {
  const std::string path = _options.screenshot.value_or("screenshot.png");
  const PixelSize size = _options.size.value_or(DefaultSize);
  // Set before the session is built, so that start-up code already sees the picture's size.
  engine::Screen::SetResolution(size.width, size.height, engine::Screen::DefaultDpi);

  std::string why;
  // The context outlives the session: the renderer frees its GL objects in it.
  std::unique_ptr<engine::EglOffscreenContext> context =
      engine::EglOffscreenContext::Create(size.width, size.height, &why);
  if (!context) return Fail("can't render offscreen: " + why);
  auto renderer = engine::GlRenderBackend::Create(context->Framebuffer(), &why);
  if (!renderer) return Fail("can't render offscreen: " + why);

  GameSessionBackends backends;
  backends.render = std::move(renderer);
  GameSession session(_options, std::move(backends));
  std::string error;
  if (!session.Start(&error)) return session.SavesRefused() ? Fail(error, 2) : Fail(error);
  if (play)
    play(session);
  else
    session.RunFrames(_options.frames.value_or(LaunchOptions::DefaultFrames));
  // Asked for no frames: the picture shows the game as it starts.
  if (engine::Time::FrameCount() == 0) session.Render().RenderScene(session.GetScene());
  // Copied out before Finish(), so nothing the shutdown does can change the picture.
  const std::vector<uint8_t> pixels = context->ReadPixels();
  session.Finish();

  // The writer's own log line would repeat what the one below says.
  auto previous = engine::Log::SetSink([](engine::LogLevel, const std::string&) {});
  // Cleared so that an error left by an earlier call is not blamed for a failed write, and copied
  // straight after it, before restoring the sink can change it.
  errno = 0;
  const bool written = engine::Screenshot::WritePng(path, size.width, size.height, pixels);
  const int writeError = errno;
  engine::Log::SetSink(previous);
  if (!written)
    return Fail("can't write the screenshot to '" + path + "'" +
                (writeError ? std::string(" (") + std::strerror(writeError) + ")" : std::string()));
  out << session.Summary();
  out << "crowdrun: wrote " << path << " (" << size.width << "x" << size.height << ")\n";
  return 0;
}
