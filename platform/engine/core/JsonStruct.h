#pragma once
// A plain settings struct read from JSON as the JSON library's own struct macro reads it (a
// missing member keeps the struct's default), except that an unknown member is skipped and
// reported by its path (SkipUnknownMembers), and numbers
// go through the field reader's range check: the library casts a float to an integer member
// unchecked, which is undefined for one outside the member's range (1e20 into an int).
#include <string>
#include <type_traits>

#include <nlohmann/json.hpp>

#include "platform/engine/core/ComponentRegistry.h"

namespace Zemble::detail {
template <class V>
V ReadJsonMember(const nlohmann::json& j, const char* name, const V& fallback) {
    if (!j.is_object()) throw nlohmann::json::type_error::create(306, std::string("cannot use value() with ") + j.type_name(), &j);
    auto it = j.find(name);
    if (it == j.end()) return fallback;
    // One step inside, so a member skipped below names its path; refusals keep their kind.
    const auto step = [name] { return std::string(".") + name; };
    const ReadStep frame{CurrentReadStep(), &step, [](const void* s) { return (*static_cast<decltype(&step)>(s))(); }};
    ReadStepScope scope(frame);
    if constexpr (std::is_arithmetic_v<V>) {
        return ReadNumber<V>(*it);
    } else if constexpr (std::is_enum_v<V>) {
        if (it->is_number()) return static_cast<V>(ReadNumber<std::underlying_type_t<V>>(*it));
        return it->template get<V>();
    } else {
        return it->template get<V>();
    }
}
} // namespace Zemble::detail
#define ZEMBLE_DETAIL_JSON_NAME(v1) #v1,
#define ZEMBLE_DETAIL_JSON_FROM(v1) \
    zemble_json_t.v1 = ::Zemble::detail::ReadJsonMember(zemble_json_j, #v1, zemble_json_default.v1);
// In the struct's own namespace, after the struct, in place of the JSON library's
// NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT.
#define ZEMBLE_JSON_STRUCT(Type, ...)                                                                      \
    inline void to_json(nlohmann::json& nlohmann_json_j, const Type& nlohmann_json_t) {                    \
        NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(NLOHMANN_JSON_TO, __VA_ARGS__))                           \
    }                                                                                                      \
    inline void from_json(const nlohmann::json& zemble_json_j, Type& zemble_json_t) {                      \
        ::Zemble::SkipUnknownMembers(zemble_json_j, {NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(ZEMBLE_DETAIL_JSON_NAME, __VA_ARGS__))}); \
        const Type zemble_json_default{};                                                                  \
        NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(ZEMBLE_DETAIL_JSON_FROM, __VA_ARGS__))                    \
    }

