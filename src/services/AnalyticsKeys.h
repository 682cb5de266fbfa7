/*
 * Groups the analytics texts as compile-time constants in nested structs, so an event name sits
 * near the parameter names and values meant for it. There is no state and no instance is needed.
 * Callers pass the constants on as plain C strings, and the text, not the identifier, is what ends
 * up in an event.
 */
#pragma once
// Every analytics event and parameter name the game sends.
struct AnalyticsKeys {
  // A static constexpr member is implicitly inline, so the header can be included in many source
  // files without a separate definition. These are pointers: comparing two with == compares
  // addresses, so compare the text instead.
  static constexpr const char* Default = "default";

  struct Levels {
    static constexpr const char* LevelStart = "level_start";
    static constexpr const char* LevelFinish = "level_finish";
    struct Parameters {
      // Identifier and text differ here: Level stands for "level_name", while the number has its
      // own entry below. Renaming the identifier changes nothing in the data, but editing the text
      // does.
      static constexpr const char* Level = "level_name";
      static constexpr const char* Number = "level_number";
      static constexpr const char* Count = "level_count";
      static constexpr const char* Loop = "level_loop";
      static constexpr const char* Type = "level_type";
      static constexpr const char* Diff = "level_diff";
      static constexpr const char* Random = "level_random";
      static constexpr const char* GameMode = "game_mode";
      static constexpr const char* Result = "result";
      static constexpr const char* Time = "time";
      static constexpr const char* Progress = "progress";
      static constexpr const char* Score = "score";
    };
    struct Values {
      static constexpr const char* Win = "win";
      static constexpr const char* Lose = "lose";
    };
    // Not the same thing as Parameters::GameMode. That constant is the parameter's name,
    // "game_mode"; this struct holds a value, "classic". The nested scopes let both use one
    // identifier.
    struct GameMode {
      static constexpr const char* Classic = "classic";
    };
    struct LevelDifficulties {
      static constexpr const char* Easy = "easy";
      static constexpr const char* Normal = "normal";
      static constexpr const char* Hard = "hard";
    };
  };

  struct RateUs {
    static constexpr const char* RateUsEvent = "rate_us";
    struct Parameters {
      static constexpr const char* Reason = "show_reason";
      // Reads "rate_result", unlike the plain "result" used by the level and ad parameters, so the
      // three Result constants are not interchangeable.
      static constexpr const char* Result = "rate_result";
    };
    struct Values {
      // An int among strings: put into a JSON dictionary it becomes the number 0, not the text
      // "0".
      static constexpr int CloseMark = 0;
      static constexpr const char* IdleShow = "idle_show";
    };
  };

  struct Ads {
    static constexpr const char* VideoAdsAvailable = "video_ads_available";
    static constexpr const char* VideoAdsStarted = "video_ads_started";
    static constexpr const char* VideoAdsWatch = "video_ads_watch";
    struct Parameters {
      static constexpr const char* AdType = "ad_type";
      static constexpr const char* Placement = "placement";
      // Has the same text as Levels::Parameters::Result, so only the event name tells a level
      // result from an ad result in the recorded data.
      static constexpr const char* Result = "result";
      static constexpr const char* Connection = "connection";
    };
    struct AdTryShowResult {
      static constexpr const char* Success = "success";
      static constexpr const char* NotAvailable = "not_available";
    };
    struct AdShowedResult {
      static constexpr const char* Watched = "watched";
      static constexpr const char* Canceled = "canceled";
      static constexpr const char* Start = "start";
    };
  };

  struct Skins {
    static constexpr const char* SkinUnlock = "skin_unlock";
    // The parameter names stand directly beside the event name SkinUnlock in this group, without a
    // Parameters struct around them.
    static constexpr const char* SkinType = "skin_type";
    static constexpr const char* SkinName = "skin_name";
    static constexpr const char* SkinRarity = "skin_rarity";
    static constexpr const char* UnlockType = "unlock_type";
    struct UnlockSkinTypes {
      // Same text as AnalyticsKeys::Default but a separate constant, so editing one leaves the
      // other as it was.
      static constexpr const char* Default = "default";
      static constexpr const char* RandomAds = "random_ads";
      static constexpr const char* SpecificAds = "specific_ads";
      static constexpr const char* RandomCurrency = "random_currency";
      static constexpr const char* SpecificCurrency = "specific_currency";
      static constexpr const char* PercentProgress = "percent_progress";
      static constexpr const char* ChestRoom = "chest_room";
    };
  };
};
