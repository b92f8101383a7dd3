// A plain driver for targets whose seeds are few: replays every file of the seed corpus, then a bounded
// number of seeded mutations of each, so the sanitizer build runs them as a test.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s CORPUS_DIR [MUTATIONS_PER_SEED]\n", argv[0]);
        return 2;
    }
    // Text that is not a number reads as 0, which replays the seeds alone.
    const int mutations = argc > 2 ? std::atoi(argv[2]) : 100;
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(argv[1]))
        if (entry.is_regular_file()) files.push_back(entry.path());
    // Directory order is unspecified, and a file's position seeds its mutations below, so sorting
    // makes runs repeatable. Adding a file shifts the mutations of those sorted after it.
    std::sort(files.begin(), files.end());
    if (files.empty()) {
        std::fprintf(stderr, "no seeds in %s\n", argv[1]);
        return 1;
    }
    size_t runs = 0;
    for (size_t f = 0; f < files.size(); ++f) {
        std::ifstream in(files[f], std::ios::binary);
        const std::vector<uint8_t> seed((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        LLVMFuzzerTestOneInput(seed.data(), seed.size());
        ++runs;
        // One generator per file, seeded 1, 7920, 15839 and so on; a larger mutation count keeps
        // the earlier mutations and adds to them.
        std::mt19937 random(static_cast<uint32_t>(f * 7919 + 1));
        for (int m = 0; m < mutations; ++m) {
            // Each mutation starts again from the seed, so edits never build up beyond four.
            std::vector<uint8_t> input = seed;
            const int edits = 1 + static_cast<int>(random() % 4);
            for (int e = 0; e < edits; ++e) {
                // Picked anew for each edit because the size changes; the empty check avoids a
                // modulo by zero.
                const size_t at = input.empty() ? 0 : random() % input.size();
                switch (random() % 5) {
                case 0: if (!input.empty()) input[at] ^= static_cast<uint8_t>(1u << (random() % 8)); break;
                case 1: if (!input.empty()) input[at] = static_cast<uint8_t>(random()); break;
                case 2: if (input.size() < 65536) input.insert(input.begin() + at, static_cast<uint8_t>(random())); break;
                case 3: if (!input.empty()) input.erase(input.begin() + at); break;
                // Keeps the first at bytes: of 10, between 0 and 9 remain. Once empty, only an
                // insert changes the input.
                default: input.resize(at); break;
                }
            }
            LLVMFuzzerTestOneInput(input.data(), input.size());
            ++runs;
        }
    }
    std::printf("walk map fuzz replay: %zu seeds, %zu runs\n", files.size(), runs);
    return 0;
}
