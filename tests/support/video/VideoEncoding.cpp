/*
 * Encodes a short MPEG-4 video in an mp4 container and returns the file's bytes. Each frame is a
 * flat grey whose level comes from TestVideoLevel, so a test can tell from the brightness which
 * frame it got. Frames go through the encoder, Drain moves the finished packets to the muxer, and
 * the file is read back and removed once it is closed.
 */
#include "support/video/VideoEncoding.h"

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <stdexcept>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

namespace testsupport {

namespace {

void Check(int rc, const char* what) {
    if (rc < 0) throw std::runtime_error(std::string("encoding the test video: ") + what);
}

void Drain(AVCodecContext* codec, AVFormatContext* format, AVStream* stream, AVPacket* packet) {
    // Ends when the encoder wants more input or, after the flush, has nothing left.
    while (avcodec_receive_packet(codec, packet) == 0) {
        // Writing the header may change the stream's time base. At 25 fps, packet time 3 becomes
        // 1536 if the muxer chose 1/12800.
        av_packet_rescale_ts(packet, codec->time_base, stream->time_base);
        packet->stream_index = stream->index;
        Check(av_interleaved_write_frame(format, packet), "write");
    }
}

} // namespace

std::vector<uint8_t> EncodeTestVideo(int frames, int fps, int width, int height) {
    const auto path = std::filesystem::temp_directory_path() /
                      ("takrel_video_" + std::to_string(frames) + "_" + std::to_string(fps) + "_" + std::to_string(::getpid()) + ".mp4");
    AVFormatContext* format = nullptr;
    Check(avformat_alloc_output_context2(&format, nullptr, "mp4", path.c_str()), "container");
    const AVCodec* encoder = avcodec_find_encoder(AV_CODEC_ID_MPEG4);
    if (!encoder) throw std::runtime_error("no MPEG-4 encoder");
    AVStream* stream = avformat_new_stream(format, nullptr);
    AVCodecContext* codec = avcodec_alloc_context3(encoder);
    codec->width = width;
    codec->height = height;
    codec->pix_fmt = AV_PIX_FMT_YUV420P;
    codec->time_base = AVRational{1, fps};
    codec->framerate = AVRational{fps, 1};
    codec->gop_size = 10;
    // Without B-frames, packets leave in display order.
    codec->max_b_frames = 0;
    codec->bit_rate = 200000;
    // Has to be set before the encoder opens, as mp4 keeps the codec headers in the container
    // instead of in the packets.
    if (format->oformat->flags & AVFMT_GLOBALHEADER) codec->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    Check(avcodec_open2(codec, encoder, nullptr), "encoder");
    Check(avcodec_parameters_from_context(stream->codecpar, codec), "parameters");
    stream->time_base = codec->time_base;
    stream->avg_frame_rate = codec->framerate;
    Check(avio_open(&format->pb, path.c_str(), AVIO_FLAG_WRITE), "file");
    Check(avformat_write_header(format, nullptr), "header");
    AVFrame* frame = av_frame_alloc();
    frame->format = codec->pix_fmt;
    frame->width = width;
    frame->height = height;
    Check(av_frame_get_buffer(frame, 0), "frame");
    AVPacket* packet = av_packet_alloc();
    for (int i = 0; i < frames; ++i) {
        // The encoder may still refer to the previous picture's buffer; this gives the frame its
        // own copy before it is overwritten.
        Check(av_frame_make_writable(frame), "writable");
        const int level = TestVideoLevel(i);
        // Rows are linesize apart, which can exceed the width because of padding.
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) frame->data[0][y * frame->linesize[0] + x] = static_cast<uint8_t>(level);
        // The two colour planes of YUV420P have half the size each way, and 128 means no colour.
        for (int y = 0; y < height / 2; ++y)
            for (int x = 0; x < width / 2; ++x) {
                frame->data[1][y * frame->linesize[1] + x] = 128;
                frame->data[2][y * frame->linesize[2] + x] = 128;
            }
        // Counted in units of 1/fps, so frame i is shown at i/fps seconds.
        frame->pts = i;
        Check(avcodec_send_frame(codec, frame), "send");
        Drain(codec, format, stream, packet);
    }
    // A null frame starts the flush, and the packets still inside the encoder must be drained
    // before the trailer is written.
    Check(avcodec_send_frame(codec, nullptr), "flush");
    Drain(codec, format, stream, packet);
    Check(av_write_trailer(format), "trailer");
    avio_closep(&format->pb);
    av_packet_free(&packet);
    av_frame_free(&frame);
    avcodec_free_context(&codec);
    avformat_free_context(format);

    std::ifstream in(path, std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::filesystem::remove(path);
    return bytes;
}

} // namespace testsupport
