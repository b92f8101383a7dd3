/*
 * Writes one mipmap bias to the listed textures, skipping entries that are empty.
 */
#include "ui/MipmapControl.h"

#include "platform/engine/assets/Texture.h"

ZEMBLE_REGISTER_COMPONENT(MipmapControl, ZEMBLE_FIELD(mipMapBias), ZEMBLE_FIELD(textures))

void MipmapControl::Apply(float bias) {
    for (auto& t : textures)
        if (Zemble::Texture* texture = t.get()) texture->SetMipMapBias(bias);
}
