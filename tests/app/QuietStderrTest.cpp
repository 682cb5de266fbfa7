/*
 * Checks what reaches standard error while QuietStderr is in scope, both hushed and not. Each case
 * runs inside a helper that points the process's error descriptor at a temporary file, so raw
 * writes and stdio output are both caught and compared as text.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include "../TempFolder.h"
#include "app/QuietStderr.h"
#include "platform/runtime/Log.h"

namespace {

// Everything the process writes to its standard error while `body` runs.
template <class Body>
std::string StderrOf(Body body) {
  TempFolder folder;
  const std::string path = (folder.Path() / "stderr").string();
  // Text already buffered belongs to the real standard error, so it is pushed out before the
  // descriptor is swapped; the second flush, after the body, keeps the body's own text in the
  // file.
  std::fflush(stderr);
  const int saved = ::dup(STDERR_FILENO);
  const int file = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  ::dup2(file, STDERR_FILENO);
  ::close(file);
  body();
  std::fflush(stderr);
  ::dup2(saved, STDERR_FILENO);
  ::close(saved);
  std::ifstream in(path);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// What a library prints on its own goes straight to the file descriptor.
void LibraryNoise() {
  const char noise[] = "ALSA lib confmisc.c:855:(parse_card) cannot find card '0'\n";
  // The size less one leaves out the string's closing zero byte.
  [[maybe_unused]] const ssize_t written = ::write(STDERR_FILENO, noise, sizeof noise - 1);
  std::fprintf(stderr, "SDL: a note on the environment\n");
}

TEST(QuietStderrTest, LibrariesAreKeptQuietAndTheGamesOwnLinesComeAfter) {
  // Verbosity outlives the test, so the old value is put back at the end.
  const bool wasVerbose = engine::Log::Verbose();
  engine::Log::SetVerbose(false);
  const std::string quiet = StderrOf([] {
    // The hush ends with the lambda, before the capture does, so the held warning still lands in
    // the file.
    QuietStderr hush(true);
    LibraryNoise();
    engine::Log::Warning("no sound device; playing silently");
    engine::Log::Info("an information line");
  });
  EXPECT_EQ(quiet, "warning: no sound device; playing silently\n") << "the warning waits; info stays out unless verbose";

  engine::Log::SetVerbose(true);
  const std::string verbose = StderrOf([] {
    QuietStderr hush(false);
    LibraryNoise();
    engine::Log::Info("an information line");
  });
  EXPECT_NE(verbose.find("cannot find card"), std::string::npos) << verbose;
  EXPECT_NE(verbose.find("SDL: a note"), std::string::npos) << verbose;
  EXPECT_NE(verbose.find("an information line"), std::string::npos) << verbose;
  engine::Log::SetVerbose(wasVerbose);

  const std::string after = StderrOf([] { std::fprintf(stderr, "later\n"); });
  EXPECT_EQ(after, "later\n") << "standard error is back once it ends";
}

}  // namespace
