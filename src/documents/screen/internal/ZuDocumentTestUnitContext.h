#pragma once
// ZuDocumentTestUnitContext: the context the element units' tests build
// units in: a phone's main screen of 320 x 480 points, an "Info" document,
// the default style, black text outside a list, texts shown as written and
// the targets of link buttons kept in order. Images come from a real
// document store once one is stored. Editors built in it store into a real
// answer store once one is opened (give the test a fresh home first), take
// tags from 1 on, and report their stored edits as lines ("visibility
// Code", "rule R", "picker 1 Code 3").
//
//   ZuTaskEnvironment env;                        // first: a fresh home
//   ZuDocumentTestUnitContext context;
//   context.storeImageWithDocumentElementId("{img}");
//   auto unit = ZuDocumentElementUnit::unitWithElementContextWidth(
//       *ZuDocumentTestUnitContext::element(2, {{"ElementId", "{img}"}}), context, 320);
//
// For tests only.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "documents/ZuDocument.h"
#include "documents/ZuDocumentAnswerStore.h"
#include "documents/ZuDocumentElement.h"
#include "documents/ZuDocumentManager.h"
#include "documents/ZuDocumentProperty.h"
#include "documents/components/ZuDocumentAutocompleteControl.h"
#include "documents/components/ZuDocumentViewerStyle.h"
#include "documents/components/ZuSearchItemSource.h"
#include "documents/screen/ZuDocumentInputContext.h"
#include "documents/screen/ZuDocumentInputDelegate.h"
#include "platform/foundation/NSRunLoop.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIColor.h"
#include "platform/uikit/UIImageJPEG.h"
#include "platform/uikit/UIScreen.h"
#include "runtime/ZuFiles.h"

class ZuDocumentTestUnitContext : public ZuDocumentInputContext {
 public:
  using Values = std::vector<std::pair<std::string, std::string>>;

  // Keeps what the editors report, one line each.
  class Reports : public ZuDocumentInputDelegate {
   public:
    void setElementVisibilitiesWithPropertyCode(const std::string& code) override {
      lines.push_back("visibility " + code);
    }
    void performRefreshRuleWithRefreshRuleCode(const std::string& code) override { lines.push_back("rule " + code); }
    void showDateTimePickerOfTypeDocumentPropertyCodeDocumentPropertyValueTextFieldTag(
        std::int32_t type, const std::string& code, const std::optional<std::chrono::system_clock::time_point>& date,
        std::int64_t tag) override {
      lines.push_back("picker " + std::to_string(type) + " " + code + " " + std::to_string(tag) +
                      (date ? " dated" : ""));
    }
    void showImagePickerWithSourceTypePropertyTypeCodeMaximumLengthImageViewOnFinished(
        std::int32_t sourceType, const std::string& code, std::int32_t maximumLength,
        const std::shared_ptr<UIImageView>& /*imageView*/, std::function<void()> onFinished) override {
      lines.push_back("image picker " + std::to_string(sourceType) + " " + code + " " + std::to_string(maximumLength));
      onImagePicked = std::move(onFinished);
    }
    void presentModalViewController(const std::shared_ptr<UIViewController>& controller) override {
      lines.push_back("present");
      presented = controller;
    }
    void previewFileWithFileDataFileName(const Bytes& data, const std::string& name) override {
      lines.push_back("preview " + name + " " + std::to_string(data.size()));
    }
    void showFullScreenImageWithData(const Bytes& data) override {
      lines.push_back("full screen " + std::to_string(data.size()));
    }
    std::shared_ptr<UIViewController> hostViewController() const override { return host.lock(); }
    std::vector<std::string> lines;
    // The screen on whose navigation editors push theirs; none by default.
    std::weak_ptr<UIViewController> host;
    // The finish action of the last image picker asked for.
    std::function<void()> onImagePicked;
    // The last screen presented.
    std::shared_ptr<UIViewController> presented;
  };

  explicit ZuDocumentTestUnitContext(std::string documentTypeCode = "Info")
      : document_(std::make_shared<ZuDocument>("DOC", "Document", std::move(documentTypeCode), 1,
                                               NSRunLoop::mainRunLoop()->wallNow(), ZuDocument::Topics{})) {
    UIScreen::setMainScreen(std::make_shared<UIScreen>(CGRect{0, 0, 320, 480}, 2));
  }

  // An element of that kind with these properties, in the body.
  static std::shared_ptr<ZuDocumentElement> element(std::int32_t kind, const Values& values,
                                                    ZuDocumentElement::Expressions rules = {}) {
    ZuDocumentElement::Properties properties;
    for (const auto& [code, value] : values) {
      properties.push_back(std::make_shared<ZuDocumentProperty>(
          ZuDocumentProperty::Fields{.documentPropertyCode = code, .documentPropertyValue = value}));
    }
    return std::make_shared<ZuDocumentElement>(kind, 1, std::move(properties), std::nullopt, std::move(rules));
  }

  // An input-property element with one property of these fields, in the
  // body.
  static std::shared_ptr<ZuDocumentElement> inputElement(ZuDocumentProperty::Fields fields,
                                                         ZuDocumentElement::Expressions rules = {}) {
    return std::make_shared<ZuDocumentElement>(
        10, 1, ZuDocumentElement::Properties{std::make_shared<ZuDocumentProperty>(std::move(fields))}, std::nullopt,
        std::move(rules));
  }

  // Stores a grey 4 x 4 JPEG as the downloaded image of that element.
  void storeImageWithDocumentElementId(const std::string& id) {
    if (!documentManager_) documentManager_ = std::make_shared<ZuDocumentManager>(nullptr, nullptr, "");
    ZuFiles("DocumentsLoadedImages", 1)
        .archiveObjectToFile(ZuValue(UIImageJPEGRepresentation(UIImage(4, 4, Bytes(4 * 4 * 4, 0x80)), 1)), id);
  }
  // Opens the answer store of a test folder document for the editors.
  const std::shared_ptr<ZuDocumentAnswerStore>& openAnswerStore() {
    answerStore_ = ZuDocumentAnswerStore::answerStoreWithFolderDocumentIdAnswerStoreIdentifierDocumentManager(
        "{fd-test}", std::nullopt, nullptr);
    return answerStore_;
  }
  void setUserDefaultsDocument(std::shared_ptr<ZuDocument> document) { userDefaultsDocument_ = std::move(document); }
  std::vector<std::string>& reports() { return reports_->lines; }
  Reports& reporter() { return *reports_; }
  void setTextColor(std::shared_ptr<UIColor> color) { textColor_ = std::move(color); }
  void setListMode(bool listMode, std::int32_t listModeType = 0) {
    listMode_ = listMode;
    listModeType_ = listModeType;
  }
  // The targets of the link buttons, a button's tag its index.
  const std::vector<std::string>& linkTargets() const { return linkTargets_; }

  const std::shared_ptr<ZuDocument>& document() const override { return document_; }
  const std::shared_ptr<ZuDocumentManager>& documentManager() const override { return documentManager_; }
  const std::shared_ptr<ZuDocumentViewerStyle>& documentViewerStyle() const override { return style_; }
  const std::shared_ptr<UIColor>& textColor() const override { return textColor_; }
  bool listMode() const override { return listMode_; }
  std::int32_t listModeType() const override { return listModeType_; }
  std::string getTranslatedElementTextFromTextWithCommands(const std::string& text) const override { return text; }
  void addLinkButtonWithTarget(UIButton& button, std::string target) override {
    button.setTag(static_cast<std::int64_t>(linkTargets_.size()));
    linkTargets_.push_back(std::move(target));
  }
  const std::shared_ptr<ZuDocumentAnswerStore>& answerStore() const override { return answerStore_; }
  std::int32_t topicIndex() const override { return 1; }
  float inputLeftLabelWidth() const override { return 80; }
  const std::shared_ptr<ZuDocument>& userDefaultsDocument() const override { return userDefaultsDocument_; }
  std::int32_t inputCount() const override { return inputCount_; }
  void setInputCount(std::int32_t count) override { inputCount_ = count; }
  std::weak_ptr<ZuDocumentInputDelegate> inputDelegate() const override { return reports_; }
  std::shared_ptr<ZuSearchItemSource> searchItemSource() const override { return searchItemSource_; }
  void setSearchItemSource(std::shared_ptr<ZuSearchItemSource> source) { searchItemSource_ = std::move(source); }
  std::shared_ptr<ZuDocumentAutocompleteControl> documentAutocompleteControl() const override {
    return autocompleteControl_;
  }
  void setDocumentAutocompleteControl(std::shared_ptr<ZuDocumentAutocompleteControl> control) {
    autocompleteControl_ = std::move(control);
  }

 private:
  std::shared_ptr<ZuDocument> document_;
  std::shared_ptr<ZuDocumentManager> documentManager_;
  std::shared_ptr<ZuDocumentViewerStyle> style_ = ZuDocumentViewerStyle::defaultStyle();
  std::shared_ptr<UIColor> textColor_ = UIColor::blackColor();
  bool listMode_ = false;
  std::int32_t listModeType_ = 0;
  std::vector<std::string> linkTargets_;
  std::shared_ptr<ZuDocumentAnswerStore> answerStore_;
  std::shared_ptr<ZuDocument> userDefaultsDocument_;
  std::int32_t inputCount_ = 1;
  std::shared_ptr<Reports> reports_ = std::make_shared<Reports>();
  std::shared_ptr<ZuSearchItemSource> searchItemSource_;
  std::shared_ptr<ZuDocumentAutocompleteControl> autocompleteControl_;
};
