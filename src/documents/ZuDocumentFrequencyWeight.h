#pragma once
// ZuDocumentFrequencyWeight: how many more times an advertisement document
// may be shown. Archived under "documentId" (the document's code) and
// "frequencyWeight" (32-bit).
//
//   auto weight = std::make_shared<ZuDocumentFrequencyWeight>("Banner", 3);
//   weight->setFrequencyWeight(weight->frequencyWeight() - 1);   // shown once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/foundation/NSCoding.h"

class NSKeyedUnarchiver;

class ZuDocumentFrequencyWeight : public NSCoding {
 public:
  ZuDocumentFrequencyWeight(std::string documentId, std::int32_t frequencyWeight);

  const std::string& documentId() const { return documentId_; }
  std::int32_t frequencyWeight() const { return frequencyWeight_; }
  void setFrequencyWeight(std::int32_t frequencyWeight) { frequencyWeight_ = frequencyWeight; }

  void encodeWithCoder(NSKeyedArchiver& coder) const override;
  std::string className() const override { return "ZuDocumentFrequencyWeight"; }
  // A missing or mistyped key reads as "" or 0.
  static std::shared_ptr<ZuDocumentFrequencyWeight> initWithCoder(NSKeyedUnarchiver& coder);

 private:
  std::string documentId_;
  std::int32_t frequencyWeight_ = 0;
};
