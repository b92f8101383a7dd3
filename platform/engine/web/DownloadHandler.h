#pragma once
// Where a web request's response body goes. Every handler is fed on the main thread, in
// the order the bytes arrived, when the engine polls the running requests.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/base/FileReplacement.h"

namespace Zemble {

class DownloadHandler {
public:
    virtual ~DownloadHandler() = default;

    // The body received so far (handlers that do not keep it give an empty array).
    virtual const std::vector<uint8_t>& data() const;
    std::string text() const;
    bool isDone() const { return done_; }
    const std::string& error() const { return error_; }

protected:
    friend class WebRequest;
    // False aborts the transfer.
    virtual bool ReceiveData(const uint8_t* data, int length) = 0;
    virtual void ReceiveContentLengthHeader(uint64_t contentLength);
    virtual void CompleteContent();
    virtual float GetProgress() const { return -1.0f; }
    // Called once before the first byte; false fails the request with error().
    virtual bool Begin() { return true; }
    // The request ended without success.
    virtual void Fail() {}
    void SetError(std::string error) { error_ = std::move(error); }

private:
    void MarkDone() { done_ = true; }
    bool done_ = false;
    std::string error_;
};

// Keeps the whole body in memory.
class DownloadHandlerBuffer : public DownloadHandler {
public:
    const std::vector<uint8_t>& data() const override { return buffer_; }

protected:
    bool ReceiveData(const uint8_t* data, int length) override;

private:
    std::vector<uint8_t> buffer_;
};

// Streams the body into a file written beside the target from the start of the request; it
// takes the target's name when the request completes (a target that is not a regular file is
// refused at the start).
class DownloadHandlerFile : public DownloadHandler {
public:
    explicit DownloadHandlerFile(std::string path) : path_(std::move(path)) {}
    ~DownloadHandlerFile() override;
    const std::string& path() const { return path_; }
    // Drops what was written when the request fails, leaving the old file; off by default, as
    // in the engine, when the part received is kept at the target.
    bool removeFileOnAbort = false;

protected:
    bool Begin() override;
    bool ReceiveData(const uint8_t* data, int length) override;
    void CompleteContent() override;
    void Fail() override;

private:
    void CloseFile();
    std::string path_;
    FileReplacement file_;
};

// Base of handlers written by the program: the received-data, content-length and completion
// callbacks are overridden and run on the main thread. A handler made with a preallocated
// receive array gets the bytes in pieces of at most that array's size, in that array.
class DownloadHandlerScript : public DownloadHandler {
public:
    DownloadHandlerScript() = default;
    explicit DownloadHandlerScript(int preallocatedBufferSize);

protected:
    bool ReceiveData(const uint8_t* data, int length) override;
    void ReceiveContentLengthHeader(uint64_t contentLength) override;
    void CompleteContent() override;

private:
    friend class WebRequest;
    std::vector<uint8_t> preallocated_;
};

} // namespace Zemble
