/*
 * Runs one performance outside the sing screen. TSingSession puts its own global capture record
 * and capture settings in place for its lifetime, wires a TSing clock to its song, players and
 * scoring, and starts line ratings as lines end. SingOffline drives a session with a stepped clock
 * and one voice feed per singer. It advances frame by frame until SingFrame reports the song over,
 * then collects the scores and rated lines. SongMusicLength gives that clock its length.
 */
#include "sing/SingSession.h"

#include <algorithm>
#include <cmath>

#include "app/FileUtil.h"
#include "app/Options.h"
#include "audio/capture/Record.h"
#include "audio/layer/AudioDecoder.h"
#include "sing/GameMode.h"
#include "sing/Players.h"
#include "sing/SingBeat.h"
#include "sing/VoiceFeed.h"
#include "songs/model/SongFiles.h"

namespace {
// Decoder frame counts are turned into seconds at the voice feed's rate.
constexpr int CaptureRate = TVoiceFeed::Rate;
}  // namespace

double SongMusicLength(const TSong& ASong) {
  const std::string& Name = SongMusicFile(ASong, Options && Options->Settings.BackingTrack == 1);
  if (!Name.empty()) {
    if (const auto File = ResolveInFolder(ASong.Header2.Dir, Name)) {
      TAudioDecoder Decoder;
      if (Decoder.Open(File->string()) == 0) {
        std::int64_t Frames = Decoder.EstimatedLength();
        // A negative estimate falls back to a full scan, and a failed scan falls through to the
        // note-based length.
        if (Frames < 0) Frames = Decoder.ScanLength();
        if (Frames >= 0) return static_cast<double>(Frames) / CaptureRate;
      }
    }
  }
  // Without music the song lasts until the last note of any part (a duet's second part may end last).
  bool HasLines = false;
  int LastBeat = 0;
  for (int K = 0; K < ASong.PartsCount(); ++K) {
    const TSongPart& Part = *ASong.GetPart(K);
    if (Part.Sentences.empty()) continue;
    // The first part with lines sets LastBeat, and later parts can only raise it.
    LastBeat = HasLines ? std::max(LastBeat, Part.ExtData.LastBeat) : Part.ExtData.LastBeat;
    HasLines = true;
  }
  // A song with no lines lasts 1 second.
  if (!HasLines) return 1;
  const float LastBeatEnd = static_cast<float>(LastBeat) + 1;
  // Ends one beat past the last beat plus one second; for example a last beat of 99 gives the time
  // of beat 100 plus 1 s.
  return TimeOfBeat(ASong.Header.BPM, ASong.Header.GAP, LastBeatEnd) + 1.0;
}

TSingSession::TSingSession(TSong& ASong, int ASingers, int ADifficulty, std::shared_ptr<TSingMusicSource> AMusic)
    : FSong(ASong), FSingers(std::clamp(ASingers, 0, TRecord::BufferCount)) {
  // The capture callback fills the global capture buffers: the session's take their place while it
  // lasts. Everything else is handed to the clock and the scoring as inputs.
  FOldRecord = std::move(Record);
  Record = std::make_unique<TRecord>();
  // The beat state is reset so the previous song's beats do not reach the first frame.
  LyricsState = TBeatState{};
  TSingInputs Inputs;
  Inputs.Song = &FSong;
  Inputs.Players = &FPlayers;
  Inputs.Capture = Record.get();
  Inputs.Singers = FSingers;
  Inputs.Difficulty = std::clamp(ADifficulty, 0, 3);
  FSing.SetInputs(Inputs);
  for (int K = 0; K < FSong.PartsCount(); ++K) FSong.GetPart(K)->Akt = 0;
  // Capture and pitch analysis follow the singers and the difficulty of this song.
  FCapture = OptionsCaptureSettings(FSingers);
  FCapture.Difficulty = Inputs.Difficulty;
  // The lambda holds a copy, so later changes to FCapture apply only once the source is set again,
  // as SetPitchDetector does.
  SetCaptureSettingsSource([Capture = FCapture] { return Capture; });
  FSing.SetSong(&FSong);
  FMusic = AMusic ? std::move(AMusic) : std::make_shared<TSingEngineMusic>();
  FSing.SetMusicSource(FMusic);
  FSing.Scoring = &FScoring;
  // A line's rating starts at its end, as the rating display would start it.
  FSing.OnAfterSentenceDEnd = [this](int ASentenceNum, int APartNum) {
    FPlayers.StartLineRating(FSing.Inputs(), ASentenceNum, APartNum);
  };
}

TSingSession::~TSingSession() {
  // The settings source is cleared before the old record comes back.
  SetCaptureSettingsSource(nullptr);
  Record = std::move(FOldRecord);
}

void TSingSession::SetPitchDetector(int ADetector) {
  FCapture.PitchDetector = ADetector;
  SetCaptureSettingsSource([Capture = FCapture] { return Capture; });
}

void TSingSession::Start() {
  FSing.Init();
  FSing.ResetTimer();
  FSing.UpdateTime(false);
}

// Never jukebox or free play, so detection beats always reach the scoring path.
bool TSingSession::Frame() { return SingFrame(FSing, false, false); }

TSingResult TSingSession::Result() const {
  TSingResult Result;
  Result.DetectionBeats = FSing.DetectionBeats();
  // Only singers that have a player are reported, and only lines marked Sang are listed.
  for (int I = 0; I < FSingers && I < FPlayers.Count(); ++I) {
    const TPlayer& P = *FPlayers.Player[I];
    TSingPlayerResult R;
    R.Part = FSong.SingerPartIndex(I, FSingers);
    R.ScoreI = P.Score->ScoreI();
    R.ScoreGoldenI = P.Score->ScoreGoldenI();
    R.ScoreLineI = P.Score->ScoreLineI();
    R.ScoreTotalI = P.Score->ScoreTotalI();
    for (std::size_t S = 0; S < P.Sentence.size(); ++S)
      if (P.Sentence[S].Sang)
        R.Lines.push_back({static_cast<int>(S), P.Sentence[S].LineBonusStage, P.Sentence[S].LineBonusScore});
    Result.Players.push_back(std::move(R));
  }
  return Result;
}

TSingResult SingOffline(TSong& ASong, const std::vector<std::vector<std::int16_t>>& AVoices,
                        const TOfflineSingOptions& AOptions) {
  // Voices beyond the buffer count are dropped.
  const int Singers = std::min(static_cast<int>(AVoices.size()), TRecord::BufferCount);

  auto Clock = std::make_shared<TSteppedMusic>(SongMusicLength(ASong));
  TSingResult Result;
  {
    TSingSession Session(ASong, Singers, AOptions.Difficulty, Clock);
    Session.Sing().SetMicDelay(AOptions.MicDelayMs);
    if (AOptions.PitchDetector >= 0) Session.SetPitchDetector(AOptions.PitchDetector);
    // The clock is started at the song's Start before Session.Start reads its position.
    Clock->StartAt(ASong.Header.Start, 1.0 / AOptions.Fps);
    Session.Start();
    // Capture starts with the music.
    TVoiceFeed Feed(std::vector<std::vector<std::int16_t>>(AVoices.begin(), AVoices.begin() + Singers),
                    AOptions.LatencyMs);
    Feed.Restart(Clock->Time);
    // Each pass advances the clock, feeds voice samples up to the new time and then runs one
    // frame; the loop stops on the frame that finds the song over.
    do {
      Clock->Advance();
      Feed.FeedUntil(Clock->Time);
    } while (Session.Frame());
    Result = Session.Result();
  }
  return Result;
}
