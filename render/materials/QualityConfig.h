#pragma once
// The global graphics quality level (0 is the highest) chosen by the scripts, and the data
// asset with one QualityLevel per level. Whenever the level changes and an asset is loaded,
// that level's settings go into the engine; listeners hear every change. Main thread only.
#include <cstdint>
#include <functional>
#include <list>
#include <string>
#include <utility>
#include <vector>

#include "render/materials/QualityLevel.h"
#include "platform/engine/assets/ScriptableObject.h"

class QualityConfig : public Zemble::ScriptableObject {
public:
    static constexpr const char* kDataType = "QualityConfig";
    using Callback = std::function<void()>;
    // A listener's registration; removing it twice, or after OnGameStop, does nothing.
    using ListenerNode = uint64_t;

    static void RegisterDataType();
    // A new enabled asset with these levels (tools and tests; bundles load theirs).
    static QualityConfig* Create(std::vector<::QualityLevel> levels);

    static QualityConfig* Instance() { return instance_.get(); }
    static int QualityLevel() { return qualityLevel_; }
    // Stores the level, applies it when an asset is loaded and calls the listeners; writing
    // the current level again does nothing.
    static void SetQualityLevel(int level);
    static ListenerNode ListenQualityChanged(Callback callback);
    static void UnlistenQualtiy(ListenerNode node);
    static int GetMaxQualityLevel() { return 0; }
    // Unloads the loaded asset and forgets it.
    static void ClearInstance();
    // Level 2, no listeners; nothing is applied.
    static void OnGameStop();

    int GetLevelCount() const { return static_cast<int>(levels.size()); }
    // Null outside the records.
    const ::QualityLevel* GetLevel(int index) const;
    const ::QualityLevel* GetLevel(const std::string& name) const;
    // Pushes the global level's record into the engine (nothing at or past the record count).
    void ApplyLevel() const;

    std::vector<::QualityLevel> levels;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    static inline Zemble::Ref<QualityConfig> instance_;
    static inline int qualityLevel_ = 0;
    static inline uint64_t nextListener_ = 1;
    static std::list<std::pair<ListenerNode, Callback>>& Listeners();
};
