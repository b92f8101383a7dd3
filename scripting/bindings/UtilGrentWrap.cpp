#include "scripting/bindings/UtilGrentWrap.h"

#include <string>
#include <vector>

#include "boot/UtilGrent.h"
#include "framework/core/IAudioPlayer.h"
#include "framework/native/DeviceTool.h"
#include "platform/engine/assets/Sprite.h"
#include "platform/engine/assets/Texture2D.h"
#include "platform/engine/audio/AudioSettings.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/render/Renderer.h"
#include "platform/lua/Bind.h"
#include "scripting/bindings/StaticOverload.h"
#include "scripting/registry/BindingCatalog.h"

HOST_LUA_BINDING(UtilGrentWrap);

namespace {

using Complete = UtilGrent::Complete;
using TextureCallback = UtilGrent::TextureCallback;
void Get1(const std::string& url) { UtilGrent::RequestGet(url); }
void Get2(const std::string& url, Complete complete) { UtilGrent::RequestGet(url, std::move(complete)); }
void Post2(const std::string& url, const std::string& data) { UtilGrent::RequestPost(url, data); }
void Post3(const std::string& url, const std::string& data, Complete complete) {
    UtilGrent::RequestPost(url, data, std::move(complete));
}
void Cache(const std::string& key, ZLua::Variant value) { UtilGrent::CacheData(key, std::move(value)); }
void DelCache(const std::string& key, ZLua::Variant value) { UtilGrent::DelCacheData(key, value); }
void SetMultiAudioIndex(int index) { UtilGrent::multiAudioIndex = index; }
int GetMultiAudioIndex() { return UtilGrent::multiAudioIndex; }
float Watch1(std::function<void()> fn) { return UtilGrent::WatchFunRunTime(fn); }
float Watch2(std::function<void()> fn, float threshold) { return UtilGrent::WatchFunRunTime(fn, threshold); }
float Watch3(std::function<void()> fn, float threshold, const std::string& name) {
    return UtilGrent::WatchFunRunTime(fn, threshold, name);
}

bool AudioPlayerIsPlaying(Takrel::IAudioPlayer* player) {
    if (!player) ZLua::LuaStack::ThrowNullReference();
    return player->IsPlaying();
}
void StopAudioPlayer(Takrel::IAudioPlayer* player) {
    if (!player) ZLua::LuaStack::ThrowNullReference();
    player->Stop();
}

// Two values: a host texture delegate (never a plain function: the type test refuses it)
// with a size factor, or a path with a completion.
void ShotTexture1(TextureCallback callback) { UtilGrent::Screenshot(std::move(callback)); }
void ShotTexture2(TextureCallback callback, int size) { UtilGrent::Screenshot(std::move(callback), size); }
void ShotFile2(const std::string& path, Complete callback) { UtilGrent::Screenshot(path, std::move(callback)); }
void ShotFile3(const std::string& path, Complete callback, int size) { UtilGrent::Screenshot(path, std::move(callback), size); }
bool Save2(Zemble::Texture2D* picture, const std::string& path) { return UtilGrent::SaveScreenshot(picture, path); }
bool Save3(Zemble::Texture2D* picture, const std::string& path, Zemble::Texture2D* frame) {
    return UtilGrent::SaveScreenshot(picture, path, frame);
}

// The names from the topmost ancestor down to the object, joined by "/"; "" for none.
std::string GetGameObjectFullPath(Zemble::GameObject* gameObject) {
    if (!gameObject) return {};
    std::vector<const std::string*> names;
    for (Zemble::Transform* t = gameObject->transform(); t; t = t->parent()) names.push_back(&t->gameObject()->name());
    std::string path;
    for (auto it = names.rbegin(); it != names.rend(); ++it) {
        if (!path.empty()) path += '/';
        path += **it;
    }
    return path;
}

// The object and its active descendants take the layer.
void SetLayerOf(Zemble::Transform* t, int layer) {
    t->gameObject()->SetLayer(layer);
    for (int i = 0; i < t->childCount(); ++i) {
        Zemble::Transform* child = t->GetChild(i);
        if (child && child->gameObject()->activeSelf()) SetLayerOf(child, layer);
    }
}
void SetLayer(Zemble::GameObject* gameObject, int layer) {
    if (gameObject) SetLayerOf(gameObject->transform(), layer);
}

void CopyToClipboard(const std::string&) {}

// The audio output again with its configuration, except a DSP buffer of 64 samples.
void ResetAudioSet() {
    Zemble::AudioConfiguration config = Zemble::AudioSettings::GetConfiguration();
    config.dspBufferSize = 64;
    Zemble::AudioSettings::Reset(config);
}

} // namespace

void UtilGrentWrap::Register(ZLua::LuaState& state) {
    using namespace ZLua;
    using HostBindings::StaticOverload;
    StaticLibraryBuilder(state, "UtilGrent")
        .Method<&UtilGrent::GetDirectoryName>("GetDirectoryName")
        .Method<&Cache>("CacheData")
        .Method<&DelCache>("DelCacheData")
        .Method<&UtilGrent::SetTimeOut>("SetTimeOut")
        .Method<&UtilGrent::GetCacheData>("GetCacheData")
        .Method<&SetMultiAudioIndex>("SetMultiAudioIndex")
        .Method<&GetMultiAudioIndex>("GetMultiAudioIndex")
        .Method<&UtilGrent::SetFilterLogType>("SetFilterLogType")
        .Function<&StaticOverload<"UtilGrent", "RequestGet", Fn<&Get1>, Fn<&Get2>>>("RequestGet")
        .Function<&StaticOverload<"UtilGrent", "RequestPost", Fn<&Post2>, Fn<&Post3>>>("RequestPost")
        .Method<&UtilGrent::RequestTranslate>("RequestTranslate")
        .Method<&UtilGrent::Download>("Download")
        .Method<&UtilGrent::Upload>("Upload")
        .Function<&StaticOverload<"UtilGrent", "WatchFunRunTime", Fn<&Watch1>, Fn<&Watch2>, Fn<&Watch3>>>("WatchFunRunTime")
        .Method<&AudioPlayerIsPlaying>("AudioPlayerIsPlaying")
        .Method<&StopAudioPlayer>("StopAudioPlayer")
        .Function<&StaticOverload<"UtilGrent", "Screenshot", Fn<&ShotTexture1>, Fn<&ShotTexture2>, Fn<&ShotFile2>, Fn<&ShotFile3>>>(
            "Screenshot")
        .Function<&StaticOverload<"UtilGrent", "SaveScreenshot", Fn<&Save2>, Fn<&Save3>>>("SaveScreenshot")
        .Method<&UtilGrent::DeleteFile>("DeleteFile")
        .Method<&UtilGrent::IsFileInfoLimit>("IsFileInfoLimit")
        .Method<&UtilGrent::GetFileInfoLength>("GetFileInfoLength")
        .Method<&GetGameObjectFullPath>("GetGameObjectFullPath")
        .Method<&CopyToClipboard>("CopyToClipboard")
        .Method<&UtilGrent::SetRendererLayer>("SetRendererLayer")
        .Method<&SetLayer>("SetLayer")
        .Method<&Takrel::DeviceTool::OpenWebView>("OpenWebView")
        .Method<&UtilGrent::CreateSpriteTightForFallItem>("CreateSpriteTightForFallItem")
        .Method<&UtilGrent::OpenSettings>("OpenSettings")
        .Method<&UtilGrent::OpenNativeCamera>("OpenNativeCamera")
        .Method<&UtilGrent::OpenNativePhoto>("OpenNativePhoto")
        .Method<&UtilGrent::CutPhoto>("CutPhoto")
        .Method<&ResetAudioSet>("ResetAudioSet")
        .Method<&UtilGrent::ForceReSetCamera>("ForceReSetCamera")
        .End();
}
