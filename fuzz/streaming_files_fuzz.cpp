// The shipped and cached text files the asset store reads: "file_list.txt" (one shipped file per
// line) and "version.txt". The input is written as all three, then looked up through.
#include <filesystem>

#include "framework/assets/AssetBundleCache.h"
#include "framework/assets/StreamingAssets.h"
#include "fuzz/FuzzSupport.h"
#include "platform/engine/core/Application.h"

namespace fs = std::filesystem;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    FuzzSupport::Quiet();
    Zemble::Application::SetStreamingAssetsPath((FuzzSupport::Scratch() / "streaming").string());
    Zemble::Application::SetPersistentDataPath((FuzzSupport::Scratch() / "persistent").string());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fs::path streaming = FuzzSupport::Scratch() / "streaming";
    FuzzSupport::WriteFile(streaming / "file_list.txt", data, size);
    FuzzSupport::WriteFile(streaming / "AssetBundle" / "version.txt", data, size);
    Takrel::StreamingAssets::Reset();
    Takrel::AssetBundleCache cache;
    // Every listed name is looked up as a bundle name would be.
    int asked = 0;
    for (const auto& name : cache.StreamingFiles()) {
        if (++asked > 64) break;
        cache.ExistedInStreaming(name);
        cache.FindStreamingFileStartWith(name);
        cache.GetLocalPath(name);
        cache.GetCachePath(name);
    }
    cache.LoadVersion();
    FuzzSupport::WriteFile(fs::path(cache.CachePath()) / "version.txt", data, size);
    cache.LoadVersion();
    cache.ClearCache();
    return 0;
}
