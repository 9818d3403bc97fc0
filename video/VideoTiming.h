#pragma once
// Pure timing rules of video playback: song time to video time, stream positions, catch-up.
#include <cstdint>
#include <optional>

// The video time that belongs to ASongTime: the song's video gap moves the video against the
// music. A negative result means the video has not started yet.
inline double VideoTime(double ASongTime, double AVideoGap) { return ASongTime + AVideoGap; }

// Seeks land this many seconds early, so the pictures up to the wanted one are decoded.
constexpr double SeekPreroll = 3.0;
// Further away than this (either way), an update seeks instead of decoding through.
constexpr double MaxDecodeDistance = 2.0;

// The stream position (timestamp ticks from the stream's start) a seek to ASeconds lands on.
std::int64_t SeekPosition(double ASeconds, double ATicksPerSecond);
// The stream position whose picture belongs to ASeconds.
std::int64_t UpdateTarget(double ASeconds, double ATicksPerSecond);
// True when an update from AReached to ATarget should seek rather than decode. A position still
// inside the preroll of the last seek (below ASeekTarget) never seeks again, so a preroll longer
// than the distance limit does not seek forever.
bool NeedsCatchUpSeek(std::int64_t AReached, std::int64_t ATarget, std::int64_t ASeekTarget, double ATicksPerSecond);
// How many pictures one update may decode: the preroll plus the distance limit at AFramesPerSecond.
int MaxPicturesPerUpdate(double AFramesPerSecond);
// Where a decoded picture belongs: its best-effort timestamp from the stream's start; a picture
// without any timestamp follows the last one (ALast, -1 for none) by one picture's ticks.
std::int64_t PicturePosition(std::optional<std::int64_t> ABestEffort, std::int64_t AStreamStart, std::int64_t ALast,
                             std::int64_t ATicksPerPicture);
