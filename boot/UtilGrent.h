#pragma once
// Small services for the scripts: web requests with a completion callback, file queries, a
// process-wide key-value store, screenshots, JPEG saving, timing of a function and the engine
// log filter. Main thread only.
//
// Web requests return at once; each runs as a routine on the live GameRoot component (it ends
// without a callback when the game root goes) and reports every failure through its callback.
// With no GameRoot a web operation raises InvalidOperationException and sends nothing.
// Every callback is invoked at most once.
#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "boot/events/EventDispatcher.h"
#include "platform/engine/core/Coroutine.h"
#include "platform/engine/base/Debug.h"
#include "platform/lua/Variant.h"

namespace Zemble {
class GameObject;
class Material;
class Renderer;
class Sprite;
class Texture2D;
class WebRequest;
}

class UtilGrent {
public:
    using Complete = std::function<void(bool ok, const std::string& text)>;
    using TextureCallback = std::function<void(Zemble::Texture2D* texture)>;
    using Work = std::function<void()>;

    // Web requests. The timeout (requestTimeout, default 8 s) applies to RequestGet,
    // RequestPost and RequestTranslate started after SetTimeOut.
    static void RequestGet(const std::string& url);
    static void RequestGet(const std::string& url, Complete complete);
    // A GET that, when httpsOnly, accepts only HTTPS with a verified certificate (redirects
    // too); another address fails through the callback. For code that will be run.
    static void RequestGetSecure(const std::string& url, bool httpsOnly, Complete complete);
    static void RequestPost(const std::string& url, const std::string& postData);
    static void RequestPost(const std::string& url, const std::string& postData, Complete complete);
    // JSON POST: the raw UTF-8 bytes of postData as the body; with a key, the subscription headers.
    static void RequestTranslate(const std::string& url, const std::string& postData, const std::string& api_key,
                                 Complete complete);
    // GET into a file (its folder made when missing, a file there replaced); (true, "") on success.
    static void Download(const std::string& url, const std::string& path, Complete complete);
    // PUT of a file's bytes; false (and "Upload Exception:" logged) when the file cannot be
    // read, is no regular file (a folder, FIFO or device is refused at once) or is larger than
    // MaxUploadBytes, and then nothing is sent. An HTTP error status is a failure.
    static bool Upload(const std::string& url, const std::string& path, Complete complete);
    // The largest file Upload sends: the body is held in memory whole.
    static constexpr std::uint64_t MaxUploadBytes = std::uint64_t{256} << 20;
    static void SetTimeOut(int32_t seconds) { requestTimeout = seconds; }

    // File queries; a missing file gives the value named, never an error.
    static std::string GetDirectoryName(const std::string& path);
    static void DeleteFile(const std::string& path);
    // 1 when missing, 2 when longer than limit bytes, else 0.
    static int32_t IsFileInfoLimit(const std::string& path, int32_t limit);
    // Length in KiB rounded down; -1 when missing.
    static int32_t GetFileInfoLength(const std::string& path);

    // The key-value store; it survives restarts of the game.
    static void CacheData(const std::string& key, ZLua::Variant value);
    static ZLua::Variant GetCacheData(const std::string& key);
    // Stores nil under the key (the key stays); the value is ignored.
    static void DelCacheData(const std::string& key, const ZLua::Variant& value = {});

    // Screenshots: into a new texture that passes to the callback, at the end of this frame;
    // or into an image file (a path in the persistent folder is taken relative to it), reported
    // as (true, relative path) once the file is there or (false, "截屏出错！") after one second
    // of real time. A size factor past ScreenCapture::MaxSuperSize() is refused at once.
    static void Screenshot(TextureCallback callback, int32_t size = 1);
    static void Screenshot(const std::string& path, Complete callback, int32_t size = 1);
    // The picture (framed when a frame of at least 200 x 200 is given) as a JPEG file; false
    // on an encode or write error.
    static bool SaveScreenshot(Zemble::Texture2D* picture, const std::string& path, Zemble::Texture2D* frame = nullptr);

    // Runs fn once; returns its whole milliseconds and logs them when at or over the threshold.
    static float WatchFunRunTime(const Work& fn, float threshold = 0.0f, const std::string& name = {});
    static void SetFilterLogType(Zemble::LogType type) { Zemble::Debug::SetFilterLogType(type); }
    // Photos: the device camera or gallery hands a texture to CutPhoto, which shows the square
    // cropping view; complete gets the cropped texture twice, or (null, null) when cancelled or
    // failed, and the source texture is destroyed in every case. The device calls come from
    // the game UI through boot's services table, which start-up installs (nothing happens before).
    using PhotoComplete = std::function<void(Zemble::Texture2D* cropped, Zemble::Texture2D* same)>;
    static void OpenNativeCamera(PhotoComplete complete);
    static void OpenNativePhoto(PhotoComplete complete);
    static void CutPhoto(Zemble::Texture2D* image, PhotoComplete complete);
    static void OpenSettings();
    // The layer of every object of the hierarchy with a renderer, along active objects only.
    static void SetRendererLayer(Zemble::GameObject* gameObject, int32_t layer);
    // A tight sprite of the sprite's texture area; its texture goes onto the renderer's own
    // material as the main texture.
    static void CreateSpriteTightForFallItem(Zemble::Renderer* renderer, Zemble::Sprite* sprite);

    // Sets the field of view of the main camera's follower to 0, through the camera rig's reset
    // that start-up installs (nothing before).
    static void ForceReSetCamera();

    static inline int32_t requestTimeout = 8;
    static inline int32_t& multiAudioIndex = EventDispatcher::multiAudioIndex;

private:
    enum class Kind { Get, Post, Translate, Download, Upload };
    static void Start(std::shared_ptr<Zemble::WebRequest> request, Kind kind, Complete complete, std::string path = {});
    static Zemble::Coroutine RequestRoutine(std::shared_ptr<Zemble::WebRequest> request, Kind kind, Complete complete,
                                            std::string path);
    // Refuses a size factor the capture cannot take; one below 1 counts as 1.
    static void CheckScreenshotSize(int32_t size);
    static Zemble::Coroutine ScreenshotRoutine(TextureCallback callback, int32_t size);
    static Zemble::Coroutine ScreenshotFileRoutine(std::string path, Complete callback, int32_t size);
    static void WriteDownload(const Zemble::WebRequest& request, const std::string& path, const Complete& complete);

    static inline std::map<std::string, ZLua::Variant> cacheData;
};
