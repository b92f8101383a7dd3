#pragma once
// ITranslatable: what a translatable text offers to read: its context, text and plural text.
#include <string>

namespace Takrel {

class ITranslatable {
public:
    virtual ~ITranslatable() = default;
    virtual const std::string& Context() const = 0;
    virtual const std::string& Text() const = 0;
    virtual const std::string& PluralText() const = 0;
};

} // namespace Takrel
