/*
 * Plays one session from start to finish, driven by the autoplayer, the caller's function or a
 * plain frame count, and turns the outcome into an exit code.
 */
#include "app/HeadlessApp.h"

#include <cstdio>
#include <ostream>
#include <string>

#include "app/AutoplayPlayer.h"
#include "app/GameSession.h"

int HeadlessApp::Run(std::ostream& out, const Play& play) {
  GameSession session(_options, GameSessionBackends{});
  std::string error;
  if (!session.Start(&error)) {
    std::fprintf(stderr, "crowdrun: %s\n", error.c_str());
    // 2 tells a refused save folder, which the player can fix, from any other failed start.
    return session.SavesRefused() ? 2 : 1;
  }
  if (_options.autoplay) {
    // The reports are the output: one JSON line per level and nothing else.
    const bool played = AutoplayPlayer::PlayIn(session, *_options.autoplay, out, _options.frames.value_or(-1));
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
