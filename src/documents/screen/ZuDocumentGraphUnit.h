#pragma once
// ZuDocumentGraphUnit: a graph element on a document page: a picture the
// server draws for the screen's record values. Its "Graph" settings
// ("<Class><DocumentGraph><DocumentGraphWidth>400</DocumentGraphWidth>
// <DocumentGraphHeight>300</DocumentGraphHeight></DocumentGraph></Class>")
// give the designed size; the unit takes the width it is given and the
// height in proportion, shows "DVGraphLoading" over the graph's
// background until the picture comes, and "DVGraphLoadingFailed" when
// none comes or the reply is no picture (the server's XML error text).
//
//   if (auto unit = ZuDocumentGraphUnit::addGraphToViewElement(*element, *screen, 320)) ...
//
// Main thread only.

#include <memory>
#include <optional>

#include "documents/screen/ZuDocumentElementUnit.h"
#include "platform/foundation/Bytes.h"

class UIImageView;
class UILabel;

class ZuDocumentGraphUnit : public ZuDocumentElementUnit {
 public:
  // None without settings, or with a designed width or height that is not
  // above 0, which gives no sound height.
  static std::shared_ptr<ZuDocumentGraphUnit> addGraphToViewElement(const ZuDocumentElement& element,
                                                                    ZuDocumentUnitContext& context, CGFloat width);

  ZuDocumentGraphUnit(const ZuDocumentElement& element, CGSize size);

  CGFloat spaceAfter(bool firstOfArea, const ZuDocumentTopicSubview* next) const override {
    return ZuDocumentTopicSubview::spaceAfter(firstOfArea, next);
  }
  // Shows the picture, or the failure for none or bytes that are no picture.
  void showGraphImage(const std::optional<Bytes>& image);
  const std::shared_ptr<UIImageView>& imageView() const { return imageView_; }
  const std::shared_ptr<UILabel>& loadingLabel() const { return loadingLabel_; }

 private:
  std::shared_ptr<UIImageView> imageView_;
  std::shared_ptr<UILabel> loadingLabel_;
};
