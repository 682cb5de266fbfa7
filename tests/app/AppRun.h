#pragma once
// Runs the shipped program with a command line and collects what it prints.
#include <stdlib.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <string>
#include "BuildPaths.h"

struct AppRun {
  int exitCode = -1;
  std::string output;  // stdout and stderr together

  // `prefix` sets environment variables ("A=1 B=2"); `args` follow the program's name.
  static AppRun Of(const std::string& prefix, const std::string& args) {
    AppRun run;
    const std::string command = prefix + " " + CROWDRUN_BINARY + " " + args + " 2>&1";
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return run;
    std::array<char, 256> chunk{};
    while (size_t n = std::fread(chunk.data(), 1, chunk.size(), pipe)) run.output.append(chunk.data(), n);
    const int status = ::pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
  }
};
