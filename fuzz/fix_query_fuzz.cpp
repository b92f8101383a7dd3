// The fix query's JSON answer, as the server (or whoever stands in its way) sends it.
#include "boot/GameRoot.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    FuzzSupport::Quiet();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto answer = GameRoot::QueryData::Parse(FuzzSupport::Text(data, size));
    if (!GameRoot::QueryData::IsEmpty(answer)) GameRoot::QueryData::IsFixOpen(answer);
    return 0;
}
