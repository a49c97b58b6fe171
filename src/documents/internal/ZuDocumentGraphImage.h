#pragma once
// ZuDocumentGraphImage: the picture of a graph element (type 22), drawn by
// the Documents service for a record's values in the colours and size asked.
//
//   ZuDocumentGraphImage::load(deviceParameters, element, values, nullptr, nullptr, 300, 200,
//                              [](const std::optional<Bytes>& image) { ... });

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "library/ZuDocumentServices.h"
#include "platform/foundation/Bytes.h"

class UIColor;
class ZuDocumentElement;
class ZuFolderDocumentObjectPropertyValue;

class ZuDocumentGraphImage {
 public:
  using Values = std::vector<std::shared_ptr<ZuFolderDocumentObjectPropertyValue>>;
  using OnLoaded = std::function<void(const std::optional<Bytes>& image)>;

  // Nothing for an element of another type. Each value with a text is a
  // parameter (its brackets stripped); a size or colour only when given.
  static void load(ZuDocumentServices::Parameters parameters, const ZuDocumentElement& element, const Values& values,
                   const std::shared_ptr<UIColor>& backgroundColor, const std::shared_ptr<UIColor>& foregroundColor,
                   float width, float height, OnLoaded onLoaded);
};
