#pragma once
// The in-tune synthetic singer of a demo song, and the offline CLI, for the tests that sing in the
// real game.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include <unistd.h>

#include <gtest/gtest.h>

#include "GameProcess.h"

inline const char* const SongFolder = "Traditional - Yankee Doodle";
inline const char* const SongFile = "Yankee Doodle.txt";

// The frame rate at which the game sings a whole song in the tests, and the offline CLI's matching
// "--fps": at this rate the game's score equals the offline run's.
inline const char* const SingStep = "0.0166666666666667";
inline const char* const SingFps = "60";
// A whole song under the address sanitizer on a loaded two-core machine.
inline constexpr int WholeSongSeconds = 900;

inline fs::path BuiltSong() { return fs::path(CANTOVO_BUILD) / "Songs" / SongFolder / SongFile; }

// The in-tune synthetic singer of the song, rendered once per test binary.
inline const fs::path& Voice() {
  static const fs::path File = [] {
    const fs::path Out = fs::temp_directory_path() / ("cantovo-sing-voice-" + std::to_string(::getpid()) + ".wav");
    const std::string Command = std::string("\"") + GEN_SINGER + "\" \"" + BuiltSong().string() + "\" \"" +
                                Out.string() + "\" > /dev/null 2>&1";
    EXPECT_EQ(std::system(Command.c_str()), 0) << Command;
    return Out;
  }();
  return File;
}

inline std::string RunCommand(const std::string& ACommand) {
  std::string Out;
  if (FILE* Pipe = popen((ACommand + " 2>/dev/null").c_str(), "r")) {
    char Buffer[4096];
    std::size_t Read;
    while ((Read = fread(Buffer, 1, sizeof Buffer, Pipe)) > 0) Out.append(Buffer, Read);
    pclose(Pipe);
  }
  return Out;
}

// The voice file's bytes, for a game folder.
inline std::string VoiceBytes() {
  std::ifstream In(Voice(), std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(In)), std::istreambuf_iterator<char>());
}
