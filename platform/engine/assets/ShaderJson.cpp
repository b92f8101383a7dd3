/*
 * Turns a shader's JSON text into a name, queue, properties and passes and hands them to a Shader.
 * Small readers each take one value and throw ReadError on a wrong kind or name; ReadInto catches
 * it and passes the message on as the error text. Results gather in locals and the setters run
 * last, so a bad document leaves the shader unchanged. Read does the same for a new shader, which
 * goes to Object::Adopt only after success.
 */
#include "platform/engine/assets/ShaderJson.h"

#include <nlohmann/json.hpp>

#include <cctype>
#include <stdexcept>

#include "platform/engine/assets/Shader.h"

namespace Zemble {

namespace {

using json = nlohmann::json;

// Carries a message from any depth of the readers up to ReadInto, which turns it into a false
// result.
struct ReadError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Maps a JSON value to an enum through a table, by exact, case-sensitive name or by the enum's own
// number. N is deduced from the array, so a table can grow without a count to maintain.
template <class E, size_t N>
E Named(const json& value, const char* what, const std::pair<const char*, E> (&table)[N]) {
    if (value.is_number_integer()) {
        int n = value.get<int>();
        // Only numbers that occur in the table are accepted, so no enum value without a name can
        // get through.
        for (auto& [name, e] : table)
            if (int(e) == n) return e;
        throw ReadError(std::string(what) + " number " + std::to_string(n) + " is unknown");
    }
    if (!value.is_string()) throw ReadError(std::string(what) + " must be a name");
    std::string text = value.get<std::string>();
    for (auto& [name, e] : table)
        if (text == name) return e;
    throw ReadError(std::string(what) + " \"" + text + "\" is unknown");
}

const std::pair<const char*, CullMode> kCull[] = {{"Off", CullMode::Off}, {"Front", CullMode::Front}, {"Back", CullMode::Back}};
// Two spellings may share one function, as LEqual and LessEqual do; a lookup by number gives the
// same value whichever row it meets first.
const std::pair<const char*, CompareFunction> kCompare[] = {
    {"Disabled", CompareFunction::Disabled}, {"Never", CompareFunction::Never},     {"Less", CompareFunction::Less},
    {"Equal", CompareFunction::Equal},       {"LEqual", CompareFunction::LessEqual}, {"LessEqual", CompareFunction::LessEqual},
    {"Greater", CompareFunction::Greater},   {"NotEqual", CompareFunction::NotEqual}, {"GEqual", CompareFunction::GreaterEqual},
    {"GreaterEqual", CompareFunction::GreaterEqual}, {"Always", CompareFunction::Always}};
const std::pair<const char*, BlendMode> kBlend[] = {
    {"Zero", BlendMode::Zero}, {"One", BlendMode::One}, {"DstColor", BlendMode::DstColor}, {"SrcColor", BlendMode::SrcColor},
    {"OneMinusDstColor", BlendMode::OneMinusDstColor}, {"SrcAlpha", BlendMode::SrcAlpha},
    {"OneMinusSrcColor", BlendMode::OneMinusSrcColor}, {"DstAlpha", BlendMode::DstAlpha},
    {"OneMinusDstAlpha", BlendMode::OneMinusDstAlpha}, {"SrcAlphaSaturate", BlendMode::SrcAlphaSaturate},
    {"OneMinusSrcAlpha", BlendMode::OneMinusSrcAlpha}};
const std::pair<const char*, BlendOp> kBlendOp[] = {{"Add", BlendOp::Add}, {"Sub", BlendOp::Subtract}, {"RevSub", BlendOp::ReverseSubtract},
                                                    {"Min", BlendOp::Min}, {"Max", BlendOp::Max}};
const std::pair<const char*, StencilOp> kStencilOp[] = {
    {"Keep", StencilOp::Keep}, {"Zero", StencilOp::Zero}, {"Replace", StencilOp::Replace}, {"IncrSat", StencilOp::IncrementSaturate},
    {"DecrSat", StencilOp::DecrementSaturate}, {"Invert", StencilOp::Invert}, {"IncrWrap", StencilOp::IncrementWrap},
    {"DecrWrap", StencilOp::DecrementWrap}};

// Accepts whole numbers from min to max, both included.
int Integer(const json& value, const char* what, int min, int max) {
    if (!value.is_number_integer()) throw ReadError(std::string(what) + " must be an integer");
    // Taken as 64 bits and checked before narrowing: 4294967297 cast straight to int would
    // typically become 1 and pass a check for 0 to 255.
    auto n = value.get<int64_t>();
    if (n < min || n > max) throw ReadError(std::string(what) + " " + std::to_string(n) + " is out of range");
    return int(n);
}

// Takes a plain number, or a name with an optional offset. "Transparent+1" splits at the sign into
// "Transparent" and "1" and gives 3000 + 1 = 3001; "Geometry-10" gives 1990.
int Queue(const json& value) {
    if (value.is_number_integer()) return Integer(value, "queue", 0, 5000);
    if (!value.is_string()) throw ReadError("queue must be a number or a queue name");
    std::string text = value.get<std::string>();
    static const std::pair<const char*, int> names[] = {{"Background", RenderQueue::Background}, {"Geometry", RenderQueue::Geometry},
                                                        {"AlphaTest", RenderQueue::AlphaTest},   {"GeometryLast", RenderQueue::GeometryLast},
                                                        {"Transparent", RenderQueue::Transparent}, {"Overlay", RenderQueue::Overlay}};
    size_t sign = text.find_first_of("+-");
    // Without a sign, find_first_of gives npos and substr returns the whole text.
    std::string base = text.substr(0, sign);
    for (auto& [name, queue] : names) {
        if (base != name) continue;
        if (sign == std::string::npos) return queue;
        std::string digits = text.substr(sign + 1);
        // At most four digits keeps stoi within int. Breaking out leads to the "unknown" error
        // after the loop.
        if (digits.empty() || digits.size() > 4) break;
        // A second sign, as in "Geometry+-5", is refused here, where stoi would read it. The cast
        // keeps isdigit defined for bytes above 127.
        for (char c : digits)
            if (!std::isdigit(static_cast<unsigned char>(c))) throw ReadError("queue \"" + text + "\" is malformed");
        int offset = std::stoi(digits);
        return text[sign] == '+' ? queue + offset : queue - offset;
    }
    throw ReadError("queue \"" + text + "\" is unknown");
}

// Letters may come in any order and a repeated one changes nothing, since each just sets its bit:
// "BGR" equals "RGB".
int ColorMask(const json& value) {
    if (value.is_number_integer()) return Integer(value, "colorMask", 0, 15);
    if (!value.is_string()) throw ReadError("colorMask must be channel letters or a number");
    std::string text = value.get<std::string>();
    // Must come before the loop, which would refuse "0" as an unknown letter.
    if (text == "0") return 0;
    int mask = 0;
    for (char c : text) {
        switch (c) {
        case 'R': mask |= ColorWriteMask::Red; break;
        case 'G': mask |= ColorWriteMask::Green; break;
        case 'B': mask |= ColorWriteMask::Blue; break;
        case 'A': mask |= ColorWriteMask::Alpha; break;
        default: throw ReadError("colorMask \"" + text + "\" is malformed");
        }
    }
    return mask;
}

// Goes through the keys that are present, so a key left out keeps its default from ShaderPass and
// RenderState. The index serves only the error message.
ShaderPass Pass(const json& p, size_t index) {
    if (!p.is_object()) throw ReadError("pass " + std::to_string(index) + " must be an object");
    ShaderPass pass;
    // Set before the keys are read, so that a "name" key overrides it and an unnamed pass can
    // still be found by FindPass.
    pass.name = Shader::kDefaultPassName;
    for (const auto& [key, value] : p.items()) {
        if (key == "name") {
            if (!value.is_string()) throw ReadError("pass name must be a string");
            pass.name = value.get<std::string>();
        } else if (key == "tags") {
            if (!value.is_object()) throw ReadError("pass tags must be an object");
            for (const auto& [tag, tagValue] : value.items()) {
                if (!tagValue.is_string()) throw ReadError("pass tag " + tag + " must be a string");
                // Tag and value are both interned; SetPasses later looks up "LightMode" among
                // them.
                pass.tags[ShaderTagId(tag)] = ShaderTagId(tagValue.get<std::string>());
            }
        } else if (key == "lod") {
            pass.lod = Integer(value, "lod", 0, 1 << 30);
        } else if (key == "cull") {
            pass.state.cull = Named(value, "cull", kCull);
        } else if (key == "zTest") {
            pass.state.zTest = Named(value, "zTest", kCompare);
        } else if (key == "zWrite") {
            // Comparing a number, null or list with text gives false, so those kinds reach the
            // error below.
            if (value.is_boolean()) pass.state.zWrite = value.get<bool>();
            else if (value == "On" || value == "Off") pass.state.zWrite = value == "On";
            else throw ReadError("zWrite must be true, false, \"On\" or \"Off\"");
        } else if (key == "blend") {
            // With the Add operation, One and Zero mean source * 1 + target * 0, which is the
            // source unchanged.
            if (value == "Off") {
                pass.state.srcBlend = pass.state.srcBlendAlpha = BlendMode::One;
                pass.state.dstBlend = pass.state.dstBlendAlpha = BlendMode::Zero;
            } else if (value.is_array() && (value.size() == 2 || value.size() == 4)) {
                pass.state.srcBlend = Named(value[0], "blend", kBlend);
                pass.state.dstBlend = Named(value[1], "blend", kBlend);
                // Two factors serve colour and alpha alike, while four give alpha its own pair.
                // The colour factors must be set first because alpha may copy them.
                pass.state.srcBlendAlpha = value.size() == 4 ? Named(value[2], "blend", kBlend) : pass.state.srcBlend;
                pass.state.dstBlendAlpha = value.size() == 4 ? Named(value[3], "blend", kBlend) : pass.state.dstBlend;
            } else {
                throw ReadError("blend must be \"Off\" or a list of 2 or 4 factors");
            }
        } else if (key == "blendOp") {
            pass.state.blendOp = Named(value, "blendOp", kBlendOp);
        } else if (key == "colorMask") {
            pass.state.colorMask = ColorMask(value);
        } else if (key == "stencil") {
            if (!value.is_object()) throw ReadError("stencil must be an object");
            StencilState& s = pass.state.stencil;
            // The key's presence turns the stencil on: an empty object enables it with the other
            // StencilState defaults.
            s.enabled = true;
            for (const auto& [skey, svalue] : value.items()) {
                // The range of 0 to 255 makes the cast to uint8_t lossless.
                if (skey == "ref") s.reference = uint8_t(Integer(svalue, "stencil ref", 0, 255));
                else if (skey == "readMask") s.readMask = uint8_t(Integer(svalue, "stencil readMask", 0, 255));
                else if (skey == "writeMask") s.writeMask = uint8_t(Integer(svalue, "stencil writeMask", 0, 255));
                else if (skey == "comp") s.compare = Named(svalue, "stencil comp", kCompare);
                else if (skey == "pass") s.pass = Named(svalue, "stencil pass", kStencilOp);
                else if (skey == "fail") s.fail = Named(svalue, "stencil fail", kStencilOp);
                else if (skey == "zFail") s.zFail = Named(svalue, "stencil zFail", kStencilOp);
                else throw ReadError("stencil key \"" + skey + "\" is unknown");
            }
        } else {
            // Keys are case-sensitive, so "ztest" stops the read here instead of being ignored.
            throw ReadError("pass key \"" + key + "\" is unknown");
        }
    }
    return pass;
}

} // namespace

// Only the name falls back to the shader's current one. A queue, properties or passes missing from
// the document are reset to Geometry, none and the implicit pass. On success error is not touched.
bool ShaderJson::ReadInto(std::string_view text, Shader& shader, std::string& error) {
    // The false argument makes parse return a discarded value on bad syntax instead of throwing.
    json doc = json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        error = "shader JSON is not an object";
        return false;
    }
    try {
        std::string name = shader.name();
        std::map<int, std::string> properties;
        int queue = RenderQueue::Geometry;
        std::vector<ShaderPass> passes;
        if (auto it = doc.find("name"); it != doc.end()) {
            if (!it->is_string()) throw ReadError("name must be a string");
            name = it->get<std::string>();
        }
        if (auto it = doc.find("queue"); it != doc.end()) queue = Queue(*it);
        if (auto it = doc.find("properties"); it != doc.end()) {
            if (it->is_object()) {
                for (const auto& [prop, type] : it->items()) {
                    if (!type.is_string()) throw ReadError("property " + prop + " must name its type");
                    properties[Shader::PropertyToID(prop)] = type.get<std::string>();
                }
            } else if (it->is_array()) {
                for (const auto& prop : *it) {
                    if (!prop.is_string()) throw ReadError("properties must be names");
                    // HasProperty looks only at the id, so a listed name counts as declared just
                    // like one with a type.
                    properties[Shader::PropertyToID(prop.get<std::string>())] = "";
                }
            } else {
                throw ReadError("properties must be an object or a list");
            }
        }
        if (auto it = doc.find("passes"); it != doc.end()) {
            if (!it->is_array()) throw ReadError("passes must be a list");
            for (size_t i = 0; i < it->size(); ++i) passes.push_back(Pass((*it)[i], i));
        }
        // Checks that can throw ReadError must stay above this line, or a failed read would leave
        // the shader half changed.
        shader.SetName(name);
        shader.SetRenderQueue(queue);
        shader.SetProperties(std::move(properties));
        shader.SetPasses(std::move(passes));
        return true;
    } catch (const ReadError& e) {
        error = e.what();
    } catch (const json::exception& e) {
        // The library's exceptions are not ReadErrors and need their own handler; the prefix tells
        // the two apart.
        error = std::string("shader JSON: ") + e.what();
    }
    return false;
}

Shader* ShaderJson::Read(std::string_view text, const std::string& fallbackName, std::string& error) {
    auto shader = std::make_unique<Shader>();
    // ReadInto starts from the shader's current name, so the fallback has to be set first.
    shader->SetName(fallbackName);
    // On failure the unique_ptr destroys the shader, and Adopt never receives it.
    if (!ReadInto(text, *shader, error)) return nullptr;
    // Taken before the move, which empties the unique_ptr.
    Shader* raw = shader.get();
    Object::Adopt(std::move(shader));
    return raw;
}

} // namespace Zemble
