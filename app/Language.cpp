/*
 * Holds the players' texts. TLanguage lists the .ini files of its languages folder and offers them
 * as Game/Language settings. ChangeLanguage rebuilds the text table from Polish, English and the
 * chosen file in that order, each file overwriting keys of the ones before. A file's bytes are
 * turned from UTF-16 into UTF-8 when a byte-order mark says so, and only its "Text" section is
 * read. Every key goes through SetEntry, which also fills alias keys and keeps FIndex (key to
 * position) in step with Entry; Translate looks keys up there.
 */
#include "app/Language.h"

#include "Version.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "app/CommandLine.h"
#include "app/FileUtil.h"
#include "app/IniDocument.h"
#include "app/Options.h"
#include "app/Path.h"
#include "app/TextEncoding.h"

// Null until start-up creates it; TOptions::TranslateAll does nothing while it is null.
std::unique_ptr<TLanguage> Language;

namespace {

// Language files are small; a larger file is not one.
constexpr std::uintmax_t MaxLanguageBytes = 16u << 20;

struct TAlias {
  const char* Key;
  std::vector<const char*> Also;
};

// Some screens show the same text under further keys.
const std::vector<TAlias>& Aliases() {
  static const std::vector<TAlias> Table = {
      {"SING_MODE_DESC", {"SING_MODE_WHEREAMI"}},
      {"SING_SCORE", {"SONG_SCORE", "SONG_SCORE_WHEREAMI"}},
      {"SING_CHOOSE_MODE", {"SING_MENU"}},
      {"SING_OPTIONS", {"SING_OPTIONS_WHEREAMI"}},
      {"SING_GAME_OPTIONS_DESC", {"SING_OPTIONS_DESC"}},
      {"SING_CONTINUE", {"SING_LEGEND_CONTINUE", "SING_TOP_5_CHARTS_CONTINUE"}},
      {"SING_TOP_5_CHARTS", {"SING_TOP_5_CHARTS_WHEREAMI"}},
      {"SING_SONG_SELECTION", {"SING_SONG_SELECTION_WHEREAMI"}},
      {"SING_DIFFICULTY_SELECT", {"SING_DIFFICULTY_DESC", "SING_DIFFICULTY_WHEREAMI"}},
      {"SING_ENTER_PLAYER_NAME", {"SING_PLAYER_MODE", "SING_PLAYER_DESC", "SING_PLAYER_WHEREAMI"}},
      {"SING_SING_MODE", {"SING_MODE"}},
      {"SING_OPTIONS_GAME_DESC", {"SING_OPTIONS_GAME_WHEREAMI"}},
      {"SING_OPTIONS_GRAPHICS_DESC", {"SING_OPTIONS_GRAPHICS_WHEREAMI"}},
      {"SING_OPTIONS_SOUND_DESC", {"SING_OPTIONS_SOUND_WHEREAMI"}},
      {"SING_OPTIONS_LYRICS_DESC", {"SING_OPTIONS_LYRICS_WHEREAMI"}},
      {"SING_OPTIONS_THEMES_DESC", {"SING_OPTIONS_THEMES_WHEREAMI"}},
      {"SING_OPTIONS_RECORD_DESC", {"SING_OPTIONS_RECORD_WHEREAMI"}},
      {"SING_OPTIONS_NETWORK_DESC", {"SING_OPTIONS_NETWORK_WHEREAMI"}},
      {"SING_OPTIONS_SOUND_PREVIEW_VOLUME", {"SING_OPTIONS_SOUND_PREVIEWVOLUME"}},
  };
  return Table;
}


// UTF-16 (after its byte-order mark) to UTF-8; unpaired surrogates and a trailing odd byte
// become U+FFFD.
std::string Utf16ToUtf8(std::string_view ABytes, bool ABigEndian) {
  std::string Result;
  Result.reserve(ABytes.size());
  const auto Unit = [&](std::size_t I) -> char32_t {
    const auto B0 = static_cast<unsigned char>(ABytes[I]);
    const auto B1 = static_cast<unsigned char>(ABytes[I + 1]);
    return ABigEndian ? static_cast<char32_t>((B0 << 8) | B1) : static_cast<char32_t>((B1 << 8) | B0);
  };
  std::size_t I = 0;
  for (; I + 1 < ABytes.size(); I += 2) {
    const char32_t Code = Unit(I);
    // A high surrogate is combined only when two more bytes exist: I + 3 < size means the low unit
    // is complete.
    if (Code >= 0xD800 && Code <= 0xDBFF && I + 3 < ABytes.size()) {
      const char32_t Low = Unit(I + 2);
      if (Low >= 0xDC00 && Low <= 0xDFFF) {
        // E.g. D83D followed by DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600, written as
        // four UTF-8 bytes.
        AppendUtf8(Result, 0x10000 + ((Code - 0xD800) << 10) + (Low - 0xDC00));
        I += 2;
        continue;
      }
    }
    // A lone low surrogate, or a high one not followed by a low, becomes U+FFFD; other units are
    // written as they are.
    AppendUtf8(Result, (Code >= 0xD800 && Code <= 0xDFFF) ? 0xFFFD : Code);
  }
  if (I < ABytes.size()) AppendUtf8(Result, 0xFFFD);
  return Result;
}

}  // namespace

// FF FE marks little-endian and FE FF big-endian UTF-16, and substr(2) drops the mark before
// conversion. Any other start, including a UTF-8 mark, is passed through unchanged.
std::vector<std::pair<std::string, std::string>> ParseLanguageText(std::string_view ABytes) {
  std::string Text;
  if (ABytes.size() >= 2 && static_cast<unsigned char>(ABytes[0]) == 0xFF &&
      static_cast<unsigned char>(ABytes[1]) == 0xFE)
    Text = Utf16ToUtf8(ABytes.substr(2), false);
  else if (ABytes.size() >= 2 && static_cast<unsigned char>(ABytes[0]) == 0xFE &&
           static_cast<unsigned char>(ABytes[1]) == 0xFF)
    Text = Utf16ToUtf8(ABytes.substr(2), true);
  else
    Text = std::string(ABytes);  // the document skips a UTF-8 mark and decodes line by line
  return TIniDocument(Text).SectionValues("Text");
}

// Morvane8 is tested first, so with both switches that title wins; without a parsed CommandLine
// the plain title is used.
std::string VersionTitle() {
  if (CommandLine && CommandLine->Settings.Morvane8) return "Cantovo Oxvale Edition";
  if (CommandLine && CommandLine->Settings.Tarlo) return CANTOVO_TITLE " TARLO mode";
  return CANTOVO_TITLE;
}

TLanguage::TLanguage() : TLanguage(Path ? Path->LanguagesPath : TPath(TPath::DetectLayout()).LanguagesPath) {}

TLanguage::TLanguage(const std::string& ALanguagesDir) : LanguagesDir(IncludeTrailingPathDelimiter(ALanguagesDir)) {
  LoadList();
}

// Clearing the Game/Language settings first keeps a repeated call from listing a language twice. A
// folder that cannot be opened, or an iteration error, ends the scan with what was found so far.
void TLanguage::LoadList() {
  Languages.clear();
  if (Options) Options->ClearSettings("Game", "Language");
  std::vector<std::string> Names;
  std::error_code Error;
  for (std::filesystem::directory_iterator It(LanguagesDir, Error), End; !Error && It != End; It.increment(Error)) {
    std::error_code TypeError;
    if (!It->is_regular_file(TypeError)) continue;
    const std::filesystem::path File = It->path();
    if (LowerAscii(File.extension().string()) != ".ini") continue;
    Names.push_back(File.stem().string());
  }
  std::sort(Names.begin(), Names.end());
  for (const std::string& Name : Names) {
    Languages.push_back(TLanguageList{Name});
    if (Options) Options->AddSetting("Game", "Language", Name, Name);
  }
}

// Takes the text before the first '_', '.', '@' or '-', in lowercase ASCII. "pl_PL.UTF-8" gives
// "pl" and so "Polish", while "C" or "zh_CN" fall back to English.
std::string TLanguage::LanguageFromLocale(std::string_view ALocale) {
  std::string Code;
  for (char C : ALocale) {
    if (C == '_' || C == '.' || C == '@' || C == '-') break;
    Code += (C >= 'A' && C <= 'Z') ? static_cast<char>(C - 'A' + 'a') : C;
  }
  static const std::pair<const char*, const char*> Table[] = {
      {"ca", "Catalan"},  {"cs", "Czech"},     {"de", "German"},     {"en", "English"},   {"es", "Spanish"},
      {"fi", "Finnish"},  {"fr", "French"},    {"it", "Italian"},    {"ja", "Japanese"},  {"nl", "Dutch"},
      {"nb", "Norwegian"}, {"nn", "Norwegian"}, {"no", "Norwegian"}, {"pl", "Polish"},    {"pt", "Portuguese"},
      {"ru", "Russian"},  {"hr", "Croatian"},  {"sk", "Slovak"},     {"sv", "Swedish"},   {"tr", "Turkish"},
      {"sl", "Slovene"},  {"lt", "Lithuanian"}};
  for (const auto& [Key, Name] : Table)
    if (Code == Key) return Name;
  return "English";
}

std::string TLanguage::GetSystemLanguage() {
  // The first of these that is set and not empty decides, as for every Linux program.
  for (const char* Variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* Value = std::getenv(Variable);
    if (Value && *Value) return LanguageFromLocale(Value);
  }
  return "English";
}

void TLanguage::ChangeLanguage(const std::string& ALanguage) {
  Entry.clear();
  FIndex.clear();
  // Later loads overwrite earlier keys, so a key missing in ALanguage keeps its English text, or
  // its Polish one when English lacks it too.
  LoadLanguageFile("Polish");
  LoadLanguageFile("English");
  LoadLanguageFile(ALanguage);
}

void TLanguage::LoadLanguageFile(const std::string& ALanguage) {
  // This is set before the name check, so even a rejected or missing file leaves CV_VERSION. A
  // CV_VERSION key in the file is read afterwards and replaces it.
  SetEntry("CV_VERSION", VersionTitle());
  // The name comes from config.ini: it must name a file of the languages folder itself.
  if (ALanguage.empty() || !IsContainedName(ALanguage) || ALanguage.find('/') != std::string::npos ||
      ALanguage.find('\\') != std::string::npos)
    return;
  const auto Bytes = ReadWholeFile(LanguagesDir + ALanguage + ".ini", MaxLanguageBytes);
  if (!Bytes) return;
  for (const auto& [Key, Text] : ParseLanguageText(*Bytes)) SetEntry(Key, Text);
}

// E.g. SetEntry("SING_SCORE", T) first sets SONG_SCORE and SONG_SCORE_WHEREAMI to T by recursion,
// then SING_SCORE itself; whichever of a key and its alias is set last keeps its text.
void TLanguage::SetEntry(const std::string& AID, const std::string& AText) {
  if (AID.empty()) return;
  for (const TAlias& Alias : Aliases())
    if (AID == Alias.Key) {
      for (const char* Also : Alias.Also) SetEntry(Also, AText);
      break;
    }
  // An existing key keeps its place in Entry and gets the new text; a new key is appended.
  const auto Found = FIndex.find(AID);
  if (Found != FIndex.end()) {
    Entry[Found->second].Text = AText;
    return;
  }
  FIndex.emplace(AID, Entry.size());
  Entry.push_back(TLanguageEntry{AID, AText});
}

std::string TLanguage::Translate(const std::string& AText) const {
  const auto Found = FIndex.find(AText);
  return Found == FIndex.end() ? AText : Entry[Found->second].Text;
}
