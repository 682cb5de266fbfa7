/*
 * Loads one language's text table into a map and answers look-ups from it. Initialize and
 * SetLanguage both set the current language and run FillLocalization, which picks a table, reads
 * it, falls back to English if need be and ends by invoking LocalizationUpdated. Parsing goes from
 * SplitToLines through SplitLines to a map whose values stay escaped; GetString and
 * TranslateEnglish unescape them on the way out. A second map, from English text to key, serves
 * TranslateEnglish and is filled only when the loaded table is not English.
 */
#include "audio/LocalizationManager.h"

#include <fstream>
#include <sstream>

#include "platform/resources/Resources.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/SystemLanguage.h"
#include "platform/scene/ComponentLog.h"
#include "platform/ui/TextGenerator.h"

namespace MonetizationFramework::Localization {
namespace {

// A table's text, or nothing (and `problem` says why) when it can't be used.
bool ReadTable(const std::filesystem::path& path, std::string& text, std::string& problem) {
  std::error_code ec;
  // With the error_code overload a path that can't be examined gives false instead of throwing, so
  // it counts as missing too.
  if (!std::filesystem::is_regular_file(path, ec)) {
    problem = "is missing";
    return false;
  }
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  if (!in && !in.eof()) {
    problem = "can't be read";
    return false;
  }
  text = out.str();
  return true;
}

// Shifts by a fixed offset per block: 'a' (0x61) becomes 0x41, Cyrillic 0x430 becomes 0x410, and
// 0x451 becomes 0x401 through the offset of 80. 0xF7, the division sign, sits among the Latin-1
// letters and must stay; 0xFF is left alone because its capital lies outside Latin-1.
uint32_t Upper(uint32_t cp) {
  if (cp >= 'a' && cp <= 'z') return cp - 32;
  if (cp >= 0xE0 && cp <= 0xFE && cp != 0xF7) return cp - 32;
  if (cp >= 0x430 && cp <= 0x44F) return cp - 32;
  if (cp >= 0x450 && cp <= 0x45F) return cp - 80;
  return cp;
}

// The reverse of Upper; here 0xD7, the multiplication sign, is the one to pass over.
uint32_t Lower(uint32_t cp) {
  if (cp >= 'A' && cp <= 'Z') return cp + 32;
  if (cp >= 0xC0 && cp <= 0xDE && cp != 0xD7) return cp + 32;
  if (cp >= 0x410 && cp <= 0x42F) return cp + 32;
  if (cp >= 0x400 && cp <= 0x40F) return cp + 80;
  return cp;
}

// One log line for a table's lines that are not "key<TAB>text" and for texts with broken
// UTF-8 (those are shown with replacement characters).
void ReportProblems(const engine::Component& owner, const std::string& file, const std::string& text,
                    std::map<std::string, std::string>& table) {
  int ignored = 0;
  for (const std::string& line : LocalizationManager::SplitToLines(text)) {
    if (line.empty()) continue;
    const size_t tab = line.find('\t');
    // Has to stay the same test as in SplitLines, or the count would not match the lines really
    // dropped.
    if (tab == std::string::npos || line.find('\t', tab + 1) != std::string::npos) ++ignored;
  }
  if (ignored > 0)
    engine::ComponentLog::Warning(owner, "the table '" + file + "' has " + std::to_string(ignored) +
                                             " lines that are not one key, a tab and a text; they are ignored");
  std::string firstBroken;
  for (auto& [key, value] : table) {
    std::string clean;
    // Decoding and encoding again changes a value only when its UTF-8 was broken, so comparing the
    // two finds such values. The repaired text then replaces the one in the caller's table.
    for (uint32_t cp : engine::TextGenerator::Decode(value)) engine::TextGenerator::Encode(cp, clean);
    if (clean == value) continue;
    if (firstBroken.empty()) firstBroken = key;
    value = std::move(clean);
  }
  if (!firstBroken.empty())
    engine::ComponentLog::Warning(owner, "the table '" + file + "' holds broken UTF-8 (first in the key '" + firstBroken +
                                             "'); those characters show as replacements");
}

}  // namespace

void LocalizationManager::Reflect(engine::Visitor& v) {
  SingletonComponent::Reflect(v);
  v("dataContainer", dataContainer);
}

void LocalizationManager::Initialize() {
  _currentLanguage = engine::SystemLanguage::Current();
  FillLocalization();
}

void LocalizationManager::SetLanguage(const std::string& language) {
  _currentLanguage = language;
  FillLocalization();
}

// An exact match wins wherever it stands in the list; otherwise the first English entry is
// returned, and null when there is neither. The pointer leads into dataContainer, so it must not
// outlive a change of that list.
const LocalizationData* LocalizationManager::GetLocalizationData() const {
  const LocalizationData* english = nullptr;
  for (const LocalizationData& data : dataContainer.localizations) {
    if (data.language == _currentLanguage) return &data;
    if (data.language == EnglishLanguage && !english) english = &data;
  }
  return english;
}

// Everything of the old language is cleared first, so after a failed load GetString shows keys
// rather than texts of the previous language. Clearing _reportedMissing lets each missing key be
// logged once more for the new table.
void LocalizationManager::FillLocalization() {
  _commonLocalization.clear();
  _reportedMissing.clear();
  _loadedLanguage.clear();
  const LocalizationData* data = GetLocalizationData();
  if (data && data->language != _currentLanguage)
    engine::ComponentLog::Info(*this, "no table for the language '" + _currentLanguage + "'; English is used");
  std::string text;
  std::string problem;
  if (!data) {
    engine::ComponentLog::Error(*this, "no English table is listed; texts show their keys");
  } else if (!ReadTable(engine::Resources::ContentRoot() / data->commonAsset, text, problem)) {
    engine::ComponentLog::Error(*this, "the table '" + data->commonAsset + "' " + problem);
    // The player still gets English when the chosen language's file is the broken one.
    if (data->language != EnglishLanguage) {
      // Reuses text and problem, whose first message is already logged. If English fails as well,
      // _loadedLanguage stays empty and so does the table.
      for (const LocalizationData& english : dataContainer.localizations)
        if (english.language == EnglishLanguage && ReadTable(engine::Resources::ContentRoot() / english.commonAsset, text, problem)) {
          _loadedLanguage = EnglishLanguage;
          _commonLocalization = GetLocalizationDictionary(text);
          ReportProblems(*this, english.commonAsset, text, _commonLocalization);
          break;
        }
    }
  } else {
    _loadedLanguage = data->language;
    _commonLocalization = GetLocalizationDictionary(text);
    ReportProblems(*this, data->commonAsset, text, _commonLocalization);
  }
  // With English loaded this index stays empty, and TranslateEnglish then returns its input
  // unchanged. Otherwise the English table is read just for the index; when two keys share one
  // English text, emplace keeps the first in key order.
  _keysOfEnglish.clear();
  if (_loadedLanguage != EnglishLanguage)
    for (const LocalizationData& english : dataContainer.localizations)
      if (english.language == EnglishLanguage) {
        std::string englishText;
        if (ReadTable(engine::Resources::ContentRoot() / english.commonAsset, englishText, problem))
          for (const auto& [key, value] : GetLocalizationDictionary(englishText)) _keysOfEnglish.emplace(Unescape(value), key);
        break;
      }
  // Comes last because subscribers look up their texts again at once and need the finished table.
  LocalizationUpdated.Invoke();
}

std::string LocalizationManager::GetString(const std::string& localizationKey, CaseType caseType) {
  auto it = _commonLocalization.find(localizationKey);
  if (it == _commonLocalization.end()) {
    // insert reports true only for a key not yet in the set, which limits the warning to one per
    // key and load.
    if (_reportedMissing.insert(localizationKey).second)
      engine::ComponentLog::Warning(*this, "no text for the key '" + localizationKey + "' in the '" +
                                               (_loadedLanguage.empty() ? _currentLanguage : _loadedLanguage) + "' table");
    return ChangeCase(localizationKey, caseType);
  }
  // Unescaping has to come before the case change: upper-casing first would turn the escape \n
  // into \N, which Unescape reads as a plain N.
  return ChangeCase(Unescape(it->second), caseType);
}

// Goes in two steps, from English text to key and from key to the loaded table. The argument must
// equal the unescaped English text exactly; a miss in either step gives the argument back.
std::string LocalizationManager::TranslateEnglish(const std::string& englishText) const {
  auto key = _keysOfEnglish.find(englishText);
  if (key == _keysOfEnglish.end()) return englishText;
  auto text = _commonLocalization.find(key->second);
  return text == _commonLocalization.end() ? englishText : Unescape(text->second);
}

// Each '\r' and each '\n' ends a line, so "a\r\nb" gives "a", "" and "b". The extra empty lines do
// no harm, as SplitLines drops lines without a tab.
std::vector<std::string> LocalizationManager::SplitToLines(const std::string& text) {
  std::vector<std::string> lines;
  std::string line;
  for (char c : text) {
    if (c == '\n' || c == '\r') {
      lines.push_back(std::move(line));
      line.clear();
    } else {
      line += c;
    }
  }
  // Keeps a last line that has no line end; an empty text therefore gives one empty line.
  lines.push_back(std::move(line));
  return lines;
}

std::map<std::string, std::string> LocalizationManager::SplitLines(const std::vector<std::string>& lines) {
  std::map<std::string, std::string> table;
  for (const std::string& line : lines) {
    const size_t tab = line.find('\t');
    if (tab == std::string::npos || line.find('\t', tab + 1) != std::string::npos) continue;
    std::string key = line.substr(0, tab);
    // A byte-order mark opens some files saved by spreadsheet programs.
    if (key.rfind("\xEF\xBB\xBF", 0) == 0) key.erase(0, 3);
    // A key listed again overwrites the earlier text.
    table[key] = line.substr(tab + 1);
  }
  return table;
}

std::map<std::string, std::string> LocalizationManager::GetLocalizationDictionary(const std::string& text) {
  return SplitLines(SplitToLines(text));
}

std::string LocalizationManager::Unescape(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    // A lone backslash at the very end has nothing to escape and is kept.
    if (text[i] != '\\' || i + 1 >= text.size()) {
      out += text[i];
      continue;
    }
    const char next = text[++i];
    switch (next) {
      case 'n': out += '\n'; break;
      case 't': out += '\t'; break;
      case 'r': out += '\r'; break;
      // Covers the escaped backslash and quote; before any other character the backslash is simply
      // dropped. Since next is already consumed, an escaped backslash followed by n gives a
      // backslash and an n, not a line break.
      default: out += next; break;
    }
  }
  return out;
}

std::string LocalizationManager::ChangeCase(const std::string& text, CaseType caseType) {
  if (caseType == CaseType::Original) return text;
  std::string out;
  out.reserve(text.size());
  // Works on code points, not bytes, because the Latin-1 and Cyrillic letters take two bytes each
  // in UTF-8.
  for (uint32_t cp : engine::TextGenerator::Decode(text))
    engine::TextGenerator::Encode(caseType == CaseType::Upper ? Upper(cp) : Lower(cp), out);
  return out;
}

}  // namespace MonetizationFramework::Localization
