/*
 * Applies the chosen note modifier to the notes and lanes the sing screen is about to draw. Only
 * FMode is kept: SetMode and ModeNext change it, and GetModeName looks it up in Names. ModifyNote
 * and ModifyNoteFrame switch on FMode on each call, using the current beat and the song's
 * resolution. Note modes and lane modes are separate cases, so each call changes only what its own
 * mode covers. Effects add to or scale the fields, so each call expects freshly placed values.
 */
#include "sing/NoteMods.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

std::unique_ptr<TNoteMods> NoteMods;

namespace {

constexpr std::array<std::pair<int, const char*>, 20> Names{{{0, "none"},
                                                             {1, "Drunk Horizontal"},
                                                             {2, "Drunk Vertical"},
                                                             {4, "Sudden"},
                                                             {6, "Hidden"},
                                                             {7, "Invisible"},
                                                             {8, "Flip Horizontal"},
                                                             {16, "Flip Vertical"},
                                                             {32, "Drunk Horizontal Notes"},
                                                             {64, "Drunk Vertical Notes"},
                                                             {128, "Flip Horizontal Notes"},
                                                             {256, "Flash"},
                                                             {512, "Drop"},
                                                             {1024, "Drunk"},
                                                             {1500, "Pre Zoom In"},
                                                             {2000, "Pre Zoom Out"},
                                                             {2500, "Post Zoom In"},
                                                             {3000, "Post Zoom Out"},
                                                             {3500, "Note Jump"},
                                                             {4000, "Jump"}}};

// The order ModeNext walks; 16 and 128 have names but are not stepped to.
constexpr std::array<int, 18> Cycle{0, 1, 2, 4, 6, 7, 8, 32, 64, 256, 512, 1024, 1500, 2000, 2500, 3000, 3500, 4000};

constexpr double TwoPi = 6.283185307179586;

// A resolution of 0 would divide by zero; the song reader never gives one, but a broken header might.
double Res(int AResolution) { return AResolution > 0 ? AResolution : 1; }
// SinR and CosR repeat every R beats. Near is 1 at distance 0 and falls linearly to 0 at R beats,
// and negative distances are held at 1; with R = 4, Near(2, 4) = 0.5.
double SinR(double V, int R) { return std::sin(TwoPi * V / Res(R)); }
double CosR(double V, int R) { return std::cos(TwoPi * V / Res(R)); }
double Near(double V, int R) { return std::clamp(1 - V / Res(R), 0.0, 1.0); }
// Halves to even, as everywhere the game rounds.
double RoundEven(double V) { return std::nearbyint(V); }

// A hop every ten beats: the note or lane jumps to a new offset on the tenth beat.
void Jump(float& AX, float& AY, double ABeats, int R) {
  // K rounds halves to even, so beats 5 and 15 give 0.5 and 1.5, which round to K = 0 and K = 2.
  // With R = 4 and K = 1 the offsets are 30*sin(2*pi*3/4) = -30 and 20*cos(5*pi) = -20.
  const double K = RoundEven(ABeats / 10);
  AX = static_cast<float>(AX + 30 * SinR(3 * K, R));
  AY = static_cast<float>(AY + 20 * CosR(10 * K, R));
}

void ZoomIn(TNote& N, double C) {
  // X moves by half the lost width so the note stays centred: width 40 at C = 0.5 gives X + 10 and
  // width 20.
  N.X = static_cast<float>(N.X + N.Width / 2.0 * (1 - C));
  N.Width = static_cast<float>(N.Width * C);
  N.Height = static_cast<float>(N.Height * C);
  N.Alpha = static_cast<float>(C);
}

void ZoomOut(TNote& N, double C) {
  // Width grows to 3 - 2C times its size, from normal at C = 1 to triple at C = 0. X moves left by
  // half the added width, so width 40 at C = 0.5 becomes 80 with X - 20.
  N.X = static_cast<float>(N.X - (1 - C) * N.Width);
  N.Width = static_cast<float>(N.Width * (3 - 2 * C));
  N.Height = static_cast<float>(N.Height * (3 - 2 * C));
  N.Alpha = static_cast<float>(C);
}

}  // namespace

void TNoteMods::SetMode(int AValue) { FMode = AValue < 0 || AValue > 4000 ? 0 : AValue; }

void TNoteMods::ModeNext() {
  const auto* It = std::find(Cycle.begin(), Cycle.end(), FMode);
  // Modes outside Cycle, such as 16 or 128, stay as they are; after 4000 the walk wraps back to 0.
  if (It == Cycle.end()) return;
  ++It;
  FMode = It == Cycle.end() ? Cycle.front() : *It;
}

std::string TNoteMods::GetModeName() const {
  for (const auto& [Mode, Name] : Names)
    if (Mode == FMode) return Name;
  return "unknown";
}

void TNoteMods::ModifyNote(TNote& ANote, float ACurrentBeat, int AResolution) const {
  const int R = AResolution;
  // S is the number of beats until the note starts, and it turns negative once the note has
  // started; A is the beats since the start. Sudden fades notes in as they come within R beats,
  // and Hidden fades them out. The Post zooms use A, so they change a note only after it starts.
  const double S = ANote.BeatStart - static_cast<double>(ACurrentBeat);
  const double A = -S;
  switch (FMode) {
    case 4:
      ANote.Alpha = static_cast<float>(Near(S, R));
      break;
    case 6:
      ANote.Alpha = static_cast<float>(1 - Near(S, R));
      break;
    case 7:
      ANote.Alpha = 0;
      break;
    case 32:
      ANote.X = static_cast<float>(ANote.X + 30 * SinR(S, R));
      break;
    case 64:
      ANote.Y = static_cast<float>(ANote.Y + 20 * SinR(S, R));
      break;
    case 256:
      // Flashes between 0 and 1 with a period of 2R beats.
      ANote.Alpha = static_cast<float>((SinR(S / 2, R) + 1) / 2);
      break;
    case 512:
      ANote.Y = static_cast<float>(ANote.Y - (1 - Near(S, R)) * 40);
      break;
    case 1024:
      ANote.X = static_cast<float>(ANote.X + 30 * SinR(S, R));
      ANote.Y = static_cast<float>(ANote.Y + 20 * CosR(S, R));
      break;
    case 1500:
      ZoomIn(ANote, Near(S, R));
      break;
    case 2000:
      ZoomOut(ANote, Near(S, R));
      break;
    case 2500:
      ZoomIn(ANote, Near(A, R));
      break;
    case 3000:
      ZoomOut(ANote, Near(A, R));
      break;
    case 3500:
      Jump(ANote.X, ANote.Y, A, R);
      break;
    default:
      break;
  }
}

void TNoteMods::ModifyNoteFrame(TNotesFrame& AFrame, float ACurrentBeat, int AResolution) const {
  // The wave has a period of 2R beats and is shifted by a quarter, so it is -1 at beat 0. At that
  // beat mode 1 puts the lane 50 left and mode 2 puts it at Y + 50.
  const double Wave = std::sin(TwoPi * (ACurrentBeat / (2 * Res(AResolution)) - 0.25));
  switch (FMode) {
    case 1:
      AFrame.X = static_cast<float>(AFrame.X + 50 * Wave);
      break;
    case 2:
      AFrame.Y = static_cast<float>(AFrame.Y - 50 * Wave);
      break;
    case 8:
      AFrame.Direction = -1;
      break;
    case 4000:
      Jump(AFrame.X, AFrame.Y, ACurrentBeat, AResolution);
      break;
    default:
      break;
  }
}
