/*
 * Connects the sing screen to the medley game. PrepareMedleySong cuts a song to its section when
 * it is the medley's current entry. FinishMedleySong records the singers' scores, advances the
 * medley and opens the next song's music. MedleyDumpState reports the current place for dumps.
 */
#include "screens/sing/SingMedley.h"

#include <nlohmann/json.hpp>

#include "app/Log.h"
#include "audio/Music.h"
#include "screens/sing/OpenSing.h"
#include "sing/MedleyGame.h"
#include "sing/Players.h"
#include "sing/SingSession.h"
#include "songs/library/CatSongs.h"
#include "songs/model/Song.h"

std::optional<TMedleySection> PrepareMedleySong(TSong& ASong) {
  const TMedleyEntry* Entry = MedleyGame().Current();
  // Only the song of the medley's current entry is cut; any other song is left whole.
  if (!Entry || Entry->Song != &ASong) return std::nullopt;
  // The play window is derived from the entry's section and the song's music length, and the song
  // is then cut using both.
  const TMedleySection Window = MedleyPlayWindow(Entry->Section, SongMusicLength(ASong));
  CutSongToMedley(ASong, Entry->Section, Window);
  Log.Info("Medley: song " + std::to_string(MedleyGame().Index() + 1) + " of " + std::to_string(MedleyGame().Count()) +
           ", " + ASong.Header.Artist + " - " + ASong.Header.Title);
  return Window;
}

bool FinishMedleySong(const TSong& ASong, int ASingers, bool AGoOn) {
  TMedleySongResult Result{ASong.Header.Artist, ASong.Header.Title, {}};
  // At most ASingers results are recorded, bounded by the players that exist. A player without a
  // score records a default TMedleyScore.
  for (int I = 0; I < ASingers && Players && I < Players->Count(); ++I) {
    const TPlayerScore* S = Players->Player[static_cast<std::size_t>(I)]->Score.get();
    Result.Singers.push_back(S ? TMedleyScore{S->ScoreI(), S->ScoreLineI(), S->ScoreGoldenI(), S->ScoreTotalI()}
                               : TMedleyScore{});
  }
  // Current() is read only after Finish returns true, so at that point it names the entry that
  // follows.
  if (!MedleyGame().Finish(std::move(Result)) || !AGoOn) return false;
  TSong* Next = MedleyGame().Current()->Song;
  if (!CatSongs) return false;
  const auto& Entries = CatSongs->Entries();
  for (std::size_t I = 0; I < Entries.size(); ++I)
    if (Entries[I] == Next) CatSongs->Selected = static_cast<int>(I);
  // The section just played is done with: its stream is freed before the next one opens.
  if (Music) Music->Close();
  // A failed open is only logged; the medley still goes on and the function returns true.
  if (!OpenSongMusic(*Next)) Log.Error("Medley", "the music of " + Next->Header2.FileName + " cannot be opened");
  return true;
}

nlohmann::json MedleyDumpState() {
  const TMedleyEntry* Entry = MedleyGame().Current();
  if (!Entry || !Entry->Song) return nullptr;
  return {{"song", MedleyGame().Index() + 1},
          {"count", MedleyGame().Count()},
          {"artist", Entry->Song->Header.Artist},
          {"title", Entry->Song->Header.Title},
          {"start", Entry->Section.StartTime},
          {"end", Entry->Section.EndTime}};
}
