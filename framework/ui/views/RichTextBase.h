#pragma once
// What the two rich-text groups share: a run of mixed content (text with markup tags, embedded
// objects, line breaks) turned into children of the flow layout group on the same object. Text
// is cut into pieces that fit what is left of the current row, with the open tag closed at the
// end of a piece and opened again at the start of the next. Text pieces and line-break spacers
// are reused through a class-wide pool (one per derived class).
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "framework/ui/views/FlowLayoutBase.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/core/ScriptBehaviour.h"
#include "platform/ui/Text.h"

namespace Takrel {

class RichTextBase : public Zemble::ScriptBehaviour {
    ZEMBLE_COMPONENT(RichTextBase, Zemble::ScriptBehaviour)
public:
    static constexpr const char* kTextItemName = "RichTextItem";
    static constexpr const char* kNewLineName = "RichTextNewLine";
    static constexpr int kCacheLimit = 30;

    // The class-wide pool of one rich-text class.
    struct Pool {
        Zemble::Ref<Zemble::Transform> PoolTransform;
        std::function<void(Zemble::GameObject*)> BackPoolCallback;
        std::vector<Zemble::Ref<Zemble::GameObject>> TextChache;
        std::int32_t TextItemCacheCount = 0;
        std::vector<Zemble::Ref<Zemble::GameObject>> NewLineCache;
        std::int32_t NewLineCacheCount = 0;

        void Set(Zemble::Transform* transform, std::function<void(Zemble::GameObject*)> callback);
        // Forgets the transform and the callback and empties both caches (nothing destroyed).
        void Clear();
    };

    void Clear();
    void AddText(const std::string& text);
    void AddObject(Zemble::GameObject* object);
    void AddNewLine();

    // Handles: the scripts may destroy any of these (a child, the prefab, the layout) while
    // the group still records it; dead entries are skipped.
    Zemble::Ref<Zemble::UI::Text> textPrefab;
    Zemble::Ref<Zemble::RectTransform> rectTransform;
    Zemble::Ref<FlowLayoutBase> flowLayout;
    std::vector<Zemble::Ref<Zemble::GameObject>> childrens;
    float lastRowWidth = 0.0f;

    void AddTextObject(const std::string& text, int width);
    void PushPool(std::vector<Zemble::Ref<Zemble::GameObject>>& objects);
    Zemble::GameObject* PopPool(const std::string& kind);
    float GetTextBtnWidth(Zemble::UI::Text* text, float start);
    void UpdateRowLastWidth(float width);

protected:
    virtual Pool& ClassPool() = 0;
    // The flow layout group of this class's kind on the object, or null.
    virtual FlowLayoutBase* FindFlowLayout() = 0;
    // The name a new line-break spacer gets.
    virtual const char* NewLineName() const { return kNewLineName; }
    // Whether an object of width 0 is still recorded (and so given back by Clear).
    virtual bool KeepsZeroWidthObjects() const { return true; }

private:
    bool Prepare();
    // PopPool without the activation: the piece is filled and placed while inactive and woken
    // once where it ends up, instead of being woken under the pool and moved.
    Zemble::GameObject* TakeFromPool(const std::string& kind);
    int Advance(Zemble::Font* font, char32_t ch, int size, Zemble::FontStyle style);
    bool IsSpacer(const Zemble::GameObject* go) const;
};

} // namespace Takrel
