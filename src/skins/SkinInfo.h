#pragma once
// The appearance data of a skin; the skin controllers of a character apply the kinds they
// understand and ignore the others.
class SkinInfo {
 public:
  virtual ~SkinInfo() = default;
};
