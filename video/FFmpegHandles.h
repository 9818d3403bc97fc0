/*
 * Lets std::unique_ptr own each FFmpeg object by freeing it through the matching FFmpeg function.
 * The close and free calls take a pointer to the pointer, so each deleter passes the address of
 * its own copy; sws_freeContext takes the plain pointer.
 */
#pragma once
// Owners of the FFmpeg objects the video decoder holds.
#include <memory>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libswscale/swscale.h>
}

struct TFormatCloser {
  void operator()(AVFormatContext* A) const { avformat_close_input(&A); }
};
struct TCodecFreer {
  void operator()(AVCodecContext* A) const { avcodec_free_context(&A); }
};
struct TFrameFreer {
  void operator()(AVFrame* A) const { av_frame_free(&A); }
};
struct TPacketFreer {
  void operator()(AVPacket* A) const { av_packet_free(&A); }
};
struct TSwsFreer {
  void operator()(SwsContext* A) const { sws_freeContext(A); }
};

using TFormatHandle = std::unique_ptr<AVFormatContext, TFormatCloser>;
using TCodecHandle = std::unique_ptr<AVCodecContext, TCodecFreer>;
using TFrameHandle = std::unique_ptr<AVFrame, TFrameFreer>;
using TPacketHandle = std::unique_ptr<AVPacket, TPacketFreer>;
using TSwsHandle = std::unique_ptr<SwsContext, TSwsFreer>;
