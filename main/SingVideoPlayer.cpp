/*
 * Adapts the game's TVideo to the sing screen's ISingVideo: each call goes straight to the TVideo
 * it refers to, except Find, which joins the video name that FindVideo returns to the song's
 * folder.
 */
#include "main/SingVideoPlayer.h"

#include "songs/model/Song.h"
#include "video/Video.h"
#include "video/VideoFinder.h"

std::string TSingVideoPlayer::Find(const TSong& ASong) {
  const std::string Name = FindVideo(ASong);
  // An empty name means the song has no video, e.g. folder "S/A" and "a.mp4" give "S/A/a.mp4".
  return Name.empty() ? std::string() : ASong.Header2.Dir + "/" + Name;
}

bool TSingVideoPlayer::Open(const std::string& APath) { return FVideo.Open(APath); }
bool TSingVideoPlayer::Seek(double ASeconds) { return FVideo.Seek(ASeconds); }
void TSingVideoPlayer::Update(double ASeconds) { FVideo.Update(ASeconds); }
void TSingVideoPlayer::View() { FVideo.View(); }
void TSingVideoPlayer::Pause() { FVideo.Pause(); }
void TSingVideoPlayer::Close() { FVideo.Close(); }
bool TSingVideoPlayer::Loaded() const { return FVideo.Loaded(); }
