#pragma once
// The sing clock: once per frame turns the music position into the display, click and detection
// beats and raises the per-beat work of the song being sung (current line, highlighted word,
// metronome click, pitch check of every singer, line-end bonus).
#include <functional>
#include <memory>
#include <vector>

#include "sing/SingInputs.h"
#include "songs/model/Song.h"

class TScoring;

// Where the clock reads the music: the audio engine in the game, a stepped clock without sound.
class TSingMusicSource {
 public:
  virtual ~TSingMusicSource() = default;
  virtual double Position() = 0;  // seconds; -1 on error
  virtual double Length() = 0;    // seconds
  virtual bool Finished() = 0;    // the music has played to its end
};

// The game's audio engine (the global Music).
class TSingEngineMusic final : public TSingMusicSource {
 public:
  double Position() override;
  double Length() override;
  bool Finished() override;
};

class TSongTime {
 public:
  int OldBeatC = 0;  // click beat of the previous update
  int ActBeatC = 0;
  float MidBeatC = 0;
  int OldCzesc = 0;  // current line before the last line update
  float Teraz = 0;   // music time in seconds
  float TotalTime = 0;
};

class TSing {
 public:
  TSing();
  ~TSing();
  TSing(const TSing&) = delete;
  TSing& operator=(const TSing&) = delete;

  // Removes the inputs' players and creates one per singer, each with a cleared score.
  void Init();
  void ResetTimer();
  void UpdateTime(bool AModJukebox);
  void Sing(int AActBeat, int AOldBeat, int AActBeatD, int AOldBeatD, bool AModJukebox, bool AModFreeplay);
  bool IsAnalyzing();

  bool Paused() const { return FPaused; }
  void SetPaused(bool AValue) { FPaused = AValue; }
  float PausedTime() const { return FPausedTime; }
  // Remembers the furthest position at which the song was paused.
  void SetPausedTime(float AValue);
  bool Singing() const { return FSinging; }
  void SetSinging(bool AValue) { FSinging = AValue; }
  TSong* Song() const { return FInputs.Song; }
  void SetSong(TSong* ASong) { FInputs.Song = ASong; }
  // What the performance is sung with; the song is the one SetSong gives.
  const TSingInputs& Inputs() const { return FInputs; }
  void SetInputs(const TSingInputs& AInputs) { FInputs = AInputs; }
  TSongTime& SongTime() { return *FSongTime; }

  // Replaces the music the clock follows (the audio engine by default).
  void SetMusicSource(std::shared_ptr<TSingMusicSource> ASource);
  TSingMusicSource& Music() { return *FMusic; }
  // The scoring that checks the singers' tones; without one the beats pass unscored.
  TScoring* Scoring = nullptr;
  // The microphone path's delay the detection beat allows for (the MicDelay setting in the game).
  double MicDelay() const { return FMicDelayMs; }
  void SetMicDelay(double AMilliseconds) { FMicDelayMs = AMilliseconds; }

  // Line ASentenceNum of part APartNum ended on the detection beat.
  std::function<void(int ASentenceNum, int APartNum)> OnAfterSentenceDEnd;
  // The current line of some part changed (each part's Akt).
  std::function<void()> OnAfterSentenceNew;
  std::function<void()> OnAfterSing;
  std::function<void()> OnBeatClick;
  // A note of the current part begins on the click clock's beat (the note-start assist).
  std::function<void()> OnNoteClick;
  // The lyrics display selects the word (note index of the current line) a beat starts.
  std::function<void(int ANoteIndex)> OnSelectWord;

  // Detection beats handled since creation.
  int DetectionBeats() const { return FDetectionBeats; }

 private:
  void SentenceChanged(int APartNum);
  void SelectWord(int ABeat);
  void NewBeatDetected(int AOldBeatD);

  bool FPaused = false;
  float FPausedTime = 0;
  bool FSinging = false;
  TSingInputs FInputs;
  double FMicDelayMs;
  std::unique_ptr<TSongTime> FSongTime;
  std::shared_ptr<TSingMusicSource> FMusic;
  int FDetectionBeats = 0;
};

// Lines longer ago than this many detection beats are not caught up (a seek, not a slow frame).
inline constexpr int MaxSentenceEndCatchUp = 64;
// The lines of APart that end on a detection beat after AOldBeatD up to AActBeatD, in beat order.
std::vector<int> SentenceEndsPassed(const TSongPart& APart, int AOldBeatD, int AActBeatD);

// One frame of a sung song, the same on the sing screen and offline: reads the clock, decides
// whether the song is still sung (its music has not finished and its Finish, if any, is not
// passed), and lets the clock do the beat work. Returns that decision.
bool SingFrame(TSing& ASing, bool AModJukebox, bool AModFreeplay);
