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

namespace {

constexpr int CaptureRate = 44100;
constexpr int CaptureBlock = 882;  // 20 ms

}  // namespace

double SongMusicLength(const TSong& ASong) {
  if (!ASong.Header.MP3.empty()) {
    if (const auto File = ResolveInFolder(ASong.Header2.Dir, ASong.Header.MP3)) {
      TAudioDecoder Decoder;
      if (Decoder.Open(File->string()) == 0) {
        std::int64_t Frames = Decoder.EstimatedLength();
        if (Frames < 0) Frames = Decoder.ScanLength();
        if (Frames >= 0) return static_cast<double>(Frames) / CaptureRate;
      }
    }
  }
  if (!ASong.Part || ASong.Part->Sentences.empty()) return 1;
  const float LastBeatEnd = static_cast<float>(ASong.Part->ExtData.LastBeat) + 1;
  return TimeOfBeat(ASong.Header.BPM, ASong.Header.GAP, LastBeatEnd) + 1.0;
}

TSingSession::TSingSession(TSong& ASong, int ASingers, int ADifficulty, std::shared_ptr<TSingMusicSource> AMusic)
    : FSong(ASong), FSingers(std::clamp(ASingers, 0, TRecord::BufferCount)) {
  FOldGameMode = std::move(GameMode);
  FOldPlayers = std::move(Players);
  FOldRecord = std::move(Record);
  FOldCurrentSong = CurrentSong;
  GameMode = std::make_unique<TGameMode>();
  GameMode->SetMicrophones(FSingers);
  GameMode->SetSingers(FSingers);
  GameMode->SetPlayers(FSingers);
  GameMode->Difficulty = static_cast<TGameModeDifficulty>(std::clamp(ADifficulty, 0, 3));
  if (Options) {
    FOldOptionsDifficulty = Options->Settings.Difficulty;
    Options->Settings.Difficulty = GameMode->Difficulty;
  }
  Players = std::make_unique<TPlayers>();
  Record = std::make_unique<TRecord>();
  CurrentSong = &FSong;
  LyricsState = TBeatState{};
  if (FSong.Part) FSong.Part->Akt = 0;
  // Capture and pitch analysis follow the singers and the difficulty of this song.
  TCaptureSettings Capture = OptionsCaptureSettings(FSingers);
  Capture.Difficulty = GameMode->Difficulty;
  SetCaptureSettingsSource([Capture] { return Capture; });
  FSing.SetSong(&FSong);
  FMusic = AMusic ? std::move(AMusic) : std::make_shared<TSingEngineMusic>();
  FSing.SetMusicSource(FMusic);
  FSing.Scoring = &FScoring;
  // A line's rating starts at its end, as the rating display would start it.
  FSing.OnAfterSentenceDEnd = [this](int ASentenceNum) { Players->StartLineRating(ASentenceNum, FSingers); };
}

TSingSession::~TSingSession() {
  SetCaptureSettingsSource(nullptr);
  if (Options && FOldOptionsDifficulty >= 0) Options->Settings.Difficulty = FOldOptionsDifficulty;
  CurrentSong = FOldCurrentSong;
  Record = std::move(FOldRecord);
  Players = std::move(FOldPlayers);
  GameMode = std::move(FOldGameMode);
}

void TSingSession::Start() {
  FSing.Init();
  FSing.ResetTimer();
  FSing.UpdateTime(false);
}

bool TSingSession::Frame() {
  FSing.UpdateTime(false);
  const TSongTime& T = FSing.SongTime();
  const bool Singing = !FMusic->Finished() && (FSong.Header.Finish == 0 || FSong.Header.Finish >= T.Teraz * 1000);
  FSing.SetSinging(Singing);
  if (!Singing) return false;
  const TBeatState& B = LyricsState;
  FSing.Sing(B.ActBeat, B.OldBeat, B.ActBeatD, B.OldBeatD, false, false);
  return true;
}

TSingResult TSingSession::Result() const {
  TSingResult Result;
  Result.DetectionBeats = FSing.DetectionBeats();
  if (!Players) return Result;
  for (int I = 0; I < FSingers && I < Players->Count(); ++I) {
    const TPlayer& P = *Players->Player[I];
    TSingPlayerResult R;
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
  const int Singers = std::min(static_cast<int>(AVoices.size()), TRecord::BufferCount);

  auto Clock = std::make_shared<TSteppedMusic>(SongMusicLength(ASong));
  TSingResult Result;
  {
    TSingSession Session(ASong, Singers, AOptions.Difficulty, Clock);
    const double Start = ASong.Header.Start;
    Clock->Time = Start;
    Session.Start();

    // Capture starts with the music: block k holds the voice from music time Start + 20 ms * k.
    const std::int64_t FirstSample = static_cast<std::int64_t>(std::llround(Start * CaptureRate));
    std::int64_t Delivered = 0;  // blocks handed to the capture callback so far
    std::vector<std::int16_t> Block(2 * CaptureBlock);
    std::vector<std::uint32_t> Cells(Singers);
    for (int S = 0; S < Singers; ++S) Cells[S] = static_cast<std::uint32_t>(S + 1);  // left channel

    const double Step = 1.0 / AOptions.Fps;
    for (std::int64_t Frame = 1;; ++Frame) {
      Clock->Time = Start + static_cast<double>(Frame) * Step;
      // Every block the microphone has finished by now (it hears the voice LatencyMs late).
      const double Heard = Clock->Time - AOptions.LatencyMs / 1000;
      while ((static_cast<double>(FirstSample) + static_cast<double>((Delivered + 1) * CaptureBlock)) / CaptureRate <=
             Heard) {
        const std::int64_t From = FirstSample + Delivered * CaptureBlock;
        for (int S = 0; S < Singers; ++S) {
          const std::vector<std::int16_t>& Voice = AVoices[S];
          for (int F = 0; F < CaptureBlock; ++F) {
            const std::int64_t I = From + F;
            Block[2 * F] = I >= 0 && I < static_cast<std::int64_t>(Voice.size()) ? Voice[I] : 0;
            Block[2 * F + 1] = 0;
          }
          MusicBassProcessInput(0, Block.data(), static_cast<std::uint32_t>(Block.size() * 2), &Cells[S]);
        }
        ++Delivered;
      }
      if (!Session.Frame()) break;
    }
    Result = Session.Result();
  }
  return Result;
}
