// cantovo-cli scan DIR [--sort N] [--tabs] [--filter TEXT] [--open K] [--versions]: scans a songs
// folder the way the game does, builds the song selection's list and prints its entries as JSON;
// with --versions it prints how many songs each format version has instead.
#include <charconv>
#include <filesystem>
#include <iostream>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/Language.h"
#include "app/Path.h"
#include "cli/Command.h"
#include "songs/library/CatSongs.h"
#include "songs/library/Songs.h"

namespace {

namespace fs = std::filesystem;
using TJson = nlohmann::ordered_json;

// Main entries get an empty path. For the rest, Dir is joined with FileName and made relative to
// ARoot with forward slashes, so a root of /songs and a file /songs/A/x.txt give "A/x.txt".
std::string RelativeFile(const TSong& ASong, const fs::path& ARoot) {
  if (ASong.Main) return {};
  const fs::path File = fs::path(ASong.Header2.Dir) / ASong.Header2.FileName;
  return File.lexically_relative(ARoot).generic_string();
}

// Builds one object per list entry, and ordered_json keeps the keys in the order written here.
// File comes from RelativeFile, so it is empty for Main entries.
TJson EntryJson(const TSong& ASong, const fs::path& ARoot) {
  const TSongHeader& H = ASong.Header;
  return {{"Artist", H.Artist},
          {"Title", H.Title},
          {"Main", ASong.Main},
          {"Visible", ASong.Visible},
          {"ParentCatNum", ASong.ParentCatNum},
          {"Edition", H.Edition},
          {"Genre", H.Genre},
          {"Language", H.Language},
          {"Folder", ASong.Header2.Folder},
          {"File", RelativeFile(ASong, ARoot)}};
}

// {"songs": N, "versions": {"old": n, "1.0.0": m, ...}}, versions in ascending order.
TJson VersionCounts(const TSongs& ALibrary) {
  // Keeps one counter per distinct format version, and iterates them in the order of the version
  // type's own comparison.
  std::map<TSongFormatVersion, int> Counts;
  for (const auto& Song : ALibrary.Songs) ++Counts[Song->Header.FormatVersion];
  TJson Versions = TJson::object();
  // Old-format songs are keyed "old", and every other version is keyed by its text.
  for (const auto& [Version, Count] : Counts) Versions[Version.IsOld() ? "old" : Version.Text()] = Count;
  return {{"songs", ALibrary.GetCount()}, {"versions", std::move(Versions)}};
}

int RunScan(const std::vector<std::string>& AArgs) {
  std::string Dir;
  bool Versions = false;
  // Sorts by Artist (5) when --sort is not given.
  int SortOrder = 5;
  bool Tabs = false;
  bool HasFilter = false, HasOpen = false;
  std::string FilterText;
  int OpenCategory = -1;
  for (std::size_t I = 0; I < AArgs.size(); ++I) {
    const std::string& Arg = AArgs[I];
    // Options that take a value read AArgs[++I], so the loop skips that value. HasValue keeps this
    // from reading past the end of the list.
    const bool HasValue = I + 1 < AArgs.size();
    if (Arg == "--tabs") Tabs = true;
    else if (Arg == "--versions") Versions = true;
    else if (Arg == "--sort") {
      if (!HasValue || !CliParseNumber(AArgs[++I], SortOrder) || SortOrder < 0 || SortOrder > 5)
        return CliUsageError("scan: --sort needs a number from 0 (Edition) to 5 (Artist)");
    } else if (Arg == "--filter") {
      if (!HasValue) return CliUsageError("scan: --filter needs a text");
      FilterText = AArgs[++I];
      HasFilter = true;
    } else if (Arg == "--open") {
      if (!HasValue || !CliParseNumber(AArgs[++I], OpenCategory))
        return CliUsageError("scan: --open needs a category number");
      HasOpen = true;
    } else if (!Arg.empty() && Arg[0] == '-' && Arg != "-") return CliUsageError("scan: unknown option " + Arg);
    else if (Dir.empty()) Dir = Arg;
    else return CliUsageError("scan: only one DIR may be given");
  }
  if (Dir.empty())
    return CliUsageError("scan: DIR is missing (usage: scan DIR [--sort N] [--tabs] [--filter TEXT] [--open K])");
  std::error_code Error;
  // Probes only whether Dir opens as a directory. A missing or unreadable folder becomes a usage
  // error carrying the system's error text.
  fs::directory_iterator Probe(Dir, Error);
  if (Error) return CliUsageError("scan: cannot read " + Dir + " (" + Error.message() + ")");

  // Category titles in English when the installation has its English texts.
  const std::string LanguagesDir = TPath(TPath::DetectLayout()).LanguagesPath;
  // The global Language is set up before the scan so that category titles can be looked up. It is
  // reset again on both successful exits below.
  Language = std::make_unique<TLanguage>(LanguagesDir);
  if (fs::exists(LanguagesDir + "English.ini", Error)) Language->LoadLanguageFile("English");

  TSongs Library;
  Library.LoadSongsFromDir(Dir);
  // --versions stops right after the scan without building categories, so --sort, --tabs, --filter
  // and --open have no effect then.
  if (Versions) {
    std::cout << VersionCounts(Library).dump(2) << "\n";
    Language.reset();
    return ceOk;
  }
  TCatSongs Categories;
  Categories.SetSortOrder(SortOrder);
  Categories.SetUseTabs(Tabs);
  Categories.Rebuild(Library);
  // The category is opened before the filter text is applied.
  if (HasOpen) Categories.ShowCategory(OpenCategory);
  if (HasFilter) Categories.Filter(FilterText);

  // The folder is made absolute and normalized, so every entry's File is relative to one fixed
  // form of DIR.
  const fs::path Root = fs::absolute(Dir, Error).lexically_normal();
  TJson Out = TJson::array();
  for (const TSong* Entry : Categories.Entries()) Out.push_back(EntryJson(*Entry, Root));
  // The replace handler writes invalid UTF-8 in names or titles as replacement characters instead
  // of throwing during dump.
  std::cout << Out.dump(2, ' ', false, TJson::error_handler_t::replace) << "\n";
  Language.reset();
  return ceOk;
}

const TCliRegistration ScanRegistration(
    {"scan", "scan DIR [--sort N] [--tabs] [--filter TEXT] [--open K] [--versions]",
     "Scans a songs folder, sorts it (0 Edition, 1 Genre, 2 Language, 3 Folder, 4 Title, 5 Artist), builds the "
     "categories and prints the song selection's entries as JSON; --versions counts the songs by file format "
     "version instead.",
     RunScan});

}  // namespace
