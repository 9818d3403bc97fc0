#pragma once
// The list the song selection walks: the songs in the chosen order and, with tabs on, a
// category entry before each group.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "songs/model/Song.h"

class TSongs;

class TCatSongs {
 public:
  // The picture for a category name (full path), or empty. Installed by whoever knows the
  // category covers; without one, category entries have no cover.
  using TCategoryCoverLookup = std::function<std::string(const std::string& AName)>;

  int Selected = 0;  // index of the selected entry

  int SortOrder() const { return FSortOrder; }  // 0 Edition, 1 Genre, 2 Language, 3 Folder, 4 Title, 5 Artist
  void SetSortOrder(int AValue) { FSortOrder = AValue; }
  bool UseTabs() const { return FUseTabs; }
  void SetUseTabs(bool AValue) { FUseTabs = AValue; }
  int CatNumShow() const { return FCatNumShow; }
  void SetCategoryCoverLookup(TCategoryCoverLookup ALookup) { FCoverLookup = std::move(ALookup); }

  // Sorts ASongs by the sort order and rebuilds the entries; all categories start closed.
  void Rebuild(TSongs& ASongs);
  // Shows the songs whose "artist|title" or one of whose tags contains AFilterString (case
  // ignored), each song once; an empty filter
  // shows the categories when the Tabs setting is on (UseTabs when there are no options), else the songs.
  void Filter(const std::string& AFilterString);
  void ShowCategory(int AIndex);
  void HideCategory(int AIndex);
  // AIndex is an entry index: opens that entry's category, or closes it when it is open.
  void ClickCategoryButton(int AIndex);

  const std::vector<TSong*>& Entries() const { return FSongs; }
  TSong* Entry(int AIndex) const;
  int GetSongCount() const { return static_cast<int>(FSongs.size()); }
  void ClearSongs();
  void AddSong(TSong* ASong) { FSongs.push_back(ASong); }

  int GetVisibleCoversCount() const;
  int GetVisibleSongsCount() const;
  int GetVisibleTabsCount() const;
  int GetVisibleCoverIndexFromCoverIndex(int AIndex) const;
  int GetVisibleSongIndexFromCoverIndex(int AIndex) const;
  int GetVisibleTabIndexFromCoverIndex(int AIndex) const;
  int GetCoverIndexFromVisibleCoverIndex(int AVisibleIndex) const;
  int VisibleFirst() const;
  int VisibleLast() const;
  int GetNumByLoadID(int ALoadID) const;

  // Selection steps, wrapping at the ends. The song steps skip category entries, the visible
  // steps invisible songs; without such an entry the selection stays where it is.
  void SelectNextCover();
  void SelectPreviousCover();
  void SelectNextSong();
  void SelectPreviousSong();
  void SelectNextVisibleSong();
  void SelectPreviousVisibleSong();

 private:
  // One place of a song in the list: the song and the list value it is placed by.
  struct TPlace {
    TSong* Song;
    std::string Value;
  };
  // A further entry of ASong, for its place in another category; owned here.
  TSong* AddAlias(const TSong& ASong);
  TSong* AddCategory(const std::string& AName, const std::string& ACoverName, int ACatNum);
  std::string CountTitle(int ACount) const;
  // Steps the selection by ADirection until AAccept holds; stays put when no entry does.
  void StepUntil(int ADirection, const std::function<bool(const TSong&)>& AAccept);

  int FSortOrder = 5;
  bool FUseTabs = false;
  int FCatNumShow = -1;
  std::vector<TSong*> FSongs;                          // the entries, in list order
  // Owned here (category entries and further places of songs); the songs belong to TSongs.
  std::vector<std::unique_ptr<TSong>> FCategoryEntries;
  TCategoryCoverLookup FCoverLookup;
};

extern std::unique_ptr<TCatSongs> CatSongs;
