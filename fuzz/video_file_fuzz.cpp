// Video files as a player opens them (from a package, a bundle or a download): the container is
// probed and every frame decoded; a damaged file must end in an error, never a crash.
#include <memory>
#include <vector>

#include "fuzz/FuzzSupport.h"
#include "platform/engine/video/VideoDecoder.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    FuzzSupport::Quiet();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto bytes = std::make_shared<const std::vector<std::uint8_t>>(data, data + size);
    Zemble::VideoDecoder decoder;
    std::string error;
    if (!decoder.Open(bytes, error)) return 0;
    std::vector<std::uint8_t> rgba;
    // Bounded: a header may promise far more frames than the bytes hold.
    for (int i = 0; i < 64 && decoder.Next(rgba, error); ++i) {
    }
    decoder.Rewind(error);
    return 0;
}
