#pragma once
// The engine's system language numbers, shown by name.
namespace Zemble {

enum class SystemLanguage {
    Afrikaans = 0, Arabic, Basque, Belarusian, Bulgarian, Catalan, Chinese, Czech, Danish, Dutch, English,
    Estonian, Faroese, Finnish, French, German, Greek, Hebrew, Hungarian, Icelandic, Indonesian, Italian,
    Japanese, Korean, Latvian, Lithuanian, Norwegian, Polish, Portuguese, Romanian, Russian, SerboCroatian,
    Slovak, Slovenian, Spanish, Swedish, Thai, Turkish, Ukrainian, Vietnamese, ChineseSimplified,
    ChineseTraditional, Unknown
};

// "English", "ChineseSimplified" ...; "Unknown" for values outside the enumeration.
const char* SystemLanguageName(SystemLanguage language);

} // namespace Zemble
