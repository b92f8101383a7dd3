/*
 * Checks the scrambling of asset files: a four-byte header followed by the body, XORed with a
 * repeating key. Decrypt uses the header to tell scrambled input from plain input, which it
 * returns unchanged. The key is static state shared by EncryptBytes, EncryptFile and Decrypt, so a
 * test that changes it has to have it put back afterwards.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "framework/assets/Encrypter.h"
#include "platform/engine/base/Errors.h"
#include "support/TestFiles.h"

using Takrel::Encrypter;
namespace fs = std::filesystem;

namespace {

// A repeatable pattern that wraps at 256: with seed 7 it runs 7, 38, 69 and so on, and index 9
// gives 286 - 256 = 30. The first byte is 7, so the data does not look like the header.
std::vector<uint8_t> Bytes(size_t n, uint8_t seed = 7) {
    std::vector<uint8_t> out(n);
    for (size_t i = 0; i < n; ++i) out[i] = static_cast<uint8_t>(seed + i * 31);
    return out;
}

class EncrypterTest : public ::testing::Test {
protected:
    // The process id keeps test runs side by side out of each other's folder. The folder is
    // cleared but not created.
    void SetUp() override {
        dir = fs::temp_directory_path() / ("encrypter-" + std::to_string(::getpid()));
        fs::remove_all(dir);
    }
    // A key set by one test would otherwise stay in force for the next one in the same process.
    void TearDown() override {
        Encrypter::SetKey(Encrypter::DefaultKey);
        fs::remove_all(dir);
    }
    fs::path dir;
};

} // namespace

TEST_F(EncrypterTest, FilesRoundTripAroundTheHeaderAndKeyLengths) {
    // Lengths on both sides of the limits: 4 and 5 for the header, 14 to 16 for the 15-byte key,
    // and 31 for two full turns plus one byte.
    for (size_t n : {0u, 1u, 4u, 5u, 14u, 15u, 16u, 31u, 1000u}) {
        fs::path source = dir / "in" / ("plain" + std::to_string(n));
        // The target folder is left uncreated on purpose of the check: EncryptFile has to make the
        // missing levels itself.
        fs::path target = dir / "out" / "deep" / ("scrambled" + std::to_string(n));
        fs::create_directories(source.parent_path());
        auto plain = Bytes(n);
        // The stream is a temporary, closed at the end of this statement, so the data is on disk
        // before EncryptFile reads it.
        std::ofstream(source, std::ios::binary).write(reinterpret_cast<const char*>(plain.data()), std::streamsize(n));
        Encrypter::EncryptFile(source.string(), target.string());
        auto scrambled = testsupport::ReadBytes(target);
        ASSERT_EQ(scrambled.size(), n + 4);
        EXPECT_EQ(scrambled[0], 0x4A);
        EXPECT_EQ(scrambled[3], 0xEC);
        if (n == 0) {
            // The header alone is 4 bytes, which reads as a plain file.
            EXPECT_EQ(Encrypter::Decrypt(scrambled), scrambled);
        } else {
            EXPECT_EQ(Encrypter::Decrypt(scrambled), plain) << n;
        }
    }
}

TEST_F(EncrypterTest, BodyIsXoredWithTheRepeatingKeyFromIndexZero) {
    // XOR with zero leaves the key byte, so the scrambled body shows the key stream directly.
    std::vector<uint8_t> zeros(16, 0);
    auto scrambled = Encrypter::EncryptBytes(zeros);
    const std::string key = Encrypter::DefaultKey;
    ASSERT_EQ(key.size(), 15u);
    for (size_t i = 0; i < 16; ++i) EXPECT_EQ(scrambled[4 + i], uint8_t(key[i % 15])) << i;
    EXPECT_EQ(scrambled[4 + 15], scrambled[4]);  // wraps after 15
}

TEST_F(EncrypterTest, PlainInputsComeBackByteForByte) {
    auto plain = Bytes(40);
    EXPECT_EQ(Encrypter::Decrypt(plain), plain);
    std::vector<uint8_t> headerOnly{0x4A, 0xDF, 0x92, 0xEC};
    EXPECT_EQ(Encrypter::Decrypt(headerOnly), headerOnly);
    EXPECT_TRUE(Encrypter::Decrypt({}).empty());
    // A plain file that happens to start with the header is taken as scrambled.
    std::vector<uint8_t> lookalike{0x4A, 0xDF, 0x92, 0xEC, 0x00};
    // The four header bytes are dropped and the single zero byte becomes the first key byte.
    EXPECT_EQ(Encrypter::Decrypt(lookalike), std::vector<uint8_t>{uint8_t('&')});
}

TEST_F(EncrypterTest, TheKeyIsASettingWithTheBuiltInDefault) {
    // The environment can supply another key, so the built-in value is compared just when the
    // variable is not set.
    if (std::getenv(Encrypter::KeyEnvironmentVariable) == nullptr) {
        EXPECT_EQ(Encrypter::Key(), "&Q7$5T^K+4?RW6&");
    }
    auto plain = Bytes(20);
    auto withDefault = Encrypter::EncryptBytes(plain);
    Encrypter::SetKey("another key");
    auto withOther = Encrypter::EncryptBytes(plain);
    EXPECT_NE(withOther, withDefault);
    EXPECT_EQ(Encrypter::Decrypt(withOther), plain);
    // A wrong key raises no error, because the header says nothing about the key; the result is
    // simply different bytes.
    EXPECT_NE(Encrypter::Decrypt(withDefault), plain);
    EXPECT_THROW(Encrypter::SetKey(""), Zemble::ArgumentException);
}

TEST_F(EncrypterTest, MissingSourceRaises) {
    EXPECT_THROW(Encrypter::EncryptFile((dir / "none").string(), (dir / "t").string()), Zemble::IOException);
}
