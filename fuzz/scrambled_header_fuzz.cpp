// Scrambled asset files: the 4 header bytes, then the scrambled content; anything else is
// passed through. Whatever is read must come back the same after scrambling it again (all but
// the empty file: a lone header is 4 bytes or fewer, which pass through by design).
#include <span>

#include "framework/assets/Encrypter.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    FuzzSupport::Quiet();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> bytes(data, size);
    const std::vector<std::uint8_t> plain = Takrel::Encrypter::Decrypt(bytes);
    const std::vector<std::uint8_t> again = Takrel::Encrypter::Decrypt(Takrel::Encrypter::EncryptBytes(plain));
    if (!plain.empty() && again != plain) __builtin_trap();
    return 0;
}
