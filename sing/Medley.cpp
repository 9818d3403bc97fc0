/*
 * Chooses the part of a song that a medley plays, plans the medley's songs and gives the fade
 * volume. FindMedleySection uses the section the header marks, clipped to the notes. When there is
 * no such section, it calls FoundSection, which compares normalised lyric lines to find the most
 * repeated run of lines. Beats become seconds through the header's BPM and GAP, so each section
 * carries both.
 */
#include "sing/Medley.h"

#include <algorithm>
#include <random>

#include "sing/SingBeat.h"
#include "songs/model/Song.h"

namespace {

// A lyric line as compared for repeats: letters and digits only, lower case (ASCII), so that
// punctuation and the splitting into syllables do not matter.
std::string LineKey(const TSentence& ALine) {
  std::string Key;
  for (const TNote& Note : ALine.Notes)
    for (const char C : Note.Text) {
      const unsigned char U = static_cast<unsigned char>(C);
      // Bytes of 0x80 and above are kept unchanged, so non-ASCII letters are compared byte for
      // byte and are not case-folded.
      if (U >= 0x80 || (C >= '0' && C <= '9') || (C >= 'a' && C <= 'z')) Key += C;
      else if (C >= 'A' && C <= 'Z') Key += static_cast<char>(C - 'A' + 'a');
    }
  return Key;
}

double TimeOf(const TSong& ASong, int ABeat) {
  return static_cast<double>(TimeOfBeat(ASong.Header.BPM, ASong.Header.GAP, static_cast<float>(ABeat)));
}

TMedleySection MakeSection(const TSong& ASong, int AStartBeat, int AEndBeat, bool AFromHeader) {
  return {AStartBeat, AEndBeat, TimeOf(ASong, AStartBeat), TimeOf(ASong, AEndBeat), AFromHeader};
}

std::optional<TMedleySection> FoundSection(const TSong& ASong) {
  const std::vector<TSentence>& Lines = ASong.Part->Sentences;
  const int N = static_cast<int>(Lines.size());
  std::vector<std::string> Keys;
  Keys.reserve(Lines.size());
  for (const TSentence& Line : Lines) Keys.push_back(LineKey(Line));
  // Match[i][j]: how many lines from i on equal those from j on.
  std::vector<std::vector<int>> Match(static_cast<std::size_t>(N + 1), std::vector<int>(static_cast<std::size_t>(N + 1), 0));
  // Filled from the end backwards so that Match[I+1][J+1] is ready before it is needed; the extra
  // row and column of zeros end every run at the last line. Lines with an empty key never match,
  // so they break runs.
  for (int I = N - 1; I >= 0; --I)
    for (int J = N - 1; J > I; --J)
      if (!Keys[static_cast<std::size_t>(I)].empty() && Keys[static_cast<std::size_t>(I)] == Keys[static_cast<std::size_t>(J)])
        Match[static_cast<std::size_t>(I)][static_cast<std::size_t>(J)] = 1 + Match[static_cast<std::size_t>(I + 1)][static_cast<std::size_t>(J + 1)];

  std::optional<TMedleySection> Best;
  int BestCount = 0;
  for (int I = 0; I < N; ++I) {
    for (int L = 1; I + L <= N; ++L) {
      // Appearances of lines I..I+L-1 later in the song that do not overlap the one before.
      int Count = 1, Next = I + L;
      // Appearances are taken greedily from left to right. For lines A B A B A B with I = 0 and L
      // = 2: J = 2 matches 4 lines (Count 2, Next 4), J = 3 is skipped, and J = 4 matches 2 lines
      // (Count 3).
      for (int J = I + 1; J < N; ++J)
        if (J >= Next && Match[static_cast<std::size_t>(I)][static_cast<std::size_t>(J)] >= L) {
          ++Count;
          Next = J + L;
        }
      if (Count < 2) break;  // longer groups repeat no more often
      const int Start = Lines[static_cast<std::size_t>(I)].ExtData.FirstBeat;
      // The end is one past the last line's last beat, so the section covers its final note.
      const int End = Lines[static_cast<std::size_t>(I + L - 1)].ExtData.LastBeat + 1;
      const TMedleySection Section = MakeSection(ASong, Start, End, false);
      // This skips the group instead of stopping, because a longer group from the same line can
      // still reach the minimum length.
      if (Section.EndTime - Section.StartTime < MinFoundMedleySeconds) continue;
      // Durations within 1e-9 s count as equal, so of two equally good groups the one found first
      // stays.
      const bool Better = !Best || Count > BestCount ||
                          (Count == BestCount && Section.EndTime - Section.StartTime > Best->EndTime - Best->StartTime + 1e-9);
      if (Better) {
        Best = Section;
        BestCount = Count;
      }
    }
  }
  return Best;
}

}  // namespace

std::optional<TMedleySection> FindMedleySection(const TSong& ASong, std::string* AProblem) {
  // Without a part, lines or BPM, no beat can be turned into a time.
  if (!ASong.Part || ASong.Part->Sentences.empty() || ASong.Header.BPM.empty()) return std::nullopt;
  const TSongPartExtData& Ext = ASong.Part->ExtData;
  const TSongHeader& H = ASong.Header;
  if (H.HasMedley()) {
    // A section reaching past the notes is cut to them; one wholly outside is no section.
    if (H.MedleyStartBeat <= Ext.LastBeat && H.MedleyEndBeat > Ext.FirstBeat)
      return MakeSection(ASong, std::max(H.MedleyStartBeat, Ext.FirstBeat), std::min(H.MedleyEndBeat, Ext.LastBeat + 1),
                         true);
    if (AProblem)
      *AProblem = "the medley section of " + ASong.Header2.Dir + "/" + ASong.Header2.FileName +
                  " lies outside the song's notes; a section is looked for in the lyrics";
  }
  return FoundSection(ASong);
}

std::vector<TMedleyEntry> PlanMedley(const std::vector<TMedleyEntry>& AEligible, int ACount, std::uint32_t ASeed) {
  std::vector<TMedleyEntry> Plan = AEligible;
  std::mt19937 Random(ASeed);
  std::shuffle(Plan.begin(), Plan.end(), Random);
  // A negative ACount gives an empty plan.
  Plan.resize(std::min(Plan.size(), static_cast<std::size_t>(std::max(0, ACount))));
  return Plan;
}

double MedleyVolume(const TMedleySection& ASection, double ATime) {
  const double Length = ASection.EndTime - ASection.StartTime;
  if (Length <= 0 || ATime <= ASection.StartTime || ATime >= ASection.EndTime) return 0;
  // The fade is capped at half the section so the two fades meet in the middle. A 2 s section at
  // 10..12 s gets Fade 1: the volume is 0.5 at 10.5 s and 1 at 11 s.
  const double Fade = std::min(MedleyFadeSeconds, Length / 2);
  const double In = (ATime - ASection.StartTime) / Fade;
  const double Out = (ASection.EndTime - ATime) / Fade;
  return std::clamp(std::min(In, Out), 0.0, 1.0);
}
