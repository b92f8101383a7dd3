#include "scripting/bindings/UtilGrentWrap.h"

#include "boot/UtilGrent.h"
#include "platform/engine/assets/Texture2D.h"
#include "platform/lua/Bind.h"
#include "scripting/registry/BindingCatalog.h"

HOST_LUA_BINDING(UtilGrentWrap);

namespace {

using Complete = UtilGrent::Complete;
void Get1(const std::string& url) { UtilGrent::RequestGet(url); }
void Get2(const std::string& url, Complete complete) { UtilGrent::RequestGet(url, std::move(complete)); }
void Post2(const std::string& url, const std::string& data) { UtilGrent::RequestPost(url, data); }
void Post3(const std::string& url, const std::string& data, Complete complete) {
    UtilGrent::RequestPost(url, data, std::move(complete));
}
void Cache(const std::string& key, ZLua::Variant value) { UtilGrent::CacheData(key, std::move(value)); }
void DelCache(const std::string& key, ZLua::Variant value) { UtilGrent::DelCacheData(key, value); }
float Watch1(std::function<void()> fn) { return UtilGrent::WatchFunRunTime(fn); }
float Watch2(std::function<void()> fn, float threshold) { return UtilGrent::WatchFunRunTime(fn, threshold); }
float Watch3(std::function<void()> fn, float threshold, const std::string& name) {
    return UtilGrent::WatchFunRunTime(fn, threshold, name);
}
void ShotTexture1(UtilGrent::TextureCallback callback) { UtilGrent::Screenshot(std::move(callback)); }
void ShotFile2(const std::string& path, Complete callback) { UtilGrent::Screenshot(path, std::move(callback)); }
void ShotFile3(const std::string& path, Complete callback, int size) { UtilGrent::Screenshot(path, std::move(callback), size); }
bool Save2(Zemble::Texture2D* picture, const std::string& path) { return UtilGrent::SaveScreenshot(picture, path); }
bool Save3(Zemble::Texture2D* picture, const std::string& path, Zemble::Texture2D* frame) {
    return UtilGrent::SaveScreenshot(picture, path, frame);
}

} // namespace

void UtilGrentWrap::Register(ZLua::LuaState& state) {
    using namespace ZLua;
    ClassBuilder<UtilGrent>(state, "UtilGrent")
        .Overload<"RequestGet", Fn<&Get1>, Fn<&Get2>>()
        .Overload<"RequestPost", Fn<&Post2>, Fn<&Post3>>()
        .Method<&UtilGrent::RequestTranslate>("RequestTranslate")
        .Method<&UtilGrent::Download>("Download")
        .Method<&UtilGrent::Upload>("Upload")
        .Method<&UtilGrent::SetTimeOut>("SetTimeOut")
        .Method<&UtilGrent::GetDirectoryName>("GetDirectoryName")
        .Method<&UtilGrent::DeleteFile>("DeleteFile")
        .Method<&UtilGrent::IsFileInfoLimit>("IsFileInfoLimit")
        .Method<&UtilGrent::GetFileInfoLength>("GetFileInfoLength")
        .Method<&Cache>("CacheData")
        .Method<&UtilGrent::GetCacheData>("GetCacheData")
        .Method<&DelCache>("DelCacheData")
        .Overload<"Screenshot", Fn<&ShotTexture1>, Fn<&ShotFile2>, Fn<&ShotFile3>>()
        .Overload<"SaveScreenshot", Fn<&Save2>, Fn<&Save3>>()
        .Overload<"WatchFunRunTime", Fn<&Watch1>, Fn<&Watch2>, Fn<&Watch3>>()
        .StaticProperty<&UtilGrent::multiAudioIndex>("multiAudioIndex")
        .End();
}
