#include "app/WindowApp.h"


#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <ostream>
#include <optional>
#include <string>
#include <vector>

#include "app/FramePacer.h"
#include "app/GameSession.h"
#include "app/QuietStderr.h"
#include "app/SdlDesktopControls.h"
#include "app/SdlPointerInput.h"
#include "app/WindowPlacement.h"
#include "core/GameStateManager.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/SdlAudioBackend.h"
#include "platform/haptics/SdlHapticsBackend.h"
#include "platform/render/GlRenderBackend.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/DesktopUrlOpener.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/UrlOpener.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Screen.h"
#include "platform/storage/PrefsStore.h"
#include "platform/storage/SaveStore.h"
#include "platform/ui/EventSystem.h"
#include "retention/DesktopNotificationRegistrar.h"
#include "retention/NotificationManager.h"

namespace {

// Desktop screens that do not say otherwise.
constexpr float FallbackDpi = 96.f;
// Without vertical sync (and without --fps) the loop holds itself to about this rate.
constexpr double FrameLimitSeconds = 1.0 / 60.0;

int Fail(int code, const std::string& message) {
  std::fprintf(stderr, "crowdrun: %s\n", message.c_str());
  return code;
}

// Owns the window and its GL context; SDL shuts down when it goes.
struct Window {
  SDL_Window* window = nullptr;
  SDL_GLContext context = nullptr;
  ~Window() {
    if (context) SDL_GL_DeleteContext(context);
    if (window) SDL_DestroyWindow(window);
    SDL_Quit();
  }
};

// Every display's usable area, the first display first.
std::vector<WindowRect> UsableDisplays() {
  std::vector<WindowRect> displays;
  for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
    SDL_Rect r;
    if (SDL_GetDisplayUsableBounds(i, &r) == 0) displays.push_back({r.x, r.y, r.w, r.h});
  }
  return displays;
}

// The window's place when it is a plain window (not full screen, not minimized).
std::optional<WindowRect> PlaceOf(SDL_Window* window) {
  const Uint32 flags = SDL_GetWindowFlags(window);
  if (flags & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_MINIMIZED | SDL_WINDOW_MAXIMIZED)) return std::nullopt;
  WindowRect rect;
  SDL_GetWindowPosition(window, &rect.x, &rect.y);
  SDL_GetWindowSize(window, &rect.width, &rect.height);
  return rect;
}

// The default portrait size, shrunk to fit the display's usable area.
void FitToDisplay(int& width, int& height) {
  SDL_Rect usable;
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0) return;
  const float k = std::min({1.f, usable.w * 0.95f / width, usable.h * 0.9f / height});
  width = std::max(1, static_cast<int>(width * k));
  height = std::max(1, static_cast<int>(height * k));
}

// Screen size and density from the window; touches are scaled the same way.
void FollowWindow(SDL_Window* window, SdlPointerInput& pointers) {
  int w = 0, h = 0, pw = 0, ph = 0;
  SDL_GetWindowSize(window, &w, &h);
  SDL_GL_GetDrawableSize(window, &pw, &ph);
  float dpi = 0.f;
  if (SDL_GetDisplayDPI(std::max(SDL_GetWindowDisplayIndex(window), 0), &dpi, nullptr, nullptr) != 0 || dpi <= 0.f)
    dpi = FallbackDpi;
  if (w > 0 && pw > w) dpi *= static_cast<float>(pw) / static_cast<float>(w);
  if (pw > 0 && ph > 0) engine::Screen::SetResolution(pw, ph, dpi);
  pointers.SetWindowSize(w, h, pw, ph);
}

}  // namespace

int WindowApp::Run(std::ostream& out) {
  const std::string noWindow = "; run it with --headless to play without a window";
  // What SDL and the sound library print while they start is theirs, not the player's.
  std::optional<QuietStderr> quiet;
  quiet.emplace(!_options.verbose);
  const auto fail = [&quiet](int code, const std::string& message) {
    quiet.reset();
    return Fail(code, message);
  };
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
    return fail(2, std::string("no display to open a window on (") + SDL_GetError() + ")" + noWindow);
  Window win;
  // Without a display SDL falls back to drivers that show nothing; a window nobody can see
  // is no game. They still serve when asked for by name (SDL_VIDEODRIVER).
  const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  const char* asked = SDL_getenv("SDL_VIDEODRIVER");
  if ((driver == "offscreen" || driver == "dummy") && !(asked && driver == asked))
    return fail(2, "no display to open a window on" + noWindow);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  // The window's place is kept with the player's preferences.
  if (_options.saveDir) engine::SaveStore::Instance().SetDirectory(*_options.saveDir);
  int width = DefaultWidth, height = DefaultHeight;
  int x = SDL_WINDOWPOS_CENTERED, y = SDL_WINDOWPOS_CENTERED;
  if (_options.size) {
    width = _options.size->width;
    height = _options.size->height;
  } else if (const std::optional<WindowRect> kept = WindowPlacement::Load(engine::PrefsStore::Instance())) {
    const WindowPlacement::Fitted fitted = WindowPlacement::Fit(*kept, UsableDisplays());
    width = fitted.width;
    height = fitted.height;
    if (fitted.x && fitted.y) x = *fitted.x, y = *fitted.y;
  } else {
    FitToDisplay(width, height);
  }
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (_options.fullscreen) {
    flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    // The display's whole size too, so it fills the screen where no window manager acts on
    // the full-screen flag.
    SDL_Rect display;
    if (SDL_GetDisplayBounds(0, &display) == 0) x = display.x, y = display.y, width = display.w, height = display.h;
  }
  win.window = SDL_CreateWindow("crowdrun", x, y, width, height, flags);
  if (!win.window) return fail(2, std::string("can't open a window (") + SDL_GetError() + ")" + noWindow);
  win.context = SDL_GL_CreateContext(win.window);
  if (!win.context)
    return fail(2, std::string("can't get an OpenGL 3.3 context (") + SDL_GetError() + ")" + noWindow);
  // Vertical sync holds the frames to the display's rate; --fps may hold them lower.
  if (SDL_GL_SetSwapInterval(1) != 0) engine::Log::Info(std::string("no vertical sync: ") + SDL_GetError());

  std::string why;
  auto renderer = engine::GlRenderBackend::Create(0, &why);
  if (!renderer) return fail(2, "can't draw in the window: " + why + noWindow);

  SdlPointerInput pointers;
  FollowWindow(win.window, pointers);
  SdlDesktopControls controls(pointers);
  GameSessionBackends backends;
  backends.clock = std::make_unique<engine::SystemClock>();
  backends.audio = engine::SdlAudioBackend::Create("dummy");
  backends.haptics = std::make_unique<engine::SdlHapticsBackend>();
  backends.render = std::move(renderer);
  backends.input = &pointers;
  quiet.reset();
  // The session goes before the window: its renderer frees GL objects in the live context.
  GameSession session(_options, std::move(backends));
  // A person at the desktop: addresses (the store page) open in the system's browser.
  engine::UrlOpener::SetBackend(std::make_unique<engine::DesktopUrlOpener>());
  // Reminders that come due while the window is in the background are shown.
  NotificationManager::SetRegistrarFactory([] {
    return std::make_unique<DesktopNotificationRegistrar>(std::make_unique<engine::DesktopNotifier>("crowdrun"));
  });
  struct DesktopServicesReset {
    ~DesktopServicesReset() {
      engine::UrlOpener::SetBackend(nullptr);
      NotificationManager::SetRegistrarFactory(nullptr);
    }
  } desktopServicesReset;
  std::string error;
  if (!session.Start(&error)) {
    if (!session.SavesRefused()) return Fail(1, error);
    // A player who started the game from a menu sees no terminal: say it in a box. The
    // stand-in drivers have nobody to show it to.
    if (driver != "offscreen" && driver != "dummy")
      SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "crowdrun", error.c_str(), win.window);
    return Fail(2, error);
  }
  SDL_StartTextInput();
  engine::Log::Info("window: " + std::to_string(engine::Screen::Width()) + "x" + std::to_string(engine::Screen::Height()) +
                    " pixels through SDL's '" + driver + "' video driver, sound through '" +
                    session.Audio().Backend().Name() + "'");

  bool quit = false, minimized = false, paused = false, held = false;
  // A minimized window and a paused match both hold the game: services save, sound holds.
  const auto hold = [&] {
    const bool want = minimized || paused;
    if (want == held) return;
    held = want;
    if (want) {
      pointers.CancelAll();
      controls.Release();
    }
    session.GetEngine().SetApplicationPaused(want);
    session.Audio().SetPaused(want);
    SDL_SetWindowTitle(win.window, paused ? "crowdrun (paused: Escape, Space or a click goes on)" : "crowdrun");
  };
  const auto isResumePress = [](const SDL_Event& e) {
    if (e.type == SDL_KEYDOWN)
      return e.key.keysym.scancode == SDL_SCANCODE_ESCAPE || e.key.keysym.scancode == SDL_SCANCODE_SPACE ||
             e.key.keysym.scancode == SDL_SCANCODE_RETURN;
    if (e.type == SDL_CONTROLLERBUTTONDOWN)
      return e.cbutton.button == SDL_CONTROLLER_BUTTON_A || e.cbutton.button == SDL_CONTROLLER_BUTTON_B ||
             e.cbutton.button == SDL_CONTROLLER_BUTTON_START;
    return e.type == SDL_MOUSEBUTTONDOWN || e.type == SDL_FINGERDOWN;
  };
  std::optional<FramePacer> pacer;
  if (_options.fps) pacer.emplace(*_options.fps);
  const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
  uint64_t lastFrame = SDL_GetPerformanceCounter();
  int frames = 0;
  while (!quit && !session.Ended() && (!_options.frames || frames < *_options.frames)) {
    const uint64_t frameStart = SDL_GetPerformanceCounter();
    SDL_Event e;
    // While held nothing runs; the loop only waits for the window or a key to bring it back.
    bool have = held ? SDL_WaitEventTimeout(&e, 250) != 0 : SDL_PollEvent(&e) != 0;
    for (; have; have = SDL_PollEvent(&e) != 0) {
      if (paused && isResumePress(e)) {
        paused = false;
        hold();
        continue;
      }
      if (pointers.Handle(e)) {
        // A real pointer puts the keyboard's focus away.
        if (e.type == SDL_MOUSEBUTTONDOWN || e.type == SDL_FINGERDOWN) controls.Focus().Clear();
        continue;
      }
      if (controls.Handle(e)) continue;
      switch (e.type) {
        case SDL_QUIT:
          quit = true;
          break;
        case SDL_KEYDOWN:
          if (engine::EventSystem* events = engine::EventSystem::Current()) {
            if (e.key.keysym.sym == SDLK_BACKSPACE) events->KeyInput(engine::EventSystem::Key::Backspace);
            if (e.key.keysym.sym == SDLK_ESCAPE) events->KeyInput(engine::EventSystem::Key::Escape);
            if (e.key.keysym.sym == SDLK_RETURN || e.key.keysym.sym == SDLK_KP_ENTER)
              events->KeyInput(engine::EventSystem::Key::Enter);
          }
          break;
        case SDL_TEXTINPUT:
          if (engine::EventSystem* events = engine::EventSystem::Current()) events->TextInput(e.text.text);
          break;
        case SDL_WINDOWEVENT:
          switch (e.window.event) {
            case SDL_WINDOWEVENT_SIZE_CHANGED:
              FollowWindow(win.window, pointers);
              break;
            case SDL_WINDOWEVENT_FOCUS_LOST:
              pointers.CancelAll();
              controls.Release();
              session.GetEngine().SetApplicationFocused(false);
              break;
            case SDL_WINDOWEVENT_FOCUS_GAINED:
              session.GetEngine().SetApplicationFocused(true);
              break;
            case SDL_WINDOWEVENT_MINIMIZED:
              // Like a phone sending the game to the background.
              minimized = true;
              hold();
              break;
            case SDL_WINDOWEVENT_RESTORED:
            case SDL_WINDOWEVENT_MAXIMIZED:
              minimized = false;
              hold();
              break;
          }
          break;
      }
    }
    if (quit || held) continue;
    const uint64_t now = SDL_GetPerformanceCounter();
    controls.Update(static_cast<double>(now - lastFrame) / frequency);
    lastFrame = now;
    // Back with no back button on show: a match pauses and the menu ends the game; between
    // them (a finish on its way to its result screen) it waits for the screen's own button.
    if (controls.TakeBack()) {
      const GameState state = GameStateManager::HasInstance() ? GameStateManager::Instance()->GameState() : GameState::None;
      if (state == GameState::Game) {
        paused = true;
        hold();
        continue;
      }
      if (state == GameState::Menu || state == GameState::None) {
        quit = true;
        continue;
      }
    }
    session.Step();
    ++frames;
    SDL_GL_SwapWindow(win.window);
    const double end = static_cast<double>(SDL_GetPerformanceCounter()) / frequency;
    if (pacer) {
      const double wait = pacer->Wait(end);
      if (wait > 0) SDL_Delay(static_cast<uint32_t>(wait * 1000.0));
      continue;
    }
    // A frame far shorter than the display's was not held by vertical sync (none, or a
    // driver that only pretends): wait out the rest.
    const double spent = end - static_cast<double>(frameStart) / frequency;
    if (spent < FrameLimitSeconds * 0.5) SDL_Delay(static_cast<uint32_t>((FrameLimitSeconds - spent) * 1000.0));
  }
  SDL_StopTextInput();
  if (const std::optional<WindowRect> place = PlaceOf(win.window)) WindowPlacement::Save(engine::PrefsStore::Instance(), *place);
  session.Finish();
  out << session.Summary();
  return 0;
}
