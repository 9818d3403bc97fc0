/*
 * Starts menu music at most once per file: the current music is closed, the new file opened and
 * played at the preview volume.
 */
#include "audio/MusicCantovo.h"

#include "audio/Music.h"

bool TMusicCantovo::ShouldStart(const std::string& AFile, const std::string& APlaying, bool ANoBGMusic) {
  return !ANoBGMusic && !AFile.empty() && AFile != APlaying;
}

void TMusicCantovo::PlayMenuMusic(TMusic& AMusic, const std::string& AFile, bool ANoBGMusic, int APreviewVolume) {
  if (!ShouldStart(AFile, AMusic.FileName(), ANoBGMusic)) return;
  AMusic.Close();
  if (!AMusic.OpenMusic(AFile, false)) return;
  // Step 7 becomes volume 0.7.
  AMusic.SetMusicVolume(APreviewVolume / 10.0);
  AMusic.Play();
}
