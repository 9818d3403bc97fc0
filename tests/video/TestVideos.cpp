/*
 * Writes each named test video once per process and returns its path. Later calls return the path
 * cached in a static map. RecipeOf chooses container, codec, size, picture count and optional
 * per-picture colour and size for a name. ExtensionOf gives the matching file extension; any other
 * name gets a 200-picture recipe with the defaults, saved as .avi.
 */
#include "tests/video/TestVideos.h"

#include <gtest/gtest.h>

#include <map>

#include "tests/songs/SongTestUtil.h"

namespace {
TVideoRecipe RecipeOf(const std::string& AName) {
  TVideoRecipe S;
  S.Pictures = 200;
  // Reordered pictures (not in AVI, which has no room for two timestamps).
  if (AName == "mkv" || AName == "mp4" || AName == "mpg") S.BFrames = 2;
  if (AName == "mkv") S.Format = "matroska";
  if (AName == "mp4") S.Format = "mp4";
  if (AName == "mpg") {
    S.Format = "vob";
    S.Codec = "mpeg2video";
  }
  // "wide" is 3 mjpeg pictures of 1920 by 1080 in AVI, and "large" is 3 of 3000 by 1000. "growing"
  // is 7 in Matroska.
  if (AName == "wide" || AName == "large" || AName == "growing") {
    S.Format = AName == "growing" ? "matroska" : "avi";
    S.Codec = "mjpeg";
    S.Pictures = AName == "growing" ? 7 : 3;
    S.Width = AName == "wide" ? 1920 : 3000;
    S.Height = AName == "wide" ? 1080 : 1000;
  }
  if (AName == "wide")
    S.Pixel = [](int ANumber, int AX, int, int AW, int) {
      return AX < AW / 10 ? TRgb{250, 20, 20} : PictureColour(ANumber);
    };
  if (AName == "growing")
    S.SizeOf = [](int ANumber) { return ANumber < 5 ? std::make_pair(320, 240) : std::make_pair(2600, 1300); };
  return S;
}

const char* ExtensionOf(const std::string& AName) {
  if (AName == "mkv" || AName == "growing") return ".mkv";
  if (AName == "mp4") return ".mp4";
  if (AName == "mpg") return ".mpg";
  return ".avi";
}
}  // namespace

std::string TestVideo(const std::string& AName) {
  static std::map<std::string, std::string> Made;
  auto It = Made.find(AName);
  if (It != Made.end()) return It->second;
  const std::string File = (TestTempDir() / ("video-" + AName + ExtensionOf(AName))).string();
  std::string Error;
  // A failed write is reported as a non-fatal expectation in the calling test, and the path is
  // cached and returned either way.
  EXPECT_TRUE(WriteVideo(File, RecipeOf(AName), Error)) << AName << ": " << Error;
  Made[AName] = File;
  return File;
}
