// Archives handed to UnZip (downloaded patch packages): unpacked into a scratch folder, which
// nothing may escape.
#include <filesystem>

#include "boot/ZipUtils.h"
#include "fuzz/FuzzSupport.h"
#include "platform/engine/base/Errors.h"

namespace fs = std::filesystem;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    FuzzSupport::Quiet();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fs::path archive = FuzzSupport::Scratch() / "input.zip";
    const fs::path target = FuzzSupport::Scratch() / "box" / "target";
    std::error_code error;
    fs::remove_all(FuzzSupport::Scratch() / "box", error);
    fs::create_directories(target);
    FuzzSupport::WriteFile(archive, data, size);
    try {
        ZipUtils::UnZip(archive.string(), target.string(), {}, "qj");
    } catch (const Zemble::IOException&) {
        // A damaged archive is reported this way.
    }
    // Whatever was written lies inside the target folder.
    for (const auto& entry : fs::recursive_directory_iterator(FuzzSupport::Scratch() / "box")) {
        const fs::path relative = entry.path().lexically_relative(target);
        if (relative.empty() || *relative.begin() == "..") __builtin_trap();
    }
    return 0;
}
