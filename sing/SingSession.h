#pragma once
// Singing a song without the sing screen: the globals a sung song needs (game mode, players,
// capture buffers, current song), the frame steps of the sing screen, and the result.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "audio/capture/RecordSettings.h"
#include "sing/Scoring.h"
#include "sing/Sing.h"
#include "songs/model/Song.h"

class TGameMode;
class TPlayers;
class TRecord;

struct TSingLineResult {
  int Sentence = 0;
  int LineBonusStage = 0;
  float LineBonusScore = 0;
};

struct TSingPlayerResult {
  int Part = 0;  // the part of the song the singer sang (a duet's second for even singers)
  int ScoreI = 0;
  int ScoreGoldenI = 0;
  int ScoreLineI = 0;
  int ScoreTotalI = 0;
  std::vector<TSingLineResult> Lines;  // the rated lines, in line order
};

struct TSingResult {
  std::vector<TSingPlayerResult> Players;
  int DetectionBeats = 0;
};

// Length of a song's music in seconds: the music file's length when the file exists and can be
// read, else one second after the end of the last note.
double SongMusicLength(const TSong& ASong);

// Installs the globals for ASingers singers at ADifficulty and a sing clock on ASong; puts back
// what was there before when it ends. ASong must have its notes loaded.
class TSingSession {
 public:
  TSingSession(TSong& ASong, int ASingers, int ADifficulty, std::shared_ptr<TSingMusicSource> AMusic);
  ~TSingSession();
  TSingSession(const TSingSession&) = delete;
  TSingSession& operator=(const TSingSession&) = delete;

  // Init, ResetTimer and the first UpdateTime, as the sing screen does before the music starts.
  void Start();
  // One frame: UpdateTime, and Sing while the song lasts. False once the song has ended.
  bool Frame();
  TSingResult Result() const;

  // 0 the standard grid search, 1 the precise detector (the options' choice until set).
  void SetPitchDetector(int ADetector);

  TSing& Sing() { return FSing; }
  TScoring& Scoring() { return FScoring; }
  int Singers() const { return FSingers; }

 private:
  TSong& FSong;
  int FSingers;
  TScoring FScoring;
  TCaptureSettings FCapture;
  TSing FSing;
  std::shared_ptr<TSingMusicSource> FMusic;
  std::unique_ptr<TGameMode> FOldGameMode;
  std::unique_ptr<TPlayers> FOldPlayers;
  std::unique_ptr<TRecord> FOldRecord;
  TSong* FOldCurrentSong = nullptr;
  int FOldOptionsDifficulty = -1;
};

// A music clock that the caller steps by hand: sets Time, or steps by frames.
class TSteppedMusic final : public TSingMusicSource {
 public:
  explicit TSteppedMusic(double ALength) : FLength(ALength) {}
  double Position() override { return Time; }
  double Length() override { return FLength; }
  bool Finished() override { return Time >= FLength; }
  // Frames of AStep seconds from AOrigin on. The time after n frames is AOrigin + n * AStep, so
  // no rounding adds up over a song.
  void StartAt(double AOrigin, double AStep) {
    FOrigin = Time = AOrigin;
    FStep = AStep;
    FFrames = 0;
  }
  // One frame further while playing.
  void Advance() {
    if (Playing) Time = FOrigin + static_cast<double>(++FFrames) * FStep;
  }
  double Time = 0;
  bool Playing = true;

 private:
  double FLength;
  double FOrigin = 0, FStep = 0;
  std::int64_t FFrames = 0;
};

struct TOfflineSingOptions {
  int Difficulty = 0;
  double LatencyMs = 100;  // the microphone's delay behind the music
  double MicDelayMs = 60;  // the delay the sing clock allows for (the MicDelay setting)
  double Fps = 60;
  int PitchDetector = -1;  // -1 the options' choice, else as TSingSession::SetPitchDetector
};

// Sings ASong offline: the music clock starts at the song's Start and advances by 1/Fps per
// frame; each voice (mono, 44100 Hz, sample 0 = music time 0) reaches its singer's capture buffer
// in 20 ms stereo blocks through the capture callback, LatencyMs after its music time. At most
// six voices.
TSingResult SingOffline(TSong& ASong, const std::vector<std::vector<std::int16_t>>& AVoices,
                        const TOfflineSingOptions& AOptions);
