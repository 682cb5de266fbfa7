#pragma once
// The geo-location service's answer: whether it found the player, and the country.
#include <string>

#include "platform/scene/Reflection.h"

class GeoDataInfo {
 public:
  static constexpr const char* SuccessResult = "success";

  std::string status;
  std::string country;

  bool IsSuccess() const { return status == SuccessResult; }
  std::string ToString() const { return "Country: " + country + ", Success: " + (IsSuccess() ? "True" : "False"); }

  void Reflect(engine::Visitor& v) {
    v("status", status);
    v("country", country);
  }
};
