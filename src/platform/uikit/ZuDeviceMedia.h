#pragma once
// ZuDeviceMedia: what the device holds for its pickers, which tests and the
// app's start feed: the photo library's pictures, whether there is a camera
// and the picture it takes next, the files its file providers offer, and
// the person's answer to the camera's access question. A fresh device has
// a camera, one sample photo and no files, as a simulator does.
//
//   ZuDeviceMedia::shared()->setPhotos({{"Beach", beachImage}});
//   ZuDeviceMedia::shared()->setHasCamera(false);   // "Uw toestel heeft geen camera"
//
// Main thread only.

#include <memory>
#include <string>
#include <utility>
#include <vector>

class UIImage;

class ZuDeviceMedia {
 public:
  struct Photo {
    std::string name;
    std::shared_ptr<UIImage> image;
  };
  // The camera's access, as the platform numbers it.
  enum class AuthorizationStatus { NotDetermined = 0, Restricted = 1, Denied = 2, Authorized = 3 };

  ZuDeviceMedia();

  // The device of the installed environment.
  static std::shared_ptr<ZuDeviceMedia> shared();
  static void setShared(std::shared_ptr<ZuDeviceMedia> media);

  const std::vector<Photo>& photos() const { return photos_; }
  void setPhotos(std::vector<Photo> photos) { photos_ = std::move(photos); }
  bool hasCamera() const { return hasCamera_; }
  void setHasCamera(bool hasCamera) { hasCamera_ = hasCamera; }
  // The picture the camera takes; the first photo when none is set.
  std::shared_ptr<UIImage> cameraPicture() const;
  void setCameraPicture(std::shared_ptr<UIImage> picture) { cameraPicture_ = std::move(picture); }
  // Paths of the files the file providers offer.
  const std::vector<std::string>& documentPaths() const { return documentPaths_; }
  void setDocumentPaths(std::vector<std::string> paths) { documentPaths_ = std::move(paths); }
  AuthorizationStatus cameraAuthorizationStatus() const { return cameraAuthorizationStatus_; }
  void setCameraAuthorizationStatus(AuthorizationStatus status) { cameraAuthorizationStatus_ = status; }

  // The sample photo of a fresh device: 320 x 240 pixels of sky over sand.
  static std::shared_ptr<UIImage> samplePhoto();

 private:
  std::vector<Photo> photos_;
  bool hasCamera_ = true;
  std::shared_ptr<UIImage> cameraPicture_;
  std::vector<std::string> documentPaths_;
  AuthorizationStatus cameraAuthorizationStatus_ = AuthorizationStatus::Authorized;
};
