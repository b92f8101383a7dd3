#pragma once
// A (text, number) key, compared ordinally on the text and exactly on the number.
#include <cstddef>
#include <functional>
#include <string>

struct String_Int_Key {
    std::string keyText;
    int keyNumber = 0;
};

class String_Int_Comparer {
public:
    // One shared instance, made on first request.
    static const String_Int_Comparer& Default() {
        static const String_Int_Comparer comparer;
        return comparer;
    }
    bool Equals(const String_Int_Key& a, const String_Int_Key& b) const {
        return a.keyNumber == b.keyNumber && a.keyText == b.keyText;
    }
    std::size_t GetHashCode(const String_Int_Key& k) const {
        return std::hash<std::string>{}(k.keyText) ^ std::hash<int>{}(k.keyNumber);
    }
    // So the comparer can key standard unordered containers.
    bool operator()(const String_Int_Key& a, const String_Int_Key& b) const { return Equals(a, b); }
    std::size_t operator()(const String_Int_Key& k) const { return GetHashCode(k); }
};
