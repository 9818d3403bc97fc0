// cantovo-cli profiles: lists, creates and scores player profiles below a profiles directory.
#include <cctype>
#include <filesystem>
#include <iostream>
#include <nlohmann/json.hpp>

#include "cli/Command.h"
#include "app/profiles/Profile.h"
#include "sing/profiles/Scores.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::ordered_json;

// Serves as the help line and is repeated in every argument-count error.
constexpr const char* Usage =
    "profiles ROOT [--create NAME | --add-score NAME ARTIST TITLE CREATOR LEVEL SCORE | "
    "--top5 ARTIST TITLE CREATOR LEVEL]";

// Errors here exit with ceFailure, while the two write failures below return ceUsage.
int Fail(const std::string& AMessage) {
  std::cerr << "cantovo-cli profiles: " << AMessage << "\n";
  return ceFailure;
}

// 0..4 or the level letter (E, M, H, D, T).
std::optional<int> ParseLevel(const std::string& AText) {
  // "3" gives 3, and "h" is upper-cased to 'H' and looked up among the level letters; any text
  // other than one character, such as "12", is refused.
  if (AText.size() != 1) return std::nullopt;
  if (AText[0] >= '0' && AText[0] <= '4') return AText[0] - '0';
  const char Upper = static_cast<char>(std::toupper(static_cast<unsigned char>(AText[0])));
  for (int Level = 0; Level < ScoreLevelCount; ++Level)
    if (ScoreLevelLetters[static_cast<size_t>(Level)] == Upper) return Level;
  return std::nullopt;
}

ordered_json SongJson(const TProfileSong& ASong) {
  ordered_json Scores = ordered_json::array();
  // Scores becomes one array per level, each holding that level's score values in stored order.
  for (const auto& Level : ASong.Score) {
    ordered_json Values = ordered_json::array();
    for (const TProfileSongScore& Entry : Level) Values.push_back(Entry.Score);
    Scores.push_back(std::move(Values));
  }
  return ordered_json{{"Artist", ASong.Artist},   {"Title", ASong.Title},
                      {"Creator", ASong.Creator}, {"Imported", ASong.Imported},
                      {"TimesPlayed", ASong.TimesPlayed}, {"Scores", std::move(Scores)}};
}

ordered_json ProfileJson(const TProfileEntry& AEntry) {
  ordered_json Songs = ordered_json::array();
  for (const TProfileSong& Song : AEntry.Song) Songs.push_back(SongJson(Song));
  return ordered_json{{"Dir", AEntry.Dir},
                      {"Name", AEntry.Name},
                      {"Locked", AEntry.Locked},
                      {"AvatarName", AEntry.AvatarName},
                      {"Songs", std::move(Songs)}};
}

// Indent 2 with non-ASCII left unescaped; invalid UTF-8 is replaced rather than throwing.
void Print(const ordered_json& AJson) {
  // Folder names need not be UTF-8; replace what is not rather than fail.
  std::cout << AJson.dump(2, ' ', false, ordered_json::error_handler_t::replace) << "\n";
}

int Run(const std::vector<std::string>& AArgs) {
  if (AArgs.empty()) return CliUsageError(std::string("usage: ") + Usage);
  const std::string& Root = AArgs[0];
  const std::string Mode = AArgs.size() > 1 ? AArgs[1] : "";
  // Counts include ROOT: 1 for a plain listing, 3 for --create, 8 for --add-score, 6 for --top5;
  // any other mode gets 0 and fails the check below.
  const size_t Needed = Mode.empty() ? 1 : Mode == "--create" ? 3 : Mode == "--add-score" ? 8 : Mode == "--top5" ? 6 : 0;
  if (Needed == 0 || AArgs.size() != Needed) return CliUsageError(std::string("usage: ") + Usage);

  std::optional<int> Level;
  std::int32_t Score = 0;
  if (Mode == "--add-score" || Mode == "--top5") {
    // LEVEL is at index 5 for --top5 and at index 6 for --add-score.
    Level = ParseLevel(AArgs[Mode == "--top5" ? 5 : 6]);
    if (!Level) return CliUsageError("LEVEL must be 0..4 or one of E, M, H, D, T");
  }
  if (Mode == "--add-score") {
    const auto Parsed = ParseScoreInt(AArgs[7]);
    if (!Parsed) return CliUsageError("SCORE must be a whole number");
    Score = *Parsed;
  }

  std::error_code Error;
  const bool RootIsFolder = fs::is_directory(Root, Error);
  // Only --create may name a ROOT that does not exist yet; an existing non-folder is refused in
  // every mode.
  if (!RootIsFolder && (Mode != "--create" || fs::exists(Root, Error)))
    return Fail("\"" + Root + "\" is not a directory");

  // Scores is built on Profiles before LoadProfiles runs.
  TProfile Profiles(Root);
  TScores Scores(Profiles);
  Profiles.LoadProfiles();

  if (Mode == "--create") {
    const std::string& Name = AArgs[2];
    if (!IsValidProfileName(Name)) return Fail("\"" + Name + "\" is not a valid profile name");
    if (Profiles.GetProfileNumber(Name) >= 0) return Fail("a profile named \"" + Name + "\" already exists");
    // symlink_status makes any entry with this name count as existing, including a link whose
    // target is missing.
    if (fs::exists(fs::symlink_status(fs::path(Root) / Name, Error)))
      return Fail("\"" + Name + "\" already exists in " + Root);
    if (!Profiles.CreateProfile(Name)) {
      std::cerr << "cantovo-cli profiles: cannot write profile \"" << Name << "\" below " << Root << "\n";
      return ceUsage;
    }
    Print(ProfileJson(Profiles.Profile.back()));
    return ceOk;
  }
  if (Mode == "--add-score") {
    const std::string& Name = AArgs[2];
    if (!IsValidProfileName(Name)) return Fail("\"" + Name + "\" is not a valid profile name");
    const int Number = Profiles.GetProfileNumber(Name);
    if (Number < 0) return Fail("no profile named \"" + Name + "\"");
    // As after a sung song: fresh from the file, so edits made meanwhile are kept.
    Scores.ClearScoresForProfile(Number);
    if (!Scores.LoadScoresForProfile(Number)) return Fail("cannot read the file of profile \"" + Name + "\"");
    // ARTIST, TITLE and CREATOR are arguments 3, 4 and 5.
    Scores.AddScore(Number, AArgs[3], AArgs[4], AArgs[5], *Level, Score);
    if (!Scores.SaveScoresForProfile(Number)) {
      std::cerr << "cantovo-cli profiles: cannot write the file of profile \"" << Name << "\"\n";
      return ceUsage;
    }
    Print(ProfileJson(Profiles.Profile[static_cast<size_t>(Number)]));
    return ceOk;
  }

  // Reached only by --top5 and the plain listing; --create and --add-score have already returned.
  Scores.LoadScoresAllProfiles();
  if (Mode == "--top5") {
    // Count gives how many of the five slots are filled; Players holds indices into
    // Profiles.Profile.
    std::array<int, 5> Players{}, Values{};
    const int Count = Scores.GetTop5(AArgs[2], AArgs[3], AArgs[4], *Level, Players, Values);
    ordered_json Top = ordered_json::array();
    for (int I = 0; I < Count; ++I)
      Top.push_back({{"Profile", Profiles.Profile[static_cast<size_t>(Players[static_cast<size_t>(I)])].Name},
                     {"Score", Values[static_cast<size_t>(I)]}});
    Print(Top);
    return ceOk;
  }
  // With no mode given, every loaded profile is printed with its songs and scores.
  ordered_json List = ordered_json::array();
  for (const TProfileEntry& Entry : Profiles.Profile) List.push_back(ProfileJson(Entry));
  Print(List);
  return ceOk;
}

const TCliRegistration ProfilesRegistration({"profiles", Usage,
                                     "Lists the player profiles below ROOT with their high scores as JSON, creates a "
                                     "profile, adds a score to one or prints a song's top five.",
                                     Run});

}  // namespace
