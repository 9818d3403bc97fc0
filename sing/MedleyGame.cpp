/*
 * Turns a medley section into the music actually played and keeps the state of a running medley.
 * Eligible reads each candidate's file once into a throwaway copy, finds its section and caches
 * the answer by path. MedleyPlayWindow and CutSongToMedley then bound a loaded song to that
 * section. TMedleyGame steps through the plan: Start, then Current and Finish once per song, then
 * Stop. MedleyTotals sums the stored results.
 */
#include "sing/MedleyGame.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "app/Log.h"
#include "songs/model/Song.h"

TMedleySection MedleyPlayWindow(const TMedleySection& ASection, double AMusicLength) {
  TMedleySection Window = ASection;
  Window.StartTime = std::max(0.0, ASection.StartTime - MedleyFadeSeconds);
  Window.EndTime = ASection.EndTime + MedleyFadeSeconds;
  if (AMusicLength > 0) Window.EndTime = std::min(Window.EndTime, AMusicLength);
  // Keeps the window from ending before it starts when the music is shorter than the widened
  // start.
  Window.EndTime = std::max(Window.EndTime, Window.StartTime);
  return Window;
}

void CutSongToMedley(TSong& ASong, const TMedleySection& ASection, const TMedleySection& AWindow) {
  for (int K = 0; K < ASong.PartsCount(); ++K) {
    std::vector<TSentence>& Lines = ASong.GetPart(K)->Sentences;
    std::erase_if(Lines, [&](const TSentence& ALine) {
      // A line stays when its first beat lies in [StartBeat, EndBeat), so a line that starts
      // inside may run past the end.
      return ALine.ExtData.FirstBeat < ASection.StartBeat || ALine.ExtData.FirstBeat >= ASection.EndBeat;
    });
    ASong.GetPart(K)->Akt = 0;
  }
  ASong.RefreshExtData();
  ASong.Header.Start = static_cast<float>(AWindow.StartTime);
  // Finish is stored in whole milliseconds while Start stays in seconds: a window ending at 31.5 s
  // gives 31500.
  ASong.Header.Finish = static_cast<int>(std::lround(AWindow.EndTime * 1000));
}

std::vector<TMedleyScore> MedleyTotals(const std::vector<TMedleySongResult>& AResults, int ASingers) {
  std::vector<TMedleyScore> Sum(static_cast<std::size_t>(std::max(0, ASingers)));
  for (const TMedleySongResult& R : AResults)
    for (std::size_t I = 0; I < Sum.size() && I < R.Singers.size(); ++I) {
      Sum[I].ScoreI += R.Singers[I].ScoreI;
      Sum[I].ScoreLineI += R.Singers[I].ScoreLineI;
      Sum[I].ScoreGoldenI += R.Singers[I].ScoreGoldenI;
      Sum[I].ScoreTotalI += R.Singers[I].ScoreTotalI;
    }
  return Sum;
}

std::vector<TMedleyEntry> TMedleyCandidates::Eligible(const std::vector<TSong*>& ASongs) {
  std::vector<TMedleyEntry> Result;
  for (TSong* Song : ASongs) {
    if (!Song || Song->Main || !Song->Enabled || Song->Header2.AudioMissing) continue;
    const std::string File = Song->Header2.Dir + "/" + Song->Header2.FileName;
    auto Known = FSections.find(File);
    if (Known == FSections.end()) {
      TSong Copy;
      std::optional<TMedleySection> Section;
      if (Copy.LoadFromFile(File) && Copy.Part) {
        Copy.RefreshExtData();
        std::string Problem;
        Section = FindMedleySection(Copy, &Problem);
        if (!Problem.empty()) Log.Error("Medley", Problem);
      }
      // Files without a section are stored too, so they are not read again and their problem is
      // logged only once.
      Known = FSections.emplace(File, Section).first;
    }
    if (Known->second) Result.push_back({Song, *Known->second});
  }
  return Result;
}

void TMedleyGame::Start(std::vector<TMedleyEntry> APlan) {
  FPlan = std::move(APlan);
  FResults.clear();
  FIndex = 0;
  // An empty plan leaves the medley inactive.
  FActive = !FPlan.empty();
}

void TMedleyGame::Stop() {
  FActive = false;
  FPlan.clear();
  FResults.clear();
  FIndex = 0;
}

const TMedleyEntry* TMedleyGame::Current() const {
  return FActive && FIndex < Count() ? &FPlan[static_cast<std::size_t>(FIndex)] : nullptr;
}

bool TMedleyGame::Finish(TMedleySongResult AResult) {
  if (!FActive || FIndex >= Count()) return false;
  FResults.push_back(std::move(AResult));
  ++FIndex;
  // After the last song FIndex equals Count, so Current returns nullptr while Active stays true.
  return FIndex < Count();
}

TMedleyGame& MedleyGame() {
  static TMedleyGame Instance;
  return Instance;
}
