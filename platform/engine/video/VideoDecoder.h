#pragma once
// Decodes the first video stream of a container held in memory into RGBA frames, in order.
// Used by the player's worker thread only; one decoder per opened video.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Zemble {

class VideoDecoder {
public:
    VideoDecoder();
    ~VideoDecoder();
    VideoDecoder(const VideoDecoder&) = delete;
    VideoDecoder& operator=(const VideoDecoder&) = delete;

    // False with the reason in `error` when the bytes hold no decodable video stream.
    bool Open(std::shared_ptr<const std::vector<uint8_t>> bytes, std::string& error);

    int width() const { return width_; }
    int height() const { return height_; }
    double frameRate() const { return frameRate_; }
    int64_t frameCount() const { return frameCount_; }
    int audioTrackCount() const { return audioTracks_; }

    // The next frame as width × height RGBA bytes, top row first. False at the end (error
    // empty) or when the stream is damaged (error set).
    bool Next(std::vector<uint8_t>& rgba, std::string& error);
    // Back to the first frame.
    bool Rewind(std::string& error);

    // Reads only the stream facts (for clips loaded from bundles).
    struct Facts {
        int width = 0, height = 0;
        double frameRate = 0;
        int64_t frameCount = 0;
        int audioTracks = 0;
    };
    static bool Probe(std::shared_ptr<const std::vector<uint8_t>> bytes, Facts& facts, std::string& error);

private:
    struct State;
    std::unique_ptr<State> s_;
    int width_ = 0, height_ = 0;
    double frameRate_ = 0;
    int64_t frameCount_ = 0;
    int audioTracks_ = 0;
};

} // namespace Zemble
