/*
 * Converts emoji table rows to and from JSON and registers the table asset type under its name.
 * Members pairs each JSON name with its field, and both Write and Read walk that one list.
 */
#include "ui/EmojiTableObject.h"

// A table row: an object of its named members; a missing member keeps its default.
template <>
struct Zemble::FieldCodec<EmojiTextSpace::EmojiInfo> {
    using Info = EmojiTextSpace::EmojiInfo;
    template <class F>
    static void Members(F&& f, Info& e) {
        f("key", e.key);
        f("x", e.x);
        f("y", e.y);
        f("size_x", e.size_x);
        f("size_y", e.size_y);
        f("emojiCount", e.emojiCount);
        f("advanced", e.advanced);
    }
    static nlohmann::json Write(const Info& value, const SerializeContext& c) {
        nlohmann::json out = nlohmann::json::object();
        // Members takes a non-const row, so the const value is copied first.
        Info copy = value;
        Members([&](const char* name, auto& member) { out[name] = FieldCodec<std::decay_t<decltype(member)>>::Write(member, c); }, copy);
        return out;
    }
    static void Read(const nlohmann::json& json, Info& value, const SerializeContext& c) {
        // These names repeat the ones in Members; a new field has to be added in both places.
        SkipUnknownMembers(json, {"key", "x", "y", "size_x", "size_y", "emojiCount", "advanced"});
        // Reading into a fresh row gives absent members their defaults, not the old values of the
        // target, which stays untouched if a read throws.
        Info out;
        Members(
            [&](const char* name, auto& member) {
                if (json.contains(name)) FieldCodec<std::decay_t<decltype(member)>>::Read(json[name], member, c);
            },
            out);
        value = std::move(out);
    }
    static void Copy(const Info& from, Info& to, const CloneContext&) { to = from; }
};

namespace EmojiTextSpace {

void EmojiTableObject::RegisterType() {
    using SO = Zemble::ScriptableObject;
    // Registration runs during static initialisation and may be called again later; the second
    // call ends here.
    if (SO::FindType("EmojiTableObject")) return;
    SO::RegisterType<EmojiTableObject>("EmojiTableObject", {SO::MakeField("emojiCount", &EmojiTableObject::emojiCount),
                                                            SO::MakeField("emojiInfoTabs", &EmojiTableObject::emojiInfoTabs)});
}

namespace {
[[maybe_unused]] const bool registered = (EmojiTableObject::RegisterType(), true);
} // namespace

} // namespace EmojiTextSpace
