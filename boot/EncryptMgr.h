#pragma once
// The asset scrambler: the XOR key and the switches, derived (scrambled) stored names of paths,
// reading scrambled text files, and descrambled copies under the persistent-data folder that
// the engine can open. The key text is a build setting, empty by default, which leaves
// scrambling off: every operation then takes its "off" branch.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

class EncryptMgr {
public:
    // Kept for the scripts (Lua-visible, read-write); the host does not read it.
    static bool IS_OPEN_AB_SECRYPT;

    // The build setting: decimal byte values separated by ',' ("" = scrambling off).
    static void SetKeyText(std::string text);
    static const std::string& KeyText();

    // Loads the key from the key text; a part that is not a byte (0..255) raises FormatException
    // (not a number) or ArgumentOutOfRangeException (out of range) and leaves the state unchanged.
    static void InitEncryptKey();
    // The bytes of a key text (the same checked conversion).
    static std::vector<uint8_t> ParseKeyText(const std::string& text);
    static void SetIsEncryptPath(bool on);
    static bool IsEncryptAsset();
    static const std::vector<uint8_t>& Key();

    // The stored name of a path: unchanged unless path and file scrambling are both on.
    static std::string GetEncryptPath(const std::string& path);
    // The descrambled text of a file; "" while scrambling is off or when the file is missing.
    static std::string ReadEncryptFile(const std::string& path);
    // Writes the descrambled copy of source to target (complete or not at all). False while
    // scrambling is off or when source is missing; true at once when target exists.
    static bool DecryptAssetBundle(const std::string& source, const std::string& target);
    // The descrambled copy of a shipped file under "<persistent>/AgentAssets/", made when
    // missing; "" while scrambling is off, for a missing file or a path outside streaming assets.
    static std::string DecryptAgentAssets(const std::string& path);

    // Key, switches and name caches back to the start (a new key text takes effect on the next
    // InitEncryptKey).
    static void Reset();

private:
    static std::string DerivePart(const std::string& part);
    static std::vector<uint8_t> key_;
    static bool scramblingOn_;
    static bool pathScramblingOn_;
    static std::map<std::string, std::string> derivedOfPath_;
    static std::map<std::string, std::string> pathOfDerived_;
};
