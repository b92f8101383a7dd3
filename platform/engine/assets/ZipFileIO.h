#pragma once
// The zip library's file access, through OpenFile: an archive is opened the one way (a
// regular file only, never blocking on a FIFO), never through the library's own fopen.
#include <minizip/ioapi.h>

#include <string>

namespace Zemble {

class ZipFileIO {
public:
    // The table to hand to unzOpen2_64 / zipOpen2_64. `lastError`, when given, receives the
    // reason of a refused open ("is not a regular file"); only the open call writes it.
    static zlib_filefunc64_def Functions(std::string* lastError = nullptr);
};

} // namespace Zemble
