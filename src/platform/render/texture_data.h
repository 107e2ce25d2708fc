#pragma once
// What a sprite's opaque `texture` holds: the drawing backend's texture, made lazily, and for a
// sprite made at run time the pixels to make it from.
#include <memory>

#include "platform/render/rgba_image.h"
#include "platform/render/shared_picture.h"

namespace render {

/// Texture data for Resources::MakeSprite from pixels in memory (a screen capture, a downloaded
/// picture): the renderer uploads it the first time the sprite is drawn.
[[nodiscard]] std::shared_ptr<void> MakeTextureData(RgbaImage pixels);
/// The same from pixels shared with other pictures (an animation's frames): kept, not copied.
[[nodiscard]] std::shared_ptr<void> MakeTextureData(SharedPicture pixels);
/// The pixels behind texture data made by MakeTextureData; nullptr for anything else
/// (a sprite loaded from a file, or data some other code put there).
[[nodiscard]] const SharedPicture* TextureDataPixels(const std::shared_ptr<void>& data);

}  // namespace render
