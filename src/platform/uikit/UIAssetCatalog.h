#pragma once
// UIAssetCatalog: the images and colours the app bundle carries by name.
//
// The environment (ZuEnvironment.h) holds the main catalogue; the app fills
// it from its resources at start, a test installs one with what it needs in
// its fresh environment:
//
//   auto catalog = std::make_shared<UIAssetCatalog>();
//   catalog->setImageNamed("IconNoFile", image);
//   catalog->setColorNamed("KemDividerColor", UIColor::redColor());
//   UIAssetCatalog::setMainCatalog(catalog);
//   UIImage::imageNamed("IconNoFile");        // the image, named "IconNoFile"
//
// The app's launch (UIApplicationMain) adds the bundle's "Images" folder
// (the pictures that are the edition's own), then the shared artwork its
// "SharedImages" folder holds for every name the edition does not draw
// itself, and the colours of its "Colors.plist".
//
// Only valid on the main thread.

#include <cstddef>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "platform/uikit/UIColor.h"
#include "platform/uikit/UIImage.h"

class UIAssetCatalog {
 public:
  // The bundle's catalogue; empty until the app or a test fills it.
  static std::shared_ptr<UIAssetCatalog> mainCatalog();
  // Replaces the main catalogue; an empty pointer installs an empty one.
  static void setMainCatalog(std::shared_ptr<UIAssetCatalog> catalog);

  // Adds the PNG files of a folder, each under its file name without
  // ".png" and without a scale suffix ("@2x" and "@3x" give the scale, 1
  // without one). Of two files of one name the larger scale is kept; files
  // that cannot be read are left out. Returns the number added.
  std::size_t addImagesInFolder(const std::filesystem::path& folder);
  // Adds, as addImagesInFolder does, the images of a folder whose names the
  // catalogue does not hold yet: a name it holds keeps its image, whatever
  // the scales. Returns the number added.
  std::size_t addMissingImagesInFolder(const std::filesystem::path& folder);
  // Adds the colours of a property list whose dictionary names each colour
  // with its hexadecimal text ("1d5c8c"); entries of another kind, and a
  // file that is no such list, add nothing. Returns the number added.
  std::size_t addColorsInPropertyList(const std::filesystem::path& file);
  // Stores a copy of the image that answers the name.
  void setImageNamed(const std::string& name, const UIImage& image);
  // Stores the colour as configured (UIColor::isConfigured): the bundle
  // picked it.
  void setColorNamed(const std::string& name, std::shared_ptr<UIColor> color);

  // Empty when the catalogue has no such entry.
  std::shared_ptr<UIImage> imageNamed(const std::string& name) const;
  std::shared_ptr<UIColor> colorNamed(const std::string& name) const;

 private:
  // Adds a folder's images but those named in `kept`.
  std::size_t addImagesInFolderExcept(const std::filesystem::path& folder, const std::set<std::string>& kept);

  std::map<std::string, std::shared_ptr<UIImage>> images_;
  std::map<std::string, std::shared_ptr<UIColor>> colors_;
};
