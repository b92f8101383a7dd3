#include "platform/lua/StructModule.h"

#include <cctype>
#include <cstddef>
#include <cstdint>
#include <cstring>

// Written in the C style on purpose: its errors are raised with luaL_error, so nothing here
// owns C++ resources while a Lua error unwinds.

namespace {

constexpr int kMaxIntSize = 8;

struct Header {
    bool little;
    int align;
};

bool NativeLittle() {
    const uint16_t probe = 1;
    unsigned char first;
    std::memcpy(&first, &probe, 1);
    return first == 1;
}

int NativeAlign() {
    struct Probe {
        char c;
        union {
            double d;
            void* p;
            lua_Number n;
            long l;
        } u;
    };
    return static_cast<int>(offsetof(Probe, u));
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

int ReadNumber(const char** fmt, int byDefault) {
    if (!IsDigit(**fmt)) return byDefault;
    int a = 0;
    do {
        a = a * 10 + (*((*fmt)++) - '0');
    } while (IsDigit(**fmt) && a <= (1 << 24));
    return a;
}

// The size of one option, or 0 for options without data.
size_t OptionSize(lua_State* L, char opt, const char** fmt) {
    switch (opt) {
    case 'B':
    case 'b': return 1;
    case 'H':
    case 'h': return sizeof(short);
    case 'L':
    case 'l': return sizeof(long);
    case 'T': return sizeof(size_t);
    case 'f': return sizeof(float);
    case 'd': return sizeof(double);
    case 'n': return sizeof(lua_Number);
    case 'x': return 1;
    case 'c': return static_cast<size_t>(ReadNumber(fmt, 1));
    case 'i':
    case 'I': {
        int size = ReadNumber(fmt, sizeof(int));
        if (size < 1 || size > kMaxIntSize) luaL_error(L, "integral size %d is out of limits [1, %d]", size, kMaxIntSize);
        return static_cast<size_t>(size);
    }
    default: return 0;
    }
}

size_t PaddingFor(size_t length, const Header& h, char opt, size_t size) {
    if (size == 0 || opt == 'c') return 0;
    if (size > static_cast<size_t>(h.align)) size = static_cast<size_t>(h.align);
    if ((size & (size - 1)) != 0) return 0; // only power-of-two items align
    return (size - (length & (size - 1))) & (size - 1);
}

// Header options; returns true when opt was one.
bool Controls(lua_State* L, char opt, const char** fmt, Header& h) {
    switch (opt) {
    case ' ': return true;
    case '>': h.little = false; return true;
    case '<': h.little = true; return true;
    case '=': h.little = NativeLittle(); return true;
    case '!': {
        int a = ReadNumber(fmt, NativeAlign());
        if (a <= 0 || (a & (a - 1)) != 0) luaL_error(L, "alignment %d is not a power of 2", a);
        h.align = a;
        return true;
    }
    default: return false;
    }
}

bool IsDataOption(char opt) { return std::strchr("bBhHlLTiIfdnxcs", opt) != nullptr; }

void PutInteger(luaL_Buffer* b, uint64_t value, bool little, size_t size) {
    char buffer[kMaxIntSize];
    for (size_t i = 0; i < size; ++i) {
        buffer[little ? i : size - 1 - i] = static_cast<char>(value & 0xff);
        value >>= 8;
    }
    luaL_addlstring(b, buffer, size);
}

template <class F>
void PutFloat(luaL_Buffer* b, F value, bool little) {
    char buffer[sizeof(F)];
    std::memcpy(buffer, &value, sizeof(F));
    if (little != NativeLittle()) {
        for (size_t i = 0; i < sizeof(F) / 2; ++i) {
            char t = buffer[i];
            buffer[i] = buffer[sizeof(F) - 1 - i];
            buffer[sizeof(F) - 1 - i] = t;
        }
    }
    luaL_addlstring(b, buffer, sizeof(F));
}

uint64_t ToBits(lua_Number n) {
    // Negative numbers go through the signed conversion; out-of-range values clamp.
    if (n != n) return 0;
    if (n < 0) {
        if (n <= -9223372036854775808.0) return static_cast<uint64_t>(INT64_MIN);
        return static_cast<uint64_t>(static_cast<int64_t>(n));
    }
    if (n >= 18446744073709551615.0) return UINT64_MAX;
    return static_cast<uint64_t>(n);
}

int Pack(lua_State* L) {
    const char* fmt = luaL_checkstring(L, 1);
    Header h{NativeLittle(), 1};
    int arg = 2;
    size_t total = 0;
    luaL_Buffer b;
    lua_pushnil(L); // keeps the buffer's stack use above the arguments
    luaL_buffinit(L, &b);
    while (*fmt != '\0') {
        char opt = *fmt++;
        if (Controls(L, opt, &fmt, h)) continue;
        if (!IsDataOption(opt)) luaL_error(L, "invalid format option '%c'", opt);
        size_t size = OptionSize(L, opt, &fmt);
        size_t pad = PaddingFor(total, h, opt, size);
        while (pad-- > 0) {
            luaL_addchar(&b, '\0');
            ++total;
        }
        switch (opt) {
        case 'b': case 'B': case 'h': case 'H': case 'l': case 'L': case 'T': case 'i': case 'I':
            PutInteger(&b, ToBits(luaL_checknumber(L, arg++)), h.little, size);
            break;
        case 'x':
            luaL_addchar(&b, '\0');
            break;
        case 'f':
            PutFloat<float>(&b, static_cast<float>(luaL_checknumber(L, arg++)), h.little);
            break;
        case 'd':
            PutFloat<double>(&b, static_cast<double>(luaL_checknumber(L, arg++)), h.little);
            break;
        case 'n':
            PutFloat<lua_Number>(&b, luaL_checknumber(L, arg++), h.little);
            break;
        case 'c':
        case 's': {
            size_t length = 0;
            const char* s = luaL_checklstring(L, arg, &length);
            if (opt == 's') {
                size = length + 1; // with its terminating zero
            } else {
                if (size == 0) size = length;
                luaL_argcheck(L, length >= size, arg, "string too short");
            }
            luaL_addlstring(&b, s, size);
            ++arg;
            break;
        }
        default: break;
        }
        total += size;
    }
    luaL_pushresult(&b);
    return 1;
}

uint64_t GetInteger(const char* data, bool little, bool isSigned, size_t size) {
    uint64_t value = 0;
    for (size_t i = 0; i < size; ++i) {
        unsigned char byte = static_cast<unsigned char>(data[little ? size - 1 - i : i]);
        value = (value << 8) | byte;
    }
    if (isSigned && size < 8) {
        uint64_t mask = uint64_t{1} << (size * 8 - 1);
        value = (value ^ mask) - mask; // sign extension
    }
    return value;
}

template <class F>
F GetFloat(const char* data, bool little) {
    char buffer[sizeof(F)];
    std::memcpy(buffer, data, sizeof(F));
    if (little != NativeLittle()) {
        for (size_t i = 0; i < sizeof(F) / 2; ++i) {
            char t = buffer[i];
            buffer[i] = buffer[sizeof(F) - 1 - i];
            buffer[sizeof(F) - 1 - i] = t;
        }
    }
    F value;
    std::memcpy(&value, buffer, sizeof(F));
    return value;
}

int Unpack(lua_State* L) {
    const char* fmt = luaL_checkstring(L, 1);
    size_t length = 0;
    const char* data = luaL_checklstring(L, 2, &length);
    lua_Number init = luaL_optnumber(L, 3, 1);
    luaL_argcheck(L, init >= 1, 3, "offset must be 1 or greater");
    // Offsets past the data fail on the first item alike; only keep the conversion defined.
    constexpr lua_Number kLargestOffset = 9007199254740992.0;  // 2^53
    size_t pos = static_cast<size_t>(init > kLargestOffset ? kLargestOffset : init) - 1;
    Header h{NativeLittle(), 1};
    int results = 0;
    while (*fmt != '\0') {
        char opt = *fmt++;
        if (Controls(L, opt, &fmt, h)) continue;
        if (!IsDataOption(opt)) luaL_error(L, "invalid format option '%c'", opt);
        size_t size = OptionSize(L, opt, &fmt);
        pos += PaddingFor(pos, h, opt, size);
        if (opt == 'c' && size == 0) {
            // The length is the previous value unpacked.
            if (results == 0 || !lua_isnumber(L, -1)) luaL_error(L, "format 'c0' needs a previous size");
            lua_Number n = lua_tonumber(L, -1);
            lua_pop(L, 1);
            --results;
            luaL_argcheck(L, n >= 0, 2, "invalid size for 'c0'");
            // The size comes from the data: one past the whole string is as short as any larger.
            size = n > static_cast<lua_Number>(length) ? length + 1 : static_cast<size_t>(n);
        }
        if (opt == 's') {
            luaL_argcheck(L, pos <= length, 2, "data string too short");
            const void* end = std::memchr(data + pos, '\0', length - pos);
            if (!end) luaL_error(L, "unfinished string in data");
            size = static_cast<size_t>(static_cast<const char*>(end) - (data + pos)) + 1;
        }
        luaL_argcheck(L, pos <= length && size <= length - pos, 2, "data string too short");
        luaL_checkstack(L, 2, "too many results");
        switch (opt) {
        case 'b': case 'h': case 'l': case 'i':
            lua_pushnumber(L, static_cast<lua_Number>(static_cast<int64_t>(GetInteger(data + pos, h.little, true, size))));
            ++results;
            break;
        case 'B': case 'H': case 'L': case 'T': case 'I':
            lua_pushnumber(L, static_cast<lua_Number>(GetInteger(data + pos, h.little, false, size)));
            ++results;
            break;
        case 'x': break;
        case 'f':
            lua_pushnumber(L, static_cast<lua_Number>(GetFloat<float>(data + pos, h.little)));
            ++results;
            break;
        case 'd':
            lua_pushnumber(L, static_cast<lua_Number>(GetFloat<double>(data + pos, h.little)));
            ++results;
            break;
        case 'n':
            lua_pushnumber(L, GetFloat<lua_Number>(data + pos, h.little));
            ++results;
            break;
        case 'c':
            lua_pushlstring(L, data + pos, size);
            ++results;
            break;
        case 's':
            lua_pushlstring(L, data + pos, size - 1);
            ++results;
            break;
        default: break;
        }
        pos += size;
    }
    lua_pushnumber(L, static_cast<lua_Number>(pos + 1));
    return results + 1;
}

int Size(lua_State* L) {
    const char* fmt = luaL_checkstring(L, 1);
    Header h{NativeLittle(), 1};
    size_t pos = 0;
    while (*fmt != '\0') {
        char opt = *fmt++;
        if (Controls(L, opt, &fmt, h)) continue;
        if (!IsDataOption(opt)) luaL_error(L, "invalid format option '%c'", opt);
        size_t size = OptionSize(L, opt, &fmt);
        if (opt == 's' || (opt == 'c' && size == 0)) luaL_argerror(L, 1, "options 'c0' - 's' have undefined sizes");
        pos += PaddingFor(pos, h, opt, size) + size;
    }
    lua_pushnumber(L, static_cast<lua_Number>(pos));
    return 1;
}

} // namespace

extern "C" int luaopen_struct(lua_State* L) {
    const luaL_Reg functions[] = {{"pack", Pack}, {"unpack", Unpack}, {"size", Size}, {nullptr, nullptr}};
    luaL_register(L, "struct", functions);
    return 1;
}
