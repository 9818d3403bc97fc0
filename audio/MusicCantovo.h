#pragma once
// The menu music: the theme's music file, looped by the menus, at the preview volume.
#include <string>

class TMusic;

class TMusicCantovo {
 public:
  // Plays AFile (the theme's menu music; empty for none) unless background music is switched
  // off or the file already plays. APreviewVolume is the setting's step, 0 (off) … 10 (100 %).
  static void PlayMenuMusic(TMusic& AMusic, const std::string& AFile, bool ANoBGMusic, int APreviewVolume);
  // Whether PlayMenuMusic starts AFile while APlaying plays.
  static bool ShouldStart(const std::string& AFile, const std::string& APlaying, bool ANoBGMusic);
};
