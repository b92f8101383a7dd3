#pragma once
// Reads a shader's description from its bundle JSON:
//   {"name": "Hidden/Blit", "queue": 2000 | "Transparent+1",
//    "properties": {"_MainTex": "Texture", ...} | ["_MainTex", ...],
//    "passes": [{"name": "Forward", "tags": {"LightMode": "Forward"}, "lod": 100,
//                "cull": "Back", "zTest": "LEqual", "zWrite": true,
//                "blend": ["SrcAlpha", "OneMinusSrcAlpha"] | "Off", "blendOp": "Add",
//                "colorMask": "RGBA" | 15,
//                "stencil": {"ref": 1, "readMask": 255, "writeMask": 255, "comp": "Equal",
//                            "pass": "Replace", "fail": "Keep", "zFail": "Keep"}}]}
// Everything is optional; wrong kinds and unknown names are errors.
#include <string>
#include <string_view>

namespace Zemble {

class Shader;

class ShaderJson {
public:
    // A new shader (name from the JSON, else `fallbackName`), or null with `error` set.
    static Shader* Read(std::string_view text, const std::string& fallbackName, std::string& error);
    // Fills `shader` from the JSON; false with `error` set leaves it as it was.
    static bool ReadInto(std::string_view text, Shader& shader, std::string& error);
};

} // namespace Zemble
