/*
 * Gives the pointer and animation events one spelling that publishers and subscribers can share.
 * Since the bus compares keys exactly, a literal that differs by one letter selects another list
 * or none, with no error.
 */
#pragma once
// Bus keys published by the in-game input areas and animations.
class EventKeys {
 public:
  static constexpr const char* GameDefaultPointerDown = "Game/DefaultPointerDown";
  static constexpr const char* GameDefaultPointerUp = "Game/DefaultPointerUp";
  static constexpr const char* GameCannonFlighterPointerDown = "Game/CannonFlighterPointerDown";
  static constexpr const char* GameCannonFlighterPointerUp = "Game/CannonFlighterPointerUp";
  static constexpr const char* GameInfoHided = "Game/Animations/GameInfoHided";
  static constexpr const char* GameBoxingPointerDown = "Game/BoxingPointerDown";
  static constexpr const char* GameBoxingPointerUp = "Game/BoxingPointerUp";
};
