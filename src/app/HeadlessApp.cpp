#include "app/HeadlessApp.h"

#include <cstdio>
#include <ostream>
#include <string>

#include "app/AutoplayPlayer.h"
#include "app/GameSession.h"
#include "platform/input/ScriptedInput.h"

int HeadlessApp::Run(std::ostream& out, const Play& play) {
  // The scripted player's finger, when it plays; a plain run has no touches at all.
  engine::ScriptedInput script;
  GameSessionBackends backends;
  if (_options.autoplay) backends.input = &script;
  GameSession session(_options, std::move(backends));
  std::string error;
  if (!session.Start(&error)) {
    std::fprintf(stderr, "crowdrun: %s\n", error.c_str());
    return 1;
  }
  if (_options.autoplay) {
    // The reports are the output: one JSON line per level and nothing else.
    AutoplayPlayer player(session.GetEngine(), script);
    const bool played = player.Play(*_options.autoplay, out);
    session.Finish();
    return played ? 0 : 1;
  }
  if (play)
    play(session);
  else
    session.RunFrames(_options.frames.value_or(LaunchOptions::DefaultFrames));
  session.Finish();
  out << session.Summary();
  return 0;
}
