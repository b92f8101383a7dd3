/*
 * Turns a language number into its name by indexing a fixed table.
 */
#include "platform/engine/input/SystemLanguage.h"

namespace Zemble {

const char* SystemLanguageName(SystemLanguage language) {
    // The order must match the enumeration exactly, since the number is the index: English is 10
    // and names[10] is "English". A language added to one must be added at the same place in the
    // other.
    static const char* const names[] = {
        "Afrikaans", "Arabic", "Basque", "Belarusian", "Bulgarian", "Catalan", "Chinese", "Czech", "Danish",
        "Dutch", "English", "Estonian", "Faroese", "Finnish", "French", "German", "Greek", "Hebrew",
        "Hungarian", "Icelandic", "Indonesian", "Italian", "Japanese", "Korean", "Latvian", "Lithuanian",
        "Norwegian", "Polish", "Portuguese", "Romanian", "Russian", "SerboCroatian", "Slovak", "Slovenian",
        "Spanish", "Swedish", "Thai", "Turkish", "Ukrainian", "Vietnamese", "ChineseSimplified",
        "ChineseTraditional", "Unknown"};
    int index = static_cast<int>(language);
    if (index < 0 || index >= static_cast<int>(sizeof(names) / sizeof(names[0]))) return "Unknown";
    return names[index];
}

} // namespace Zemble
