/*
 * Turns the command line into LaunchOptions, or into one error message for the user. Parse walks
 * the arguments once, checking each value by itself, and judges combinations only after the loop,
 * so the order of options doesn't matter there. ParseNumber and ParseSize do the strict number
 * reading and leave their target alone on failure. Usage describes the same options in text that
 * is kept by hand.
 */
#include "app/CommandLine.h"

#include "platform/runtime/LocalCalendar.h"

#include <charconv>
#include <limits>

namespace {

// An argument beginning with this is taken as a link without any option name in front of it.
constexpr const char* DeepLinkScheme = "crowdrun://";

// Accepts the text only if all of it is a number of type T and not below minimum. from_chars skips
// no spaces and takes no plus sign, so " 5", "+5" and "5a" fail, as do an empty text and a number
// too large for T. Both value and minimum must have the same type, or T can't be deduced.
template <class T>
bool ParseNumber(const std::string& text, T& value, T minimum) {
  T parsed{};
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), parsed);
  if (ec != std::errc() || end != text.data() + text.size() || parsed < minimum) return false;
  value = parsed;
  return true;
}

// "WIDTHxHEIGHT", each side within the accepted range.
bool ParseSize(const std::string& text, PixelSize& size) {
  // "540x960" splits at index 3 into 540 and 960. A second x, as in "1x2x3", stays in the height
  // part and makes it fail as a number.
  const auto x = text.find_first_of("xX");
  if (x == std::string::npos) return false;
  // Filled first and copied at the end, so a bad height doesn't leave a new width behind in size.
  PixelSize parsed;
  if (!ParseNumber(text.substr(0, x), parsed.width, LaunchOptions::MinimumSide) ||
      !ParseNumber(text.substr(x + 1), parsed.height, LaunchOptions::MinimumSide))
    return false;
  if (parsed.width > LaunchOptions::MaximumSide || parsed.height > LaunchOptions::MaximumSide) return false;
  size = parsed;
  return true;
}

}  // namespace

// Returns false at the first problem, with error set. Values go straight into options as they are
// read, so after a failure the earlier ones are already stored and the caller should not go on
// with them. A later repeat of an option overwrites the earlier one, and --help doesn't end the
// reading: a bad argument after it still fails.
bool CommandLine::Parse(const std::vector<std::string>& args, LaunchOptions& options, std::string& error) {
  // An option of the balance report given without it.
  std::string balanceOnly;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // Fetches the argument after the current option and moves i past it, so the loop doesn't read
    // it as an option. A next argument beginning with "--" counts as a missing value: "--csv
    // --jobs 2" reports that --csv needs one. A single dash gets through, so "--frames -5" is
    // turned down by the number check instead.
    auto value = [&](std::string& out) {
      if (i + 1 >= args.size() || args[i + 1].rfind("--", 0) == 0) {
        error = arg + " needs a value";
        return false;
      }
      out = args[++i];
      return true;
    };
    std::string text;
    if (arg == "--headless") {
      options.headless = true;
    } else if (arg == "--verbose") {
      options.verbose = true;
    } else if (arg == "--help" || arg == "-h") {
      options.help = true;
    } else if (arg == "--version") {
      options.version = true;
    } else if (arg == "--fullscreen") {
      options.fullscreen = true;
    } else if (arg == "--fps") {
      int fps = 0;
      if (!value(text)) return false;
      // ParseNumber knows only a lower bound, so the upper one is tested here, after parsing has
      // filled fps.
      if (!ParseNumber(text, fps, LaunchOptions::MinimumFps) || fps > LaunchOptions::MaximumFps) {
        error = "--fps wants a number of frames a second from " + std::to_string(LaunchOptions::MinimumFps) + " to " +
                std::to_string(LaunchOptions::MaximumFps) + ", not '" + text + "'";
        return false;
      }
      options.fps = fps;
    } else if (arg == "--frames") {
      int frames = 0;
      if (!value(text)) return false;
      // Zero is allowed here, unlike for --autoplay, --seeds and --jobs, which start at 1.
      if (!ParseNumber(text, frames, 0)) {
        error = "--frames wants a whole number of frames (0 or more), not '" + text + "'";
        return false;
      }
      options.frames = frames;
    } else if (arg == "--autoplay") {
      int levels = 0;
      if (!value(text)) return false;
      if (!ParseNumber(text, levels, 1)) {
        error = "--autoplay wants a number of levels (1 or more), not '" + text + "'";
        return false;
      }
      options.autoplay = levels;
    } else if (arg == "--seed") {
      // Read in a wider type than it is stored in: 4294967296 still parses and is then refused by
      // the range test, and the cast below can't lose anything. The minimum is written 0LL to
      // match this type.
      long long seed = 0;
      if (!value(text)) return false;
      if (!ParseNumber(text, seed, 0LL) || seed > std::numeric_limits<uint32_t>::max()) {
        error = "--seed wants a whole number from 0 to 4294967295, not '" + text + "'";
        return false;
      }
      options.seed = static_cast<uint32_t>(seed);
    } else if (arg == "--now") {
      if (!value(text)) return false;
      // Reads the text as local time; an empty result means it could not be read as a date.
      const std::optional<engine::LocalCalendar::TimePoint> now = engine::LocalCalendar::ParseLocal(text);
      if (!now) {
        error = "--now wants a local date and time like 2026-12-25T10:00:00, not '" + text + "'";
        return false;
      }
      options.now = *now;
    } else if (arg == "--save-dir") {
      if (!value(text)) return false;
      options.saveDir = text;
    } else if (arg == "--content") {
      if (!value(text)) return false;
      options.contentDir = text;
    } else if (arg == "--check-content") {
      options.checkContent = true;
    } else if (arg == "--balance") {
      options.balance = true;
    } else if (arg == "--seeds" || arg == "--jobs") {
      int count = 0;
      if (!value(text)) return false;
      if (!ParseNumber(text, count, 1)) {
        error = arg + " wants a whole number (1 or more), not '" + text + "'";
        return false;
      }
      if (arg == "--seeds") options.balanceSeeds = count;
      else options.jobs = count;
      // Remembered for the check after the loop, since --balance may still follow. With several
      // such options the last one is named in the message.
      balanceOnly = arg;
    } else if (arg == "--csv") {
      if (!value(text)) return false;
      options.balanceCsv = text;
      balanceOnly = arg;
    } else if (arg == "--language") {
      if (!value(text)) return false;
      // Checks only the form, two or three ASCII letters in either case; whether the game has that
      // language isn't decided here, so "xx" passes.
      if (text.size() < 2 || text.size() > 3 ||
          text.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ") != std::string::npos) {
        error = "--language wants a two-letter language code such as de, not '" + text + "'";
        return false;
      }
      options.language = text;
    } else if (arg == "--deeplink") {
      if (!value(text)) return false;
      // Kept just as given, with or without the scheme; the branch below stores the whole link,
      // scheme included.
      options.deepLink = text;
    } else if (arg.rfind(DeepLinkScheme, 0) == 0) {
      // What a desktop's handler of crowdrun:// links passes on.
      options.deepLink = arg;
    } else if (arg == "--marketing") {
      options.marketing = true;
    } else if (arg == "--quality") {
      if (!value(text)) return false;
      // Letters only and at most 32 of them; the name isn't compared with the quality levels that
      // exist.
      if (text.empty() || text.size() > 32 ||
          text.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ") != std::string::npos) {
        error = "--quality wants the name of a quality level such as High or Low, not '" + text + "'";
        return false;
      }
      options.quality = text;
    } else if (arg == "--screenshot") {
      if (!value(text)) return false;
      options.screenshot = text;
    } else if (arg == "--size") {
      PixelSize size;
      if (!value(text)) return false;
      if (!ParseSize(text, size)) {
        error = "--size wants WIDTHxHEIGHT in pixels, each from " + std::to_string(LaunchOptions::MinimumSide) +
                " to " + std::to_string(LaunchOptions::MaximumSide) + ", not '" + text + "'";
        return false;
      }
      options.size = size;
    } else {
      // Words without dashes end up here too, as no plain arguments are accepted apart from a
      // link.
      error = "unknown option '" + arg + "'";
      return false;
    }
  }
  // The scripted player runs on the virtual clock; a window runs on the wall clock.
  if (options.autoplay && !options.headless && !options.screenshot) {
    error = "--autoplay plays on the virtual clock: use it with --headless or --screenshot";
    return false;
  }
  // Without this, "--headless --seeds 3" would be accepted and the 3 would have no effect on an
  // ordinary run.
  if (!balanceOnly.empty() && !options.balance) {
    error = balanceOnly + " belongs to the balance report: use it with --headless --balance";
    return false;
  }
  // The other modes would compete with the report for the same run. As --check-content is refused
  // here, the next rule only has to deal with it outside the balance report.
  if (options.balance && (!options.headless || options.screenshot || options.autoplay || options.checkContent)) {
    error = "--balance plays every level itself on the virtual clock: use it with --headless, without --screenshot, --autoplay or --check-content";
    return false;
  }
  if (options.checkContent && (options.screenshot || options.autoplay)) {
    error = "--check-content checks the content and plays nothing: leave out --screenshot and --autoplay";
    return false;
  }
  return true;
}

// One literal pieced together from adjacent strings, without commas between them. Nothing links it
// to Parse: a new option, a changed default or a changed limit has to be entered here as well.
std::string CommandLine::Usage() {
  return "usage: crowdrun [--headless | --screenshot FILE.png] [--frames N] [--autoplay N] [--size WxH] [--seed S]\n"
         "                [--now DATE] [--save-dir DIR] [--content DIR] [--language xx]\n"
         "                [--deeplink VALUE | crowdrun://VALUE] [--marketing] [--quality NAME] [--verbose]\n"
         "                [--fps N] [--fullscreen] [--version] [--help]\n"
         "       crowdrun --check-content [--content DIR]\n"
         "       crowdrun --headless --balance [--seeds K] [--csv FILE] [--jobs N] [--content DIR]\n"
         "  (no option)     play in a window; closing it, or Escape in the menu, quits\n"
         "  --headless      run without a window, on the virtual clock (60 frames per second)\n"
         "  --screenshot F  run like --headless but draw offscreen, then save the last frame as a PNG\n"
         "  --frames N      quit after N frames (600 by default without a window)\n"
         "  --autoplay N    play N levels with a scripted finger; headless, it prints one JSON report per level\n"
         "  --size WxH      the picture's size for --screenshot (540x960), the window's first size\n"
         "  --seed S        seed of the game's random generator (default 1)\n"
         "  --now DATE      headless and screenshot runs: the device's date and time at the start,\n"
         "                  local time, 2026-12-25T10:00:00 (default: the system clock)\n"
         "  --save-dir DIR  keep saved progress and preferences in DIR\n"
         "  --content DIR   read the game's content from DIR\n"
         "  --language xx   show the interface in this language (de, en, es, ru); default: the system's\n"
         "  --deeplink V    open the game through a marketing link's value (also crowdrun://V)\n"
         "  --marketing     show the tools menu for promotional videos and testing\n"
         "  --quality NAME  rendering quality: High (shadow maps, anti-aliasing) or Low (blob shadows,\n"
         "                  for slow machines); default: High\n"
         "  --verbose       print information lines of the log too, and the libraries' start-up lines\n"
         "  --fps N         the window draws at most N frames a second (default: the display's rate)\n"
         "  --fullscreen    the window fills the screen\n"
         "  --version       print the version and quit\n"
         "  --help          print this and quit\n"
         "  --check-content load and build every file and level of the content; one line per problem,\n"
         "                  exit code 1 when there is any\n"
         "  --balance       play every level from a fresh save with the scripted player, seeds 1..K,\n"
         "                  and print the balance table\n"
         "  --seeds K       plays of each level in the balance table (default 5)\n"
         "  --csv FILE      also write the balance table as CSV to FILE\n"
         "  --jobs N        plays running at once for the balance table (default: one per core)\n";
}

// CROWDRUN_VERSION is a macro that must be defined before this is compiled. Starting from a
// std::string makes + join the parts, which two plain literals can't do.
std::string CommandLine::VersionLine() { return std::string("crowdrun ") + CROWDRUN_VERSION + "\n"; }
