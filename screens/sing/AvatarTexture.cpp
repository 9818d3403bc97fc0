/*
 * Turns avatar files into shared textures for the profiles: the loader wraps a texture manager
 * entry in a TAvatarTextureEntry, and the accessors unwrap it again by its dynamic type.
 */
#include "screens/sing/AvatarTexture.h"

#include "graphics/textures/TextureManager.h"

std::shared_ptr<TAvatarTexture> LoadAvatarTexture(TTextureManager& AManager, const std::filesystem::path& AFile) {
  auto Entry = AManager.GetTextureEntry(false, AFile.string(), "", "Plain", 0, 0);
  // An entry named error is treated as a failed read.
  if (!Entry || Entry->Name == "error") return nullptr;
  auto Avatar = std::make_shared<TAvatarTextureEntry>();
  Avatar->Entry = std::move(Entry);
  return Avatar;
}

void InstallAvatarLoader(TProfile& AProfile, TTextureManager& AManager) {
  AProfile.SetAvatarLoader(
      [&AManager](const std::filesystem::path& AFile) { return LoadAvatarTexture(AManager, AFile); });
}

const TTextureEntry* AvatarEntry(const TAvatarTexture* AAvatar) {
  const auto* Avatar = dynamic_cast<const TAvatarTextureEntry*>(AAvatar);
  return Avatar ? Avatar->Entry.get() : nullptr;
}

std::shared_ptr<const TTextureEntry> AvatarPicture(const std::shared_ptr<TAvatarTexture>& AAvatar) {
  const TTextureEntry* Entry = AvatarEntry(AAvatar.get());
  // Aliasing shared_ptr: it keeps the whole avatar alive while pointing at its entry.
  return Entry ? std::shared_ptr<const TTextureEntry>(AAvatar, Entry) : nullptr;
}
