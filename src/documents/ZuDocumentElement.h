#pragma once
// ZuDocumentElement: one element of a topic (a heading, text, image, input,
// button, list or block marker, ...) with its properties and visibility
// rules. An input-list element (kind 23) also holds the elements of one list
// item, the same objects that stand in the topic.
//
//   auto image = std::make_shared<ZuDocumentElement>(ZuDocumentElement::kImage, 1, properties, std::nullopt,
//                                                    ZuDocumentElement::Expressions{});
//   image->getImageUrlWithWidthHeight(100, 50);   // "http://<DefaultServer>/...&ImageWidth=200&ImageHeight=100"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/foundation/Bytes.h"
#include "platform/foundation/NSCoding.h"

class NSKeyedUnarchiver;
class ZuDocumentProperty;
class ZuDocumentVisibilityExpression;

class ZuDocumentElement : public NSCoding {
  // Only the archive reader builds an element field by field.
  struct ArchivedTag {
    explicit ArchivedTag() = default;
  };

 public:
  using Properties = std::vector<std::shared_ptr<ZuDocumentProperty>>;
  using Expressions = std::vector<std::shared_ptr<ZuDocumentVisibilityExpression>>;
  using Elements = std::vector<std::shared_ptr<ZuDocumentElement>>;

  // Element kinds (documentElementType) this model reads; the screens
  // dispatch on the others.
  static constexpr std::int32_t kImage = 2;
  static constexpr std::int32_t kConfiguration = 8;
  static constexpr std::int32_t kInputProperty = 10;
  static constexpr std::int32_t kInputListBegin = 23;

  // The id is the value of the first "ElementId" property, or a new GUID.
  ZuDocumentElement(std::int32_t documentElementType, std::int32_t documentElementLocation,
                    Properties documentProperties, std::optional<Bytes> documentElementData,
                    Expressions visibilityExpressions);
  explicit ZuDocumentElement(ArchivedTag) {}

  const std::string& documentElementId() const { return documentElementId_; }
  std::int32_t documentElementType() const { return documentElementType_; }
  // 0 fixed top area, 1 scrolling body, 2 footer; elsewhere nowhere.
  std::int32_t documentElementLocation() const { return documentElementLocation_; }
  const std::optional<Bytes>& documentElementData() const { return documentElementData_; }
  void setDocumentElementData(std::optional<Bytes> data) { documentElementData_ = std::move(data); }
  // The document version whose media was last downloaded for the element.
  std::int32_t documentElementDataVersionNumber() const { return documentElementDataVersionNumber_; }
  void setDocumentElementDataVersionNumber(std::int32_t version) { documentElementDataVersionNumber_ = version; }
  bool documentElementLoaded() const { return documentElementLoaded_; }
  void setDocumentElementLoaded(bool loaded) { documentElementLoaded_ = loaded; }
  const Properties& documentProperties() const { return documentProperties_; }
  const Expressions& visibilityExpressions() const { return visibilityExpressions_; }
  // An input list's item elements and list code; empty otherwise.
  const Elements& documentElements() const { return documentElements_; }
  const std::string& documentElementCode() const { return documentElementCode_; }
  void setDocumentElementCodeElements(std::string code, Elements elements);

  // For an image element, its download address on the bundle's
  // "DefaultServer" (plain HTTP) with twice the size asked for when both
  // sides are above 0; "" for every other kind.
  std::string getImageUrlWithWidthHeight(double width, double height) const;
  // For an input-property element the code of its first property; "" otherwise.
  std::string getPropertyTypeCode() const;
  // The value of the first property with `code`; "" when none.
  std::string getDocumentPropertyValueWithDocumentPropertyCode(std::string_view code) const;

  // Clears id, data and list code, resets item elements, properties and
  // rule nodes and drops the three lists.
  void reset();

  void encodeWithCoder(NSKeyedArchiver& coder) const override;
  std::string className() const override { return "ZuDocumentElement"; }
  // A missing or mistyped key reads as "", 0, NO, no data or an empty list.
  static std::shared_ptr<ZuDocumentElement> initWithCoder(NSKeyedUnarchiver& coder);

 private:
  // The first property with `code`; null when none.
  const ZuDocumentProperty* propertyWithCode(std::string_view code) const;

  std::string documentElementId_;
  std::int32_t documentElementType_ = 0;
  std::int32_t documentElementLocation_ = 0;
  std::optional<Bytes> documentElementData_;
  std::int32_t documentElementDataVersionNumber_ = 0;
  bool documentElementLoaded_ = false;
  Properties documentProperties_;
  Expressions visibilityExpressions_;
  Elements documentElements_;
  std::string documentElementCode_;
};
