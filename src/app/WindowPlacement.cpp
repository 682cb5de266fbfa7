/*
 * Carries a window rectangle from one run to the next as four integer preferences and adapts it to
 * the displays present now. Load and Save apply the same minimum side, so a rectangle that is too
 * small is neither returned nor written. Fit is pure arithmetic on its arguments.
 */
#include "app/WindowPlacement.h"

#include <algorithm>

#include "platform/storage/PrefsStore.h"

namespace {

// The right and bottom edges are exclusive: on a display 1920 wide at x 0, x 1920 already belongs
// to a neighbour starting there.
bool Contains(const WindowRect& area, int x, int y) {
  return x >= area.x && y >= area.y && x < area.x + area.width && y < area.y + area.height;
}

}  // namespace

std::optional<WindowRect> WindowPlacement::Load(engine::PrefsStore& prefs) {
  if (!prefs.HasKey(WidthKey) || !prefs.HasKey(HeightKey)) return std::nullopt;
  WindowRect rect{prefs.GetInt(XKey), prefs.GetInt(YKey), prefs.GetInt(WidthKey), prefs.GetInt(HeightKey)};
  if (rect.width < MinimumSide || rect.height < MinimumSide) return std::nullopt;
  return rect;
}

void WindowPlacement::Save(engine::PrefsStore& prefs, const WindowRect& rect) {
  if (rect.width < MinimumSide || rect.height < MinimumSide) return;
  // Each write goes to disk; unchanged values are not written again.
  const auto set = [&prefs](const char* key, int value) {
    if (!prefs.HasKey(key) || prefs.GetInt(key) != value) prefs.SetInt(key, value);
  };
  set(XKey, rect.x);
  set(YKey, rect.y);
  set(WidthKey, rect.width);
  set(HeightKey, rect.height);
}

WindowPlacement::Fitted WindowPlacement::Fit(const WindowRect& kept, const std::vector<WindowRect>& displays) {
  Fitted fitted{kept.width, kept.height, std::nullopt, std::nullopt};
  const WindowRect* under = nullptr;
  for (const WindowRect& display : displays)
    if (Contains(display, kept.x + kept.width / 2, kept.y + kept.height / 2)) {
      under = &display;
      break;
    }
  // The first display only limits the size here; with no displays at all the kept size passes
  // through unchanged.
  const WindowRect* bounds = under ? under : (displays.empty() ? nullptr : &displays.front());
  if (bounds) {
    fitted.width = std::max(MinimumSide, std::min(kept.width, bounds->width));
    fitted.height = std::max(MinimumSide, std::min(kept.height, bounds->height));
  }
  if (under) {
    // Kept inside the display, so the whole window shows.
    fitted.x = std::max(under->x, std::min(kept.x, under->x + under->width - fitted.width));
    // On a display with y 0 and height 1040, a 960 high window kept at y 300 moves up to 80. The
    // outer max wins if the window is still taller than the display, keeping its top edge in view.
    fitted.y = std::max(under->y, std::min(kept.y, under->y + under->height - fitted.height));
  }
  return fitted;
}
