#pragma once
// Pieces the song selection tests share: a music engine that records what it is asked, and
// songs that each get a folder with a music file.
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "screens/songs/SongsAudio.h"
#include "songs/library/Songs.h"

class TRecordingAudio : public ISongsAudio {
 public:
  bool Open(const std::string& AFile) override {
    Opened.push_back(AFile);
    return true;
  }
  void Close() override { ++Closes; }
  void Play() override { ++Plays; }
  void Stop() override { ++Stops; }
  double Length() override { return 100; }
  void MoveTo(double ASeconds) override { Seeks.push_back(ASeconds); }
  double Position() override { return 1.5; }
  void SetVolume(double AVolume) override { Volume = AVolume; }
  void PlayChange() override { ++Changes; }
  void PlayBack() override { ++Backs; }
  void Beep() override { ++Beeps; }

  std::vector<std::string> Opened;
  std::vector<double> Seeks;
  int Closes = 0, Plays = 0, Stops = 0, Changes = 0, Backs = 0, Beeps = 0;
  double Volume = -1;
};

// Song i gets the folder ARoot/i with "song.mp3" and can be played.
inline void GiveMusicFiles(TSongs& ASongs, const std::filesystem::path& ARoot) {
  int N = 0;
  for (auto& Song : ASongs.Songs) {
    const auto Dir = ARoot / std::to_string(N++);
    std::filesystem::create_directories(Dir);
    std::ofstream(Dir / "song.mp3") << "x";
    Song->Header2.Dir = Dir.string();
    Song->Header.MP3 = "song.mp3";
    Song->Enabled = true;
  }
}
