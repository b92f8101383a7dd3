// Bundle files as downloaded or cached: a zip archive with "index.json" and the assets' entries.
// Every entry is read and every listed asset loaded, as a game would over time.
#include "fuzz/FuzzSupport.h"
#include "platform/engine/assets/AssetBundle.h"
#include "platform/engine/assets/ZipReader.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    FuzzSupport::Quiet();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::uint8_t> bytes(data, data + size);
    std::string error;
    if (auto zip = Zemble::ZipReader::OpenMemory(bytes, error)) {
        std::vector<std::uint8_t> entry;
        for (const auto& name : zip->EntryNames()) zip->Read(name, entry, error);
    }
    if (auto* bundle = Zemble::AssetBundle::LoadFromMemory(std::move(bytes))) {
        for (const auto& name : bundle->GetAllAssetNames()) bundle->LoadAsset(name);
        bundle->GetAllScenePaths();
        bundle->Unload(true);
    }
    return 0;
}
