#pragma once
// The scripts' facade of the runtime dynamic sprite atlases: forwards to the atlas manager of
// the game UI, reached through boot's services table; without one the calls log an error.
#include <functional>
#include <string>

namespace Zemble {
class Texture;
}

class LuaDynamicAtlas {
public:
    class Manager {
    public:
        virtual ~Manager() = default;
        virtual void Init() = 0;
        virtual void Destroy() = 0;
        virtual bool SetPackedTexture(const std::string& name, Zemble::Texture* texture) = 0;
    };

    static void InitDynamicAtlasManager();
    static void DestroyDynamicAtlasManager();
    static bool SetDynamicAtlasPackedTexture(const std::string& name, Zemble::Texture* texture);
};
