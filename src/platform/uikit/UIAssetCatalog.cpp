/*
 * Keeps images and colours in two maps by name and fills them from folders of PNG files and from a
 * property list. Both folder loaders go through one scan and differ only in the set of names it
 * must leave alone. An entry that yields no image or colour is skipped and not counted, and
 * looking up an unknown name gives an empty pointer. The main catalogue lives in a slot of the
 * current environment, so it changes with the environment.
 */
#include "platform/uikit/UIAssetCatalog.h"

#include <system_error>

#include "platform/foundation/NSData.h"
#include "platform/foundation/NSPropertyListSerialization.h"
#include "platform/foundation/ZuEnvironment.h"
#include "platform/uikit/UIImagePNG.h"

std::shared_ptr<UIAssetCatalog> UIAssetCatalog::mainCatalog() {
  return ZuEnvironment::current()->slot<UIAssetCatalog>().getOrMake([] { return std::make_shared<UIAssetCatalog>(); });
}

void UIAssetCatalog::setMainCatalog(std::shared_ptr<UIAssetCatalog> catalog) {
  ZuEnvironment::current()->slot<UIAssetCatalog>().set(std::move(catalog));
}

std::size_t UIAssetCatalog::addColorsInPropertyList(const std::filesystem::path& file) {
  // When no data can be read, empty bytes go to the parser, so a missing file and a malformed one
  // take the same way out.
  const Bytes data = NSData::dataWithContentsOfFile(file).value_or(Bytes{});
  auto list = NSPropertyListSerialization::propertyListWithData(data, 1);
  const auto* colors = list ? list->getIf<ZuValue::Dictionary>() : nullptr;
  if (!colors) return 0;
  std::size_t added = 0;
  for (const auto& [name, value] : *colors) {
    const auto* hex = value.getIf<std::string>();
    auto color = hex ? UIColor::colorFromHex(*hex) : nullptr;
    if (!color) continue;
    setColorNamed(name, std::move(color));
    ++added;
  }
  return added;
}

std::size_t UIAssetCatalog::addImagesInFolder(const std::filesystem::path& folder) {
  return addImagesInFolderExcept(folder, {});
}

std::size_t UIAssetCatalog::addMissingImagesInFolder(const std::filesystem::path& folder) {
  // The names are taken before the scan starts. Two scales of a new name in this folder can then
  // still compete, where a live check would let whichever came first shut out the sharper one.
  std::set<std::string> kept;
  for (const auto& entry : images_) kept.insert(entry.first);
  return addImagesInFolderExcept(folder, kept);
}

std::size_t UIAssetCatalog::addImagesInFolderExcept(const std::filesystem::path& folder,
                                                    const std::set<std::string>& kept) {
  // With an error code, a folder that cannot be opened gives an iterator already at its end, and
  // the result is 0.
  std::error_code error;
  std::size_t added = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
    if (!entry.is_regular_file(error) || entry.path().extension() != ".png") continue;
    std::string name = entry.path().stem().string();
    CGFloat scale = 1;
    for (const auto& [suffix, value] : {std::pair{"@2x", 2.0}, std::pair{"@3x", 3.0}}) {
      // "Arrow@2x" becomes "Arrow" at scale 2. A name that is nothing but the suffix stays whole,
      // as cutting it would leave no name.
      if (name.size() > 3 && name.compare(name.size() - 3, 3, suffix) == 0) {
        name.resize(name.size() - 3);
        scale = value;
      }
    }
    if (kept.count(name) != 0) continue;
    auto held = imageNamed(name);
    // Directory order is unspecified, so the scales decide and not the order of arrival. At equal
    // scales the image already held stays.
    if (held && held->scale() >= scale) continue;
    const Bytes data = NSData::dataWithContentsOfFile(entry.path()).value_or(Bytes{});
    auto image = UIImageWithPNGData(data, scale);
    if (!image) continue;
    setImageNamed(name, *image);
    if (!held) ++added;
  }
  return added;
}

void UIAssetCatalog::setImageNamed(const std::string& name, const UIImage& image) {
  images_[name] = image.imageWithName(name);
}

void UIAssetCatalog::setColorNamed(const std::string& name, std::shared_ptr<UIColor> color) {
  // An empty colour removes the entry, so a later lookup finds nothing.
  if (color) {
    colors_[name] = color->configuredColor();
  } else {
    colors_.erase(name);
  }
}

std::shared_ptr<UIImage> UIAssetCatalog::imageNamed(const std::string& name) const {
  auto it = images_.find(name);
  return it == images_.end() ? nullptr : it->second;
}

std::shared_ptr<UIColor> UIAssetCatalog::colorNamed(const std::string& name) const {
  auto it = colors_.find(name);
  return it == colors_.end() ? nullptr : it->second;
}
