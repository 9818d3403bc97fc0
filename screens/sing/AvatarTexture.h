#pragma once
// Profiles' avatar pictures as textures: the loader the profiles call, installed at start-up.
#include <filesystem>
#include <memory>

#include "graphics/textures/TextureEntry.h"
#include "app/profiles/Profile.h"

class TTextureManager;

class TAvatarTextureEntry final : public TAvatarTexture {
 public:
  std::unique_ptr<TTextureEntry> Entry;
};

// Null when the picture cannot be read.
std::shared_ptr<TAvatarTexture> LoadAvatarTexture(TTextureManager& AManager, const std::filesystem::path& AFile);
void InstallAvatarLoader(TProfile& AProfile, TTextureManager& AManager);
// The texture of a loaded avatar, or null.
const TTextureEntry* AvatarEntry(const TAvatarTexture* AAvatar);
// The same texture sharing the avatar's ownership, for widgets that draw it later.
std::shared_ptr<const TTextureEntry> AvatarPicture(const std::shared_ptr<TAvatarTexture>& AAvatar);
