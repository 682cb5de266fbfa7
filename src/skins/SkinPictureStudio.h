#pragma once
// The shop's pictures of the skins, drawn from the skins themselves: at start-up each skin is
// put on a runner in a little studio of its own (a scene apart from the game's, with a light
// and a camera) and photographed into the interface atlas, so a new skin needs no art. Runs
// without a renderer that can draw pictures (headless) make nothing and cost nothing; the
// tiles then show the skin's colours.
#include <string>

class ISkinReward;

class SkinPictureStudio {
 public:
  // Where the studio finds its model and how big a picture is, in sprite pixels.
  static constexpr const char* RunnerTemplate = "Characters/Runner";
  static constexpr int PictureSize = 192;

  // Photographs every skin of the skin store; false when no picture could be made.
  static bool Paint();
  // The sprite of the skin's picture, or empty while it has none.
  static std::string PictureOf(const ISkinReward& skin);
  static std::string PictureName(const std::string& skinId) { return "skin_picture_" + skinId; }
};
