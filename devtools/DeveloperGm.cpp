/*
 * Runs the typed command text through GameRoot and recalls earlier commands with the arrow keys.
 * The key handler and the run share GmContent, the text being edited, and an index into the
 * history. Stored entries are read lazily, on the first call that needs them, and written back
 * when a command is handed to the game.
 */
#include "devtools/DeveloperGm.h"

#include "boot/GameRoot.h"
#include "platform/engine/core/Application.h"
#include "platform/engine/core/PlayerPrefs.h"
#include "platform/engine/gui/GUIEvent.h"

using Zemble::PlayerPrefs;

std::string DeveloperGm::GmContent;

namespace {
// The oldest entry goes when more than 20 are held: with 21 the erase leaves 20, and the new
// command makes 21 again.
constexpr int kKeptBeforeAdd = 20;
}

void DeveloperGm::LoadHistory() {
    if (historyLoaded_) return;
    historyLoaded_ = true;
    int count = PlayerPrefs::GetInt("history_gm_count", 0);
    for (int i = 0; i < count; ++i) {
        std::string entry = PlayerPrefs::GetString("history_gm_" + std::to_string(i));
        if (!entry.empty()) history_.push_back(entry);
    }
    // Selects the newest entry; with no entries the index is -1, which both arrow key tests
    // reject.
    historyIndex_ = int(history_.size()) - 1;
}

bool DeveloperGm::OnKeyUp() {
    LoadHistory();
    Zemble::GUIEvent* e = Zemble::GUIEvent::current();
    if (!e) return false;
    int count = int(history_.size());
    switch (e->keyCode) {
    case Zemble::KeyCode::UpArrow:
        if (historyIndex_ > 0) GmContent = history_[size_t(--historyIndex_)];
        return true;
    case Zemble::KeyCode::DownArrow:
        if (historyIndex_ < count - 1) GmContent = history_[size_t(++historyIndex_)];
        return true;
    case Zemble::KeyCode::Return:
        ExecuteGm();
        return true;
    default: return false;
    }
}

// Every position is written: after the oldest entry was dropped all of them shifted.
void DeveloperGm::StoreHistory() {
    PlayerPrefs::SetInt("history_gm_count", int(history_.size()));
    for (size_t i = 0; i < history_.size(); ++i) PlayerPrefs::SetString("history_gm_" + std::to_string(i), history_[i]);
}

void DeveloperGm::ExecuteGm() {
    LoadHistory();
    // Running the newest command again adds no second copy.
    if (history_.empty() || history_.back() != GmContent) {
        if (int(history_.size()) > kKeptBeforeAdd) history_.erase(history_.begin());
        history_.push_back(GmContent);
    }
    historyIndex_ = int(history_.size()) - 1;
    GameRoot* root = GameRoot::Instance();
    // The in-memory history is already updated here, but outside play mode nothing is stored or
    // run.
    if (!Zemble::Application::isPlaying() || !root || GmContent.empty()) return;
    StoreHistory();
    root->ExecuteGm(GmContent);
}

std::string DeveloperGm::GetLastGm() {
    LoadHistory();
    return history_.empty() ? std::string() : history_.back();
}

void DeveloperGm::ResetForTests() {
    GmContent.clear();
    history_.clear();
    historyIndex_ = 0;
    historyLoaded_ = false;
}
