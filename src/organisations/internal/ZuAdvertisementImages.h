#pragma once
// ZuAdvertisementImages: whether an advertisement shows all its pictures.
// The document viewer leaves out an image the device does not hold, and
// nothing else downloads an advertisement's images, so its views ask for
// them themselves when one is missing.
//
//   if (ZuAdvertisementImages::documentLacksImages(*document, *store)) store->loadImagesForDocument...

class ZuDocument;
class ZuDocumentManager;

class ZuAdvertisementImages {
 public:
  // An image element of the document whose picture the store lacks.
  static bool documentLacksImages(const ZuDocument& document, const ZuDocumentManager& store);
};
