#include "framework/ui/display/LoadRawImageURL.h"

#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <memory>
#include <thread>
#include <vector>

#include "platform/engine/base/RegularFile.h"
#include "framework/core/Scheduler.h"
#include "platform/engine/base/Debug.h"
#include "platform/engine/base/Errors.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/web/DownloadHandlerTexture.h"
#include "platform/engine/web/WebRequest.h"
#include "platform/ui/AspectRatioFitter.h"

ZEMBLE_REGISTER_COMPONENT(Takrel::LoadRawImageURL, ZEMBLE_FIELD(url), ZEMBLE_FIELD(autoFitNativeSize),
                          ZEMBLE_FIELD(autoUpdateAspectRatio), ZEMBLE_FIELD(autoDisable))

namespace Takrel {
using Zemble::RegularFile;

// A local read: a worker thread fills it and then marks it done; the main thread waits for that.
struct LoadRawImageURLFileRead {
    std::atomic<bool> done{false};
    std::vector<uint8_t> bytes;
    std::string error;  // empty when bytes hold the whole file
};

namespace {
using FileRead = LoadRawImageURLFileRead;
void DestroyTexture(Zemble::Texture2D* texture) {
    if (texture) Zemble::Object::Destroy(texture);
}

std::atomic<int> readsRunning{0};

class FileReadWait : public Zemble::CustomYieldInstruction {
public:
    explicit FileReadWait(std::shared_ptr<FileRead> read) : read_(std::move(read)) {}
    bool keepWaiting() override { return !read_->done.load(std::memory_order_acquire); }

private:
    std::shared_ptr<FileRead> read_;
};

[[noreturn]] void Refuse(const std::string& path, const std::string& reason) {
    Zemble::Debug::LogError("Load image from file refused: \"" + path + "\" " + reason);
    throw Zemble::IOException("Could not read the image file \"" + path + "\": " + reason + ".");
}

// Reads the file from the start, at most the decoder's limit: a file that grew past it since it
// was checked is refused rather than read on.
void ReadWhole(const RegularFile& file, FileRead& read) {
    try {
        read.bytes = file.ReadAll();
    } catch (const std::exception& e) {
        read.bytes.clear();
        read.error = e.what();
    }
    read.bytes.shrink_to_fit();
}
} // namespace

// The download step: runs on the scheduler, so it outlives a disabled or destroyed owner, and
// drops its result when the owner is gone or wants another address by then.
struct LoadRawImageURLDownload {
    static Zemble::Coroutine Run(Zemble::Ref<LoadRawImageURL> owner, std::string address) {
        std::shared_ptr<Zemble::WebRequest> request = Zemble::WebRequest::GetTexture(address);
        request->SetHttpOnly(true);
        co_yield request->SendWebRequest();
        auto* handler = dynamic_cast<Zemble::DownloadHandlerTexture*>(request->downloadHandler());
        Zemble::Texture2D* texture = handler ? handler->texture() : nullptr;
        // An HTTP error status fails like a network error: an error page is no picture even
        // when it decodes as one.
        if (request->isNetworkError() || request->isHttpError()) {
            Zemble::Debug::LogError("Load image from url failed: " + request->error());
            DestroyTexture(texture);
            co_return;
        }
        LoadRawImageURL* me = owner.get();
        if (!me || me->url != address) {
            DestroyTexture(texture);
            co_return;
        }
        request.reset();
        if (texture) me->Show(texture);
        else me->ClearPicture();
    }

    // The local read: the bytes come from a worker thread, the decoding happens here on the main
    // thread once they are in, under the same rule for a changed address or a gone owner.
    static Zemble::Coroutine ReadFile(Zemble::Ref<LoadRawImageURL> owner, std::string path, std::shared_ptr<FileRead> read) {
        if (!read->done.load(std::memory_order_acquire)) co_yield std::make_shared<FileReadWait>(read);
        LoadRawImageURL* me = owner.get();
        if (!read->error.empty()) {
            Zemble::Debug::LogError("Load image from file refused: \"" + path + "\" " + read->error);
            if (me && me->url == path) me->ClearPicture();
            co_return;
        }
        if (!me || me->url != path) co_return;
        me->Decode(read->bytes);
    }
};

int LoadRawImageURL::ReadsRunning() { return readsRunning.load(std::memory_order_acquire); }

void LoadRawImageURL::Awake() { rawImage = Zemble::Ref<Zemble::UI::RawImage>(GetComponent<Zemble::UI::RawImage>()); }

void LoadRawImageURL::OnEnable() {
    Zemble::UI::RawImage* image = rawImage.get();
    if (image && image->texture()) return;
    if (!url.empty()) Load(url);
    else if (autoDisable && image) image->SetEnabled(false);
}

void LoadRawImageURL::OnDestroy() {
    if (Zemble::UI::RawImage* image = rawImage.get()) image->SetTexture(nullptr);
    ReleaseMade(nullptr);
}

void LoadRawImageURL::SetURL(const std::string& value) {
    if (value == url) return;
    if (value.empty()) {
        url = value;
        return;
    }
    if (value.find("://") == std::string::npos) {
        auto read = StartFileRead(value);  // throws before anything changes when the file cannot be used
        url = value;
        Scheduler::RunCoroutine(LoadRawImageURLDownload::ReadFile(Zemble::Ref<LoadRawImageURL>(this), value, std::move(read)));
        return;
    }
    url = value;
    Load(url);
}

void LoadRawImageURL::Load(const std::string& address) {
    if (address.find("://") != std::string::npos) {
        Scheduler::RunCoroutine(LoadRawImageURLDownload::Run(Zemble::Ref<LoadRawImageURL>(this), address));
        return;
    }
    std::shared_ptr<FileRead> read;
    try {
        read = StartFileRead(address);
    } catch (const Zemble::Exception& e) {
        Zemble::Debug::LogError(std::string("Load image from file failed: ") + e.what());
        ClearPicture();
        return;
    }
    Scheduler::RunCoroutine(LoadRawImageURLDownload::ReadFile(Zemble::Ref<LoadRawImageURL>(this), address, std::move(read)));
}

std::shared_ptr<FileRead> LoadRawImageURL::StartFileRead(const std::string& path) {
    // The path can come from server data: only a regular file within the decoder's limit is
    // read, and it is opened without blocking.
    auto file = std::make_shared<RegularFile>();
    try {
        *file = RegularFile::Open(path, MaxFileBytes);
    } catch (const Zemble::FileNotFoundException&) {
        throw Zemble::FileNotFoundException("Could not read the image file \"" + path + "\".");
    } catch (const Zemble::IOException& e) {
        Refuse(path, e.what());
    }
    // The signature's few bytes are read here, so that a file too short for the test throws to
    // the caller as before.
    uint8_t head[4] = {};
    ssize_t got = 0;
    do {
        got = ::pread(file->Descriptor(), head, sizeof head, 0);
    } while (got < 0 && errno == EINTR);
    if (got < 0) throw Zemble::IOException("Could not read the image file \"" + path + "\".");
    FormatBySignature(std::span<const uint8_t>(head, static_cast<std::size_t>(got)));

    auto read = std::make_shared<FileRead>();
    readsRunning.fetch_add(1, std::memory_order_acq_rel);
    try {
        std::thread([file, read] {
            ReadWhole(*file, *read);
            read->done.store(true, std::memory_order_release);
            readsRunning.fetch_sub(1, std::memory_order_acq_rel);
        }).detach();
    } catch (...) {
        readsRunning.fetch_sub(1, std::memory_order_acq_rel);
        throw;
    }
    return read;
}

Zemble::TextureFormat LoadRawImageURL::FormatBySignature(std::span<const uint8_t> bytes) {
    static constexpr char kSignature[] = {'P', 'N', 'G'};
    for (size_t i = 0; i < 3; ++i) {
        if (i + 1 >= bytes.size()) throw Zemble::IndexOutOfRangeException("The image file is too short for its signature.");
        if (bytes[i + 1] != static_cast<uint8_t>(kSignature[i])) return Zemble::TextureFormat::RGB24;
    }
    return Zemble::TextureFormat::RGBA32;
}

void LoadRawImageURL::Decode(const std::vector<uint8_t>& bytes) {
    Zemble::TextureFormat format = Zemble::TextureFormat::RGB24;
    try {
        format = FormatBySignature(bytes);
    } catch (const Zemble::IndexOutOfRangeException&) {
        ClearPicture();  // the file shrank since its signature was read
        return;
    }
    auto* texture = Zemble::Object::Create<Zemble::Texture2D>(2, 2, format, false);
    if (!texture->LoadImage(bytes, true)) {
        Zemble::Object::DestroyImmediate(texture);
        ClearPicture();
        return;
    }
    texture->SetWrapMode(Zemble::TextureWrapMode::Clamp);
    Show(texture);
}

void LoadRawImageURL::Show(Zemble::Texture2D* texture) {
    Zemble::UI::RawImage* image = rawImage.get();
    if (!image) {
        DestroyTexture(texture);
        return;
    }
    image->SetTexture(texture);
    ReleaseMade(texture);
    made_ = Zemble::Ref<Zemble::Texture2D>(texture);
    if (autoDisable) image->SetEnabled(true);
    if (autoFitNativeSize) image->SetNativeSize();
    if (autoUpdateAspectRatio) {
        if (auto* fitter = image->gameObject()->GetComponent<Zemble::UI::AspectRatioFitter>())
            fitter->SetAspectRatio(static_cast<float>(texture->width()) / static_cast<float>(texture->height()));
    }
}

void LoadRawImageURL::ClearPicture() {
    Zemble::UI::RawImage* image = rawImage.get();
    if (!image) return;
    image->SetTexture(nullptr);
    ReleaseMade(nullptr);
    if (autoDisable) image->SetEnabled(false);
}

void LoadRawImageURL::ReleaseMade(Zemble::Texture2D* keep) {
    Zemble::Texture2D* previous = made_.get();
    made_ = Zemble::Ref<Zemble::Texture2D>();
    if (previous && previous != keep) Zemble::Object::Destroy(previous);
}

} // namespace Takrel
