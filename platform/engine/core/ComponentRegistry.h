#pragma once
// The component type registry. Every component type registers once: its name, a factory, its
// base type (so lookups by a base type find it), and its serialised fields, which are read from
// and written to JSON (object templates) and copied by Instantiate.
//
// How to declare a component type (one registration per type):
//
//   // Spinner.h
//   class Spinner : public Zemble::ScriptBehaviour {
//       ZEMBLE_COMPONENT(Spinner, Zemble::ScriptBehaviour)   // first in the class body;
//   public:                                                 // leaves access public
//       float speed = 90.0f;
//       Zemble::Ref<Zemble::Transform> target;
//   protected:
//       void Update() override;
//   };
//
//   // Spinner.cpp (at namespace scope, outside any namespace or inside the type's own)
//   ZEMBLE_REGISTER_COMPONENT(Spinner,
//       ZEMBLE_FIELD(speed),
//       ZEMBLE_FIELD(target))
//
//   // with options (wrap them in parentheses when they contain commas):
//   ZEMBLE_REGISTER_COMPONENT_WITH(Spinner, Zemble::ComponentOptions().DisallowMultiple().Named("Spinner"),
//       ZEMBLE_FIELD_NAMED("m_Speed", speed))
//
// Field types: anything nlohmann::json converts (numbers, bool, strings, vectors, maps of
// those), Ref<T> / T* to engine objects (written through the SerializeContext; remapped into
// the copy by Instantiate), vectors of any field type (JSON arrays), records (below), and the
// maths values Vector2/3/4, Vector2Int/3Int, Quaternion, Color, Color32 and Rect (objects of
// their members). A type can add its own FieldCodec specialisation (declare it where the type
// is, before any field of it is made).
//
// Records: plain structs held by a field, alone or in vectors. Name their members once, in the
// struct's own namespace (or as a friend inside it), before any field of it is made:
//
//   struct Item { Zemble::Ref<Zemble::Renderer> renderer; float weight = 1; };
//   ZEMBLE_RECORD(Item, ZEMBLE_MEMBER(renderer), ZEMBLE_MEMBER(weight))
//
// A record is a JSON object of its members; members left out keep their values, an unknown
// member is refused. Reading a field changes it only when all of it reads (a vector or record
// is read aside and then moved in); a value it cannot take throws FieldReadError naming where
// inside the field (items[2].renderer), and ReadFields logs it and keeps the field as it was.
// A reference to an object of another type than the field's is refused the same way.
//
// Registration runs at static initialisation of the .cpp holding the macro, and on first use
// of T::StaticType(). A type that is only ever created by name (from a template) must have its
// .cpp linked: reference it once, e.g. `Zemble::EnsureRegistered<Spinner>();` at start-up.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/engine/math/Color.h"
#include "platform/engine/math/Color32.h"
#include "platform/engine/math/Quaternion.h"
#include "platform/engine/math/Rect.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/math/Vector2.h"
#include "platform/engine/math/Vector2Int.h"
#include "platform/engine/math/Vector3.h"
#include "platform/engine/math/Vector3Int.h"
#include "platform/engine/math/Vector4.h"

namespace Zemble {

class Object;
class Component;
class GameObject;
class ScriptBehaviour;

// How object references are written to and read from documents (templates name objects
// their own way; the default writes the instance id and reads it back).
struct SerializeContext {
    std::function<nlohmann::json(const Object*)> writeObject;
    std::function<Object*(const nlohmann::json&)> readObject;
    nlohmann::json WriteObject(const Object* object) const;
    Object* ReadObject(const nlohmann::json& value) const;
};

// Maps originals to their copies while Instantiate copies fields; objects outside the copied
// tree map to themselves.
struct CloneContext {
    std::function<Object*(Object*)> remap;
    Object* Remap(Object* original) const { return remap ? remap(original) : original; }
};

// A stored value a field cannot take. where() is the path inside the field ("[2].renderer");
// what() is "<where>: <reason>" (the reason alone at the field itself).
class FieldReadError : public std::runtime_error {
public:
    FieldReadError(std::string where, std::string reason);
    const std::string& where() const { return where_; }
    const std::string& reason() const { return reason_; }

private:
    std::string where_;
    std::string reason_;
};

struct ComponentField {
    std::string name;
    std::function<nlohmann::json(const Component&, const SerializeContext&)> write;
    std::function<void(Component&, const nlohmann::json&, const SerializeContext&)> read;
    std::function<void(const Component& from, Component& to, const CloneContext&)> copy;
};

class ComponentType;
// How a required type is named before it is registered (its StaticType).
using ComponentTypeGetter = const ComponentType& (*)();

class ComponentOptions {
public:
    // At most one component of this type (or a type derived from it) per game object.
    ComponentOptions& DisallowMultiple(bool value = true) { disallowMultiple = value; return *this; }
    // The registered name when it differs from the class name (default: the class name
    // without its namespace).
    ComponentOptions& Named(std::string value) { name = std::move(value); return *this; }
    // Extra copy work Instantiate runs after the fields are copied.
    ComponentOptions& CopyWith(std::function<void(const Component&, Component&, const CloneContext&)> fn) {
        copy = std::move(fn);
        return *this;
    }
    // Components this one needs on its object: AddComponent adds those missing first (a
    // transform type takes the transform's place).
    template <class T>
    ComponentOptions& Requires() {
        required.push_back(&T::StaticType);
        return *this;
    }
    bool disallowMultiple = false;
    std::string name;
    std::function<void(const Component&, Component&, const CloneContext&)> copy;
    std::vector<ComponentTypeGetter> required;
};

class ComponentType {
public:
    const std::string& name() const { return name_; }
    const ComponentType* base() const { return base_; }
    // This type or one of its bases is `other`.
    bool IsA(const ComponentType& other) const;
    bool CanCreate() const { return static_cast<bool>(factory_); }
    std::unique_ptr<Component> Create() const;
    // Only this type's own fields; FieldChain() adds the bases' fields (base first).
    const std::vector<ComponentField>& fields() const { return fields_; }
    std::vector<const ComponentField*> FieldChain() const;
    // Set when this type or a base is marked DisallowMultiple.
    const ComponentType* SingleInstanceType() const;
    const std::function<void(const Component&, Component&, const CloneContext&)>& copyHook() const { return copy_; }
    // The types required on the same object, the bases' first.
    std::vector<const ComponentType*> RequiredTypes() const;
    // The C++ class registered as this type, and a component of this type (or a derived one)
    // as that class's own pointer: callers holding a Component find a registered base class of
    // an unknown derived one.
    const std::type_info& cppType() const { return *cppType_; }
    void* FromComponent(Component* component) const { return fromComponent_(component); }

    // Writes every serialised field (bases included) into an object of field name -> value.
    nlohmann::json WriteFields(const Component& component, const SerializeContext& context) const;
    // Reads the fields present in `document`; a field of the wrong type is logged and skipped.
    void ReadFields(Component& component, const nlohmann::json& document, const SerializeContext& context) const;
    // Reads one field; false (and the field unchanged) when the value does not fit, with the
    // reason in `error` ("field 'items' could not be read: items[1].renderer: ...").
    // Members of records inside it that the records do not know are skipped: their paths go to
    // `skipped` when given, else they are logged here.
    bool ReadField(Component& component, const ComponentField& field, const nlohmann::json& value,
                   const SerializeContext& context, std::string& error, std::vector<std::string>* skipped = nullptr) const;
    // Field-by-field copy for Instantiate, bases first, then the copy hooks.
    void CopyFields(const Component& from, Component& to, const CloneContext& context) const;

    // Which per-frame callbacks the type overrides (the frame loop only calls those).
    bool hasUpdate = false;
    bool hasFixedUpdate = false;
    bool hasLateUpdate = false;
    bool hasOnGUI = false;

private:
    friend class ComponentRegistry;
    std::string name_;
    const ComponentType* base_ = nullptr;
    std::function<std::unique_ptr<Component>()> factory_;
    std::vector<ComponentField> fields_;
    std::function<void(const Component&, Component&, const CloneContext&)> copy_;
    std::vector<ComponentTypeGetter> required_;
    bool disallowMultiple_ = false;
    const std::type_info* cppType_ = nullptr;
    void* (*fromComponent_)(Component*) = nullptr;
};

// Which per-frame callbacks a script type overrides (found by the registration macro).
struct ScriptCallbackFlags {
    bool update = false;
    bool fixedUpdate = false;
    bool lateUpdate = false;
    bool onGUI = false;
};

class ComponentRegistry {
public:
    template <class T>
    static const ComponentType& Register(const char* className, ComponentOptions options, std::vector<ComponentField> fields,
                                         ScriptCallbackFlags callbacks = {});
    static const ComponentType* Find(std::string_view name);
    static std::vector<const ComponentType*> All();

private:
    static const ComponentType& Add(std::unique_ptr<ComponentType> type);
    static std::string ShortName(const char* className);
};

// ---- field codecs ---------------------------------------------------------------------

namespace detail {
// A stored number as a field's number type. The JSON reader turns a fractional or out-of-range
// number into an integer with a plain cast (undefined for fractions, wrapping for whole numbers:
// 40000 into a 16-bit field); such a number is refused as a value of the wrong type.
template <class N>
N ReadNumber(const nlohmann::json& j) {
    // The JSON reader would take true and false as 1 and 0.
    if constexpr (!std::is_same_v<N, bool>) {
        if (!j.is_number()) throw nlohmann::json::type_error::create(302, std::string("type must be number, but is ") + j.type_name(), &j);
    }
    if constexpr (std::is_integral_v<N> && !std::is_same_v<N, bool>) {
        if (j.is_number_float()) {
            const double d = j.get<double>();
            const double limit = std::ldexp(1.0, std::numeric_limits<N>::digits);
            const double lowest = std::is_signed_v<N> ? -limit : 0.0;
            if (!(d >= lowest && d < limit) || d != std::trunc(d))
                throw nlohmann::json::type_error::create(302, "type must be a whole number within the field's range", &j);
        } else if (j.is_number_unsigned() ? !std::in_range<N>(j.get<std::uint64_t>()) : !std::in_range<N>(j.get<std::int64_t>())) {
            throw nlohmann::json::type_error::create(302, "type must be a whole number within the field's range", &j);
        }
    }
    return j.template get<N>();
}

// The steps of the read in progress, innermost last, so a member skipped deep inside a field
// can be named by its path without the steps' texts being made for every read.
struct ReadStep {
    const ReadStep* outer;
    const void* step;
    std::string (*text)(const void* step);
};
const ReadStep*& CurrentReadStep();
class ReadStepScope {
public:
    explicit ReadStepScope(const ReadStep& step) : saved_(CurrentReadStep()) { CurrentReadStep() = &step; }
    ~ReadStepScope() { CurrentReadStep() = saved_; }
    ReadStepScope(const ReadStepScope&) = delete;
    ReadStepScope& operator=(const ReadStepScope&) = delete;

private:
    const ReadStep* saved_;
};

// Runs a read one step inside a field (an element "[i]" or a member ".name"), so a refusal
// names the path to the value it could not take. The step's text is made only for a refusal
// or a skipped member.
template <class S, class F>
void ReadInside(S&& step, F&& read) {
    using Step = std::remove_reference_t<S>;
    const ReadStep frame{CurrentReadStep(), &step, [](const void* s) { return std::string((*static_cast<const Step*>(s))()); }};
    ReadStepScope scope(frame);
    try {
        read();
    } catch (const FieldReadError& e) {
        throw FieldReadError(step() + e.where(), e.reason());
    } catch (const nlohmann::json::exception& e) {
        throw FieldReadError(step(), e.what());
    }
}
// "[i]", appended piece by piece (GCC 12 warns falsely on "[" + std::to_string(i) + "]").
std::string IndexStep(std::size_t index);
} // namespace detail

// A member of a stored record that the record's reader does not know (a typo, or content newer
// than the code): the rest of the record loads and the member is reported by its path, as an
// unknown field of a template is. Readers that take records member by member call this.
void SkipUnknownMember(const std::string& member);
// Reports, through SkipUnknownMember, every member of the object `json` not among `known`.
void SkipUnknownMembers(const nlohmann::json& json, std::initializer_list<std::string_view> known);

// While one field is read: the field's name, and the list that collects the paths of the
// members skipped inside it ("cameraShakes[0].damperr"); its owner logs them. A member skipped
// outside any field is logged at once with its path inside the value.
class SkippedMembersScope {
public:
    SkippedMembersScope(std::string field, std::vector<std::string>& collect);
    ~SkippedMembersScope();
    SkippedMembersScope(const SkippedMembersScope&) = delete;
    SkippedMembersScope& operator=(const SkippedMembersScope&) = delete;

private:
    friend void SkipUnknownMember(const std::string& member);
    std::string field_;
    std::vector<std::string>& collect_;
    const SkippedMembersScope* outer_;
    const detail::ReadStep* step_;
};

namespace detail {
// The name a reference field's type goes by in a refusal (empty when it has none).
template <class T>
std::string ReferenceTypeName() {
    if constexpr (std::is_same_v<T, GameObject>) return "GameObject";
    else if constexpr (requires { T::kAssetType; }) return std::string(T::kAssetType);
    else if constexpr (requires { T::StaticType().name(); }) return T::StaticType().name();
    else return {};
}

template <class T>
T* ReferenceOfType(Object* object);
} // namespace detail

template <class V, class = void>
struct FieldCodec {
    static nlohmann::json Write(const V& value, const SerializeContext&) { return nlohmann::json(value); }
    static void Read(const nlohmann::json& json, V& value, const SerializeContext&) {
        if constexpr (std::is_arithmetic_v<V>) {
            value = detail::ReadNumber<V>(json);
        } else if constexpr (std::is_enum_v<V>) {
            if (json.is_number()) value = static_cast<V>(detail::ReadNumber<std::underlying_type_t<V>>(json));
            else json.get_to(value);
        } else {
            // Read aside: a container that fails midway must not be left half filled.
            value = json.template get<V>();
        }
    }
    static void Copy(const V& from, V& to, const CloneContext&) { to = from; }
};

template <class T>
struct FieldCodec<Ref<T>> {
    static nlohmann::json Write(const Ref<T>& value, const SerializeContext& c) { return c.WriteObject(value.get()); }
    static void Read(const nlohmann::json& json, Ref<T>& value, const SerializeContext& c) {
        value = Ref<T>(detail::ReferenceOfType<T>(c.ReadObject(json)));
    }
    static void Copy(const Ref<T>& from, Ref<T>& to, const CloneContext& c) {
        to = Ref<T>(dynamic_cast<T*>(c.Remap(static_cast<Object*>(from.get()))));
    }
};

template <class T>
struct FieldCodec<T*, std::enable_if_t<std::is_base_of_v<Object, T>>> {
    static nlohmann::json Write(T* value, const SerializeContext& c) { return c.WriteObject(value); }
    static void Read(const nlohmann::json& json, T*& value, const SerializeContext& c) {
        value = detail::ReferenceOfType<T>(c.ReadObject(json));
    }
    static void Copy(T* from, T*& to, const CloneContext& c) { to = dynamic_cast<T*>(c.Remap(from)); }
};

template <class E>
struct FieldCodec<std::vector<E>> {
    static nlohmann::json Write(const std::vector<E>& value, const SerializeContext& c) {
        nlohmann::json out = nlohmann::json::array();
        for (const auto& e : value) out.push_back(FieldCodec<E>::Write(e, c));
        return out;
    }
    static void Read(const nlohmann::json& json, std::vector<E>& value, const SerializeContext& c) {
        // Iterating a JSON object or a single value would read it as elements.
        if (!json.is_array()) throw FieldReadError("", std::string("must be an array, not ") + json.type_name());
        std::vector<E> out;
        out.reserve(json.size());
        for (std::size_t i = 0; i < json.size(); ++i) {
            out.emplace_back();
            detail::ReadInside([i] { return detail::IndexStep(i); }, [&] { FieldCodec<E>::Read(json[i], out.back(), c); });
        }
        value = std::move(out);
    }
    static void Copy(const std::vector<E>& from, std::vector<E>& to, const CloneContext& c) {
        std::vector<E> out(from.size());
        for (std::size_t i = 0; i < from.size(); ++i) FieldCodec<E>::Copy(from[i], out[i], c);
        to = std::move(out);
    }
};

// Maths values as objects of their named members ({"x":..,"y":..}, {"r":..,"g":..,"b":..,"a":..},
// {"x":..,"y":..,"width":..,"height":..}); arrays in member order are read too. A missing member
// reads as 0.
namespace detail {
template <class T, class N>
using Member = std::pair<const char*, N T::*>;

template <class T, class N, std::size_t K>
nlohmann::json WriteMembers(const T& value, const Member<T, N> (&members)[K]) {
    nlohmann::json out = nlohmann::json::object();
    for (const auto& [name, member] : members) out[name] = value.*member;
    return out;
}

template <class T, class N, std::size_t K>
void ReadMembers(const nlohmann::json& j, T& value, const Member<T, N> (&members)[K]) {
    T out{};
    for (std::size_t i = 0; i < K; ++i)
        out.*(members[i].second) = j.is_array()                  ? ReadNumber<N>(j.at(i))
                                   : j.contains(members[i].first) ? ReadNumber<N>(j[members[i].first])
                                                                  : j.value(members[i].first, N{});
    value = out;
}
} // namespace detail

#define ZEMBLE_DETAIL_MEMBER_CODEC(Type, Number, ...)                                              \
    template <>                                                                                    \
    struct FieldCodec<Type> {                                                                      \
        static constexpr detail::Member<Type, Number> members[] = {__VA_ARGS__};                   \
        static nlohmann::json Write(const Type& v, const SerializeContext&) {                      \
            return detail::WriteMembers(v, members);                                               \
        }                                                                                          \
        static void Read(const nlohmann::json& j, Type& v, const SerializeContext&) {              \
            detail::ReadMembers(j, v, members);                                                    \
        }                                                                                          \
        static void Copy(const Type& from, Type& to, const CloneContext&) { to = from; }           \
    };

ZEMBLE_DETAIL_MEMBER_CODEC(Vector2, float, {"x", &Vector2::x}, {"y", &Vector2::y})
ZEMBLE_DETAIL_MEMBER_CODEC(Vector3, float, {"x", &Vector3::x}, {"y", &Vector3::y}, {"z", &Vector3::z})
ZEMBLE_DETAIL_MEMBER_CODEC(Vector4, float, {"x", &Vector4::x}, {"y", &Vector4::y}, {"z", &Vector4::z}, {"w", &Vector4::w})
ZEMBLE_DETAIL_MEMBER_CODEC(Quaternion, float, {"x", &Quaternion::x}, {"y", &Quaternion::y}, {"z", &Quaternion::z},
                           {"w", &Quaternion::w})
ZEMBLE_DETAIL_MEMBER_CODEC(Vector2Int, int, {"x", &Vector2Int::x}, {"y", &Vector2Int::y})
ZEMBLE_DETAIL_MEMBER_CODEC(Vector3Int, int, {"x", &Vector3Int::x}, {"y", &Vector3Int::y}, {"z", &Vector3Int::z})
ZEMBLE_DETAIL_MEMBER_CODEC(Color, float, {"r", &Color::r}, {"g", &Color::g}, {"b", &Color::b}, {"a", &Color::a})
ZEMBLE_DETAIL_MEMBER_CODEC(Color32, std::uint8_t, {"r", &Color32::r}, {"g", &Color32::g}, {"b", &Color32::b},
                           {"a", &Color32::a})
ZEMBLE_DETAIL_MEMBER_CODEC(Rect, float, {"x", &Rect::x}, {"y", &Rect::y}, {"width", &Rect::width},
                           {"height", &Rect::height})

#undef ZEMBLE_DETAIL_MEMBER_CODEC

// ---- records ----------------------------------------------------------------------------

template <class R, class V>
struct RecordMember {
    const char* name;
    V R::*member;
};

template <class R, class V>
constexpr RecordMember<R, V> MakeRecordMember(const char* name, V R::*member) {
    return {name, member};
}

namespace detail {
// Found by argument-dependent lookup: ZEMBLE_RECORD declares ZembleRecordMembers(const R*)
// in the record's namespace.
template <class V, class = void>
struct IsRecord : std::false_type {};
template <class V>
struct IsRecord<V, std::void_t<decltype(ZembleRecordMembers(static_cast<const V*>(nullptr)))>> : std::true_type {};
} // namespace detail

template <class R>
struct FieldCodec<R, std::enable_if_t<detail::IsRecord<R>::value>> {
    static auto Members() { return ZembleRecordMembers(static_cast<const R*>(nullptr)); }

    static nlohmann::json Write(const R& value, const SerializeContext& c) {
        nlohmann::json out = nlohmann::json::object();
        std::apply([&](const auto&... m) { ((out[m.name] = WriteMember(value.*(m.member), c)), ...); }, Members());
        return out;
    }
    static void Read(const nlohmann::json& json, R& value, const SerializeContext& c) {
        if (!json.is_object()) throw FieldReadError("", std::string("must be an object, not ") + json.type_name());
        const auto members = Members();
        for (const auto& item : json.items()) {
            const bool known = std::apply([&](const auto&... m) { return ((item.key() == m.name) || ...); }, members);
            if (!known) throw FieldReadError("", "has no member \"" + item.key() + "\"");
        }
        R out = value;
        std::apply([&](const auto&... m) { (ReadMember(json, m, out, c), ...); }, members);
        value = std::move(out);
    }
    static void Copy(const R& from, R& to, const CloneContext& c) {
        R out = from;
        std::apply([&](const auto&... m) { (CopyMember(from.*(m.member), out.*(m.member), c), ...); }, Members());
        to = std::move(out);
    }

private:
    template <class V>
    static nlohmann::json WriteMember(const V& v, const SerializeContext& c) { return FieldCodec<V>::Write(v, c); }
    template <class V>
    static void ReadMember(const nlohmann::json& json, const RecordMember<R, V>& m, R& out, const SerializeContext& c) {
        auto it = json.find(m.name);
        if (it == json.end()) return;
        detail::ReadInside([&m] { return std::string(".") + m.name; }, [&] { FieldCodec<V>::Read(*it, out.*(m.member), c); });
    }
    template <class V>
    static void CopyMember(const V& from, V& to, const CloneContext& c) { FieldCodec<V>::Copy(from, to, c); }
};

template <class Self, class V>
ComponentField MakeField(std::string name, V Self::*member) {
    ComponentField f;
    f.name = std::move(name);
    f.write = [member](const Component& c, const SerializeContext& ctx) {
        return FieldCodec<V>::Write(static_cast<const Self&>(c).*member, ctx);
    };
    f.read = [member](Component& c, const nlohmann::json& j, const SerializeContext& ctx) {
        FieldCodec<V>::Read(j, static_cast<Self&>(c).*member, ctx);
    };
    f.copy = [member](const Component& from, Component& to, const CloneContext& ctx) {
        FieldCodec<V>::Copy(static_cast<const Self&>(from).*member, static_cast<Self&>(to).*member, ctx);
    };
    return f;
}

// A field reached through a getter and a setter (for state whose change has effects).
template <class Self, class V>
ComponentField MakeAccessorField(std::string name, V (Self::*getter)() const, void (Self::*setter)(V)) {
    ComponentField f;
    f.name = std::move(name);
    f.write = [getter](const Component& c, const SerializeContext& ctx) {
        return FieldCodec<std::decay_t<V>>::Write((static_cast<const Self&>(c).*getter)(), ctx);
    };
    f.read = [setter](Component& c, const nlohmann::json& j, const SerializeContext& ctx) {
        std::decay_t<V> v{};
        FieldCodec<std::decay_t<V>>::Read(j, v, ctx);
        (static_cast<Self&>(c).*setter)(v);
    };
    f.copy = [getter, setter](const Component& from, Component& to, const CloneContext& ctx) {
        std::decay_t<V> v{};
        FieldCodec<std::decay_t<V>>::Copy((static_cast<const Self&>(from).*getter)(), v, ctx);
        (static_cast<Self&>(to).*setter)(v);
    };
    return f;
}

template <class T>
const ComponentType& EnsureRegistered() { return T::StaticType(); }

} // namespace Zemble

// Inside the class body of every component type.
#define ZEMBLE_COMPONENT(Type, Base)                                                          \
public:                                                                                       \
    using ZembleSelf = Type;                                                                  \
    using ZembleSuper = Base;                                                                 \
    static const ::Zemble::ComponentType& StaticType();                                       \
    const ::Zemble::ComponentType& GetType() const override { return Type::StaticType(); }    \
                                                                                              \
public:

#define ZEMBLE_FIELD(member) ::Zemble::MakeField<Self>(#member, &Self::member)

// In the record's own namespace, after the struct (see "Records" above).
#define ZEMBLE_RECORD(Type, ...)                                                              \
    [[maybe_unused]] inline auto ZembleRecordMembers(const Type*) {                           \
        using ZembleRecord = Type;                                                            \
        return std::make_tuple(__VA_ARGS__);                                                  \
    }
#define ZEMBLE_MEMBER(member) ::Zemble::MakeRecordMember(#member, &ZembleRecord::member)
#define ZEMBLE_MEMBER_NAMED(name, member) ::Zemble::MakeRecordMember(name, &ZembleRecord::member)
#define ZEMBLE_FIELD_NAMED(name, member) ::Zemble::MakeField<Self>(name, &Self::member)

#define ZEMBLE_DETAIL_CONCAT2(a, b) a##b
#define ZEMBLE_DETAIL_CONCAT(a, b) ZEMBLE_DETAIL_CONCAT2(a, b)

// &S::Update names ScriptBehaviour's own member unless S (or a base between) declares one;
// written inside the type's own member function so protected overrides are reachable.
#define ZEMBLE_DETAIL_CALLBACKS(Self)                                                                           \
    []<class S>(S*) {                                                                                           \
        ::Zemble::ScriptCallbackFlags f;                                                                        \
        if constexpr (std::is_base_of_v<::Zemble::ScriptBehaviour, S>) {                                        \
            f.update = !std::is_same_v<decltype(&S::Update), void (::Zemble::ScriptBehaviour::*)()>;            \
            f.fixedUpdate = !std::is_same_v<decltype(&S::FixedUpdate), void (::Zemble::ScriptBehaviour::*)()>;  \
            f.lateUpdate = !std::is_same_v<decltype(&S::LateUpdate), void (::Zemble::ScriptBehaviour::*)()>;    \
            f.onGUI = !std::is_same_v<decltype(&S::OnGUI), void (::Zemble::ScriptBehaviour::*)()>;              \
        }                                                                                                       \
        return f;                                                                                               \
    }(static_cast<Self*>(nullptr))

#define ZEMBLE_REGISTER_COMPONENT_WITH(Type, options, ...)                                            \
    const ::Zemble::ComponentType& Type::StaticType() {                                               \
        using Self = Type;                                                                            \
        static const ::Zemble::ComponentType& type =                                                  \
            ::Zemble::ComponentRegistry::Register<Self>(#Type, options, std::vector<::Zemble::ComponentField>{__VA_ARGS__}, \
                                                        ZEMBLE_DETAIL_CALLBACKS(Self));                    \
        return type;                                                                                  \
    }                                                                                                 \
    namespace {                                                                                       \
    [[maybe_unused]] const bool ZEMBLE_DETAIL_CONCAT(zembleRegistered_, __LINE__) = (Type::StaticType(), true); \
    }

#define ZEMBLE_REGISTER_COMPONENT(Type, ...) ZEMBLE_REGISTER_COMPONENT_WITH(Type, ::Zemble::ComponentOptions(), __VA_ARGS__)

// The template body of Register needs Component complete.
#include "platform/engine/core/Component.h"

template <class T>
const Zemble::ComponentType& Zemble::ComponentRegistry::Register(const char* className, ComponentOptions options,
                                                                 std::vector<ComponentField> fields,
                                                                 ScriptCallbackFlags callbacks) {
    static_assert(std::is_same_v<typename T::ZembleSelf, T>, "declare ZEMBLE_COMPONENT(Type, Base) in the component's class body");
    auto type = std::make_unique<ComponentType>();
    type->name_ = options.name.empty() ? ShortName(className) : options.name;
    if constexpr (!std::is_same_v<T, Component>) type->base_ = &T::ZembleSuper::StaticType();
    type->cppType_ = &typeid(T);
    type->fromComponent_ = [](Component* component) -> void* { return static_cast<T*>(component); };
    if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>) {
        type->factory_ = [] { return std::unique_ptr<Component>(new T()); };
    }
    type->fields_ = std::move(fields);
    type->copy_ = std::move(options.copy);
    type->required_ = std::move(options.required);
    type->disallowMultiple_ = options.disallowMultiple;
    type->hasUpdate = callbacks.update;
    type->hasFixedUpdate = callbacks.fixedUpdate;
    type->hasLateUpdate = callbacks.lateUpdate;
    type->hasOnGUI = callbacks.onGUI;
    return Add(std::move(type));
}

// A reference read from a document: null stays null; an object of another type is refused.
template <class T>
T* Zemble::detail::ReferenceOfType(Object* object) {
    if (!object) return nullptr;
    if (T* typed = dynamic_cast<T*>(object)) return typed;
    const std::string expected = ReferenceTypeName<T>();
    throw FieldReadError("", "refers to a " + object->TypeName() + " '" + object->name() + "', " +
                                 (expected.empty() ? std::string("a type the field does not take") : "not a " + expected));
}
