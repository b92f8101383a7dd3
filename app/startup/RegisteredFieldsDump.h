#pragma once
// A developer's listing of what content can set: every component type and data type the
// program registers, each serialised field with its default value as a template or data asset
// writes it, and, where a default is a null reference or an empty list, what the field takes
// there (found by offering it one object of every kind and an element of every shape). Tools
// that write content for every type read it instead of keeping a list of their own.
#include <string>

#include <nlohmann/json.hpp>

class RegisteredFieldsDump {
public:
    // {"components": [{"type", "creatable", "fields": [...]}], "data": [{"type", "fields": [...]}]};
    // a field is {"name", "default", "holes": [{"at": JSON pointer, "refs": [kind...]} |
    // {"at", "element": shape, "refs": [...]}]}. Kinds: "GameObject", "component:<type>",
    // "data:<type>", "asset:<Texture2D|Sprite|Material|Mesh|TextAsset|Shader>".
    static nlohmann::json Build();
    // Writes Build() to the file; false (logged) when it cannot be written.
    static bool Write(const std::string& path);
};
