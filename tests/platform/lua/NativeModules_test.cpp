/*
 * Checks the native libraries opened into a Lua state by evaluating short expressions and
 * comparing text. The struct tests run tables of cases for byte layout, returned positions and
 * error messages; the others confirm that cjson, socket, mime and lpeg answer with known results.
 * The struct functions are reached as a global table, while the other modules are fetched with
 * require.
 */
#include <gmock/gmock.h>

#include "support/LuaFixture.h"
#include "platform/lua/NativeModules.h"

namespace ZLuaTest {
namespace {

using ::testing::HasSubstr;

class NativeModules : public LuaFixture {
protected:
    void SetUp() override {
        // The base SetUp comes first because the opening calls need its Lua state.
        LuaFixture::SetUp();
        ZLua::NativeModules::OpenStruct(L());
        ZLua::NativeModules::PreloadSocket(L());
        ZLua::NativeModules::OpenCJson(L());
    }
    // The bytes of a Lua string expression as hex.
    std::string Hex(const std::string& expression) {
        // The parentheses let a method be called on any expression and cut it to one value. Two
        // digits per byte keep zero bytes visible.
        return Eval("(" + expression + "):gsub('.', function(c) return string.format('%02x', c:byte()) end)");
    }
};

TEST_F(NativeModules, StructPacksKnownByteStrings) {
    // 258 is 0x0102, so > writes 01 02 and < writes 02 01. With !4 the i4 after a single byte
    // moves to offset 4, leaving three zero bytes between. For strings, s appends a zero byte, c3
    // takes the first three characters and c0 takes the whole string.
    struct Case {
        const char* pack;
        const char* hex;
    } cases[] = {
        {"struct.pack('>I2', 258)", "0102"},
        {"struct.pack('<I2', 258)", "0201"},
        {"struct.pack('>i4', -2)", "fffffffe"},
        {"struct.pack('<i3', -1)", "ffffff"},
        {"struct.pack('b', -1)", "ff"},
        {"struct.pack('>h', 0x1234)", "1234"},
        {"struct.pack('>d', 1.5)", "3ff8000000000000"},
        {"struct.pack('<f', 1)", "0000803f"},
        {"struct.pack('s', 'ab')", "616200"},
        {"struct.pack('c3', 'abcdef')", "616263"},
        {"struct.pack('c0', 'xyz')", "78797a"},
        {"struct.pack('>!4 b i4', 1, 2)", "0100000000000002"},
        {"struct.pack('b x b', 1, 2)", "010002"},
        {"struct.pack('>I8', 2^53)", "0020000000000000"},
        {"struct.pack('>i8', -1)", "ffffffffffffffff"},
    };
    for (const auto& c : cases) EXPECT_EQ(Hex(c.pack), c.hex) << c.pack;
}

TEST_F(NativeModules, StructUnpacksAndMeasures) {
    // Unpack returns the values and then the next position, counted from 1: four bytes read give
    // 5. In Bc0 the byte 3 is the length for c0, so abc is read and the position is 1 + 1 + 3 = 5.
    // Alignment makes b i4 measure 8, while i2 d without it is 2 + 8 = 10.
    struct Case {
        const char* expression;
        const char* expected;
    } cases[] = {
        {"table.concat({struct.unpack('>i4', '\\255\\255\\255\\254')}, ' ')", "-2 5"},
        {"table.concat({struct.unpack('B', '\\255')}, ' ')", "255 2"},
        {"table.concat({struct.unpack('<I2 >I2', '\\1\\2\\1\\2')}, ' ')", "513 258 5"},
        {"table.concat({struct.unpack('s', 'ab\\0cd')}, ' ')", "ab 4"},
        {"table.concat({struct.unpack('Bc0', '\\3abcd')}, ' ')", "abc 5"},
        {"table.concat({struct.unpack('b', 'xyz', 2)}, ' ')", "121 3"},
        {"struct.unpack('>d', struct.pack('>d', -0.25))", "-0.25"},
        {"struct.size('>!4 b i4')", "8"},
        {"struct.size('i2 d')", "10"},
        {"struct.size('s')", "error: bad argument #1 to 'size' (options 'c0' - 's' have undefined sizes)"},
        {"struct.unpack('>I4', '\\1\\2')", "error: bad argument #2 to 'unpack' (data string too short)"},
        {"struct.unpack('s', 'abc')", "error: unfinished string in data"},
        // Sizes and offsets from the data or the caller beyond any length are too short, not wrapped.
        {"struct.unpack('>dc0', struct.pack('>d', 1e25) .. 'abc')", "error: bad argument #2 to 'unpack' (data string too short)"},
        {"struct.unpack('b', 'xyz', 1e30)", "error: bad argument #2 to 'unpack' (data string too short)"},
        {"struct.pack('i9', 1)", "error: integral size 9 is out of limits [1, 8]"},
        {"struct.pack('c5', 'ab')", "error: bad argument #2 to 'pack' (string too short)"},
        {"struct.pack('q', 1)", "error: invalid format option 'q'"},
        {"struct.pack('i', 'x')", "error: bad argument #2 to 'pack' (number expected, got string)"},
    };
    for (const auto& c : cases) {
        std::string got = Eval(c.expression);
        // luaL_error prefixes the position of the Lua caller; the text after it is the module's.
        auto at = got.find("test:1: ");
        // The position prefix is eight characters long, counting its trailing space.
        if (at != std::string::npos) got.erase(at, 8);
        EXPECT_EQ(got, c.expected) << c.expression;
    }
}

TEST_F(NativeModules, CjsonSafeReportsErrorsInsteadOfRaising) {
    EXPECT_EQ(Eval("require('cjson').decode('{\"a\":[1,2]}').a[2]"), "2");
    EXPECT_EQ(Eval("require('cjson').encode({1, 2})"), "[1,2]");
    // The cjson.safe variant returns nil and a message, where plain cjson raises. The brace is
    // character 1, so the bad token is at character 2.
    ASSERT_EQ(Run("v, err = require('cjson.safe').decode('{bad')"), "");
    EXPECT_EQ(Eval("v"), "nil");
    EXPECT_THAT(Eval("err"), HasSubstr("Expected object key string but found invalid token at character 2"));
    EXPECT_THAT(Eval("require('cjson').decode('{bad')"), HasSubstr("Expected object key string"));
}

TEST_F(NativeModules, SocketMimeAndLpegCoresAreLinkedIn) {
    EXPECT_EQ(Eval("type(require('socket.core').tcp)"), "function");
    EXPECT_EQ(Eval("(require('mime.core').b64('hello'))"), "aGVsbG8=");
    // With no captures a match returns the position after it: three letters a give 4.
    EXPECT_EQ(Eval("(function() local lpeg = require('lpeg'); return lpeg.match(lpeg.P('a')^1, 'aaab') end)()"), "4");
}

} // namespace
} // namespace ZLuaTest
