#pragma once
// Opens a web or store address outside the game (the system browser, the store page). The
// front end installs the backend: the desktop one hands the address to the system's opener
// as one argument (never through a shell); without one (headless, tests) the address is
// only recorded. Only http and https addresses are opened.
#include <memory>
#include <string>
#include <vector>

namespace engine {

class UrlOpener {
 public:
  class Backend {
   public:
    virtual ~Backend() = default;
    // True when the address was handed on.
    virtual bool Open(const std::string& url) = 0;
  };

  // False (with a log line) for an address that is not http(s) or that the backend refused.
  static bool Open(const std::string& url);
  // Takes the backend; null goes back to recording only.
  static void SetBackend(std::unique_ptr<Backend> backend);
  // The addresses asked for while no backend was installed, oldest first.
  static const std::vector<std::string>& Recorded();
  static void ClearRecorded();
  static bool IsWebAddress(const std::string& url);
};

}  // namespace engine
