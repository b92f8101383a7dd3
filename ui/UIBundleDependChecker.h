#pragma once
// A data asset pairing UI template folders with atlas folders, for build-time checks; no
// run-time behaviour.
#include <string>
#include <vector>

#include "platform/engine/assets/ScriptableObject.h"

struct UIDependItem {
    std::string prefabFloder;
    std::string atlasFloder;
};

class UIBundleDependChecker : public Zemble::ScriptableObject {
public:
    std::vector<UIDependItem> list;
    // Registers the data type (its name and fields) once.
    static void RegisterDataType();
};
