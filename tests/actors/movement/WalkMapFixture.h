/*
 * Turns a vector of cell bytes into the text form of a walk map: MapText compresses the cells with
 * Compress and encodes the result with Base64. Nothing is kept between calls.
 */
#pragma once
// Walk maps made in the test: cells packed the way the map tool packs them.
#include <gtest/gtest.h>
#include <lzma.h>

#include <cstdint>
#include <string>
#include <vector>

namespace actortests {

inline std::string Base64(const std::vector<uint8_t>& bytes) {
    static const char* alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    size_t i = 0;
    for (; i + 2 < bytes.size(); i += 3) {
        const uint32_t v = bytes[i] << 16 | bytes[i + 1] << 8 | bytes[i + 2];
        for (int s = 18; s >= 0; s -= 6) out += alphabet[v >> s & 63];
    }
    // One byte left over gives two letters and two pad signs: 0x4D becomes TQ==. Two bytes left
    // over give three letters and one pad sign.
    if (bytes.size() - i == 1) {
        const uint32_t v = bytes[i] << 16;
        out += alphabet[v >> 18 & 63];
        out += alphabet[v >> 12 & 63];
        out += "==";
    } else if (bytes.size() - i == 2) {
        const uint32_t v = bytes[i] << 16 | bytes[i + 1] << 8;
        out += alphabet[v >> 18 & 63];
        out += alphabet[v >> 12 & 63];
        out += alphabet[v >> 6 & 63];
        out += '=';
    }
    return out;
}

// The map tool's stream: an .lzma file (unknown size, end marker) without its 8-byte size field.
inline std::vector<uint8_t> Compress(const std::vector<uint8_t>& cells, uint32_t dictionary = 1 << 20, uint32_t preset = 0) {
    lzma_options_lzma options;
    lzma_lzma_preset(&options, preset);
    options.dict_size = dictionary;
    lzma_stream stream = LZMA_STREAM_INIT;
    EXPECT_EQ(lzma_alone_encoder(&stream, &options), LZMA_OK);
    // The single lzma_code call has to finish the whole stream, so the buffer leaves room for data
    // that does not shrink.
    std::vector<uint8_t> out(cells.size() + cells.size() / 8 + 4096);
    stream.next_in = cells.data();
    stream.avail_in = cells.size();
    stream.next_out = out.data();
    stream.avail_out = out.size();
    EXPECT_EQ(lzma_code(&stream, LZMA_FINISH), LZMA_STREAM_END);
    out.resize(out.size() - stream.avail_out);
    lzma_end(&stream);
    // The header is one properties byte, four dictionary bytes and eight size bytes, so indexes 5
    // to 12 go and the compressed data then starts at 5.
    out.erase(out.begin() + 5, out.begin() + 13);
    return out;
}

inline std::string MapText(const std::vector<uint8_t>& cells) { return Base64(Compress(cells)); }

} // namespace actortests
