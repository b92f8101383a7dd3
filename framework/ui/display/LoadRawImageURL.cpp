#include "framework/ui/display/LoadRawImageURL.h"

#include <fstream>
#include <iterator>
#include <memory>
#include <vector>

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

namespace {
void DestroyTexture(Zemble::Texture2D* texture) {
    if (texture) Zemble::Object::Destroy(texture);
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
};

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
        LoadFile(value);  // throws before anything changes when the file cannot be used
        url = value;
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
    LoadFile(address);
}

Zemble::TextureFormat LoadRawImageURL::FormatBySignature(std::span<const uint8_t> bytes) {
    static constexpr char kSignature[] = {'P', 'N', 'G'};
    for (size_t i = 0; i < 3; ++i) {
        if (i + 1 >= bytes.size()) throw Zemble::IndexOutOfRangeException("The image file is too short for its signature.");
        if (bytes[i + 1] != static_cast<uint8_t>(kSignature[i])) return Zemble::TextureFormat::RGB24;
    }
    return Zemble::TextureFormat::RGBA32;
}

void LoadRawImageURL::LoadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw Zemble::FileNotFoundException("Could not read the image file \"" + path + "\".");
    std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
    if (in.bad()) throw Zemble::IOException("Could not read the image file \"" + path + "\".");
    Zemble::TextureFormat format = FormatBySignature(bytes);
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
