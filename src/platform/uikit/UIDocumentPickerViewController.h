#pragma once
// UIDocumentPickerViewController: the system screen that takes a file from
// the device's file providers. It lists the files the device offers
// (ZuDeviceMedia) as buttons by name, under its bar with a Cancel item; a pick or a
// cancel closes the picker (the platform does that) and then tells the
// delegate: a pick with the list of chosen paths. Tests may also hand the
// chosen paths in directly.
//
//   auto picker = std::make_shared<UIDocumentPickerViewController>(
//       std::vector<std::string>{"public.content"}, UIDocumentPickerMode::Import);
//   picker->setDelegate(receiver);
//   host->presentViewControllerAnimatedCompletion(picker, true, nullptr);
//   picker->pickDocumentsAtPaths({"/tmp/report.pdf"});
//
// Main thread only.

#include <memory>
#include <string>
#include <vector>

#include "platform/uikit/UIViewController.h"

class UIButton;
class UIDocumentPickerViewController;

enum class UIDocumentPickerMode { Import = 0, Open = 1, ExportToService = 2, MoveToService = 3 };

class UIDocumentPickerDelegate {
 public:
  virtual ~UIDocumentPickerDelegate() = default;
  // The chosen files' paths, in order.
  virtual void documentPickerDidPickDocumentsAtURLs(UIDocumentPickerViewController& /*picker*/,
                                                    const std::vector<std::string>& /*paths*/) {}
  // One chosen file's path: older systems' report.
  virtual void documentPickerDidPickDocumentAtURL(UIDocumentPickerViewController& /*picker*/,
                                                  const std::string& /*path*/) {}
  virtual void documentPickerWasCancelled(UIDocumentPickerViewController& /*picker*/) {}
};

class UIDocumentPickerViewController : public UIViewController {
 public:
  UIDocumentPickerViewController(std::vector<std::string> documentTypes, UIDocumentPickerMode mode)
      : documentTypes_(std::move(documentTypes)), mode_(mode) {}

  const std::vector<std::string>& documentTypes() const { return documentTypes_; }
  UIDocumentPickerMode documentPickerMode() const { return mode_; }
  void setDelegate(std::weak_ptr<UIDocumentPickerDelegate> delegate) { delegate_ = std::move(delegate); }

  // The person's pick and cancel, as the buttons do them.
  void pickDocumentsAtPaths(const std::vector<std::string>& paths);
  // A pick as older systems report it: one file.
  void pickDocumentAtPath(const std::string& path);
  void cancel();

 protected:
  void loadView() override;

 private:
  void documentTapped(UIButton& button);
  void cancelTapped();
  // The platform closes the picker before it reports.
  void close();

  std::vector<std::string> documentTypes_;
  UIDocumentPickerMode mode_;
  std::weak_ptr<UIDocumentPickerDelegate> delegate_;
};
