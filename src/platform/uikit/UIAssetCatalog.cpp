#include "platform/uikit/UIAssetCatalog.h"

#include "platform/foundation/ZuEnvironment.h"

std::shared_ptr<UIAssetCatalog> UIAssetCatalog::mainCatalog() {
  return ZuEnvironment::current()->slot<UIAssetCatalog>().getOrMake([] { return std::make_shared<UIAssetCatalog>(); });
}

void UIAssetCatalog::setMainCatalog(std::shared_ptr<UIAssetCatalog> catalog) {
  ZuEnvironment::current()->slot<UIAssetCatalog>().set(std::move(catalog));
}

void UIAssetCatalog::setImageNamed(const std::string& name, const UIImage& image) {
  images_[name] = image.imageWithName(name);
}

void UIAssetCatalog::setColorNamed(const std::string& name, std::shared_ptr<UIColor> color) {
  if (color) {
    colors_[name] = std::move(color);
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
