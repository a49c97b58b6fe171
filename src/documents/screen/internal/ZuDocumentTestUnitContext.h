#pragma once
// ZuDocumentTestUnitContext: the context the element units' tests build
// units in: a phone's main screen of 320 x 480 points, an "Info" document,
// the default style, black text outside a list, texts shown as written and
// the targets of link buttons kept in order. Images come from a real
// document store once one is stored.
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
#include "documents/ZuDocumentElement.h"
#include "documents/ZuDocumentManager.h"
#include "documents/ZuDocumentProperty.h"
#include "documents/components/ZuDocumentViewerStyle.h"
#include "documents/screen/ZuDocumentUnitContext.h"
#include "platform/foundation/NSRunLoop.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIColor.h"
#include "platform/uikit/UIImageJPEG.h"
#include "platform/uikit/UIScreen.h"
#include "runtime/ZuFiles.h"

class ZuDocumentTestUnitContext : public ZuDocumentUnitContext {
 public:
  using Values = std::vector<std::pair<std::string, std::string>>;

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

  // Stores a grey 4 x 4 JPEG as the downloaded image of that element.
  void storeImageWithDocumentElementId(const std::string& id) {
    if (!documentManager_) documentManager_ = std::make_shared<ZuDocumentManager>(nullptr, "");
    ZuFiles("DocumentsLoadedImages", 1)
        .archiveObjectToFile(ZuValue(UIImageJPEGRepresentation(UIImage(4, 4, Bytes(4 * 4 * 4, 0x80)), 1)), id);
  }
  void setTextColor(std::shared_ptr<UIColor> color) { textColor_ = std::move(color); }
  void setListMode(bool listMode) { listMode_ = listMode; }
  // The targets of the link buttons, a button's tag its index.
  const std::vector<std::string>& linkTargets() const { return linkTargets_; }

  const std::shared_ptr<ZuDocument>& document() const override { return document_; }
  const std::shared_ptr<ZuDocumentManager>& documentManager() const override { return documentManager_; }
  const std::shared_ptr<ZuDocumentViewerStyle>& documentViewerStyle() const override { return style_; }
  const std::shared_ptr<UIColor>& textColor() const override { return textColor_; }
  bool listMode() const override { return listMode_; }
  std::string getTranslatedElementTextFromTextWithCommands(const std::string& text) const override { return text; }
  void addLinkButtonWithTarget(UIButton& button, std::string target) override {
    button.setTag(static_cast<std::int64_t>(linkTargets_.size()));
    linkTargets_.push_back(std::move(target));
  }

 private:
  std::shared_ptr<ZuDocument> document_;
  std::shared_ptr<ZuDocumentManager> documentManager_;
  std::shared_ptr<ZuDocumentViewerStyle> style_ = ZuDocumentViewerStyle::defaultStyle();
  std::shared_ptr<UIColor> textColor_ = UIColor::blackColor();
  bool listMode_ = false;
  std::vector<std::string> linkTargets_;
};
