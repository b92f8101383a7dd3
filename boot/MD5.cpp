#include "boot/MD5.h"

#include "platform/engine/base/RegularFile.h"
#include "platform/engine/base/Errors.h"

#include <openssl/evp.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <unistd.h>

namespace {

struct DigestDeleter {
    void operator()(EVP_MD_CTX* ctx) const { EVP_MD_CTX_free(ctx); }
};

std::uint32_t Reduce(const unsigned char* digest) {
    return std::uint32_t(digest[0]) | std::uint32_t(digest[1]) << 8 | std::uint32_t(digest[2]) << 16 |
           std::uint32_t(digest[3]) << 24;
}

} // namespace

std::uint32_t MD5::GetMD5FromString(std::string_view text) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_Digest(text.data(), text.size(), digest, &length, EVP_md5(), nullptr);
    return Reduce(digest);
}

std::uint32_t MD5::GetMD5FromFile(const std::string& path) {
    auto fail = [](const std::string& cause) { return Zemble::IOException("GetMD5FromFile fail:" + cause); };
    // Read-only (hashing must not need, or take, write access to the file), a regular file only
    // (a FIFO with no writer would block the open, a device such as /dev/zero never ends), and
    // up to the bound.
    Zemble::RegularFile file;
    try {
        file = Zemble::RegularFile::Open(path, MaxFileBytes);
    } catch (const Zemble::IOException& e) {
        throw fail("Could not open file '" + path + "': it " + e.what());
    }
    std::unique_ptr<EVP_MD_CTX, DigestDeleter> ctx(EVP_MD_CTX_new());
    if (!ctx || EVP_DigestInit_ex(ctx.get(), EVP_md5(), nullptr) != 1) throw fail("MD5 is not available");
    try {
        file.ReadChunks([&](const std::uint8_t* data, std::size_t n) { EVP_DigestUpdate(ctx.get(), data, n); });
    } catch (const Zemble::IOException& e) {
        throw fail("Could not read file '" + path + "': it " + e.what());
    }
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_DigestFinal_ex(ctx.get(), digest, &length);
    return Reduce(digest);
}
