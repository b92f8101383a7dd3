/*
 * Decodes sound bytes held in memory into interleaved floats, and copies ranges of those floats in
 * and out. Probe and Decode both build a Decoder, which lets libsndfile read through a MemoryFile,
 * and both must pass Check before they use its header or handle. Create skips the decoder and
 * starts from silence. The data vector holds frames times channels floats, which the index
 * arithmetic in GetData and SetData relies on.
 */
#include "platform/engine/audio/AudioClip.h"

#include <sndfile.h>

#include <algorithm>
#include <cstring>

#include "platform/engine/base/Errors.h"

namespace Zemble {

namespace {

// libsndfile reads from memory through these callbacks.
struct MemoryFile {
    // Not owned: the bytes must outlive the decoder that reads them.
    std::span<const uint8_t> bytes;
    sf_count_t position = 0;
};

sf_count_t GetLength(void* user) { return static_cast<sf_count_t>(static_cast<MemoryFile*>(user)->bytes.size()); }

sf_count_t Seek(sf_count_t offset, int whence, void* user) {
    auto* f = static_cast<MemoryFile*>(user);
    sf_count_t size = static_cast<sf_count_t>(f->bytes.size());
    sf_count_t base = whence == SEEK_CUR ? f->position : whence == SEEK_END ? size : 0;
    sf_count_t next = base + offset;
    // The end itself is a valid position. In 100 bytes, SEEK_END with offset 0 gives 100, while
    // offset 1 gives -1 and leaves the position alone.
    if (next < 0 || next > size) return -1;
    f->position = next;
    return next;
}

sf_count_t Read(void* out, sf_count_t count, void* user) {
    auto* f = static_cast<MemoryFile*>(user);
    sf_count_t size = static_cast<sf_count_t>(f->bytes.size());
    // Cut to what is left: at position 90 of 100, a request for 64 bytes gets 10, and the next one
    // gets 0.
    sf_count_t n = std::clamp<sf_count_t>(size - f->position, 0, count);
    if (n > 0) std::memcpy(out, f->bytes.data() + f->position, static_cast<size_t>(n));
    f->position += n;
    return n;
}

// Fills the write slot of the callback table; the decoder opens its handle with SFM_READ.
sf_count_t Write(const void*, sf_count_t, void*) { return 0; }

sf_count_t Tell(void* user) { return static_cast<MemoryFile*>(user)->position; }

// An open decoder over the bytes; closes itself.
class Decoder {
public:
    explicit Decoder(std::span<const uint8_t> bytes) : file_{bytes, 0} {
        SF_VIRTUAL_IO io{GetLength, Seek, Read, Write, Tell};
        std::memset(&info_, 0, sizeof info_);
        handle_ = sf_open_virtual(&io, SFM_READ, &info_, &file_);
    }
    ~Decoder() {
        if (handle_) sf_close(handle_);
    }
    // libsndfile keeps the address of file_, and the destructor closes the handle, so a copy would
    // share both and close the handle twice.
    Decoder(const Decoder&) = delete;
    Decoder& operator=(const Decoder&) = delete;

    bool Check(std::string& error) const {
        if (!handle_) {
            // Without a handle to ask, sf_strerror(nullptr) describes the last failed open.
            error = std::string("not a readable WAV or Ogg Vorbis sound (") + sf_strerror(nullptr) + ")";
            return false;
        }
        if (info_.channels < 1 || info_.samplerate < 1) {
            error = "the sound has no channels or no sample rate";
            return false;
        }
        // Keeps frames times channels within an int, by division so that the test cannot overflow:
        // stereo may have up to 1073741823 frames. The casts of the frame count to int in Probe
        // and Decode depend on this.
        if (info_.frames > 0x7fffffff / info_.channels) {
            error = "the sound is too long";
            return false;
        }
        return true;
    }
    const SF_INFO& info() const { return info_; }
    SNDFILE* handle() const { return handle_; }

private:
    MemoryFile file_;
    SF_INFO info_;
    SNDFILE* handle_ = nullptr;
};

} // namespace

AudioClip* AudioClip::Create(std::string name, int lengthSamples, int channels, int frequency) {
    if (lengthSamples < 1) throw ArgumentException("AudioClip::Create: the length must be at least one sample frame");
    if (channels < 1) throw ArgumentException("AudioClip::Create: the clip needs at least one channel");
    if (frequency < 1) throw ArgumentException("AudioClip::Create: the frequency must be above 0");
    auto* clip = Object::Create<AudioClip>();
    clip->SetName(std::move(name));
    clip->samples_ = lengthSamples;
    clip->channels_ = channels;
    clip->frequency_ = frequency;
    clip->data_.assign(static_cast<size_t>(lengthSamples) * static_cast<size_t>(channels), 0.0f);
    return clip;
}

bool AudioClip::Probe(std::span<const uint8_t> bytes, Info& info, std::string& error) {
    Decoder decoder(bytes);
    if (!decoder.Check(error)) return false;
    info.samples = static_cast<int>(decoder.info().frames);
    info.channels = decoder.info().channels;
    info.frequency = decoder.info().samplerate;
    return true;
}

AudioClip* AudioClip::Decode(std::string name, std::span<const uint8_t> bytes, std::string& error) {
    Decoder decoder(bytes);
    if (!decoder.Check(error)) return nullptr;
    const SF_INFO& info = decoder.info();
    std::vector<float> data(static_cast<size_t>(info.frames) * static_cast<size_t>(info.channels));
    // A header with no frames leaves nothing to decode; the result is then an empty clip, for
    // which GetData and SetData return false.
    sf_count_t read = data.empty() ? 0 : sf_readf_float(decoder.handle(), data.data(), info.frames);
    if (read < 0) {
        error = "the sound's samples cannot be decoded";
        return nullptr;
    }
    // Some encoders announce more frames than the stream holds: keep what was decoded.
    data.resize(static_cast<size_t>(read) * static_cast<size_t>(info.channels));
    auto* clip = Object::Create<AudioClip>();
    clip->SetName(std::move(name));
    clip->samples_ = static_cast<int>(read);
    clip->channels_ = info.channels;
    clip->frequency_ = info.samplerate;
    clip->data_ = std::move(data);
    return clip;
}

bool AudioClip::GetData(std::span<float> data, int offsetSamples) const {
    if (offsetSamples < 0 || offsetSamples >= samples_ || data_.empty()) return false;
    size_t start = static_cast<size_t>(offsetSamples) * static_cast<size_t>(channels_);
    // The offset counts frames but the index counts floats. In a stereo clip of 4 frames, offset 3
    // starts at float 6, so four floats come from 6, 7, 0 and 1. A span longer than the clip
    // repeats it.
    for (size_t i = 0; i < data.size(); ++i) data[i] = data_[(start + i) % data_.size()];
    return true;
}

bool AudioClip::SetData(std::span<const float> data, int offsetSamples) {
    if (offsetSamples < 0 || offsetSamples >= samples_ || data_.empty()) return false;
    size_t start = static_cast<size_t>(offsetSamples) * static_cast<size_t>(channels_);
    // With a span longer than the clip, later values overwrite earlier ones.
    for (size_t i = 0; i < data.size(); ++i) data_[(start + i) % data_.size()] = data[i];
    return true;
}

std::unique_ptr<Object> AudioClip::CloneObject() const {
    auto copy = std::make_unique<AudioClip>();
    copy->samples_ = samples_;
    copy->channels_ = channels_;
    copy->frequency_ = frequency_;
    // Copies the samples themselves, so SetData on the clone leaves this clip unchanged.
    copy->data_ = data_;
    return copy;
}

} // namespace Zemble
