/*
 * Plays a video by sharing the work between a decoding thread and a pump on the main thread. The
 * worker fills a short queue of numbered frames under its mutex. Before each update PumpAll runs
 * Pump on the live players, which raises a waiting error or the prepared event, moves the clock,
 * takes the frames that are due and writes the newest to the texture. Seeks go the other way:
 * SetFrame leaves a target for the worker and empties the queue. Events are raised with the mutex
 * released, since their handlers may call back into the player.
 */
#include "platform/engine/video/VideoPlayer.h"

#include <cmath>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/engine/assets/Texture2D.h"
#include "platform/engine/audio/AudioSource.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/core/Time.h"
#include "platform/engine/render/RenderTexture.h"
#include "platform/engine/video/VideoAddress.h"
#include "platform/engine/video/VideoDecoder.h"

ZEMBLE_REGISTER_COMPONENT(Zemble::VideoPlayer, ZEMBLE_FIELD(url), ZEMBLE_FIELD(clip), ZEMBLE_FIELD(playOnAwake),
                          ZEMBLE_FIELD(isLooping), ZEMBLE_FIELD(targetTexture), ZEMBLE_FIELD(sendFrameReadyEvents))

namespace Zemble {

namespace {
// Bounds the memory held: four 1920 × 1080 RGBA frames take about 33 MB.
constexpr size_t kDecodeAhead = 4;
}

// The decoding side: opens the source and decodes a few frames ahead of the player, on its own
// thread. Everything below the mutex is shared with the main thread.
struct VideoPlayer::Worker {
    struct Frame {
        int64_t index;
        std::vector<uint8_t> rgba;
    };

    // Source, fixed at creation.
    std::string address;
    std::shared_ptr<const std::vector<uint8_t>> clipBytes;
    // Only compared in Prepare to tell whether the clip changed, never followed.
    const VideoClip* clipKey = nullptr;
    bool fromClip = false;

    std::mutex m;
    std::condition_variable cv;
    bool stop = false;
    bool opened = false;
    bool failed = false;
    // Pump clears this when it raises the error, while failed stays set until Prepare replaces the
    // worker.
    bool errorPending = false;
    std::string error;
    bool ended = false;
    int64_t seekTo = -1;
    int64_t nextIndex = 0;
    std::deque<Frame> queue;
    int width = 0, height = 0;
    double frameRate = 0;
    int64_t frameCount = 0;
    int audioTracks = 0;
    std::thread thread;

    void Start() { thread = std::thread([this] { Run(); }); }
    // Must run before the last reference goes: the thread uses this object, and destroying a
    // joinable std::thread ends the process. A second call finds nothing to join.
    void Shutdown() {
        {
            std::lock_guard lk(m);
            stop = true;
        }
        cv.notify_all();
        if (thread.joinable()) thread.join();
    }
    // Called with m held, as it writes shared state.
    void Fail(std::string message) {
        failed = true;
        errorPending = true;
        error = std::move(message);
        cv.notify_all();
    }

    void Run() {
        VideoDecoder decoder;
        {
            std::string err;
            std::shared_ptr<const std::vector<uint8_t>> bytes = fromClip ? clipBytes : VideoAddress::Read(address, err);
            if (fromClip && !bytes) err = "the clip holds no video";
            bool ok = bytes && decoder.Open(bytes, err);
            std::lock_guard lk(m);
            if (!ok) {
                Fail(err);
                return;
            }
            width = decoder.width();
            height = decoder.height();
            frameRate = decoder.frameRate();
            frameCount = decoder.frameCount();
            audioTracks = decoder.audioTrackCount();
            opened = true;
            cv.notify_all();
        }
        std::unique_lock lk(m);
        while (!stop) {
            // A seek comes before decoding ahead, and also wakes a worker that had reached the
            // end.
            if (seekTo >= 0) {
                const int64_t target = seekTo;
                seekTo = -1;
                queue.clear();
                lk.unlock();
                std::string err;
                // Seeks by decoding from the start, with the lock free: for target 100 it drops
                // frames 0 to 99, so the next one decoded is 100.
                bool ok = decoder.Rewind(err);
                std::vector<uint8_t> skipped;
                for (int64_t i = 0; ok && i < target; ++i) ok = decoder.Next(skipped, err);
                lk.lock();
                if (seekTo >= 0) continue;  // asked again meanwhile
                nextIndex = target;
                // Running out of frames on the way means the target lies past the end; err is set
                // only for a damaged stream.
                ended = !ok;
                if (!err.empty()) Fail(err);
                cv.notify_all();
                continue;
            }
            if (!ended && !failed && queue.size() < kDecodeAhead) {
                lk.unlock();
                std::vector<uint8_t> rgba;
                std::string err;
                const bool ok = decoder.Next(rgba, err);
                lk.lock();
                if (seekTo >= 0) continue;  // this frame belongs to the old position
                if (ok) {
                    queue.push_back({nextIndex++, std::move(rgba)});
                } else {
                    ended = true;
                    if (!err.empty()) Fail(err);
                }
                cv.notify_all();
                continue;
            }
            // Sleeps until Pump takes a frame, SetFrame seeks or Shutdown stops. The loop tests
            // its conditions again, so a stray wake-up does no harm.
            cv.wait(lk);
        }
    }
};

namespace {

std::vector<Ref<VideoPlayer>>& Players() {
    static auto* players = new std::vector<Ref<VideoPlayer>>();  // lives for the process
    return *players;
}
int& HookedGeneration() {
    static int generation = -1;
    return generation;
}

} // namespace

VideoPlayer::VideoPlayer() {
    VideoClip::RegisterAssetReader();
    // The first player under a new engine generation installs the hook and drops the players
    // listed under the old one. Later players find the numbers equal, so the hook is not added
    // twice.
    if (HookedGeneration() != Engine::Generation()) {
        HookedGeneration() = Engine::Generation();
        Players().clear();
        Engine::AddFrameHook(FramePhase::BeforeUpdate, [] { PumpAll(); });
    }
    Players().emplace_back(this);
}

VideoPlayer::~VideoPlayer() {
    if (worker_) worker_->Shutdown();
}

void VideoPlayer::OnEnable() {
    if (playOnAwake) Play();
}

void VideoPlayer::OnDestroy() {
    if (worker_) worker_->Shutdown();
    worker_.reset();
}

void VideoPlayer::PumpAll() {
    // Walks a copy because a handler may create a player, which adds to the list meanwhile; that
    // player gets its first pump next frame.
    std::vector<Ref<VideoPlayer>> now = Players();
    std::erase_if(Players(), [](const Ref<VideoPlayer>& p) { return !p; });
    for (const Ref<VideoPlayer>& p : now)
        if (p && p->IsAlive()) p->Pump();
}

void VideoPlayer::Prepare() {
    const bool fromClip = source == VideoSource::VideoClip;
    if (fromClip ? !clip : url.empty()) return;  // nothing to open yet
    if (worker_ && worker_->fromClip == fromClip && (fromClip ? worker_->clipKey == clip.get() : worker_->address == url)) {
        std::lock_guard lk(worker_->m);
        if (!worker_->failed) return;  // a failed source is tried again
    }
    // The lock above is released by now: Shutdown takes the same mutex, which is not recursive,
    // and then joins the old thread.
    if (worker_) worker_->Shutdown();
    auto worker = std::make_shared<Worker>();
    worker->fromClip = fromClip;
    if (fromClip) {
        worker->clipKey = clip.get();
        worker->clipBytes = clip ? clip->bytes() : nullptr;
    } else {
        worker->address = url;
    }
    worker_ = worker;
    prepareRaised_ = false;
    playing_ = false;
    time_ = 0;
    shownFrame_ = -1;
    worker_->Start();
}

bool VideoPlayer::isPrepared() const {
    if (!worker_) return false;
    std::lock_guard lk(worker_->m);
    return worker_->opened && !worker_->failed;
}

void VideoPlayer::Play() {
    Prepare();
    paused_ = false;
    if (prepareRaised_) {
        // Set only on a real start, so calling Play on a running player does not cost it a clock
        // step.
        if (!playing_) justStarted_ = true;
        playing_ = true;
    } else {
        playWhenPrepared_ = true;
    }
}

void VideoPlayer::Pause() {
    if (!playing_ && !playWhenPrepared_) return;
    playing_ = false;
    playWhenPrepared_ = false;
    paused_ = true;
}

void VideoPlayer::Stop() {
    playing_ = false;
    playWhenPrepared_ = false;
    paused_ = false;
    if (shownFrame_ >= 0 || time_ > 0) SetFrame(0);
    shownFrame_ = -1;
}

void VideoPlayer::SetFrame(int64_t frame) {
    if (frame < 0) frame = 0;
    Prepare();  // a seek before the source is open waits for it
    if (!worker_) return;
    std::lock_guard lk(worker_->m);
    const double rate = worker_->frameRate;
    time_ = rate > 0 ? static_cast<double>(frame) / rate : 0.0;
    // Before the source is open its frame rate is unknown: the time follows once it is.
    pendingSeek_ = worker_->opened ? -1 : frame;
    // One before the target, so Pump counts the target as still to show. At 25 frames a second
    // SetFrame(50) gives time_ 2.0 and shownFrame_ 49, and Pump then takes frame 50.
    shownFrame_ = frame - 1;
    worker_->seekTo = frame;
    worker_->queue.clear();
    worker_->ended = false;
    worker_->cv.notify_all();
}

// Before the worker has opened the source, a clip's own facts answer.
uint64_t VideoPlayer::frameCount() const {
    if (worker_) {
        std::lock_guard lk(worker_->m);
        if (worker_->opened) return static_cast<uint64_t>(worker_->frameCount);
    }
    return clip && source == VideoSource::VideoClip ? clip->frameCount : 0;
}

float VideoPlayer::frameRate() const {
    if (worker_) {
        std::lock_guard lk(worker_->m);
        if (worker_->opened) return static_cast<float>(worker_->frameRate);
    }
    return clip && source == VideoSource::VideoClip ? static_cast<float>(clip->frameRate) : 0.0f;
}

double VideoPlayer::length() const {
    const double rate = frameRate();
    return rate > 0 ? static_cast<double>(frameCount()) / rate : 0.0;
}

// Null until the first picture when no target texture applies, since ShowFrame creates the
// player's own.
Texture* VideoPlayer::texture() const {
    if (renderMode == VideoRenderMode::RenderTexture && targetTexture) return targetTexture.get();
    return ownTexture_.get();
}

uint16_t VideoPlayer::audioTrackCount() const {
    if (!worker_) return clip && source == VideoSource::VideoClip ? clip->audioTrackCount : 0;
    std::lock_guard lk(worker_->m);
    return static_cast<uint16_t>(worker_->audioTracks);
}

void VideoPlayer::SetTargetAudioSource(uint16_t track, AudioSource* source) { audioTargets_[track] = source; }

AudioSource* VideoPlayer::GetTargetAudioSource(uint16_t track) const {
    auto it = audioTargets_.find(track);
    return it == audioTargets_.end() ? nullptr : it->second.get();
}

void VideoPlayer::SetDirectAudioVolume(uint16_t track, float volume) { directVolumes_[track] = volume; }

float VideoPlayer::GetDirectAudioVolume(uint16_t track) const {
    auto it = directVolumes_.find(track);
    return it == directVolumes_.end() ? 1.0f : it->second;
}

// State is cleared before the event, so a handler that calls Play is not undone; its Prepare
// replaces the failed worker.
void VideoPlayer::Fail(const std::string& message) {
    playing_ = false;
    playWhenPrepared_ = false;
    Ref<VideoPlayer> self(this);
    errorReceived.Invoke(this, message);
    (void)self;
}

void VideoPlayer::ShowFrame(const std::vector<uint8_t>& rgba, int width, int height) {
    Texture* target = texture();
    if (!target) {
        ownTexture_ = Object::Create<Texture2D>(width, height, TextureFormat::RGBA32);
        target = ownTexture_.get();
    }
    if (auto* rt = dynamic_cast<RenderTexture*>(target); rt && !rt->IsCreated() && !rt->Create()) return;
    const int tw = target->width(), th = target->height();
    if (tw <= 0 || th <= 0) return;
    std::vector<Color> colors(static_cast<size_t>(tw) * static_cast<size_t>(th));
    // Nearest sample into the target's size; texture rows run bottom up, the decoder's top down.
    for (int y = 0; y < th; ++y) {
        // For a 480-row frame in a 240-row texture, y 0 reads row 478 and y 239 reads row 0, so sy
        // stays within the frame.
        const int sy = (th - 1 - y) * height / th;
        for (int x = 0; x < tw; ++x) {
            const int sx = x * width / tw;
            const uint8_t* p = &rgba[(static_cast<size_t>(sy) * static_cast<size_t>(width) + static_cast<size_t>(sx)) * 4];
            colors[static_cast<size_t>(y) * static_cast<size_t>(tw) + static_cast<size_t>(x)] =
                Color(p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f);
        }
    }
    target->WriteSlice(colors, 0, 0);
}

void VideoPlayer::Pump() {
    if (!worker_) return;
    std::shared_ptr<Worker> w = worker_;  // a handler may replace the player's worker
    Ref<VideoPlayer> self(this);
    std::unique_lock lk(w->m);
    if (w->errorPending) {
        w->errorPending = false;
        // Copied under the lock, as the worker may write error again once it is released.
        const std::string message = w->error;
        lk.unlock();
        Fail(message);
        return;
    }
    if (w->opened && !prepareRaised_) {
        prepareRaised_ = true;
        lk.unlock();
        prepareCompleted.Invoke(this);
        // The handler may have destroyed the player or switched its source, and then this worker's
        // facts no longer apply.
        if (!self || worker_ != w) return;
        // Turns a seek made before opening into a time: frame 50 at 25 frames a second becomes 2.0
        // s.
        if (pendingSeek_ >= 0 && w->frameRate > 0) time_ = static_cast<double>(pendingSeek_) / w->frameRate;
        pendingSeek_ = -1;
        if (playWhenPrepared_) {
            playWhenPrepared_ = false;
            playing_ = true;
            justStarted_ = true;
        }
        lk.lock();
    }
    if (!playing_ || !w->opened) return;
    // The first pump after a start adds no delta, so playback begins at the current position.
    if (!justStarted_) time_ += Time::deltaTime();
    justStarted_ = false;
    const double rate = w->frameRate;
    const int64_t count = w->frameCount;
    // The small addend keeps a time of frame / rate from flooring to the frame before through
    // rounding. Without a known rate each pump aims one frame further.
    int64_t target = rate > 0 ? static_cast<int64_t>(std::floor(time_ * rate + 1e-9)) : shownFrame_ + 1;
    bool reachedEnd = false;
    // With 100 frames at 25 a second, 4.0 s gives 100, which is clamped to 99 and marks the end.
    if (count > 0 && target >= count) {
        target = count - 1;
        reachedEnd = true;
    }
    std::vector<int64_t> shown;
    std::vector<uint8_t> last;
    // The frame takes what the worker has ready and never waits for it: a decoder slower than
    // the clock shows fewer pictures, not a slower game. A seek asked for is finished first:
    // frames of the old position are not shown.
    while (shownFrame_ < target && w->seekTo < 0 && !w->queue.empty()) {
        Worker::Frame f = std::move(w->queue.front());
        w->queue.pop_front();
        w->cv.notify_all();
        if (f.index <= shownFrame_) continue;
        shownFrame_ = f.index;
        // Only the newest picture is kept, but the index of each frame taken is reported: going
        // from 3 to target 6, the texture gets 6 and frameReady gets 4, 5 and 6.
        last = std::move(f.rgba);
        shown.push_back(f.index);
    }
    // The end is reached once its last frame is shown, or when the stream ended before its
    // declared count.
    if (reachedEnd && shownFrame_ < target) reachedEnd = false;
    if (shownFrame_ < target && w->seekTo < 0 && w->queue.empty() && w->ended) reachedEnd = true;
    const int width = w->width, height = w->height;
    const bool failed = w->errorPending;
    lk.unlock();
    if (!last.empty()) ShowFrame(last, width, height);
    if (sendFrameReadyEvents)
        for (int64_t index : shown) {
            frameReady.Invoke(this, index);
            if (!self) return;
        }
    if (failed) return;  // raised at the next frame
    if (reachedEnd) {
        loopPointReached.Invoke(this);
        if (!self || worker_ != w) return;
        if (isLooping) {
            const double len = rate > 0 ? static_cast<double>(count) / rate : 0.0;
            // SetFrame(0) resets the clock, so the overshoot is put back: 4.03 s into a 4.0 s
            // video goes on from 0.03 s. A stream that ended early can give a negative difference,
            // held at 0.
            const double carry = std::max(0.0, time_ - len);
            SetFrame(0);
            time_ = carry;
        } else {
            playing_ = false;
        }
    }
}

} // namespace Zemble
