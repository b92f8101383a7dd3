// Fields holding arrays of references and records (records of records too), as object
// templates and scene documents set them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/ObjectTemplate.h"
#include "support/EngineTestSupport.h"

using namespace Zemble;
using EngineTests::LogCapture;

namespace rosters {

// The member initialisers are part of what is tested: a member that a document leaves out of a new
// element ends with the value given here, so an element holding just a label still has weight 1
// and a white tint. Changing a default changes the expectations below.
struct Entry {
    Ref<Transform> target;
    float weight = 1;
    std::string label = "none";
    Color tint = Color::white;
};
// Listing the members gives the record a strict reader: a key that is not listed makes the whole
// field fail, as the "lable" case below shows. Note takes the other way, with a codec of its own.
ZEMBLE_RECORD(Entry, ZEMBLE_MEMBER(target), ZEMBLE_MEMBER(weight), ZEMBLE_MEMBER(label), ZEMBLE_MEMBER(tint))

struct Slot {
    Entry main;
    std::vector<Entry> extras;
    int size = 4;
};
// The stored key for size is "m_Size", in reading and in writing alike, so documents must use that
// name while the code uses the member's own.
ZEMBLE_RECORD(Slot, ZEMBLE_MEMBER(main), ZEMBLE_MEMBER(extras), ZEMBLE_MEMBER_NAMED("m_Size", size))

class Roster : public Component {
    ZEMBLE_COMPONENT(Roster, Component)
public:
    Slot slot;
    // Starts with one recognisable element. A field that was refused still shows this single
    // "default" entry, while one that was read holds just the document's elements, since reading
    // replaces the array and does not append to it.
    std::vector<Entry> entries = {Entry{nullptr, 2, "default", Color::white}};
    std::vector<Ref<GameObject>> objects;
    int count = 3;
};

// A record whose reader takes what it knows and skips the rest, as content newer than the
// code may hold members this build does not have.
struct Note {
    std::string text;
    int stars = 0;
};

} // namespace rosters

// A specialisation has to be declared in a namespace that encloses the template, so rosters is
// closed before it and opened again after it. It also has to come before Shelf and Library are
// registered, because their fields need this codec for Note.
template <>
struct Zemble::FieldCodec<rosters::Note> {
    static nlohmann::json Write(const rosters::Note& v, const SerializeContext&) { return {{"text", v.text}, {"stars", v.stars}}; }
    static void Read(const nlohmann::json& j, rosters::Note& v, const SerializeContext& c) {
        // Reports the keys outside this list and carries on, where a strict record would refuse
        // the field. A member added to Note has to be named here as well as read below, or its key
        // would be reported as unknown.
        SkipUnknownMembers(j, {"text", "stars"});
        // An absent key is no error: the member keeps the value it had before the read.
        if (j.contains("text")) FieldCodec<std::string>::Read(j["text"], v.text, c);
        if (j.contains("stars")) FieldCodec<int>::Read(j["stars"], v.stars, c);
    }
    // Plain assignment is enough because a Note holds no references. A record such as Entry needs
    // its target redirected when an object tree is cloned.
    static void Copy(const rosters::Note& from, rosters::Note& to, const CloneContext&) { to = from; }
};

namespace rosters {
// Puts the lenient Note inside an array inside a strict record, itself held in an array, so that a
// skipped key has a path several levels deep to report.
struct Shelf {
    std::vector<Note> notes;
};
ZEMBLE_RECORD(Shelf, ZEMBLE_MEMBER(notes))

class Library : public Component {
    ZEMBLE_COMPONENT(Library, Component)
public:
    std::vector<Shelf> shelves;
    Note note;
};
} // namespace rosters

// The names given here are the keys of "fields" in a document. The component type itself is stored
// as "Roster", without its namespace.
ZEMBLE_REGISTER_COMPONENT(rosters::Roster, ZEMBLE_FIELD(slot), ZEMBLE_FIELD(entries), ZEMBLE_FIELD(objects), ZEMBLE_FIELD(count))
ZEMBLE_REGISTER_COMPONENT(rosters::Library, ZEMBLE_FIELD(shelves), ZEMBLE_FIELD(note))

namespace {

using rosters::Roster;

// Builds the tree that the reference paths are resolved against: Root carries the Roster and has
// children A and B, with C below B. From Root, C is "B/C" and Root itself is the empty path. The
// brace depth matters: nlohmann::json turns a list of pairs that each start with a string into an
// object, and one more pair of braces makes an array of such objects.
nlohmann::json Tree(nlohmann::json fields) {
    return {{"name", "Root"},
            {"components", {{{"type", "Roster"}, {"fields", std::move(fields)}}}},
            {"children", {{{"name", "A"}}, {{"name", "B"}, {"children", {{{"name", "C"}}}}}}}};
}

// Without a component name the reference means the game object at the path; with one it means that
// component on it. Entry::target needs "Transform", while the elements of objects need the plain
// form.
nlohmann::json Path(const std::string& path, const char* component = nullptr) {
    nlohmann::json ref = {{"path", path}};
    if (component) ref["component"] = component;
    return ref;
}

// A null result means the document was refused and error holds the reason. Problems confined to
// one field are logged instead, and the tree is still returned.
GameObject* Build(const nlohmann::json& document, std::string& error) {
    return ObjectTemplate::Build(document, nullptr, error);
}

} // namespace

TEST(RecordFields, ADocumentSetsArraysAndRecordsAndLeavesTheRestAlone) {
    LogCapture log;
    std::string error;
    // Each part leaves something out on purpose: the first entry has no tint, the second no weight
    // or label, slot has no main, and count is not mentioned at all. The list of objects includes
    // a null and the empty path.
    GameObject* root = Build(Tree({{"entries",
                                    {{{"target", Path("A", "Transform")}, {"weight", 0.5}, {"label", "a"}},
                                     {{"target", Path("B/C", "Transform")}, {"tint", {{"r", 1}, {"g", 0}, {"b", 0}, {"a", 1}}}}}},
                                   {"slot", {{"extras", {{{"label", "x"}}}}, {"m_Size", 9}}},
                                   {"objects", {Path("B"), nullptr, Path("")}}}),
                             error);
    ASSERT_NE(root, nullptr) << error;
    EXPECT_TRUE(log.Errors().empty());
    auto* roster = root->GetComponent<Roster>();
    ASSERT_NE(roster, nullptr);
    Transform* a = root->transform()->Find("A");
    Transform* c = root->transform()->Find("B/C");
    ASSERT_EQ(roster->entries.size(), 2u);
    EXPECT_EQ(roster->entries[0].target.get(), a);
    EXPECT_EQ(roster->entries[0].weight, 0.5f);
    EXPECT_EQ(roster->entries[0].label, "a");
    EXPECT_EQ(roster->entries[0].tint, Color::white);  // left out: the record's default
    EXPECT_EQ(roster->entries[1].target.get(), c);
    EXPECT_EQ(roster->entries[1].weight, 1.0f);
    EXPECT_EQ(roster->entries[1].tint, Color(1, 0, 0, 1));
    // A record of records: the members left out keep their defaults, down to the inner record.
    EXPECT_EQ(roster->slot.main.label, "none");
    EXPECT_EQ(roster->slot.main.target.get(), nullptr);
    ASSERT_EQ(roster->slot.extras.size(), 1u);
    EXPECT_EQ(roster->slot.extras[0].label, "x");
    EXPECT_EQ(roster->slot.size, 9);
    ASSERT_EQ(roster->objects.size(), 3u);
    EXPECT_EQ(roster->objects[0].get(), root->transform()->Find("B")->gameObject());
    EXPECT_EQ(roster->objects[1].get(), nullptr);
    // The empty path resolves to the object at the top of the tree.
    EXPECT_EQ(roster->objects[2].get(), root);
    EXPECT_EQ(roster->count, 3);

    // Written out as objects of their members, under the registered names.
    nlohmann::json written = Roster::StaticType().WriteFields(*roster, SerializeContext());
    // The key is the registered name, not the C++ member name, so written data can be read back.
    EXPECT_EQ(written["slot"]["m_Size"], 9);
    EXPECT_EQ(written["entries"][1]["tint"]["r"], 1.0);
    EXPECT_EQ(written["slot"]["extras"][0]["label"], "x");

    // Instantiate copies the records and points their references into the copy.
    GameObject* copy = Object::Instantiate(root);
    auto* copied = copy->GetComponent<Roster>();
    ASSERT_NE(copied, nullptr);
    ASSERT_EQ(copied->entries.size(), 2u);
    // Both references pointed inside the tree being cloned, so they must now lead to the copy's
    // own A and C. Left as they were, they would still point into the original.
    EXPECT_EQ(copied->entries[0].target.get(), copy->transform()->Find("A"));
    EXPECT_EQ(copied->entries[1].target.get(), copy->transform()->Find("B/C"));
    EXPECT_EQ(copied->entries[0].label, "a");
    EXPECT_EQ(copied->slot.extras[0].label, "x");
    // The reference to the root is redirected too, though the root is the very object that was
    // cloned.
    EXPECT_EQ(copied->objects[2].get(), copy);
    Object::DestroyImmediate(copy);
    Object::DestroyImmediate(root);
}

// Each case gives one field a value of the wrong shape or type. The error must name the exact
// spot, with indexes for array elements and dots for members, and the field must keep its old
// value as a whole while other fields still load.
TEST(RecordFields, AValueTheFieldCannotTakeIsRefusedWithItsPathAndChangesNothing) {
    struct Case {
        const char* label;
        nlohmann::json fields;
        std::string expected;  // in the error logged
    } cases[] = {
        {"array expected", {{"entries", {{"label", "one"}}}}, "field 'entries' could not be read: must be an array, not object"},
        {"scalar as array", {{"objects", 5}}, "field 'objects' could not be read: must be an array, not number"},
        {"later element wrong", {{"entries", {{{"label", "fine"}}, {{"weight", "heavy"}}}}}, "entries[1].weight: "},
        {"element not an object", {{"entries", {{{"label", "fine"}}, 7}}}, "entries[1]: must be an object, not number"},
        {"unknown member", {{"entries", {{{"lable", "typo"}}}}}, "entries[0]: has no member \"lable\""},
        {"inner record", {{"slot", {{"m_Size", 8}, {"main", {{"weight", true}}}}}}, "slot.main.weight: "},
        {"deep element", {{"slot", {{"extras", {{{"label", "ok"}}, {{"tint", {{"r", "red"}}}}}}}}}, "slot.extras[1].tint: "},
        {"reference of another type", {{"entries", {{{"target", Path("A")}}}}},
         "entries[0].target: refers to a GameObject 'A', not a Transform"},
        {"component of another type", {{"objects", {Path("A", "Transform")}}},
         "objects[0]: refers to a Transform 'A', not a GameObject"},
        {"fraction for a whole number", {{"slot", {{"m_Size", 2.5}}}}, "slot.m_Size: "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        LogCapture log;
        std::string error;
        // Every case also sets a good field, which is kept.
        nlohmann::json fields = c.fields;
        // A valid field beside the bad one shows that refusal works per field: count becomes 11
        // even though its neighbour is rejected.
        fields["count"] = 11;
        GameObject* root = Build(Tree(fields), error);
        ASSERT_NE(root, nullptr) << error;
        EXPECT_TRUE(log.Contains(LogType::Error, "[Roster] on Root: ")) << ::testing::PrintToString(log.Messages());
        EXPECT_TRUE(log.Contains(LogType::Error, c.expected)) << ::testing::PrintToString(log.Messages());
        auto* roster = root->GetComponent<Roster>();
        EXPECT_EQ(roster->count, 11);
        // The refused field is as it was made, not half read.
        ASSERT_EQ(roster->entries.size(), 1u);
        // The case "later element wrong" has a valid first element labelled "fine" before the bad
        // weight. Seeing "default" here means that nothing of the new array reached the component
        // before the whole of it had been read.
        EXPECT_EQ(roster->entries[0].label, "default");
        // The case "inner record" offers a valid m_Size of 8 next to a bad main.weight. The size
        // must still be 4, as the record is taken whole or not at all.
        EXPECT_EQ(roster->slot.size, 4);
        EXPECT_EQ(roster->slot.main.weight, 1.0f);
        // In the case "deep element" the first extra is valid and the second is not, and neither
        // may remain.
        EXPECT_TRUE(roster->slot.extras.empty());
        EXPECT_TRUE(roster->objects.empty());
        Object::DestroyImmediate(root);
    }
}

// A path that leads nowhere is treated more severely than a reference of the wrong type: the build
// returns null instead of logging an error and dropping one field.
TEST(RecordFields, AReferenceToNothingInTheTreeRefusesTheDocumentNamingTheField) {
    LogCapture log;
    std::string error;
    EXPECT_EQ(Build(Tree({{"slot", {{"extras", {{{"target", Path("Nowhere", "Transform")}}}}}}}), error), nullptr);
    EXPECT_NE(error.find("no game object at path \"Nowhere\""), std::string::npos) << error;
    // The message names the outermost field, its component and its object, although the broken
    // reference sits deeper, in the first element of extras.
    EXPECT_NE(error.find("field 'slot' of Roster on Root"), std::string::npos) << error;
}

// A member a lenient record does not know is skipped and named by its whole path, as an unknown
// field is; the record's other members, and the rest of the field, load.
TEST(RecordFields, AMemberARecordDoesNotKnowIsSkippedAndNamedByItsPath) {
    // Two keys are unknown to Note: "colour" in the second note of the first shelf, and "size" in
    // the single note. The second shelf has an empty array, which must still produce a shelf.
    const nlohmann::json fields = {
        {"shelves", {{{"notes", {{{"text", "a"}}, {{"text", "b"}, {"colour", "red"}, {"stars", 4}}}}}, {{"notes", nlohmann::json::array()}}}},
        {"note", {{"text", "top"}, {"size", 3}}}};
    {
        LogCapture log;
        std::string error;
        // Tree is not used here because it always places a Roster on the root.
        GameObject* root = Build({{"name", "Root"}, {"components", {{{"type", "Library"}, {"fields", fields}}}}}, error);
        ASSERT_NE(root, nullptr) << error;
        EXPECT_TRUE(log.Contains(LogType::Warning, "component type Library has no field \"shelves[0].notes[1].colour\" (on Root); it is skipped"))
            << ::testing::PrintToString(log.Messages());
        EXPECT_TRUE(log.Contains(LogType::Warning, "component type Library has no field \"note.size\" (on Root); it is skipped"))
            << ::testing::PrintToString(log.Messages());
        // Skipping is a warning only; an error would mean that the field had been refused.
        EXPECT_FALSE(log.Contains(LogType::Error, "Library")) << ::testing::PrintToString(log.Messages());
        auto* library = root->GetComponent<rosters::Library>();
        ASSERT_EQ(library->shelves.size(), 2u);
        ASSERT_EQ(library->shelves[0].notes.size(), 2u);
        EXPECT_EQ(library->shelves[0].notes[1].text, "b");
        // The stars stored beside the unknown "colour" are still read.
        EXPECT_EQ(library->shelves[0].notes[1].stars, 4);
        EXPECT_EQ(library->note.text, "top");
        Object::DestroyImmediate(root);
    }
    {
        // Read outside a template: the component's reader names the field the same way.
        LogCapture log;
        GameObject* go = GameObject::Create("Loose");
        auto* library = go->AddComponent<rosters::Library>();
        // ReadFields is called directly on the component, so the message has the field path but no
        // "(on ...)" part naming an object.
        rosters::Library::StaticType().ReadFields(*library, {{"note", {{"stars", 2}, {"mood", 1}}}}, SerializeContext());
        EXPECT_TRUE(log.Contains(LogType::Warning, "component type Library has no field \"note.mood\"; it is skipped"))
            << ::testing::PrintToString(log.Messages());
        EXPECT_EQ(library->note.stars, 2);
        Object::DestroyImmediate(go);
    }
    {
        // A value read by itself, outside any field: the path inside the value.
        LogCapture log;
        std::vector<rosters::Note> notes;
        // With no field around the value, the path begins at the array index, and the message
        // speaks of a stored record instead of a component type.
        FieldCodec<std::vector<rosters::Note>>::Read(nlohmann::json::array({{{"text", "x"}}, {{"pages", 9}}}), notes, SerializeContext());
        EXPECT_TRUE(log.Contains(LogType::Warning, "a stored record has no member \"[1].pages\"; it is skipped"))
            << ::testing::PrintToString(log.Messages());
        // The second element had nothing but an unknown key, yet it still counts as a note, with
        // its members at their defaults.
        EXPECT_EQ(notes.size(), 2u);
    }
}
