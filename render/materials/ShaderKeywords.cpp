/*
 * Implements the keyword set as bit operations on one integer, plus the shared name table and the
 * walk over set bits. Bit operations assert on a bad index and carry on with a wrapped one, while
 * the name table throws.
 */
#include "render/materials/ShaderKeywords.h"

#include "platform/engine/base/Debug.h"
#include "platform/engine/base/Errors.h"

namespace Takrel {

namespace {

void CheckIndex(int index) {
    Zemble::Debug::Assert(index >= 0 && index < ShaderKeywords::MaxKeywordCount,
                          "Shader keyword index must lie in 0-31");
}

// Masking keeps the shift defined, as shifting by 32 or more is not: index 33 becomes 33 & 31 = 1.
uint32_t Bit(int index) { return 1u << (static_cast<unsigned>(index) & 31u); }

} // namespace

void ShaderKeywords::SetKeyword(int index) {
    CheckIndex(index);
    keywords |= Bit(index);
}

void ShaderKeywords::UnsetKeyword(int index) {
    CheckIndex(index);
    keywords &= ~Bit(index);
}

void ShaderKeywords::ToggleKeyword(int index) {
    CheckIndex(index);
    keywords ^= Bit(index);
}

bool ShaderKeywords::HasKeyword(int index) const {
    CheckIndex(index);
    return (keywords & Bit(index)) != 0;
}

std::array<std::string, ShaderKeywords::MaxKeywordCount>& ShaderKeywords::KeywordNames() {
    // Allocated once and never freed, so names stay readable while other statics are destroyed at
    // exit.
    static auto& names = *new std::array<std::string, MaxKeywordCount>();
    return names;
}

const std::string& ShaderKeywords::GetKeywordName(int index) {
    if (index < 0 || index >= MaxKeywordCount) throw Zemble::IndexOutOfRangeException("Index was outside the bounds of the array.");
    return KeywordNames()[static_cast<size_t>(index)];
}

void ShaderKeywords::SetKeywordName(int index, std::string name) {
    if (index < 0 || index >= MaxKeywordCount) throw Zemble::IndexOutOfRangeException("Index was outside the bounds of the array.");
    KeywordNames()[static_cast<size_t>(index)] = std::move(name);
}

// With bits 0b101 successive calls stop at 0, then 2, then return false.
bool ShaderKeywords::KeyworkdEnumerator::MoveNext() {
    for (int i = index_ + 1; i < MaxKeywordCount; ++i) {
        if (bits_ & (1u << static_cast<unsigned>(i))) {
            index_ = i;
            return true;
        }
    }
    // Parked at 32, further calls fail at once until Reset.
    index_ = MaxKeywordCount;
    return false;
}

} // namespace Takrel
