#pragma once
// A fresh folder under the system's temporary folder for one test, removed with everything in it.
#include <algorithm>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

namespace basetest {

struct TempFolder {
    explicit TempFolder(const std::string& prefix) {
        std::random_device r;
        path = std::filesystem::temp_directory_path() / (prefix + "-" + std::to_string(r()) + std::to_string(r()));
        std::filesystem::create_directories(path);
    }
    ~TempFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    std::string operator/(const std::string& name) const { return (path / name).string(); }
    // Every name in the folder, sorted.
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(path)) names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    std::filesystem::path path;
};

} // namespace basetest
