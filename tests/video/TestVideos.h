#pragma once
// The videos the tests share, written once per test process on first use.
#include <string>

#include "tests/video/VideoMaker.h"

// "avi" (mpeg4, time base 1/25), "mkv" (mpeg4, 1/1000), "mp4" (mpeg4), "mpg" (MPEG-2 program
// stream, which starts its clock late): 160 x 120, 25 pictures a second, 8 seconds, a key
// picture every 12; all but "avi" with two B-pictures between the others. "wide" is 1920 x 1080 mjpeg with a red strip
// on the left tenth, "large" 3000 x 1000 mjpeg, "growing" mjpeg whose pictures 0-4 are 320 x 240 and 5-6 2600 x 1300.
std::string TestVideo(const std::string& AName);
