#pragma once
// A developer GM command line with a history of the last 21 commands in player preferences
// ("history_gm_count", "history_gm_<i>"); the arrow keys walk the history, return runs it.
#include <string>
#include <vector>

class DeveloperGm {
public:
    static std::string GmContent;
    // Handles the current GUI key event; true for the up, down and return keys.
    static bool OnKeyUp();
    static void ExecuteGm();
    static std::string GetLastGm();

    static const std::vector<std::string>& history() { return history_; }
    static int historyIndex() { return historyIndex_; }
    static void ResetForTests();

private:
    static void LoadHistory();
    static void StoreHistory();
    static inline std::vector<std::string> history_;
    static inline int historyIndex_ = 0;
    static inline bool historyLoaded_ = false;
};
