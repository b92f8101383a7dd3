// bundle-packer SRC OUT: packs the asset store of SRC into OUT (the streaming-assets folder).
#include "tools/bundle-packer/BundlePacker.h"

#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: bundle-packer SRC OUT\n");
        return 2;
    }
    Packer::BundlePacker packer;
    Packer::PackResult result = packer.Pack(argv[1], argv[2]);
    if (!result.ok) {
        std::fprintf(stderr, "bundle-packer: %s\n", result.error.c_str());
        return 1;
    }
    std::printf("bundle-packer: wrote %zu files to %s\n", result.written.size(), argv[2]);
    return 0;
}
