#pragma once
// A text with emoji: the markup is parsed (EmojiTextUtil) into the string the generator lays
// out, each emoji placeholder becomes a quad that samples the emoji atlas (its atlas rectangle
// in uv1, grey in tangent z), flashing text carries (-1, -1) in uv1, "line" groups get
// underlines and "button" parts become click regions. The text takes pointer input only on
// its buttons; "button" markup is honoured in any text, chat included.
#include <map>
#include <string>
#include <vector>

#include "platform/engine/base/Delegate.h"
#include "platform/engine/math/Vector2.h"
#include "platform/ui/EventInterfaces.h"
#include "platform/ui/Text.h"
#include "ui/EmojiTextButtonBuilder.h"
#include "ui/EmojiTextUtil.h"

namespace EmojiTextSpace {

class EmojiText : public Zemble::UI::Text,
                  public Zemble::EventSystems::IPointerClickHandler,
                  public Zemble::EventSystems::IPointerDownHandler,
                  public Zemble::EventSystems::IPointerUpHandler {
    ZEMBLE_COMPONENT(EmojiText, Zemble::UI::Text)
public:
    using ClickCallback = Zemble::Delegate<void(float, float)>;

    static void BuildEmojiLookUp(const std::string& table) { EmojiTextUtil::BuildEmojiLookUp(table); }
    static void BuildEmojiLookUp(const std::vector<EmojiInfo>& infos) { EmojiTextUtil::BuildEmojiLookUp(infos); }

    void SetText(const std::string& value) override;
    const std::string& parsedText() const { return parsedText_; }
    int emojiHandle() const { return emojiHandle_; }

    void Clear();
    float GetFirstLineHeight() const { return 0.0f; }
    Zemble::Vector2 GetRectSize() const;
    std::vector<int> GetEmojiIndex() const { return EmojiTextUtil::GetEmojiIndex(emojiHandle_); }
    void AddClickListener(const ClickCallback& callback, int id) { clickListeners_[id] = callback; }
    void RemoveClickListener(int id) { clickListeners_.erase(id); }

    float preferredWidth() override;
    float preferredHeight() override;
    float workingRowWidth() const { return _workingRowWidth; }
    float minRowWidth() const { return _minRowWidth; }

    LineMode lineMode() const { return _lineMode; }
    void SetLineMode(LineMode value);
    float lineScale() const { return _lineScale; }
    void SetLineScale(float value);
    float lineOffset() const { return _lineOffset; }
    void SetLineOffset(float value);
    float IconScale() const { return _iconScale; }
    void SetIconScale(float value);
    float BigIconScale() const { return _bigIconScale; }
    void SetBigIconScale(float value);
    float LongIconScale() const { return _longIconScale; }
    void SetLongIconScale(float value);
    bool EnableGray() const { return _enableGray; }
    void SetEnableGray(bool value);
    const Zemble::Vector2& ButtonScale() const { return _buttonScale; }
    void SetButtonScale(const Zemble::Vector2& value) { _buttonScale = value; }
    const Zemble::Vector2& Padding() const { return _padding; }
    void SetPadding(const Zemble::Vector2& value);
    bool AutoPadding() const { return _autoPadding; }
    void SetAutoPadding(bool value);

    static inline bool drawRect = false;
    static inline const Zemble::Vector2 flashMarker{-1.0f, -1.0f};

    // Input: hits only on button regions; a left click calls the button's listener.
    bool Raycast(const Zemble::Vector2& screenPoint, const Zemble::Camera* eventCamera) override;
    void OnPointerClick(Zemble::EventSystems::PointerEventData& eventData) override;
    void OnPointerDown(Zemble::EventSystems::PointerEventData&) override {}
    void OnPointerUp(Zemble::EventSystems::PointerEventData&) override {}
    // The button id at a screen point, or -1 (no canvas world camera: never a hit).
    int HitButton(const Zemble::Vector2& screenPoint) const;
    const EmojiTextButtonBuilder& buttonBuilder() const { return buttonBuilder_; }

    // Serialised.
    float _workingRowWidth = 200;
    float _minRowWidth = 20;
    LineMode _lineMode = LineMode::Under;
    float _lineScale = 0.5f;
    float _lineOffset = 0;
    float _iconScale = 1;
    float _bigIconScale = 1;
    Zemble::Vector2 _buttonScale{1, 1};
    Zemble::Vector2 _padding{0, 0};
    bool _autoPadding = false;
    bool _autoPaddingLineSpacing = false;
    float _lineSpacingOffset = 0;
    float _longIconScale = 1;
    bool _enableGray = false;

protected:
    void Awake() override;
    void OnDestroy() override;
    void OnPopulateMesh(Zemble::VertexHelper& vh) override;

private:
    void Parse();
    void FitToContent();
    void BuildMesh(Zemble::VertexHelper& vh);
    void AddEmojiQuad(const std::vector<Zemble::UIVertex>& verts, int i, const EmojiInfo& info, float u, Zemble::VertexHelper& vh);
    void AddLongIconStrip(const Zemble::UIVertex& v0, const Zemble::UIVertex& v2, const EmojiInfo& info, float u, Zemble::VertexHelper& vh);

    int emojiHandle_ = -1;
    std::string parsedText_;
    Zemble::UIVertex quadScratch_[4];
    std::map<int, ClickCallback> clickListeners_;
    EmojiTextButtonBuilder buttonBuilder_;
};

} // namespace EmojiTextSpace
