#include "boot/UtilGrent.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <iterator>
#include <memory>
#include <optional>

#include "boot/BootServices.h"
#include "boot/GameRoot.h"
#include "boot/RuntimeAssetHelper.h"
#include "platform/engine/base/RegularFile.h"
#include "framework/core/Scheduler.h"
#include "platform/engine/core/Application.h"
#include "platform/engine/base/Errors.h"
#include "platform/engine/base/FileReplacement.h"
#include "platform/engine/base/Format.h"
#include "platform/engine/core/Object.h"
#include "platform/engine/gui/ScreenCapture.h"
#include "platform/engine/assets/Material.h"
#include "platform/engine/assets/Shader.h"
#include "platform/engine/assets/Sprite.h"
#include "platform/engine/assets/Texture2D.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/render/Renderer.h"
#include "platform/engine/core/Time.h"
#include "platform/engine/web/WebRequest.h"
#include "boot/GameLifecycle.h"

namespace fs = std::filesystem;
using Zemble::WebRequest;

void UtilGrent::RequestGet(const std::string& url) { RequestGet(url, nullptr); }

void UtilGrent::RequestGet(const std::string& url, Complete complete) {
    auto request = WebRequest::Get(url);
    request->SetTimeout(requestTimeout);
    Start(std::move(request), Kind::Get, std::move(complete));
}

void UtilGrent::RequestGetSecure(const std::string& url, bool httpsOnly, Complete complete) {
    auto request = WebRequest::Get(url);
    request->SetTimeout(requestTimeout);
    request->SetHttpsOnly(httpsOnly);
    Start(std::move(request), Kind::Get, std::move(complete));
}

void UtilGrent::RequestPost(const std::string& url, const std::string& postData) { RequestPost(url, postData, nullptr); }

void UtilGrent::RequestPost(const std::string& url, const std::string& postData, Complete complete) {
    auto request = WebRequest::Post(url, postData);
    request->SetTimeout(requestTimeout);
    Start(std::move(request), Kind::Post, std::move(complete));
}

void UtilGrent::RequestTranslate(const std::string& url, const std::string& postData, const std::string& api_key,
                                 Complete complete) {
    auto request = WebRequest::Post(url, postData);
    request->SetUploadData(std::vector<uint8_t>(postData.begin(), postData.end()));
    request->SetRequestHeader("Content-Type", "application/json;charset=UTF-8");
    if (!api_key.empty()) {
        request->SetRequestHeader("Ocp-Apim-Subscription-Key", api_key);
        request->SetRequestHeader("Ocp-Apim-Subscription-Region", "global");
    }
    request->SetTimeout(requestTimeout);
    Start(std::move(request), Kind::Translate, std::move(complete));
}

void UtilGrent::Download(const std::string& url, const std::string& path, Complete complete) {
    Start(WebRequest::Get(url), Kind::Download, std::move(complete), path);
}

bool UtilGrent::Upload(const std::string& url, const std::string& path, Complete complete) {
    if (!GameRoot::Instance()) throw Zemble::InvalidOperationException("UtilGrent: no GameRoot to run the request on");
    std::vector<uint8_t> body;
    try {
        // The whole body is held in memory: a regular file only (a FIFO with no writer would
        // block the open, a device never ends), up to the bound.
        Zemble::RegularFile file;
        try {
            file = Zemble::RegularFile::Open(path, MaxUploadBytes);
            body = file.ReadAll();
        } catch (const Zemble::FileNotFoundException&) {
            throw Zemble::FileNotFoundException("Could not find file '" + path + "'");
        } catch (const Zemble::IOException& e) {
            throw Zemble::IOException("Could not read file '" + path + "': it " + e.what());
        }
    } catch (const std::exception& e) {
        Zemble::Debug::LogError(std::string("Upload Exception:") + e.what());
        return false;
    }
    Start(WebRequest::Put(url, std::move(body)), Kind::Upload, std::move(complete));
    return true;
}

void UtilGrent::Start(std::shared_ptr<WebRequest> request, Kind kind, Complete complete, std::string path) {
    GameRoot* root = GameRoot::Instance();
    if (!root) throw Zemble::InvalidOperationException("UtilGrent: no GameRoot to run the request on");
    root->StartCoroutine(RequestRoutine(std::move(request), kind, std::move(complete), std::move(path)));
}

Zemble::Coroutine UtilGrent::RequestRoutine(std::shared_ptr<WebRequest> request, Kind kind, Complete complete,
                                            std::string path) {
    co_yield request->SendWebRequest();
    const bool ok = request->result() == WebRequest::Result::Success;
    if (kind == Kind::Download) {
        if (!ok) {
            if (complete) complete(false, request->error());
        } else {
            WriteDownload(*request, path, complete);
        }
    } else if (complete) {
        if (!ok) complete(false, request->error());
        else if (kind == Kind::Upload) complete(true, std::string());
        else complete(true, request->downloadHandler() ? request->downloadHandler()->text() : std::string());
    }
    request.reset();
}

void UtilGrent::WriteDownload(const WebRequest& request, const std::string& path, const Complete& complete) {
    try {
        std::string folder = GetDirectoryName(path);
        if (!folder.empty() && !fs::exists(folder)) fs::create_directories(folder);
        const auto& data = request.downloadHandler()->data();
        try {
            Zemble::FileReplacement::WriteWhole(path, data);
        } catch (const Zemble::IOException& e) {
            throw Zemble::IOException("Could not write file '" + path + "': it " + e.what());
        }
    } catch (const std::exception& e) {
        Zemble::Debug::LogError(std::string("DownloadHelper Exception:") + e.what());
        if (complete) complete(false, "Exception");
        return;
    }
    // Outside the guard: a failing callback must not be told of a failure after its success.
    if (!complete) return;
    try {
        complete(true, std::string());
    } catch (const Zemble::Exception& e) {
        Zemble::Debug::LogError(std::string("DownloadHelper Exception:") + e.what());
    }
}

std::string UtilGrent::GetDirectoryName(const std::string& path) {
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos) return {};
    auto end = slash;
    while (end > 0 && path[end - 1] == '/') --end;  // "a//b" has the folder "a"
    std::string folder = end == 0 ? std::string(1, '/') : path.substr(0, end);
    std::replace(folder.begin(), folder.end(), '\\', '/');
    return folder;
}

void UtilGrent::DeleteFile(const std::string& path) {
    std::error_code ec;
    if (fs::is_regular_file(path, ec)) fs::remove(path, ec);
}

int32_t UtilGrent::IsFileInfoLimit(const std::string& path, int32_t limit) {
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) return 1;
    auto size = fs::file_size(path, ec);
    if (ec) return 1;
    return static_cast<long long>(size) > static_cast<long long>(limit) ? 2 : 0;
}

int32_t UtilGrent::GetFileInfoLength(const std::string& path) {
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) return -1;
    auto size = fs::file_size(path, ec);
    if (ec) return -1;
    return static_cast<int32_t>(size / 1024);
}

void UtilGrent::CacheData(const std::string& key, ZLua::Variant value) { cacheData[key] = std::move(value); }

ZLua::Variant UtilGrent::GetCacheData(const std::string& key) {
    auto it = cacheData.find(key);
    return it == cacheData.end() ? ZLua::Variant() : it->second;
}

void UtilGrent::DelCacheData(const std::string& key, const ZLua::Variant&) { cacheData[key] = ZLua::Variant(); }

void UtilGrent::CheckScreenshotSize(int32_t size) {
    // Both sides grow with the factor and the picture is held several times over: a factor past
    // the capture's limit is refused here, where the script hears of it.
    const int most = Zemble::ScreenCapture::MaxSuperSize();
    if (size > most)
        throw Zemble::ArgumentOutOfRangeException("UtilGrent.Screenshot: the size factor " + std::to_string(size) +
                                                  " is outside 1.." + std::to_string(most) + " (a side of at most " +
                                                  std::to_string(Zemble::ScreenCapture::MaxCaptureSide) + " pixels)");
}

void UtilGrent::Screenshot(TextureCallback callback, int32_t size) {
    CheckScreenshotSize(size);
    Takrel::Scheduler::RunCoroutine(ScreenshotRoutine(std::move(callback), size));
}

void UtilGrent::Screenshot(const std::string& path, Complete callback, int32_t size) {
    CheckScreenshotSize(size);
    Takrel::Scheduler::RunCoroutine(ScreenshotFileRoutine(path, std::move(callback), size));
}

Zemble::Coroutine UtilGrent::ScreenshotRoutine(TextureCallback callback, int32_t size) {
    co_yield Zemble::WaitForEndOfFrame();
    Zemble::Texture2D* texture = Zemble::ScreenCapture::CaptureScreenshotAsTexture(size);
    if (callback) callback(texture);
}

Zemble::Coroutine UtilGrent::ScreenshotFileRoutine(std::string path, Complete callback, int32_t size) {
    const std::string persistent = Zemble::Application::persistentDataPath() + "/";
    std::string relative = path;
    for (auto at = relative.find(persistent); at != std::string::npos; at = relative.find(persistent, at))
        relative.erase(at, persistent.size());
    // The capture says whether it wrote the file: a file already at the path (an old picture, a
    // FIFO) is no answer.
    auto written = std::make_shared<std::optional<bool>>();
    Zemble::ScreenCapture::CaptureScreenshot(relative, size, [written](bool ok) { *written = ok; });
    // Real time: a game paused at time scale 0 must still end the wait.
    const double started = Zemble::Time::realtimeSinceStartupAsDouble();
    while (!written->has_value() && Zemble::Time::realtimeSinceStartupAsDouble() - started <= 1.0) co_yield nullptr;
    if (!callback) co_return;
    if (written->value_or(false)) callback(true, relative);
    else callback(false, "截屏出错！");
}

bool UtilGrent::SaveScreenshot(Zemble::Texture2D* picture, const std::string& path, Zemble::Texture2D* frame) {
    const auto& framer = GameLifecycle::facts().framePicture;
    Zemble::Texture2D* framed = framer ? framer(picture, frame) : picture;
    try {
        RuntimeAssetHelper::InsureDirectory(path);
        std::vector<uint8_t> bytes = framed->EncodeToJPG();
        if (framed != picture) Zemble::Object::Destroy(framed);
        framed = nullptr;
        if (bytes.empty()) return false;
        try {
            Zemble::FileReplacement::WriteWhole(path, bytes);
        } catch (const Zemble::IOException& e) {
            throw Zemble::IOException("Could not write file '" + path + "': it " + e.what());
        }
        return true;
    } catch (const Zemble::Exception& e) {
        if (framed && framed != picture) Zemble::Object::Destroy(framed);
        Zemble::Debug::LogError(std::string("SaveScreenshot: ") + e.what());
        return false;
    }
}

float UtilGrent::WatchFunRunTime(const Work& fn, float threshold, const std::string& name) {
    auto start = std::chrono::steady_clock::now();
    if (fn) fn();
    auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
    if (threshold <= static_cast<float>(elapsed)) Zemble::Debug::Log(Zemble::Format("{0} WatchFunRunTime :  {1}", name, elapsed));
    return static_cast<float>(elapsed);
}

void UtilGrent::OpenNativeCamera(PhotoComplete complete) {
    const auto take = BootServices::Get().takeCameraPicture;  // a copy: the call may install anew
    if (!take) return;
    take([complete = std::move(complete)](Zemble::Texture2D* texture) { CutPhoto(texture, complete); });
}

void UtilGrent::OpenNativePhoto(PhotoComplete complete) {
    const auto pick = BootServices::Get().pickGalleryPicture;
    if (!pick) return;
    pick([complete = std::move(complete)](Zemble::Texture2D* texture) { CutPhoto(texture, complete); });
}

void UtilGrent::OpenSettings() {
    if (const auto open = BootServices::Get().openSettings) open();
}

void UtilGrent::ForceReSetCamera() {
    if (const auto reset = BootServices::Get().forceResetCamera) reset();
}

void UtilGrent::CutPhoto(Zemble::Texture2D* image, PhotoComplete complete) {
    Zemble::Ref<Zemble::Texture2D> source(image);
    auto done = [source, complete = std::move(complete)](bool ok, Zemble::Texture2D* cropped) {
        if (complete) {
            if (ok && cropped) complete(cropped, cropped);
            else complete(nullptr, nullptr);
        }
        // The source belongs to the cropping from the call on.
        if (Zemble::Texture2D* t = source.get(); t && t != cropped) Zemble::Object::Destroy(t);
    };
    const auto crop = BootServices::Get().cropSquare;
    if (!image || !crop) {
        done(false, nullptr);
        return;
    }
    crop(image, std::move(done));
}

namespace {
void CollectRenderers(Zemble::Transform* t, std::vector<Zemble::Renderer*>& out) {
    if (auto* r = t->gameObject()->GetComponent<Zemble::Renderer>()) out.push_back(r);
    for (int i = 0; i < t->childCount(); ++i) {
        Zemble::Transform* child = t->GetChild(i);
        if (child && child->gameObject()->activeSelf()) CollectRenderers(child, out);
    }
}
} // namespace

void UtilGrent::SetRendererLayer(Zemble::GameObject* gameObject, int32_t layer) {
    if (!gameObject || !gameObject->activeInHierarchy()) return;
    std::vector<Zemble::Renderer*> renderers;
    CollectRenderers(gameObject->transform(), renderers);
    for (Zemble::Renderer* r : renderers) r->gameObject()->SetLayer(layer);
}

void UtilGrent::CreateSpriteTightForFallItem(Zemble::Renderer* renderer, Zemble::Sprite* sprite) {
    if (!renderer || !sprite) throw Zemble::NullReferenceException("Object reference not set to an instance of an object");
    static const int mainTex = Zemble::Shader::PropertyToID("_MainTex");
    const Zemble::Rect area = sprite->packed() ? sprite->textureRect() : sprite->rect();
    Zemble::Sprite* tight = Zemble::Sprite::Create(sprite->texture(), area, sprite->normalizedPivot(), sprite->pixelsPerUnit(), 1,
                                                   Zemble::SpriteMeshType::Tight, sprite->border());
    Zemble::Texture2D* texture = tight ? tight->texture() : sprite->texture();
    const auto& cloned = BootServices::Get().clonedMaterial;
    Zemble::Material* material = cloned ? cloned(renderer) : nullptr;
    if (material) material->SetTexture(mainTex, texture);
    // Only its texture is used; the made sprite is not kept.
    if (tight) Zemble::Object::Destroy(tight);
}
