/*
 * Serves text reads and existence checks from an asset manager bound to the current
 * streaming-assets path. The public methods all reach it through GetState, which replaces the
 * manager and drops the kept folder listings when the path has changed. That state is shared and
 * has no lock.
 */
#include "framework/assets/StreamingAssets.h"

#include <map>
#include <memory>
#include <vector>

#include "framework/core/LogSystem.h"
#include "platform/engine/core/Application.h"
#include "platform/engine/assets/StreamingAssetManager.h"

namespace Takrel {

namespace {

struct State {
    std::unique_ptr<Zemble::StreamingAssetManager> assetManager;
    std::map<std::string, std::set<std::string>> folderLookup;
};

State& GetState() {
    static State state;
    std::string root = Zemble::Application::streamingAssetsPath();
    if (!state.assetManager || state.assetManager->root() != root) {
        state.assetManager = std::make_unique<Zemble::StreamingAssetManager>(root);
        state.folderLookup.clear();
    }
    return state;
}

} // namespace

std::string StreamingAssets::ReadAllText(const std::string& filePath) {
    std::string error;
    auto stream = GetState().assetManager->Open(filePath, error);
    if (!stream) {
        LogSystem::GetLogger("StreamingAssets").LogError("Can not open streaming asset {0}: {1}", filePath, error);
        return {};
    }
    // A negative available() is raised to zero, giving an empty buffer.
    std::vector<uint8_t> bytes(static_cast<size_t>(std::max(0, stream->available())));
    int read = stream->read(bytes);
    stream->close();
    std::string text;
    if (read > 0) {
        text.reserve(static_cast<size_t>(read));
        for (int i = 0; i < read; ++i) text.push_back(bytes[size_t(i)] < 128 ? char(bytes[size_t(i)]) : '?');
    }
    return text;
}

const std::set<std::string>& StreamingAssets::GetFilesInDir(const std::string& folder) {
    State& state = GetState();
    auto it = state.folderLookup.find(folder);
    if (it == state.folderLookup.end()) {
        auto names = state.assetManager->List(folder);
        // An empty listing is kept too, so files added later stay unseen until the listings are
        // dropped.
        it = state.folderLookup.emplace(folder, std::set<std::string>(names.begin(), names.end())).first;
    }
    // The reference points into the map and dangles once Reset or a changed path clears it; copy
    // the set to keep it longer.
    return it->second;
}

bool StreamingAssets::Existed(const std::string& filePath) {
    // "a/b/c.txt" splits into folder "a/b" and name "c.txt"; "c.txt" has no slash and is looked up
    // in the root folder "".
    size_t slash = filePath.find_last_of('/');
    std::string folder = slash == std::string::npos ? std::string() : filePath.substr(0, slash);
    std::string name = slash == std::string::npos ? filePath : filePath.substr(slash + 1);
    return GetFilesInDir(folder).count(name) > 0;
}

void StreamingAssets::Reset() {
    State& state = GetState();
    state.folderLookup.clear();
}

} // namespace Takrel
