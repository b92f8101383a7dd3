// The emoji markup parser on 200-character tagged lines against a plain UTF-16 copy of the
// same text (the least any parse must do: read the text and write it out again).
#include <benchmark/benchmark.h>

#include <string>

#include "platform/engine/base/Utf16.h"
#include "ui/EmojiTextUtil.h"

using namespace EmojiTextSpace;

namespace {

std::string TaggedLine() {
    std::string line;
    while (Zemble::Utf16::Length(line) < 200)
        line += "<color=#ff0000>hi</color> [smile] <button><3>go</button> <line>under</line> [!esc] ";
    return Zemble::Utf16::Substring(line, 0, 200);
}

void BM_EmojiParse200(benchmark::State& state) {
    EmojiTextUtil::BuildEmojiLookUp("0\tsmile\t1\t0\t0\t0.25\t0.25\t1\n");
    const int handle = EmojiTextUtil::AllocEmojiTextHandle();
    const std::string line = TaggedLine();
    EmojiTextSetting setting;
    setting.fontSize = 20;
    setting.iconScale = 1.5f;
    for (auto _ : state) benchmark::DoNotOptimize(EmojiTextUtil::ParseEmojiText(handle, line, setting));
    EmojiTextUtil::ReleaseEmojiTextHandle(handle);
}
BENCHMARK(BM_EmojiParse200);

void BM_PlainUtf16Copy200(benchmark::State& state) {
    const std::string line = TaggedLine();
    for (auto _ : state) benchmark::DoNotOptimize(Zemble::Utf16::ToUtf8(Zemble::Utf16::FromUtf8(line)));
}
BENCHMARK(BM_PlainUtf16Copy200);

} // namespace
