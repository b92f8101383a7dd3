// "file_info.txt" as downloaded: bundle names and sizes separated by blanks and line feeds.
#include "framework/assets/AssetBundleFileInfo.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    FuzzSupport::Quiet();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text = FuzzSupport::Text(data, size);
    auto info = std::make_shared<Takrel::AssetBundleFileInfo>();
    info->Parse(text);
    // Every token may be asked for.
    std::size_t start = 0;
    for (int i = 0; i < 64 && start < text.size(); ++i) {
        std::size_t end = text.find_first_of(" \n", start);
        info->GetSize(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return 0;
}
