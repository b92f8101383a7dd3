#pragma once
// Template storage for plain records held in component fields (table rows, trigger records,
// volley entries): an object of the listed member names, each through its own field codec.
// A missing member keeps its fresh value; an unknown one is skipped and reported by its path.
// Copies copy the whole record and then remap the listed references into the clone; a shared
// record is copied, never shared between clones.
#include <memory>
#include <tuple>
#include <type_traits>

#include "platform/engine/core/ComponentRegistry.h"

namespace Takrel::detail {

template <class T, class M>
struct RecordMember {
    const char* name;
    M T::*ptr;
};

template <class T, class M>
constexpr RecordMember<T, M> Member(const char* name, M T::*ptr) {
    return {name, ptr};
}

// Fields::All() returns a tuple of RecordMember<T, ...>.
template <class T, class Fields>
struct RecordCodec {
    static nlohmann::json Write(const T& value, const Zemble::SerializeContext& c) {
        nlohmann::json out = nlohmann::json::object();
        std::apply(
            [&](const auto&... m) {
                ((out[m.name] = Zemble::FieldCodec<std::remove_cvref_t<decltype(value.*(m.ptr))>>::Write(value.*(m.ptr), c)), ...);
            },
            Fields::All());
        return out;
    }
    static void Read(const nlohmann::json& json, T& value, const Zemble::SerializeContext& c) {
        if (!json.is_object()) throw nlohmann::json::type_error::create(302, "a record must be an object", &json);
        std::apply([&](const auto&... m) { Zemble::SkipUnknownMembers(json, {std::string_view(m.name)...}); }, Fields::All());
        std::apply(
            [&](const auto&... m) {
                ((json.contains(m.name)
                      ? Zemble::detail::ReadInside(
                            [&m] { return std::string(".") + m.name; },
                            [&] { Zemble::FieldCodec<std::remove_cvref_t<decltype(value.*(m.ptr))>>::Read(json[m.name], value.*(m.ptr), c); })
                      : void()),
                 ...);
            },
            Fields::All());
    }
    static void Copy(const T& from, T& to, const Zemble::CloneContext& c) {
        to = from;
        std::apply(
            [&](const auto&... m) {
                (Zemble::FieldCodec<std::remove_cvref_t<decltype(from.*(m.ptr))>>::Copy(from.*(m.ptr), to.*(m.ptr), c), ...);
            },
            Fields::All());
    }
};

// Records held by shared pointer (trigger records): made fresh on read and on copy.
template <class T, class Fields>
struct SharedRecordCodec {
    static nlohmann::json Write(const std::shared_ptr<T>& value, const Zemble::SerializeContext& c) {
        return value ? RecordCodec<T, Fields>::Write(*value, c) : nlohmann::json();
    }
    static void Read(const nlohmann::json& json, std::shared_ptr<T>& value, const Zemble::SerializeContext& c) {
        auto record = std::make_shared<T>();
        RecordCodec<T, Fields>::Read(json, *record, c);
        value = std::move(record);
    }
    static void Copy(const std::shared_ptr<T>& from, std::shared_ptr<T>& to, const Zemble::CloneContext& c) {
        if (!from) {
            to = nullptr;
            return;
        }
        auto record = std::make_shared<T>();
        // Only the stored settings travel; what a record picks up at run time stays behind.
        std::apply(
            [&](const auto&... m) {
                (Zemble::FieldCodec<std::remove_cvref_t<decltype((*from).*(m.ptr))>>::Copy((*from).*(m.ptr), (*record).*(m.ptr), c), ...);
            },
            Fields::All());
        to = std::move(record);
    }
};

} // namespace Takrel::detail
