/*
 * Makes the checker loadable as a data asset by registering its type with one field, "list", and
 * the functions that read and write it as JSON. Registration runs during static initialisation,
 * and the reader and writer use the same member names, so a written list reads back unchanged.
 */
#include "ui/UIBundleDependChecker.h"

namespace {

Zemble::ScriptableObject::Field ListField() {
    Zemble::ScriptableObject::Field f;
    f.name = "list";
    f.read = [](Zemble::ScriptableObject& o, const nlohmann::json& j, const Zemble::SerializeContext&) {
        auto& list = static_cast<UIBundleDependChecker&>(o).list;
        // Cleared before the type check, so a value that is not an array leaves the list empty.
        list.clear();
        if (!j.is_array()) return;
        for (const auto& item : j) {
            UIDependItem entry;
            // An item that is not an object still adds an empty entry, which keeps the later ones
            // at their index.
            if (item.is_object()) {
                entry.prefabFloder = item.value("prefabFloder", std::string());
                entry.atlasFloder = item.value("atlasFloder", std::string());
            }
            list.push_back(std::move(entry));
        }
    };
    f.write = [](const Zemble::ScriptableObject& o, const Zemble::SerializeContext&) {
        nlohmann::json out = nlohmann::json::array();
        for (const UIDependItem& e : static_cast<const UIBundleDependChecker&>(o).list)
            out.push_back({{"prefabFloder", e.prefabFloder}, {"atlasFloder", e.atlasFloder}});
        return out;
    };
    return f;
}

} // namespace

void UIBundleDependChecker::RegisterDataType() {
    // The static's initialiser runs once, so further calls do not register the type again.
    static const bool once = [] {
        Zemble::ScriptableObject::RegisterType<UIBundleDependChecker>("UIBundleDependChecker", {ListField()});
        return true;
    }();
    (void)once;
}

namespace {
// Bundles carry the checker as a data asset: its type is known from the program's start.
[[maybe_unused]] const bool registered = (UIBundleDependChecker::RegisterDataType(), true);
} // namespace
