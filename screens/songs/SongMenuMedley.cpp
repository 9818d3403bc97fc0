/*
 * Backs the song menu's medley entry. Count keeps the shown songs of a list and asks one shared
 * candidate set which of them can be in a medley, and StepSize moves through MedleySizes. Start
 * counts again and plans a medley with a fresh random seed. It then points the category selection
 * at the medley's first song, hands the plan to the medley game, and opens that song's music
 * without playing it.
 */
#include "screens/songs/SongMenuMedley.h"

#include <algorithm>
#include <iterator>
#include <random>

#include "app/Log.h"
#include "screens/Translate.h"
#include "screens/songs/SongsDisplay.h"
#include "songs/library/CatSongs.h"
#include "songs/model/Song.h"

namespace {
// Each song file is read for its section once per run.
TMedleyCandidates& Candidates() {
  // A function-local static created on first use and shared by every TSongMenuMedley, so cached
  // section reads outlive any one menu.
  static TMedleyCandidates Instance;
  return Instance;
}
}  // namespace

std::vector<TSong*> ShownSongs(const std::vector<TSong*>& AEntries) {
  std::vector<TSong*> Songs;
  std::copy_if(AEntries.begin(), AEntries.end(), std::back_inserter(Songs),
               [](const TSong* ASong) { return ASong && ASong->Visible && !ASong->Main; });
  return Songs;
}

void TSongMenuMedley::Count(const std::vector<TSong*>& AEntries) {
  FEligible = Candidates().Eligible(ShownSongs(AEntries));
}

void TSongMenuMedley::StepSize(int ADirection) {
  // Clamped to the bounds of the size table, so a step past either end leaves the index where it
  // is.
  FSizeIndex = std::clamp(FSizeIndex + ADirection, 0, static_cast<int>(std::size(MedleySizes)) - 1);
}

std::string TSongMenuMedley::ButtonText() const {
  return Tr("SING_SONG_MENU_MEDLEY") + ": " + std::to_string(Size()) + " " + Tr("SING_SONGS");
}

std::string TSongMenuMedley::EligibleText() const {
  return Tr("SING_SONG_MENU_MEDLEY_ELIGIBLE") + ": " + std::to_string(Eligible());
}

bool TSongMenuMedley::Start(const std::vector<TSong*>& AEntries) {
  Count(AEntries);
  if (FEligible.empty() || !CatSongs) return false;
  // A new random seed for each start gives a new order each time.
  std::vector<TMedleyEntry> Plan = PlanMedley(FEligible, Size(), std::random_device()());
  TSong* First = Plan.front().Song;
  const auto& All = CatSongs->Entries();
  const auto Place = std::find(All.begin(), All.end(), First);
  // Fails when the first planned song is not among the category list's entries. The medley game
  // has not been started at this point.
  if (Place == All.end()) return false;
  CatSongs->Selected = static_cast<int>(Place - All.begin());
  Log.Info("Medley of " + std::to_string(Plan.size()) + " songs");
  MedleyGame().Start(std::move(Plan));
  // The sing screen plays the music the selection has open.
  if (SongsDisplay) {
    SongsDisplay->LoadMP3(CatSongs->Selected);
    SongsDisplay->StopMusicKeepOpen();
  }
  return true;
}
