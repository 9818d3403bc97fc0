/*
 * Runs one player through the FFmpeg engine. Open sets the engine and opened flag, and Seek,
 * Update and View act only while a video is open. View copies the decoder's size and aspect into
 * the shared config before drawing.
 */
#include "video/Video.h"

#include "app/Profiler.h"
#include "video/VideoDraw.h"
#include "video/VideoFFmpeg.h"

std::unique_ptr<TVideo> Video;

TVideo::TVideo()
    : FVideoConfig(std::make_unique<TVideoConfig>()),
      FVideoDraw(std::make_unique<TVideoDraw>(*FVideoConfig)),
      FVideoFFmpeg(std::make_unique<TVideoFFmpeg>(*FVideoConfig)) {}

TVideo::~TVideo() = default;

bool TVideo::Open(const std::string& APath) {
  Profiler().Event("TVideo.Open", petBegin, ptVideo);
  // The earlier video is closed first, which also clears the picture.
  if (FOpened) Close();
  FEngine = veFFmpeg;
  FOpened = FVideoFFmpeg->Open(APath);
  // A file that failed leaves no engine behind: the calls that follow have nothing to drive.
  if (!FOpened) FEngine = veNone;
  Profiler().Event("TVideo.Open", petEnd, ptVideo);
  return FOpened;
}

bool TVideo::Seek(double ASeconds) {
  if (!FOpened) return false;
  Profiler().Event("TVideo.Seek", petBegin, ptVideo);
  const bool Result = FVideoFFmpeg->Seek(ASeconds);
  Profiler().Event("TVideo.Seek", petEnd, ptVideo);
  return Result;
}

void TVideo::Update(double ASeconds) {
  // Decoding runs only when FFmpeg is the engine in use.
  if (!FOpened || FEngine != veFFmpeg) return;
  Profiler().Event("TVideo.Update", petBegin, ptVideo);
  FVideoFFmpeg->Update(ASeconds);
  Profiler().Event("TVideo.Update", petEnd, ptVideo);
}

void TVideo::View() {
  if (!FOpened) return;
  Profiler().Event("TVideo.View", petBegin, ptVideo);
  if (FEngine == veFFmpeg) {
    // The size is refreshed on every draw, so the draw code always has the decoder's current size
    // and aspect.
    FVideoConfig->Width = FVideoFFmpeg->Width();
    FVideoConfig->Height = FVideoFFmpeg->Height();
    FVideoConfig->Aspect = FVideoFFmpeg->Aspect();
  }
  FVideoDraw->Draw();
  Profiler().Event("TVideo.View", petEnd, ptVideo);
}

void TVideo::Close() {
  FVideoFFmpeg->Close();
  FOpened = false;
  FEngine = veNone;
  // Black until the next video shows its first picture.
  FVideoConfig->Clear();
}
