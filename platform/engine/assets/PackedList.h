#pragma once
// A list field of a data asset stored packed: base64 text of its elements in little-endian
// order (PackedArray), the form a baking tool writes for long lists (instance positions, GPU
// records exactly as they are uploaded). Lists of numbers and maths values also read from a
// JSON array of their elements, so a short list can be written by hand. Text that does not
// decode, or decodes to no whole number of elements, is refused (the field keeps its value).
#include <cstddef>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/engine/assets/PackedArray.h"
#include "platform/engine/core/ComponentRegistry.h"

namespace Zemble {

template <class T>
class PackedList : public std::vector<T> {
public:
    using std::vector<T>::vector;
    using std::vector<T>::operator=;
    PackedList() = default;
    PackedList(std::vector<T> values) : std::vector<T>(std::move(values)) {}
};

namespace detail {
template <class T>
constexpr bool kPackedListReadsArrays = std::is_arithmetic_v<T> || std::is_same_v<T, Vector2> || std::is_same_v<T, Vector3> ||
                                        std::is_same_v<T, Vector4> || std::is_same_v<T, Color> || std::is_same_v<T, Vector2Int> ||
                                        std::is_same_v<T, Vector3Int>;
}

template <class T>
struct FieldCodec<PackedList<T>> {
    static nlohmann::json Write(const PackedList<T>& value, const SerializeContext&) {
        return PackedArray::Encode<T>(std::span<const T>(value.data(), value.size()));
    }
    static void Read(const nlohmann::json& json, PackedList<T>& value, const SerializeContext& c) {
        if (json.is_string()) {
            auto decoded = PackedArray::Decode<T>(json.template get_ref<const std::string&>());
            if (!decoded)
                throw FieldReadError("", "is not packed data of " + std::to_string(sizeof(T)) + "-byte elements (base64, whole elements)");
            value = PackedList<T>(std::move(*decoded));
            return;
        }
        if constexpr (detail::kPackedListReadsArrays<T>) {
            if (json.is_array()) {
                std::vector<T> out;
                FieldCodec<std::vector<T>>::Read(json, out, c);
                value = PackedList<T>(std::move(out));
                return;
            }
            throw FieldReadError("", std::string("must be packed text or an array, not ") + json.type_name());
        } else {
            throw FieldReadError("", std::string("must be packed text, not ") + json.type_name());
        }
    }
    static void Copy(const PackedList<T>& from, PackedList<T>& to, const CloneContext&) { to = from; }
};

} // namespace Zemble
