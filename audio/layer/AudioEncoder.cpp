/*
 * Encodes interleaved 16-bit samples at AudioRate into an audio file with FFmpeg. The codec comes
 * from AOptions.Codec, or else from the lower-cased file extension. TEncodeRun owns the FFmpeg
 * objects, so each early return frees them. The steps are: open the encoder and muxer, build a
 * resampler from packed S16 at AudioRate to the encoder's format and rate, then write the header.
 * Input then goes through the resampler in codec-frame pieces into the encoder, which is flushed
 * before the trailer. A failure returns false with a short reason in *AError when it is given.
 */
#include "audio/layer/AudioEncoder.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <string_view>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libswresample/swresample.h>
}

#include "app/FileUtil.h"
#include "audio/layer/AudioTypes.h"

namespace {
// The extension is matched exactly, including its dot; an unknown one gives nullptr, which the
// caller reports as an unsupported format.
const char* CodecFor(const std::string& AExtension) {
  static const std::map<std::string, const char*> Codecs = {
      {".mp3", "libmp3lame"}, {".ogg", "libvorbis"}, {".opus", "libopus"},
      {".flac", "flac"},      {".wav", "pcm_s16le"}, {".m4a", "aac"}, {".aac", "aac"}};
  auto It = Codecs.find(AExtension);
  return It == Codecs.end() ? nullptr : It->second;
}

// Owns the FFmpeg objects of one encoding run.
struct TEncodeRun {
  AVFormatContext* Format = nullptr;
  AVCodecContext* Codec = nullptr;
  SwrContext* Swr = nullptr;
  AVFrame* Frame = nullptr;
  AVPacket* Packet = nullptr;
  bool FileOpen = false;
  ~TEncodeRun() {
    // The output file is closed through Format->pb, so this runs before Format is freed.
    if (FileOpen) avio_closep(&Format->pb);
    if (Format) avformat_free_context(Format);
    if (Codec) avcodec_free_context(&Codec);
    if (Swr) swr_free(&Swr);
    if (Frame) av_frame_free(&Frame);
    if (Packet) av_packet_free(&Packet);
  }
  // Sends AFrame (nullptr flushes) and writes every packet that comes out.
  bool Send(AVFrame* AFrame, AVStream* AStream) {
    if (avcodec_send_frame(Codec, AFrame) < 0) return false;
    while (true) {
      const int Result = avcodec_receive_packet(Codec, Packet);
      // EAGAIN means the encoder wants more input. EOF comes after a flush, once every pending
      // packet has been written.
      if (Result == AVERROR(EAGAIN) || Result == AVERROR_EOF) return true;
      if (Result < 0) return false;
      // Packets carry the codec's 1/Rate stamps; the muxer may have set another stream time base
      // when the header was written.
      av_packet_rescale_ts(Packet, Codec->time_base, AStream->time_base);
      Packet->stream_index = AStream->index;
      if (av_interleaved_write_frame(Format, Packet) < 0) return false;
    }
  }
};

bool Failed(std::string* AError, const std::string& AText) {
  if (AError) *AError = AText;
  return false;
}
}  // namespace

bool EncodeAudioFile(const std::string& AFileName, const std::vector<std::int16_t>& ASamples,
                     const TAudioEncodeOptions& AOptions, std::string* AError) {
  const std::string Extension = LowerAscii(std::filesystem::path(AFileName).extension().string());
  const char* CodecName = AOptions.Codec.empty() ? CodecFor(Extension) : AOptions.Codec.c_str();
  // Only mono or stereo input is accepted.
  if (!CodecName || AOptions.Channels < 1 || AOptions.Channels > 2) return Failed(AError, "unsupported format");
  const AVCodec* Codec = avcodec_find_encoder_by_name(CodecName);
  if (!Codec) return Failed(AError, std::string("encoder not available: ") + CodecName);

  TEncodeRun Run;
  // ".m4a" gets the ipod muxer by name; other formats are guessed from the file name.
  if (avformat_alloc_output_context2(&Run.Format, nullptr, Extension == ".m4a" ? "ipod" : nullptr,
                                     AFileName.c_str()) < 0)
    return Failed(AError, "no muxer");
  AVStream* Stream = avformat_new_stream(Run.Format, nullptr);
  Run.Codec = avcodec_alloc_context3(Codec);
  Run.Frame = av_frame_alloc();
  Run.Packet = av_packet_alloc();
  if (!Stream || !Run.Codec || !Run.Frame || !Run.Packet) return Failed(AError, "out of memory");

  const int Rate = std::string_view(CodecName) == "libopus" ? 48000 : AudioRate;  // Opus only runs at 48 kHz
  av_channel_layout_default(&Run.Codec->ch_layout, AOptions.Channels);
  Run.Codec->sample_rate = Rate;
  // The encoder's first listed sample format is used, or S16 when it lists none.
  Run.Codec->sample_fmt = Codec->sample_fmts ? Codec->sample_fmts[0] : AV_SAMPLE_FMT_S16;
  Run.Codec->bit_rate = AOptions.BitRate;
  Run.Codec->time_base = AVRational{1, Rate};
  // Containers that keep codec headers out of the stream need the encoder to produce them as
  // extradata.
  if (Run.Format->oformat->flags & AVFMT_GLOBALHEADER) Run.Codec->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
  if (avcodec_open2(Run.Codec, Codec, nullptr) < 0) return Failed(AError, "cannot open encoder");
  if (avcodec_parameters_from_context(Stream->codecpar, Run.Codec) < 0) return Failed(AError, "bad parameters");
  Stream->time_base = Run.Codec->time_base;

  AVChannelLayout InLayout;
  av_channel_layout_default(&InLayout, AOptions.Channels);
  // The resampler goes from S16 at AudioRate to the codec's format and Rate, e.g. 44100 Hz to
  // 48000 Hz for libopus.
  const int SwrResult = swr_alloc_set_opts2(&Run.Swr, &Run.Codec->ch_layout, Run.Codec->sample_fmt, Rate, &InLayout,
                                            AV_SAMPLE_FMT_S16, AudioRate, 0, nullptr);
  av_channel_layout_uninit(&InLayout);
  if (SwrResult < 0 || swr_init(Run.Swr) < 0) return Failed(AError, "cannot convert samples");

  // Muxers flagged AVFMT_NOFILE do their own output, so no file is opened for them.
  if (!(Run.Format->oformat->flags & AVFMT_NOFILE)) {
    if (avio_open(&Run.Format->pb, AFileName.c_str(), AVIO_FLAG_WRITE) < 0) return Failed(AError, "cannot create file");
    Run.FileOpen = true;
  }
  if (avformat_write_header(Run.Format, nullptr) < 0) return Failed(AError, "cannot write header");

  // A frame_size of 0 means the encoder takes any frame length; 1024 samples per pass is used
  // then.
  const int FrameSize = Run.Codec->frame_size > 0 ? Run.Codec->frame_size : 1024;
  // Input is counted in frames, so a trailing odd sample of stereo input is not encoded.
  const std::int64_t TotalIn = static_cast<std::int64_t>(ASamples.size()) / AOptions.Channels;
  std::int64_t InPos = 0;
  std::int64_t Pts = 0;
  bool Flushing = false;
  while (true) {
    // Feed input until the resampler holds a whole codec frame (or the input is used up).
    while (!Flushing && swr_get_delay(Run.Swr, Rate) < FrameSize && InPos < TotalIn) {
      const int Count = static_cast<int>(std::min<std::int64_t>(FrameSize, TotalIn - InPos));
      const std::uint8_t* In = reinterpret_cast<const std::uint8_t*>(ASamples.data() + InPos * AOptions.Channels);
      // A conversion with no output buffer only queues the input inside the resampler.
      if (swr_convert(Run.Swr, nullptr, 0, &In, Count) < 0) return Failed(AError, "conversion failed");
      InPos += Count;
    }
    // Once all input is queued, the loop stops feeding and only drains the resampler.
    if (InPos >= TotalIn) Flushing = true;
    // The previous pass's frame buffers are released before new ones are allocated.
    av_frame_unref(Run.Frame);
    Run.Frame->nb_samples = FrameSize;
    Run.Frame->format = Run.Codec->sample_fmt;
    Run.Frame->sample_rate = Rate;
    if (av_channel_layout_copy(&Run.Frame->ch_layout, &Run.Codec->ch_layout) < 0 ||
        av_frame_get_buffer(Run.Frame, 0) < 0)
      return Failed(AError, "out of memory");
    const int Got = swr_convert(Run.Swr, Run.Frame->data, FrameSize, nullptr, 0);
    // A result of 0 means the resampler has nothing left, which ends the loop.
    if (Got <= 0) break;
    Run.Frame->nb_samples = Got;
    // Stamps count output samples at Rate, matching the 1/Rate time base. For example, after two
    // 1152-sample frames the next pts is 2304.
    Run.Frame->pts = Pts;
    Pts += Got;
    if (!Run.Send(Run.Frame, Stream)) return Failed(AError, "encoding failed");
  }
  // A null frame flushes the encoder, so packets it still holds are written before the trailer.
  if (!Run.Send(nullptr, Stream)) return Failed(AError, "encoding failed");
  if (av_write_trailer(Run.Format) < 0) return Failed(AError, "cannot finish file");
  return true;
}
