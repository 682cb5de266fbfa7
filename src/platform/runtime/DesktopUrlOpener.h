#pragma once
// The desktop's way to open an address: the system's opener program (xdg-open) started
// with the address as its only argument, without a shell, and not waited for.
#include <string>

#include "platform/runtime/UrlOpener.h"

namespace engine {

class DesktopUrlOpener : public UrlOpener::Backend {
 public:
  explicit DesktopUrlOpener(std::string program = "xdg-open") : _program(std::move(program)) {}
  bool Open(const std::string& url) override;

 private:
  std::string _program;
};

}  // namespace engine
