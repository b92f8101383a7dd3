#pragma once
// The shipped-file reader behind the Android asset manager. On the desktop the package's
// assets are the streaming-assets folder: files open as streams (available, read, close)
// and folders list their entries, the calls the asset manager answers. Paths are relative
// to the folder with '/' separators; a path that would leave the folder opens nothing.
#include <cstdint>
#include <utility>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/engine/base/OpenFile.h"

namespace Zemble {

class StreamingAssetManager {
public:
    class InputStream {
    public:
        ~InputStream();
        InputStream(const InputStream&) = delete;
        InputStream& operator=(const InputStream&) = delete;
        // Bytes left to read.
        int available() const;
        // Reads up to buffer.size() bytes; -1 at the end or once closed.
        int read(std::span<uint8_t> buffer);
        void close();

    private:
        friend class StreamingAssetManager;
        InputStream(OpenFile file, int64_t size) : file_(std::move(file)), left_(size) {}
        OpenFile file_;
        int64_t left_;
    };

    // root: the folder served; empty serves Application::streamingAssetsPath().
    explicit StreamingAssetManager(std::string root = {});
    const std::string& root() const { return root_; }

    // Null, with the reason in error, when there is no such file.
    std::unique_ptr<InputStream> Open(const std::string& path, std::string& error) const;
    // The names of the files and folders directly in a folder ("" is the root), sorted;
    // empty when there is no such folder.
    std::vector<std::string> List(const std::string& folder) const;
    // Whole file as bytes; false when it cannot be read.
    bool ReadAll(const std::string& path, std::vector<uint8_t>& out) const;

private:
    bool Resolve(const std::string& path, std::string& full) const;
    std::string root_;
};

} // namespace Zemble
