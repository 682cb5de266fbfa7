#pragma once
// A game controller SDL makes up ("Test pad"), with every axis and button of one; a rumble
// callback, when given, hears what its motors are asked. Returns the device index, or -1.
#include <SDL.h>

inline int AttachVirtualPad(void* userdata = nullptr, int (*rumble)(void*, Uint16, Uint16) = nullptr) {
  SDL_VirtualJoystickDesc desc{};
  desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
  desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
  desc.naxes = SDL_CONTROLLER_AXIS_MAX;
  desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
  desc.name = "Test pad";
  desc.userdata = userdata;
  desc.Rumble = rumble;
  return SDL_JoystickAttachVirtualEx(&desc);
}
