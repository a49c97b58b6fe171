#pragma once
// ZuFolderDocumentObjectsHeaderView: the header above a record list opened
// for a parent record: an image at the left and a stack of text lines taken
// from the record's values, as its configuration says, with an optional
// round add button that creates a new document for the list.
//
//   auto header = ZuFolderDocumentObjectsHeaderView::headerViewWithConfigFolderDocumentObject(config, project);
//   header->setFrame({0, 0, width, header->preferredHeight()});
//   header->showCreateDocumentButtonWithOnPressedCreateDocumentButton([weak] { ... });
//   header->setFolderDocumentObject(changed); header->updateView();   // the record changed
//
// The content is built at creation and on each updateView, nothing in
// between. A line whose value is empty is not shown. Main loop only; a
// hexadecimal picture is decoded on the background queue.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/uikit/UIView.h"
#include "records/list/ZuFolderDocumentObjectsHeaderViewConfig.h"

class UIImageView;
class ZuFAB;
class ZuFolderDocumentObject;

class ZuFolderDocumentObjectsHeaderView : public UIView {
  struct Passkey {};

 public:
  using ConfigItem = ZuFolderDocumentObjectsHeaderViewConfigItem;
  using OnPressedCreateDocumentButton = std::function<void()>;

  static constexpr CGFloat kInset = 15;
  static constexpr CGFloat kLineGap = 8;
  static constexpr CGFloat kLinesBottom = 30;
  static constexpr CGFloat kImageSide = 82;
  static constexpr CGFloat kSingleLineHeight = 132;
  static constexpr CGFloat kIconSide = 24;
  static constexpr CGFloat kIconGap = 4;

  ZuFolderDocumentObjectsHeaderView(Passkey, CGRect frame, std::shared_ptr<ZuFolderDocumentObjectsHeaderViewConfig> config,
                                    std::shared_ptr<ZuFolderDocumentObject> folderDocumentObject);
  // A header of zero frame.
  static std::shared_ptr<ZuFolderDocumentObjectsHeaderView> headerViewWithConfigFolderDocumentObject(
      std::shared_ptr<ZuFolderDocumentObjectsHeaderViewConfig> config,
      std::shared_ptr<ZuFolderDocumentObject> folderDocumentObject);

  void setFolderDocumentObject(std::shared_ptr<ZuFolderDocumentObject> record) { folderDocumentObject_ = std::move(record); }
  const std::shared_ptr<ZuFolderDocumentObject>& folderDocumentObject() const { return folderDocumentObject_; }
  // Rebuilds everything from the configuration and the record, and shows
  // the create button again when one was shown.
  void updateView();
  // Only when the configuration allows it: the button, whose press calls back.
  void showCreateDocumentButtonWithOnPressedCreateDocumentButton(OnPressedCreateDocumentButton onPressed);
  void didPressCreateDocumentButton();

  // A line's text: its fixed text, else its property converted, else its format.
  std::string getConfigItemValueWithConfigItem(ConfigItem& configItem) const;
  // The value converted by the line's sub-type.
  static std::string getConvertedDocumentPropertyValueWithConfigItemDocumentPropertyValue(
      const ConfigItem& configItem, const std::string& documentPropertyValue);

  // The height the content needs at the header's width: 132 for one line
  // beside an image, the button's room below the lines when it shows.
  CGFloat preferredHeight();

  const std::shared_ptr<UIView>& view() const { return view_; }
  const std::shared_ptr<UIImageView>& leftImageView() const { return leftImageView_; }
  const std::shared_ptr<UIView>& rightView() const { return rightView_; }
  const std::shared_ptr<UIView>& bottomDividerView() const { return bottomDividerView_; }
  const std::shared_ptr<ZuFAB>& createDocumentButton() const { return createDocumentButton_; }
  // The line views, top to bottom.
  const std::vector<std::shared_ptr<UIView>>& lineViews() const { return lineViews_; }
  std::int64_t rightViewViewCount() const { return rightViewViewCount_; }
  CGFloat leftViewWidth() const { return leftViewWidth_; }

  void layoutSubviews() override;

 private:
  void commonInit();
  void loadHeaderView();
  std::shared_ptr<UIView> getViewWithConfigItem(ConfigItem& configItem) const;
  void updateImageWithConfigItem(ConfigItem& configItem);
  // The lines' area: image height or the lines' stack, whichever is taller.
  CGFloat topViewHeight() const;

  std::shared_ptr<ZuFolderDocumentObjectsHeaderViewConfig> config_;
  std::shared_ptr<ZuFolderDocumentObject> folderDocumentObject_;
  OnPressedCreateDocumentButton onPressedCreateDocumentButton_;
  std::int64_t rightViewViewCount_ = 0;

  std::shared_ptr<UIView> view_;
  std::shared_ptr<UIView> topView_;
  std::shared_ptr<UIView> leftView_;
  std::shared_ptr<UIImageView> leftImageView_;
  std::shared_ptr<UIView> rightView_;
  std::shared_ptr<UIView> bottomDividerView_;
  std::shared_ptr<ZuFAB> createDocumentButton_;
  std::vector<std::shared_ptr<UIView>> lineViews_;
  // One line beside the image: centred on it, in a header 132 high.
  bool singleLineBesideImage_ = false;
  CGFloat leftViewWidth_ = 0;
  CGFloat imageTop_ = kInset;
};
