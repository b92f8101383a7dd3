#pragma once
// The remote file-size table "file_info.txt": pairs of a bundle name and its size in bytes,
// separated by blanks and line feeds. Loaded once by GET; a second Load while one runs shares it.
#include <memory>
#include <string>
#include <unordered_map>

namespace Takrel {

class WaitLoadFileInfo;

class AssetBundleFileInfo : public std::enable_shared_from_this<AssetBundleFileInfo> {
public:
    AssetBundleFileInfo() = default;

    bool Loaded() const { return loaded_; }
    bool Loading() const { return wait_ != nullptr; }

    // The size, 0 when the name is not listed.
    int GetSize(const std::string& name) const;
    // The running load, else a finished one when loaded, else a new GET of the URL.
    std::shared_ptr<WaitLoadFileInfo> Load(const std::string& url);
    // The running load has ended.
    void LoadComplete() { wait_.reset(); }
    // Clears the table and fills it; false (logged) on an odd token count or a bad size, keeping
    // the pairs before it. A name listed twice keeps its last size.
    bool Parse(const std::string& text);

private:
    std::unordered_map<std::string, int> sizeTable_;
    bool loaded_ = false;
    std::shared_ptr<WaitLoadFileInfo> wait_;
};

} // namespace Takrel
