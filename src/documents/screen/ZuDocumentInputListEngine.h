#pragma once
// ZuDocumentInputListEngine: what an input list asks of the screen that
// renders it: the units of one item, built from the list's templates, each
// input's editor reading and writing the answers of that item.
//
//   engine->getInputListItemElementViewsWithInputListInputListCodeInputListItemIndexElementsOnDidGetInputListItemElementViews(
//       list, "Children", 2, templates, [&](Units units) { ... });   // called before it returns
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class ZuDocumentElement;
class ZuDocumentInputListSubview;
class ZuDocumentTopicSubview;

class ZuDocumentInputListEngine {
 public:
  using Units = std::vector<std::shared_ptr<ZuDocumentTopicSubview>>;
  using Elements = std::vector<std::shared_ptr<ZuDocumentElement>>;

  virtual ~ZuDocumentInputListEngine() = default;

  // Builds the units of item `inputListItemIndex` and hands them to the
  // block before it returns.
  virtual void getInputListItemElementViewsWithInputListInputListCodeInputListItemIndexElementsOnDidGetInputListItemElementViews(
      ZuDocumentInputListSubview& inputList, const std::string& inputListCode, std::int64_t inputListItemIndex,
      const Elements& elements, const std::function<void(const Units&)>& onDidGetInputListItemElementViews) = 0;
};
