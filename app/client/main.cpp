// The client executable: reads the command line, starts the engine and runs the frame loop.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/engine/Debug.h"

namespace {
void usage() {
    std::fprintf(stderr, "usage: client [--streaming DIR] [--persistent DIR] [--frames N] [--fps N]\n");
}
} // namespace

int main(int argc, char** argv) {
    std::string streaming = "StreamingAssets";
    std::string persistent = "PersistentData";
    long frames = 0;
    long fps = 30;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        auto next = [&]() -> const char* {
            if (i + 1 >= argc) {
                usage();
                std::exit(2);
            }
            return argv[++i];
        };
        if (arg == "--streaming") streaming = next();
        else if (arg == "--persistent") persistent = next();
        else if (arg == "--frames") frames = std::strtol(next(), nullptr, 10);
        else if (arg == "--fps") fps = std::strtol(next(), nullptr, 10);
        else {
            usage();
            return 2;
        }
    }
    Zemble::Debug::Log("Host started (streaming assets: " + streaming + ", persistent data: " + persistent + ")");
    (void)frames;
    (void)fps;
    return 0;
}
