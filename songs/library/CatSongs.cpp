/*
 * Builds the flat entry list the song selection walks from the songs of TSongs, and switches the
 * Visible flags of its entries. Rebuild sorts the songs and places each one. With tabs on, it
 * inserts a category entry (Main set) wherever the grouping key changes, and ParentCatNum ties
 * each song entry to its category's number. Category entries and further places of a song
 * (aliases) are owned in FCategoryEntries, while the songs stay owned by TSongs. Filter,
 * ShowCategory, HideCategory and ClickCategoryButton only change Visible on the entries of the
 * last Rebuild.
 */
#include "songs/library/CatSongs.h"

#include <filesystem>
#include <unordered_set>

#include "app/Language.h"
#include "app/Log.h"
#include "app/Options.h"
#include "songs/library/SongSort.h"
#include "songs/library/Songs.h"
#include "songs/library/TextCompare.h"

std::unique_ptr<TCatSongs> CatSongs;

namespace {

// The sorts that make up each sort order: the grouped orders show their groups in artist order.
std::vector<int> SortSteps(int ASortOrder) {
  switch (ASortOrder) {
    case ssEdition:
    case ssGenre:
    case ssLanguage:
    case ssFolder: return {ssArtist, ASortOrder};
    case ssTitle: return {ssTitle};
    case ssArtist: return {ssArtist};
    default: return {};
  }
}

// The text whose change starts a new category; names compare exactly except genres.
std::string CategoryKey(const TSong& ASong, int ASortOrder) {
  switch (ASortOrder) {
    case ssEdition: return ASong.Header.Edition;
    // Lower-casing puts "Rock" and "rock" into one category. The name shown is taken from the
    // group's first song.
    case ssGenre: return LowerText(ASong.Header.Genre);
    case ssLanguage: return ASong.Header.Language;
    case ssFolder: return ASong.Header2.Folder;
    case ssTitle: return LetterKey(ASong.Header.Title);
    case ssArtist: return LetterKey(ASong.Header.Artist);
    default: return {};
  }
}

std::string CategoryName(const TSong& ASong, int ASortOrder, const std::string& AKey) {
  switch (ASortOrder) {
    case ssEdition: return ASong.Header.Edition;
    case ssGenre: return ASong.Header.Genre;
    case ssLanguage: return ASong.Header.Language;
    case ssFolder: return ASong.Header2.Folder;
    // For title and artist, the letter key itself is the name, with "#" shown as "0-9".
    default: return AKey == "#" ? "0-9" : AKey;
  }
}

// Each value of the list tag that the order groups by; a song made without lists has its text.
std::vector<std::string> SongListValues(const TSong& ASong, int ASortOrder) {
  const TSongHeader& H = ASong.Header;
  const std::vector<std::string>& List = ASortOrder == ssEdition ? H.Editions : ASortOrder == ssGenre ? H.Genres : H.Languages;
  if (!List.empty()) return List;
  return {ASortOrder == ssEdition ? H.Edition : ASortOrder == ssGenre ? H.Genre : H.Language};
}

// AWanted is upper-cased. "|" stands between artist and title, so a filter can span the two; each
// of the song's tags is searched on its own.
bool SongMatchesFilter(const TSong& ASong, const std::string& AWanted) {
  // Example: the filter "A|B" matches an artist ending in A followed by a title starting with B.
  if (UpperText(ASong.Header.Artist + "|" + ASong.Header.Title).find(AWanted) != std::string::npos) return true;
  for (const std::string& Tag : ASong.Header.Tags)
    if (UpperText(Tag).find(AWanted) != std::string::npos) return true;
  return false;
}

bool TabsSettingOn(bool AUseTabs) { return Options ? Options->Settings.Tabs == 1 : AUseTabs; }

}  // namespace

std::string TCatSongs::CountTitle(int ACount) const {
  const std::string Songs = Language ? Language->Translate("SING_SONGS") : "SING_SONGS";
  return "( " + std::to_string(ACount) + " " + Songs + " )";
}

TSong* TCatSongs::AddCategory(const std::string& AName, const std::string& ACoverName, int ACatNum) {
  auto Category = std::make_unique<TSong>();
  Category->Header.Artist = AName;
  Category->Header.Title = CountTitle(0);
  // Main marks a category entry; Filter, ShowCategory and HideCategory tell categories from songs
  // by it.
  Category->Main = true;
  Category->OrderTyp = 0;
  Category->Visible = true;
  Category->ParentCatNum = ACatNum;
  const std::string Cover = FCoverLookup ? FCoverLookup(ACoverName) : std::string();
  if (!Cover.empty()) {
    // The full cover path is split into a file name and a folder, the two fields a song keeps its
    // cover in.
    const std::filesystem::path CoverPath(Cover);
    Category->Header.Cover = CoverPath.filename().string();
    Category->Header2.Dir = CoverPath.parent_path().string();
    Category->Header2.CoverExists = true;
  }
  TSong* Entry = Category.get();
  FCategoryEntries.push_back(std::move(Category));
  FSongs.push_back(Entry);
  return Entry;
}

void TCatSongs::Rebuild(TSongs& ASongs) {
  Log.Info("TCatSongs.Rebuild begin len=" + std::to_string(ASongs.GetCount()));
  // All categories start closed. ClearSongs also frees the categories and aliases of the previous
  // build, so any pointers to them taken before become invalid.
  FCatNumShow = -1;
  ClearSongs();
  FSongs.reserve(ASongs.Songs.size() * 2);
  const bool ByList = FUseTabs && (FSortOrder == ssEdition || FSortOrder == ssGenre || FSortOrder == ssLanguage);
  std::vector<TPlace> Places;
  if (ByList) {
    // A song of several editions, genres or languages is in the category of each.
    ASongs.Sort(ssArtist);
    std::vector<std::string> Keys;
    for (const std::unique_ptr<TSong>& Song : ASongs.Songs)
      for (const std::string& Value : SongListValues(*Song, FSortOrder)) {
        Places.push_back({Song.get(), Value});
        Keys.push_back(Value);
      }
    std::vector<TPlace> Grouped;
    Grouped.reserve(Places.size());
    // Places are reordered by the indices GroupedOrder returns for Keys, which run parallel to
    // Places.
    for (const std::size_t I : GroupedOrder(Keys)) Grouped.push_back(std::move(Places[I]));
    Places.swap(Grouped);
  } else {
    for (int Order : SortSteps(FSortOrder)) ASongs.Sort(Order);
    for (const std::unique_ptr<TSong>& Song : ASongs.Songs) Places.push_back({Song.get(), {}});
  }

  bool First = true;
  std::string CurrentKey;
  int CatNumber = -1;
  int CatCount = 0;
  TSong* Category = nullptr;
  std::unordered_set<const TSong*> Placed;
  for (TPlace& Place : Places) {
    TSong* Song = Place.Song;
    if (FUseTabs) {
      std::string Key = ByList ? (FSortOrder == ssGenre ? LowerText(Place.Value) : Place.Value)
                               : CategoryKey(*Song, FSortOrder);
      if (First || Key != CurrentKey) {
        First = false;
        CatCount = 0;
        ++CatNumber;
        const std::string Name = ByList ? Place.Value : CategoryName(*Song, FSortOrder, Key);
        const bool IsLetter = FSortOrder == ssTitle || FSortOrder == ssArtist;
        // Letter categories look up their cover by the key, the others by their shown name.
        Category = AddCategory(Name, IsLetter ? Key : Name, CatNumber);
        CurrentKey = std::move(Key);
      }
    }
    // Each further place of a song is an entry of its own, so that it can be shown in each category.
    if (!Placed.insert(Song).second) Song = AddAlias(*Song);
    // With tabs on, songs start hidden until their category is opened. Without tabs, each song is
    // placed once and shown.
    Song->Visible = !FUseTabs;
    FSongs.push_back(Song);
    if (FUseTabs && Category) {
      Song->ParentCatNum = CatNumber;
      ++CatCount;
      // The count title is rewritten for each song, so it holds the final count once the group's
      // last song is placed.
      Category->Header.Title = CountTitle(CatCount);
    }
  }
  Log.Info("TCatSongs.Rebuild end");
}

TSong* TCatSongs::AddAlias(const TSong& ASong) {
  auto Alias = std::make_unique<TSong>();
  Alias->Header = ASong.Header;
  Alias->Header2 = ASong.Header2;
  Alias->Enabled = ASong.Enabled;
  Alias->Score = ASong.Score;
  // AliasOf lets Filter tell further places from songs. The alias is not added to FSongs here;
  // Rebuild does that.
  Alias->AliasOf = &ASong;
  TSong* Entry = Alias.get();
  FCategoryEntries.push_back(std::move(Alias));
  return Entry;
}

void TCatSongs::Filter(const std::string& AFilterString) {
  if (AFilterString.empty()) {
    const bool Tabs = TabsSettingOn(FUseTabs);
    // Traced: tabs on shows only category entries; tabs off shows songs but hides aliases and
    // category entries.
    for (TSong* Entry : FSongs) Entry->Visible = Tabs == Entry->Main && (Tabs || !Entry->AliasOf);
    return;
  }
  const std::string Wanted = UpperText(AFilterString);
  for (TSong* Entry : FSongs) {
    if (Entry->Main || Entry->AliasOf) Entry->Visible = false;  // each song once
    else Entry->Visible = SongMatchesFilter(*Entry, Wanted);
  }
}

void TCatSongs::ShowCategory(int AIndex) {
  FCatNumShow = AIndex;
  for (TSong* Entry : FSongs) {
    // The category's own entry also carries ParentCatNum AIndex, so it stays shown. Songs of other
    // categories are hidden, so at most one category is open.
    if (Entry->ParentCatNum == AIndex) Entry->Visible = true;
    else if (!Entry->Main) Entry->Visible = false;
  }
}

void TCatSongs::HideCategory(int /*AIndex*/) {
  // AIndex is not used: every song entry is hidden, whatever category it is in.
  for (TSong* Entry : FSongs)
    if (!Entry->Main) Entry->Visible = false;
}

void TCatSongs::ClickCategoryButton(int AIndex) {
  const TSong* Clicked = Entry(AIndex);
  if (!Clicked) return;
  const int Num = Clicked->ParentCatNum;
  if (Num != FCatNumShow) ShowCategory(Num);
  else {
    HideCategory(Num);
    FCatNumShow = -1;
  }
}

TSong* TCatSongs::Entry(int AIndex) const {
  if (AIndex < 0 || AIndex >= GetSongCount()) return nullptr;
  return FSongs[static_cast<std::size_t>(AIndex)];
}

void TCatSongs::ClearSongs() {
  // Both are cleared together, since FSongs points into FCategoryEntries.
  FSongs.clear();
  FCategoryEntries.clear();
}
