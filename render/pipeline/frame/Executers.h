#pragma once
// The registry of module steps: modules register an IExecute once when they initialise and
// from then on take every frame step, in registration order. Itself step 2 of the frame.
#include <string>
#include <vector>

#include "render/pipeline/frame/IExecute.h"

namespace Vesk::Rendering::SRP {

class Executers : public IExecute {
public:
    struct ExecuterItem {
        IExecute* executer = nullptr;
        bool includeSceneCamera = false;
        std::string profileName;
    };

    // Made on first use, then initialised.
    static Executers& Instance();
    // A new, uninitialised instance in place of the shared one (tests, restart).
    static void ResetInstance();

    void Initialize();
    // Clears the flag only; the next Initialize starts with an empty list.
    void Dispose() { isInitialized_ = false; }
    bool isInitialized() const { return isInitialized_; }

    void AddExecuter(IExecute* executer, bool includeSceneCamera);
    void RemoveExecuter(IExecute* executer);
    void Execute(ProcessStep step, PipelineContext& context) override;

    const std::vector<ExecuterItem>& items() const { return items_; }

private:
    bool isInitialized_ = false;
    std::vector<ExecuterItem> items_;
    // Walks go by index; a removal during one leaves an empty slot until the outermost ends.
    int walkDepth_ = 0;
    bool hasEmptySlots_ = false;
};

using ExecuterItem = Executers::ExecuterItem;

} // namespace Vesk::Rendering::SRP
