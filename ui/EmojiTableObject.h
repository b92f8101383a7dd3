#pragma once
// A data asset holding an emoji table, made and read by the scripts.
#include <vector>

#include "platform/engine/assets/ScriptableObject.h"
#include "ui/EmojiTypes.h"

namespace EmojiTextSpace {

class EmojiTableObject : public Zemble::ScriptableObject {
public:
    // Makes "EmojiTableObject" a data type assets load from documents (once; start-up calls it).
    static void RegisterType();

    int emojiCount = 0;
    std::vector<EmojiInfo> emojiInfoTabs;
};

} // namespace EmojiTextSpace
