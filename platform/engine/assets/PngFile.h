#pragma once
// A picture written to a PNG file the one way files are written (FileReplacement: a regular
// file only, replaced whole).
#include <cstdint>
#include <string>
#include <vector>

namespace Zemble {

class PngFile {
public:
    // Tightly packed 8-bit RGBA rows, top row first. False, with the reason in `error`, when
    // the picture could not be encoded or the file written.
    static bool WriteRGBA(const std::string& path, const std::vector<std::uint8_t>& rgba, int width, int height,
                          std::string& error);
};

} // namespace Zemble
