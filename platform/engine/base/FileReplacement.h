#pragma once
// A stored file written anew (preferences, caches, downloads, archives): the bytes go to a
// fresh temporary file beside the target, which takes the target's name only once it is
// whole and on the disk. A crash or a failed write leaves the old file or the new one, never
// half of one. The target is checked at the start: an existing path that is not a regular file
// (a folder, FIFO, device) is refused at once, as OpenFile refuses it.
//
// A streaming writer (a download writing as bytes arrive) begins, writes as it goes and commits
// on completion; one that is dropped without a commit removes its temporary file.
//
// The temporary file is the target's name and a suffix: one that a crash left behind is taken
// over (emptied) by the next writer, so leftovers do not pile up. A writer holds a lock on it,
// so a second writer of the same target at the same time writes under a name of its own.
// Failures throw as OpenFile does, with the reason alone.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "platform/engine/base/OpenFile.h"

namespace Zemble {

class FileReplacement {
public:
    FileReplacement() = default;
    FileReplacement(FileReplacement&& other) noexcept;
    FileReplacement& operator=(FileReplacement&& other) noexcept;
    FileReplacement(const FileReplacement&) = delete;
    FileReplacement& operator=(const FileReplacement&) = delete;
    ~FileReplacement();

    static FileReplacement Begin(const std::string& path, const std::string& suffix = ".part");
    // Begin, one write and the commit.
    static void WriteWhole(const std::string& path, std::span<const std::uint8_t> bytes, const std::string& suffix = ".part");
    static void WriteWhole(const std::string& path, std::string_view text, const std::string& suffix = ".part");

    bool IsOpen() const { return file_.IsOpen(); }
    const std::string& Path() const { return path_; }
    const std::string& TemporaryPath() const { return temp_; }

    void Write(const void* data, std::size_t size);
    // Puts the written file in place of the old one; nothing is left to do after it.
    void Commit();
    // Drops what was written; the old file stays.
    void Abandon();

private:
    std::string path_;
    std::string temp_;
    OpenFile file_;
};

} // namespace Zemble
