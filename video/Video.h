#pragma once
// The background video of the sing screen: one player for the whole run, opened per song,
// advanced by the song clock and drawn over the whole virtual screen.
#include <memory>
#include <string>

#include "video/VideoConfig.h"
#include "video/VideoTiming.h"

class TVideoDraw;
class TVideoFFmpeg;

class TVideo {
 public:
  // Creates the texture: needs the window's OpenGL context.
  TVideo();
  ~TVideo();
  TVideo(const TVideo&) = delete;
  TVideo& operator=(const TVideo&) = delete;

  // Opens a local video file (a video already open is closed first). False when it cannot be
  // played; Seek, Update and View then do nothing until a later Open succeeds.
  bool Open(const std::string& APath);
  // Moves decoding to ASeconds of video time (see VideoTime), landing a little early so the
  // pictures up to it are decoded by the next updates.
  bool Seek(double ASeconds);
  // Decodes forward to the picture of ASeconds of video time.
  void Update(double ASeconds);
  // Draws the current picture over the whole 800 x 600 virtual screen.
  void View();
  // Nothing to do: the picture stays while the song clock stands still.
  void Pause() {}
  // Ends the video; the texture is cleared to black.
  void Close();
  bool Loaded() const { return FOpened; }

  TVideoEngine PreferredEngine() const { return FPreferedEngine; }
  TVideoEngine Engine() const { return FEngine; }
  TVideoConfig& Config() { return *FVideoConfig; }

 private:
  std::unique_ptr<TVideoConfig> FVideoConfig;
  std::unique_ptr<TVideoDraw> FVideoDraw;
  std::unique_ptr<TVideoFFmpeg> FVideoFFmpeg;
  TVideoEngine FPreferedEngine = veFFmpeg;
  TVideoEngine FEngine = veNone;
  bool FOpened = false;
};

// The game's one video player, created by TMain once the window is up.
extern std::unique_ptr<TVideo> Video;
