#pragma once
// File services for scripts and for the download and tool code: making the folder of a file
// path, writing what a finished web request downloaded (at once, or a slice per frame with a
// handle that stops it), deleting a folder tree, integer text. Main thread only.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/engine/core/Coroutine.h"

namespace Zemble {
class WebRequest;
}

class RuntimeAssetHelper {
public:
    static constexpr std::int32_t kDefaultChunkSize = 102400;

    // Over the routine of a sliced write; a copy stops the same routine.
    class WriteHandle {
    public:
        WriteHandle() = default;
        explicit WriteHandle(Zemble::CoroutineHandle routine) : routine_(std::move(routine)) {}
        // Stops the routine where it stands: no more slices, no callback, the file closed.
        void Stop();
        const Zemble::CoroutineHandle& routine() const { return routine_; }

    private:
        Zemble::CoroutineHandle routine_;
    };

    // The folder part of a path ("a/b/c.txt" gives "a/b", "c.txt" gives ""), with every
    // backslash taken as a folder separator and written as "/".
    static std::string GetDirectoryName(std::string_view path);

    // Creates the folder of a file path with its parents when missing; nothing for a bare
    // file name. Raises IOException when the folder cannot be made.
    static void InsureDirectory(const std::string& path);
    // Writes the request's downloaded bytes to path (created or replaced; no bytes give an
    // empty file). Raises for a missing request or handler and for file errors.
    static void WriteWebRequestData(const std::string& path, const std::shared_ptr<Zemble::WebRequest>& request);
    // The same, false for a missing request, empty data or any file error.
    static bool TryWriteWebRequestData(const std::string& path, const std::shared_ptr<Zemble::WebRequest>& request);
    // Writes count bytes per frame on the scheduler, the first slice inside the call, then
    // calls cb with the result one frame after the last slice. A count below 1 takes the
    // default slice.
    static WriteHandle TryWriteWebRequestDataByStream(const std::string& path,
                                                      std::shared_ptr<Zemble::WebRequest> request,
                                                      std::function<void(bool)> cb,
                                                      std::int32_t count = kDefaultChunkSize);
    static Zemble::Coroutine WriteByStreamRoutine(std::string path, std::shared_ptr<Zemble::WebRequest> request,
                                                  std::function<void(bool)> cb, std::int32_t count);
    // The value under a numeric format pattern ("D5", "X", "0000", "#,##0" ...).
    static std::string IntToString(std::int32_t value, const std::string& format);
    // Deletes a folder tree, read-only files included. A file or folder that cannot be
    // deleted is logged and skipped; a symbolic link is removed, never followed.
    static void DeleteDirectory(const std::string& path);
    // Deletes one file when it exists; a failure is logged.
    static void DeleteFile(const std::string& path);
};
