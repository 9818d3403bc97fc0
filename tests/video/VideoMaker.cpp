/*
 * Encodes short test videos whose pictures carry their own number as a colour. WriteVideo creates
 * the muxer and has TWriter open an encoder for the first picture's size. It then writes the
 * header and encodes each picture, flushing and reopening the encoder whenever the size changes.
 * Last it flushes and writes the trailer. TWriter holds the format, codec, packet and frame, and
 * Send is the one path by which encoded packets reach the file.
 */
#include "tests/video/VideoMaker.h"

#include <cmath>
#include <memory>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/opt.h>
#include <libswscale/swscale.h>
}

#include "video/FFmpegHandles.h"

// Picture 53, for example, gets red 20 + 8 * 3 = 44 and green 20 + 8 * 2 = 36. Numbers 0..624 keep
// both channels between 20 and 212.
TRgb PictureColour(int ANumber) {
  return {static_cast<std::uint8_t>(20 + 8 * (ANumber % 25)), static_cast<std::uint8_t>(20 + 8 * (ANumber / 25)), 120};
}

// The inverse of PictureColour: red 44 gives 3 and green 36 gives 2, so 2 * 25 + 3 = 53. A channel
// more than 0.4 steps (3.2 levels) off the grid gives -1.
int PictureNumber(const TRgb& AColour) {
  const double Red = (AColour[0] - 20) / 8.0, Green = (AColour[1] - 20) / 8.0;
  const long R = std::lround(Red), G = std::lround(Green);
  // Lossy coding moves a colour by a few steps at most; further off it is no picture colour.
  if (R < 0 || R > 24 || G < 0 || G > 24 || std::fabs(Red - R) > 0.4 || std::fabs(Green - G) > 0.4) return -1;
  return static_cast<int>(G * 25 + R);
}

namespace {
struct TWriter {
  TFormatHandle Format;  // output: closed by hand (avformat_close_input is for inputs)
  AVStream* Stream = nullptr;
  TCodecHandle Codec;
  TPacketHandle Packet{av_packet_alloc()};
  TFrameHandle Frame{av_frame_alloc()};
  bool FileOpen = false;
  // The pb is closed only if avio_open succeeded. The context is released from its handle before
  // avformat_free_context frees it.
  ~TWriter() {
    if (FileOpen) avio_closep(&Format->pb);
    avformat_free_context(Format.release());
  }

  // Each call allocates a new context that replaces the old one, so a size change gets an encoder
  // of its own.
  bool OpenCodec(const TVideoRecipe& ARecipe, int AWidth, int AHeight) {
    const AVCodec* Encoder = avcodec_find_encoder_by_name(ARecipe.Codec.c_str());
    if (!Encoder) return false;
    Codec.reset(avcodec_alloc_context3(Encoder));
    Codec->width = AWidth;
    Codec->height = AHeight;
    Codec->time_base = AVRational{1, ARecipe.Fps};
    Codec->framerate = AVRational{ARecipe.Fps, 1};
    Codec->gop_size = ARecipe.KeyInterval;
    Codec->max_b_frames = ARecipe.BFrames;
    Codec->pix_fmt = ARecipe.Codec == "mjpeg" ? AV_PIX_FMT_YUVJ420P : AV_PIX_FMT_YUV420P;
    // With qmin equal to qmax the quantiser cannot move, so every picture is coded at the same
    // quality.
    if (ARecipe.Quality > 0) {
      Codec->flags |= AV_CODEC_FLAG_QSCALE;
      Codec->global_quality = FF_QP2LAMBDA * ARecipe.Quality;
      Codec->qmin = Codec->qmax = ARecipe.Quality;
    }
    if (ARecipe.BitRate > 0) Codec->bit_rate = ARecipe.BitRate;
    for (const auto& [Key, Value] : ARecipe.Options) av_opt_set(Codec->priv_data, Key.c_str(), Value.c_str(), 0);
    // Containers that want global headers need the codec's extradata, which this flag makes the
    // encoder produce.
    if (Format->oformat->flags & AVFMT_GLOBALHEADER) Codec->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    return avcodec_open2(Codec.get(), Encoder, nullptr) >= 0;
  }

  // Accepts a frame, or null to flush, and drains every packet ready. EAGAIN means the encoder
  // wants more input; EOF comes after a flush.
  bool Send(AVFrame* AFrame) {
    if (avcodec_send_frame(Codec.get(), AFrame) < 0) return false;
    while (true) {
      const int Result = avcodec_receive_packet(Codec.get(), Packet.get());
      if (Result == AVERROR(EAGAIN) || Result == AVERROR_EOF) return true;
      if (Result < 0) return false;
      // Packets carry codec time (1/Fps) and must be converted to the stream's time base, which
      // the muxer may have changed when writing the header.
      av_packet_rescale_ts(Packet.get(), Codec->time_base, Stream->time_base);
      Packet->stream_index = Stream->index;
      if (av_interleaved_write_frame(Format.get(), Packet.get()) < 0) return false;
    }
  }

  // A fresh frame per picture because the size can differ from the last one. The RGB picture is
  // built first, then converted to the codec's pixel format.
  bool Picture(const TVideoRecipe& ARecipe, int ANumber) {
    const int W = Codec->width, H = Codec->height;
    Frame.reset(av_frame_alloc());
    Frame->format = Codec->pix_fmt;
    Frame->width = W;
    Frame->height = H;
    if (av_frame_get_buffer(Frame.get(), 0) < 0) return false;
    std::vector<std::uint8_t> Rgb(static_cast<std::size_t>(W) * H * 3);
    const TRgb Plain = PictureColour(ANumber);
    for (int Y = 0; Y < H; ++Y)
      for (int X = 0; X < W; ++X) {
        const TRgb C = ARecipe.Pixel ? ARecipe.Pixel(ANumber, X, Y, W, H) : Plain;
        // Pixel (X, Y) starts at byte (Y * W + X) * 3; e.g. (2, 1) in a 160-wide picture is at
        // 486.
        std::copy(C.begin(), C.end(), Rgb.begin() + (static_cast<std::ptrdiff_t>(Y) * W + X) * 3);
      }
    TSwsHandle Sws(
        sws_getContext(W, H, AV_PIX_FMT_RGB24, W, H, Codec->pix_fmt, SWS_BICUBIC, nullptr, nullptr, nullptr));
    const std::uint8_t* Source[1] = {Rgb.data()};
    const int Stride[1] = {W * 3};
    sws_scale(Sws.get(), Source, Stride, 0, H, Frame->data, Frame->linesize);
    // In the 1/Fps time base, picture N is due at N / Fps seconds, e.g. 50 at 2 s for 25 a second.
    Frame->pts = ANumber;
    return Send(Frame.get());
  }
};
}  // namespace

bool WriteVideo(const std::string& AFile, const TVideoRecipe& ARecipe, std::string& AError) {
  TWriter W;
  AVFormatContext* Format = nullptr;
  if (avformat_alloc_output_context2(&Format, nullptr, ARecipe.Format.c_str(), AFile.c_str()) < 0)
    return AError = "no muxer " + ARecipe.Format, false;
  W.Format.reset(Format);
  const auto SizeOf = [&](int N) {
    return ARecipe.SizeOf ? ARecipe.SizeOf(N) : std::make_pair(ARecipe.Width, ARecipe.Height);
  };
  auto [Width, Height] = SizeOf(0);
  if (!W.OpenCodec(ARecipe, Width, Height)) return AError = "no encoder " + ARecipe.Codec, false;
  W.Stream = avformat_new_stream(Format, nullptr);
  // Set before the header is written; Send rescales to whatever time base the stream ends with.
  W.Stream->time_base = W.Codec->time_base;
  avcodec_parameters_from_context(W.Stream->codecpar, W.Codec.get());
  if (avio_open(&Format->pb, AFile.c_str(), AVIO_FLAG_WRITE) < 0) return AError = "cannot write " + AFile, false;
  W.FileOpen = true;
  if (avformat_write_header(Format, nullptr) < 0) return AError = "no header", false;
  for (int N = 0; N < ARecipe.Pictures; ++N) {
    const auto Size = SizeOf(N);
    // Only SizeOf can make the size differ from the open encoder's.
    if (Size != std::make_pair(W.Codec->width, W.Codec->height)) {
      // A new size: the old encoder hands over what it holds, a new one takes over the stream.
      if (!W.Send(nullptr) || !W.OpenCodec(ARecipe, Size.first, Size.second)) return AError = "resize", false;
    }
    if (!W.Picture(ARecipe, N)) return AError = "encoding picture " + std::to_string(N), false;
  }
  // The null frame flushes the pictures the encoder still holds, such as those held back by
  // B-pictures, before the trailer.
  if (!W.Send(nullptr) || av_write_trailer(Format) < 0) return AError = "trailer", false;
  return true;
}
