#pragma once
// Pieces the fuzz targets share: the input as text, a scratch folder of the process's own, and
// the engine's log kept off the console (a fuzzer runs millions of inputs).
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "platform/engine/base/Debug.h"

namespace FuzzSupport {

inline std::string Text(const std::uint8_t* data, std::size_t size) {
    return std::string(reinterpret_cast<const char*>(data), size);
}

// A folder under the system's temporary folder, made on first use and removed at exit. The
// path is never destroyed: a static path object would be destroyed before an exit handler
// registered while it was being made, and the handler would remove nothing.
inline const std::filesystem::path& Scratch() {
    static const std::filesystem::path* const folder = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "host-fuzz-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) std::abort();
        return new std::filesystem::path(pattern);
    }();
    static const bool removedAtExit = std::atexit([] {
        std::error_code error;
        std::filesystem::remove_all(*folder, error);
    }) == 0;
    (void)removedAtExit;
    return *folder;
}

inline void WriteFile(const std::filesystem::path& path, const std::uint8_t* data, std::size_t size) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

inline void Quiet() {
    Zemble::Debug::SetConsoleEnabled(false);
}

} // namespace FuzzSupport
