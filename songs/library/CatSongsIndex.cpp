// Counting, index mapping and selection steps of the entry list.
#include "songs/library/CatSongs.h"

#include <algorithm>

namespace {
// Counts the entries in [0, AIndex) that pass APredicate. AIndex is clamped to 0..size, so a
// negative index counts nothing and one past the end counts the whole vector.
template <typename TPredicate>
int CountBefore(const std::vector<TSong*>& AEntries, int AIndex, TPredicate APredicate) {
  int Count = 0;
  const int End = std::min<int>(std::max(AIndex, 0), static_cast<int>(AEntries.size()));
  for (int I = 0; I < End; ++I)
    if (APredicate(*AEntries[static_cast<std::size_t>(I)])) ++Count;
  return Count;
}

bool IsVisible(const TSong& A) { return A.Visible; }
bool IsVisibleSong(const TSong& A) { return A.Visible && !A.Main; }
bool IsVisibleTab(const TSong& A) { return A.Visible && A.Main; }
}  // namespace

int TCatSongs::GetVisibleCoversCount() const { return CountBefore(FSongs, GetSongCount(), IsVisible); }
int TCatSongs::GetVisibleSongsCount() const { return CountBefore(FSongs, GetSongCount(), IsVisibleSong); }
int TCatSongs::GetVisibleTabsCount() const { return CountBefore(FSongs, GetSongCount(), IsVisibleTab); }

int TCatSongs::GetVisibleCoverIndexFromCoverIndex(int AIndex) const {
  // An index past the last entry maps to 0 rather than to the visible count; a negative index also
  // gives 0 through CountBefore's clamp.
  if (AIndex > GetSongCount() - 1) return 0;
  // Example: visibility [yes, no, yes, yes] with AIndex 3 gives 2, the number of visible entries
  // before it.
  return CountBefore(FSongs, AIndex, IsVisible);
}

int TCatSongs::GetVisibleSongIndexFromCoverIndex(int AIndex) const { return CountBefore(FSongs, AIndex, IsVisibleSong); }
int TCatSongs::GetVisibleTabIndexFromCoverIndex(int AIndex) const { return CountBefore(FSongs, AIndex, IsVisibleTab); }

int TCatSongs::GetCoverIndexFromVisibleCoverIndex(int AVisibleIndex) const {
  if (AVisibleIndex < 0) return -1;
  int Visible = 0;
  for (int I = 0; I < GetSongCount(); ++I)
    if (FSongs[static_cast<std::size_t>(I)]->Visible && Visible++ == AVisibleIndex) return I;
  return -1;
}

int TCatSongs::VisibleFirst() const {
  for (int I = 0; I < GetSongCount(); ++I)
    if (FSongs[static_cast<std::size_t>(I)]->Visible) return I;
  // When nothing is visible this also yields 0, the same as when the first entry is visible.
  return 0;
}

int TCatSongs::VisibleLast() const {
  for (int I = GetSongCount() - 1; I >= 0; --I)
    if (FSongs[static_cast<std::size_t>(I)]->Visible) return I;
  // When nothing is visible the last index is returned, or -1 for an empty list.
  return GetSongCount() - 1;
}

int TCatSongs::GetNumByLoadID(int ALoadID) const {
  for (int I = 0; I < GetSongCount(); ++I)
    if (FSongs[static_cast<std::size_t>(I)]->Header2.LoadID == ALoadID) return I;
  // An unknown ALoadID yields 0, which cannot be told apart from a match at entry 0.
  return 0;
}

void TCatSongs::SelectNextCover() {
  const int N = GetSongCount();
  // Adding N before the last modulo brings a negative Selected into range: Selected -3 with N 5
  // gives 3. Index N-1 wraps to 0.
  if (N > 0) Selected = ((Selected + 1) % N + N) % N;
}

void TCatSongs::SelectPreviousCover() {
  const int N = GetSongCount();
  if (N > 0) Selected = ((N + Selected - 1) % N + N) % N;
}

void TCatSongs::StepUntil(int ADirection, const std::function<bool(const TSong&)>& AAccept) {
  const int N = GetSongCount();
  if (N == 0) return;
  const int Start = Selected;
  // After N steps the walk is back at the start entry, which is tested last, so when only the
  // current entry qualifies it stays selected.
  for (int Step = 0; Step < N; ++Step) {
    if (ADirection > 0) SelectNextCover();
    else SelectPreviousCover();
    if (AAccept(*FSongs[static_cast<std::size_t>(Selected)])) return;
  }
  Selected = Start;  // no entry qualifies
}

void TCatSongs::SelectNextSong() {
  // Skips entries with Main set; the Visible variants below also skip hidden ones.
  StepUntil(1, [](const TSong& A) { return !A.Main; });
}
void TCatSongs::SelectPreviousSong() {
  StepUntil(-1, [](const TSong& A) { return !A.Main; });
}
void TCatSongs::SelectNextVisibleSong() {
  StepUntil(1, [](const TSong& A) { return !A.Main && A.Visible; });
}
void TCatSongs::SelectPreviousVisibleSong() {
  StepUntil(-1, [](const TSong& A) { return !A.Main && A.Visible; });
}
