/*
 * Encodes a TStereo into an Ogg Vorbis file through FFmpeg's libavformat and libavcodec.
 * WriteOggVorbis sets up the container, a stream and a libvorbis encoder context, opens the file
 * and writes the header. It then cuts both channels into encoder-sized frames of planar floats and
 * hands each one to Encode, which moves every packet the encoder has ready into the muxer. A final
 * Encode with no frame flushes the encoder before the trailer is written. Every resource is held
 * by a unique_ptr with an FFmpeg deleter, so each early return frees whatever has been made so
 * far.
 */
#include "assetgen/songsynth/OggFile.h"

#include <algorithm>
#include <cstring>
#include <memory>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
}

namespace cantovo::songsynth {
namespace {

// Sample rate of the encoded stream; the samples are written as they are, so they must already be
// at this rate.
constexpr int Rate = 44100;

// Closes the output file, if avio_open got that far, before freeing the container itself.
struct TFormatDeleter {
  void operator()(AVFormatContext* AContext) const {
    if (AContext->pb) avio_closep(&AContext->pb);
    avformat_free_context(AContext);
  }
};
struct TCodecDeleter {
  void operator()(AVCodecContext* AContext) const { avcodec_free_context(&AContext); }
};
struct TFrameDeleter {
  void operator()(AVFrame* AFrame) const { av_frame_free(&AFrame); }
};
struct TPacketDeleter {
  void operator()(AVPacket* APacket) const { av_packet_free(&APacket); }
};

std::string ErrorText(int ACode) {
  char Text[AV_ERROR_MAX_STRING_SIZE] = {};
  av_strerror(ACode, Text, sizeof Text);
  return Text;
}

// Sends one frame (or the flush request when AFrame is null) and writes every packet that comes out.
int Encode(AVCodecContext* ACodec, AVFormatContext* AFormat, AVStream* AStream, AVFrame* AFrame, AVPacket* APacket) {
  int Ret = avcodec_send_frame(ACodec, AFrame);
  if (Ret < 0) return Ret;
  while ((Ret = avcodec_receive_packet(ACodec, APacket)) >= 0) {
    // Packets come out in the encoder's time base of one tick per sample and are rescaled to
    // whatever time base the muxer gave the stream.
    av_packet_rescale_ts(APacket, ACodec->time_base, AStream->time_base);
    APacket->stream_index = AStream->index;
    Ret = av_interleaved_write_frame(AFormat, APacket);
    if (Ret < 0) return Ret;
  }
  // EAGAIN means the encoder needs more input, and AVERROR_EOF means a flush has drained it; both
  // end the loop normally, so the caller sees 0.
  return Ret == AVERROR(EAGAIN) || Ret == AVERROR_EOF ? 0 : Ret;
}

}  // namespace

bool WriteOggVorbis(const std::string& AFileName, const TStereo& ASound, double AQuality, std::string& AError) {
  const AVCodec* Codec = avcodec_find_encoder_by_name("libvorbis");
  if (!Codec) {
    AError = "FFmpeg has no libvorbis encoder";
    return false;
  }
  AVFormatContext* RawFormat = nullptr;
  int Ret = avformat_alloc_output_context2(&RawFormat, nullptr, "ogg", AFileName.c_str());
  if (Ret < 0 || !RawFormat) {
    AError = "cannot create the Ogg container: " + ErrorText(Ret);
    return false;
  }
  // Declared before the codec context, frame and packet, so it is destroyed after all of them.
  std::unique_ptr<AVFormatContext, TFormatDeleter> Format(RawFormat);
  Format->flags |= AVFMT_FLAG_BITEXACT;  // reproducible files: fixed stream serial, no version tags
  AVStream* Stream = avformat_new_stream(Format.get(), nullptr);
  std::unique_ptr<AVCodecContext, TCodecDeleter> Ctx(avcodec_alloc_context3(Codec));
  if (!Stream || !Ctx) {
    AError = "out of memory";
    return false;
  }
  Ctx->sample_rate = Rate;
  Ctx->sample_fmt = AV_SAMPLE_FMT_FLTP;
  av_channel_layout_default(&Ctx->ch_layout, 2);
  Ctx->time_base = AVRational{1, Rate};
  Ctx->flags |= AV_CODEC_FLAG_QSCALE | AV_CODEC_FLAG_BITEXACT;
  // With AV_CODEC_FLAG_QSCALE the encoder reads global_quality as a quality level in lambda units;
  // AQuality 5 gives 50 times FF_QP2LAMBDA.
  Ctx->global_quality = static_cast<int>(AQuality * 10.0 * FF_QP2LAMBDA);
  // Containers that want codec headers out of band get them as extradata, which
  // avcodec_parameters_from_context then copies to the stream.
  if (Format->oformat->flags & AVFMT_GLOBALHEADER) Ctx->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
  if ((Ret = avcodec_open2(Ctx.get(), Codec, nullptr)) < 0 ||
      (Ret = avcodec_parameters_from_context(Stream->codecpar, Ctx.get())) < 0) {
    AError = "cannot open the Vorbis encoder: " + ErrorText(Ret);
    return false;
  }
  Stream->time_base = Ctx->time_base;
  if ((Ret = avio_open(&Format->pb, AFileName.c_str(), AVIO_FLAG_WRITE)) < 0 ||
      (Ret = avformat_write_header(Format.get(), nullptr)) < 0) {
    AError = "cannot write " + AFileName + ": " + ErrorText(Ret);
    return false;
  }
  std::unique_ptr<AVFrame, TFrameDeleter> Frame(av_frame_alloc());
  std::unique_ptr<AVPacket, TPacketDeleter> Packet(av_packet_alloc());
  // Each frame must hold frame_size samples; 1024 is used only when the encoder reports none.
  const int FrameSize = Ctx->frame_size > 0 ? Ctx->frame_size : 1024;
  // If one channel is longer than the other, it is cut to the shorter length.
  const std::size_t Total = std::min(ASound.Left.size(), ASound.Right.size());
  // Example: 2500 samples with a frame size of 1024 give frames of 1024, 1024 and 452 samples with
  // pts 0, 1024 and 2048, because pts counts samples in the 1/Rate time base.
  for (std::size_t Pos = 0; Pos < Total && Ret >= 0; Pos += static_cast<std::size_t>(FrameSize)) {
    const int Count = static_cast<int>(std::min<std::size_t>(static_cast<std::size_t>(FrameSize), Total - Pos));
    Frame->nb_samples = Count;
    Frame->format = Ctx->sample_fmt;
    Frame->sample_rate = Rate;
    av_channel_layout_copy(&Frame->ch_layout, &Ctx->ch_layout);
    // The unref at the end of each pass drops the buffer, so each frame gets a fresh one here.
    if ((Ret = av_frame_get_buffer(Frame.get(), 0)) < 0) break;
    // FLTP keeps each channel in its own plane: data[0] is the left channel and data[1] the right.
    std::memcpy(Frame->data[0], &ASound.Left[Pos], sizeof(float) * static_cast<std::size_t>(Count));
    std::memcpy(Frame->data[1], &ASound.Right[Pos], sizeof(float) * static_cast<std::size_t>(Count));
    Frame->pts = static_cast<std::int64_t>(Pos);
    Ret = Encode(Ctx.get(), Format.get(), Stream, Frame.get(), Packet.get());
    av_frame_unref(Frame.get());
  }
  // A null frame asks the encoder to flush the samples it still holds.
  if (Ret >= 0) Ret = Encode(Ctx.get(), Format.get(), Stream, nullptr, Packet.get());
  if (Ret >= 0) Ret = av_write_trailer(Format.get());
  if (Ret < 0) {
    AError = "encoding failed: " + ErrorText(Ret);
    return false;
  }
  return true;
}

}  // namespace cantovo::songsynth
