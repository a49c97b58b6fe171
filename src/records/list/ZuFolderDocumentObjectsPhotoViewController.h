#pragma once
// ZuFolderDocumentObjectsPhotoViewController: pages through the pictures of
// a set of records, one at a time, with previous and next buttons that wrap
// around at both ends, and "5 of 12" between them; a swipe to the left pages
// on and one to the right back, as the buttons. Each picture is the
// stored file that a record's picture property names, loaded from the
// Documents service.
//
//   auto pager = std::make_shared<ZuFolderDocumentObjectsPhotoViewController>();
//   pager->setFolderDocumentObjects(records);     // at least one
//   pager->setStartIndex(4);
//   pager->setPhotoDocumentPropertyCode("Photo");
//   navigation->pushViewControllerAnimated(pager, true);
//
// A record without a picture, and a failed download, show their reason in
// place of the picture; the person can page on. Main loop only.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/uikit/UIViewController.h"

class UIActivityIndicatorView;
class UIButton;
class UIImageView;
class UILabel;
class UIView;
class ZuFolderDocumentObject;

class ZuFolderDocumentObjectsPhotoViewController : public UIViewController {
 public:
  using Records = std::vector<std::shared_ptr<ZuFolderDocumentObject>>;

  void setFolderDocumentObjects(Records records) { folderDocumentObjects_ = std::move(records); }
  void setStartIndex(std::int64_t index) { startIndex_ = index; }
  void setPhotoDocumentPropertyCode(std::string code) { photoDocumentPropertyCode_ = std::move(code); }
  std::int64_t index() const { return index_; }

  void viewDidLoad() override;
  // Places the picture above a bar of the buttons around the position.
  void viewDidLayoutSubviews() override;

  // Wraps the position around the records and shows that record's picture.
  void showPhotoAtIndex(std::int64_t index);
  // The picture a binary value text names ("binaryid:{..},filename:..").
  void showPhotoWithDocumentPropertyValue(const std::string& documentPropertyValue);
  void showErrorMessage(const std::string& message);
  void showLoadingView();
  void hideLoadingView();
  void didPressPreviousButton();
  void didPressNextButton();
  void didSwipeRight() { didPressPreviousButton(); }
  void didSwipeLeft() { didPressNextButton(); }

  // The address of a picture on the Documents service; none without a file id.
  std::optional<std::string> photoAddressWithDocumentPropertyValue(const std::string& documentPropertyValue) const;

  const std::shared_ptr<UIImageView>& photoImageView() const { return photoImageView_; }
  const std::shared_ptr<UIButton>& previousButton() const { return previousButton_; }
  const std::shared_ptr<UIButton>& nextButton() const { return nextButton_; }
  const std::shared_ptr<UILabel>& indexLabel() const { return indexLabel_; }
  const std::shared_ptr<UIView>& errorView() const { return errorView_; }
  const std::shared_ptr<UILabel>& errorMessageLabel() const { return errorMessageLabel_; }
  const std::shared_ptr<UIView>& loadingView() const { return loadingView_; }

 private:
  void setUpViews();

  Records folderDocumentObjects_;
  std::string photoDocumentPropertyCode_;
  std::int64_t startIndex_ = 0;
  std::int64_t index_ = 0;
  std::shared_ptr<UIImageView> photoImageView_;
  std::shared_ptr<UIButton> previousButton_;
  std::shared_ptr<UIButton> nextButton_;
  std::shared_ptr<UILabel> indexLabel_;
  std::shared_ptr<UIView> errorView_;
  std::shared_ptr<UILabel> errorMessageLabel_;
  std::shared_ptr<UIView> loadingView_;
  std::shared_ptr<UILabel> loadingViewLabel_;
  std::shared_ptr<UIActivityIndicatorView> loadingSpinner_;
};
