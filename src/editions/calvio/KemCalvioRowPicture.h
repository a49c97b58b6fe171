#pragma once
// KemCalvioRowPicture: what the Calvio document rows read from a document's
// "List" topic (the first of that type; no other is searched) and how they
// load its pictures: at the picture view's size, over the placeholder
// "IconProfileDefault", refreshing any kept copy.
//
//   if (auto topic = KemCalvioRowPicture::firstListTopic(*document)) ...
//   KemCalvioRowPicture::loadImageOfElementIntoImageView(*image, pictureView);

#include <memory>

class UIImageView;
class ZuDocument;
class ZuDocumentElement;
class ZuDocumentTopic;

class KemCalvioRowPicture {
 public:
  KemCalvioRowPicture() = delete;

  static std::shared_ptr<ZuDocumentTopic> firstListTopic(const ZuDocument& document);
  static void loadImageOfElementIntoImageView(const ZuDocumentElement& image,
                                              const std::shared_ptr<UIImageView>& imageView);
};
