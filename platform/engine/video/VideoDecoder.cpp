/*
 * Decodes the video stream of a container held in memory into RGBA pictures with FFmpeg. Open sets
 * up the byte source, demuxer and codec in State and works out size, rate and frame count; Probe
 * does the same on a temporary decoder just for those facts. Next feeds packets to the codec until
 * a frame comes out, then converts it. Next returns false both at the end and on failure, but at
 * the end it leaves `error` untouched. Rewind makes the pictures start over, also after the end
 * was reached.
 */
#include "platform/engine/video/VideoDecoder.h"

#include <algorithm>
#include <cstring>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libswscale/swscale.h>
}

namespace Zemble {

namespace {

// Bytes past a converted picture's last row that the scaler may write to (sixty at most
// in the formats tried, with room to spare).
constexpr size_t kScalerSlack = 256;

std::string AvError(int code) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return text;
}

} // namespace

// Owns the FFmpeg objects of one open video. Its address is handed to the I/O context as the
// callbacks' opaque pointer, so it must not move while that context lives. The pointers start null
// so that the destructor can clean up after an Open that stopped halfway.
struct VideoDecoder::State {
    std::shared_ptr<const std::vector<uint8_t>> bytes;
    // The offset of the next byte to hand out, kept within 0..size by Read and Seek.
    int64_t position = 0;
    AVIOContext* io = nullptr;
    AVFormatContext* format = nullptr;
    AVCodecContext* codec = nullptr;
    SwsContext* scaler = nullptr;
    AVPacket* packet = nullptr;
    AVFrame* frame = nullptr;
    int stream = -1;
    // The demuxer has no more packets, though the codec may still hold frames.
    bool demuxEnded = false;
    // The codec has been told that no more packets come.
    bool flushed = false;

    ~State() {
        if (scaler) sws_freeContext(scaler);
        if (frame) av_frame_free(&frame);
        if (packet) av_packet_free(&packet);
        if (codec) avcodec_free_context(&codec);
        // Closed before the I/O context, which the demuxer still refers to. With custom I/O,
        // closing the input leaves that context to its owner.
        if (format) avformat_close_input(&format);
        if (io) {
            // Freed through the context, since libavformat may have replaced the buffer it was
            // given at the start.
            av_freep(&io->buffer);
            avio_context_free(&io);
        }
    }

    // Hands out up to `size` bytes: with 10 left and 32768 asked for, it gives 10, and the next
    // call reports the end. FFmpeg expects AVERROR_EOF there, not 0.
    static int Read(void* opaque, uint8_t* buffer, int size) {
        auto* s = static_cast<State*>(opaque);
        const int64_t left = static_cast<int64_t>(s->bytes->size()) - s->position;
        if (left <= 0) return AVERROR_EOF;
        const int n = static_cast<int>(std::min<int64_t>(left, size));
        std::memcpy(buffer, s->bytes->data() + s->position, static_cast<size_t>(n));
        s->position += n;
        return n;
    }
    static int64_t Seek(void* opaque, int64_t offset, int whence) {
        auto* s = static_cast<State*>(opaque);
        const int64_t size = static_cast<int64_t>(s->bytes->size());
        // A question about the total size, not a move: the position stays as it is.
        if (whence & AVSEEK_SIZE) return size;
        int64_t to = offset;
        switch (whence & ~AVSEEK_FORCE) {
            case SEEK_SET: break;
            case SEEK_CUR: to = s->position + offset; break;
            case SEEK_END: to = size + offset; break;
            default: return -1;
        }
        // Exactly `size` is allowed, and the next Read then reports the end. A refused seek leaves
        // the position unchanged.
        if (to < 0 || to > size) return -1;
        s->position = to;
        return to;
    }

    bool OpenContainer(std::string& error) {
        constexpr int kBuffer = 32 * 1024;
        auto* buffer = static_cast<uint8_t*>(av_malloc(kBuffer));
        if (!buffer) {
            error = "out of memory";
            return false;
        }
        io = avio_alloc_context(buffer, kBuffer, 0, this, &State::Read, nullptr, &State::Seek);
        if (!io) {
            // No context took the buffer over, so the destructor would not find it.
            av_free(buffer);
            error = "out of memory";
            return false;
        }
        format = avformat_alloc_context();
        format->pb = io;
        // Marks the I/O context as the caller's, so libavformat does not close it.
        format->flags |= AVFMT_FLAG_CUSTOM_IO;
        int rc = avformat_open_input(&format, nullptr, nullptr, nullptr);
        if (rc < 0) {
            format = nullptr;  // freed by the failed open
            error = "not a video file: " + AvError(rc);
            return false;
        }
        rc = avformat_find_stream_info(format, nullptr);
        if (rc < 0) {
            error = "unreadable video: " + AvError(rc);
            return false;
        }
        stream = av_find_best_stream(format, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
        if (stream < 0) {
            error = "no video stream";
            return false;
        }
        return true;
    }
};

// Defined here, where State is a complete type that can be destroyed.
VideoDecoder::VideoDecoder() = default;
VideoDecoder::~VideoDecoder() = default;

bool VideoDecoder::Probe(std::shared_ptr<const std::vector<uint8_t>> bytes, Facts& facts, std::string& error) {
    VideoDecoder d;
    if (!d.Open(std::move(bytes), error)) return false;
    facts.width = d.width_;
    facts.height = d.height_;
    facts.frameRate = d.frameRate_;
    facts.frameCount = d.frameCount_;
    facts.audioTracks = d.audioTracks_;
    return true;
}

bool VideoDecoder::Open(std::shared_ptr<const std::vector<uint8_t>> bytes, std::string& error) {
    s_ = std::make_unique<State>();
    if (!bytes || bytes->empty()) {
        error = "empty video";
        return false;
    }
    s_->bytes = std::move(bytes);
    if (!s_->OpenContainer(error)) return false;
    AVStream* st = s_->format->streams[s_->stream];
    const AVCodec* codec = avcodec_find_decoder(st->codecpar->codec_id);
    if (!codec) {
        error = "no decoder for the video stream";
        return false;
    }
    s_->codec = avcodec_alloc_context3(codec);
    if (!s_->codec || avcodec_parameters_to_context(s_->codec, st->codecpar) < 0) {
        error = "bad video stream parameters";
        return false;
    }
    // One thread: the codec starts no workers of its own.
    s_->codec->thread_count = 1;
    if (int rc = avcodec_open2(s_->codec, codec, nullptr); rc < 0) {
        error = "cannot open the video decoder: " + AvError(rc);
        return false;
    }
    width_ = s_->codec->width;
    height_ = s_->codec->height;
    // The upper bound keeps the sums in Next in range: 16384 x 4 is a row of 65536 bytes, and
    // 16384 such rows make 1 GiB.
    if (width_ <= 0 || height_ <= 0 || width_ > 16384 || height_ > 16384) {
        error = "bad video size";
        return false;
    }
    // The average rate is preferred; r_frame_rate stands in when the container gives no average.
    AVRational rate = st->avg_frame_rate.num > 0 ? st->avg_frame_rate : st->r_frame_rate;
    frameRate_ = rate.num > 0 && rate.den > 0 ? av_q2d(rate) : 0.0;
    // Zero when the container does not state the count. It is then estimated from the duration,
    // the stream's own before the container's.
    frameCount_ = st->nb_frames;
    if (frameCount_ <= 0 && frameRate_ > 0) {
        double seconds = 0;
        if (st->duration != AV_NOPTS_VALUE) seconds = st->duration * av_q2d(st->time_base);
        else if (s_->format->duration != AV_NOPTS_VALUE) seconds = static_cast<double>(s_->format->duration) / AV_TIME_BASE;
        // Rounded to the nearest frame: a duration of 225000 in units of 1/90000 is 2.5 seconds,
        // which at 30 per second gives 75. With no duration known the count is 0.
        frameCount_ = static_cast<int64_t>(seconds * frameRate_ + 0.5);
    }
    for (unsigned i = 0; i < s_->format->nb_streams; ++i)
        if (s_->format->streams[i]->codecpar->codec_type == AVMEDIA_TYPE_AUDIO) ++audioTracks_;
    s_->packet = av_packet_alloc();
    s_->frame = av_frame_alloc();
    if (!s_->packet || !s_->frame) {
        error = "out of memory";
        return false;
    }
    return true;
}

bool VideoDecoder::Next(std::vector<uint8_t>& rgba, std::string& error) {
    if (!s_ || !s_->codec) {
        error = "the video is not open";
        return false;
    }
    State& s = *s_;
    // The codec is asked for a frame before it is fed, and gets another packet only when it
    // answers EAGAIN. One frame can take several packets, because codecs may hold frames back to
    // reorder them.
    for (;;) {
        int rc = avcodec_receive_frame(s.codec, s.frame);
        if (rc == 0) {
            if (s.frame->width != width_ || s.frame->height != height_) {
                error = "the video changes size";
                return false;
            }
            // The context is reused while the formats stay the same and rebuilt when the frame's
            // pixel format changes. Source and target sizes are equal, so only the format is
            // converted and the cheapest filter will do.
            s.scaler = sws_getCachedContext(s.scaler, width_, height_, static_cast<AVPixelFormat>(s.frame->format), width_, height_,
                                            AV_PIX_FMT_RGBA, SWS_POINT, nullptr, nullptr, nullptr);
            if (!s.scaler) {
                error = "unsupported pixel format";
                return false;
            }
            // The scaler writes past the picture it was asked for: its converters for
            // subsampled chroma store whole vector widths, so the last row runs on by up to
            // fifteen pixels (a 1 x 2 picture takes 60 bytes more). That lands in the slack,
            // which is cut off after.
            const size_t stride = static_cast<size_t>(width_) * 4;
            const size_t picture = stride * static_cast<size_t>(height_);
            // For 1920 x 1080 the picture is 8294400 bytes and the buffer 8294656 until it is cut
            // back below.
            rgba.assign(picture + kScalerSlack, 0);
            uint8_t* planes[4] = {rgba.data(), nullptr, nullptr, nullptr};
            int strides[4] = {width_ * 4, 0, 0, 0};
            sws_scale(s.scaler, s.frame->data, s.frame->linesize, 0, height_, planes, strides);
            rgba.resize(picture);
            av_frame_unref(s.frame);
            return true;
        }
        // The codec is fully drained, which is the normal end of the video.
        if (rc == AVERROR_EOF) return false;
        if (rc != AVERROR(EAGAIN)) {
            error = "damaged video frame: " + AvError(rc);
            return false;
        }
        if (s.demuxEnded) {
            if (s.flushed) return false;
            s.flushed = true;
            // A null packet starts draining: the codec now gives out the frames it held back.
            // Without it the last pictures of a stream with reordered frames would be lost.
            avcodec_send_packet(s.codec, nullptr);
            continue;
        }
        rc = av_read_frame(s.format, s.packet);
        if (rc == AVERROR_EOF) {
            // Not the end of the pictures yet: the loop goes round again to drain the codec.
            s.demuxEnded = true;
            continue;
        }
        if (rc < 0) {
            error = "damaged video: " + AvError(rc);
            return false;
        }
        // Packets of other streams, such as audio, are read past and dropped.
        if (s.packet->stream_index == s.stream) {
            rc = avcodec_send_packet(s.codec, s.packet);
            // Invalid data costs just this packet; decoding goes on with the next one.
            if (rc < 0 && rc != AVERROR(EAGAIN) && rc != AVERROR_INVALIDDATA) {
                av_packet_unref(s.packet);
                error = "damaged video packet: " + AvError(rc);
                return false;
            }
        }
        // Releases the packet's data before the same packet is filled again, for dropped packets
        // too.
        av_packet_unref(s.packet);
    }
}

bool VideoDecoder::Rewind(std::string& error) {
    if (!s_ || !s_->codec) {
        error = "the video is not open";
        return false;
    }
    // BACKWARD asks for a keyframe at or before time 0, as decoding can only start cleanly from a
    // keyframe.
    if (int rc = av_seek_frame(s_->format, s_->stream, 0, AVSEEK_FLAG_BACKWARD); rc < 0) {
        error = "cannot seek: " + AvError(rc);
        return false;
    }
    // Drops frames from before the seek and takes the codec out of draining; a drained codec would
    // otherwise accept no new packets.
    avcodec_flush_buffers(s_->codec);
    // Both flags must be cleared as well, or Next would take the stream as finished and read no
    // packets.
    s_->demuxEnded = false;
    s_->flushed = false;
    return true;
}

} // namespace Zemble
