#pragma once
// The words of derived (scrambled) path names: a fixed list of 14,302 distinct words of letters
// and underscores. The asset-build side derives the same names, so the list is part of that
// contract and must not change once files were built with it.
#include <cstdint>
#include <string>
#include <vector>

class WordLibrary {
public:
    static constexpr int kWordCount = 14302;
    // Entry |n| mod the word count, |n| taken as an unsigned magnitude.
    static const std::string& GetWord(int32_t n);
    static const std::vector<std::string>& Words();
};
