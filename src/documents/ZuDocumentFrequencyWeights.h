#pragma once
// ZuDocumentFrequencyWeights: how many showings each advertisement has left,
// one archived ZuDocumentFrequencyWeight per advertisement in a store of its
// own, and the choice among advertisements that spends them. The document
// store and the advertisement store each keep one over their own
// advertisements.
//
//   ZuDocumentFrequencyWeights weights(ZuFiles("ADVERTISEMENTS_FREQUENCY_WEIGHTS", 1, ZuFiles::Keeping::kCache),
//                                      [](const ZuDocument& d) { return d.folderDocumentId(); });
//   auto shown = weights.pick(advertisements, "AdList", true, {1});   // one showing spent
//
// An advertisement without a record has its full maximum left. When every
// advertisement of a type is used up, all records are removed and the choice
// is made once more, once: advertisements whose maximum is 0 stay out
// without making the reset repeat. No locks: the files are written whole.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "runtime/ZuFiles.h"

class ZuDocument;
class ZuDocumentFrequencyWeight;

class ZuDocumentFrequencyWeights {
 public:
  using Documents = std::vector<std::shared_ptr<ZuDocument>>;
  // The record's file name for an advertisement.
  using FileName = std::function<std::string(const ZuDocument&)>;

  ZuDocumentFrequencyWeights(ZuFiles store, FileName fileName);

  // Those of `advertisements` of the type (letter case ignored) in one of
  // the languages or for every language (99999), in their order; with
  // `checkFrequencyWeight` only those with showings left, resetting as above.
  // Without it the records are neither read nor written.
  Documents eligible(const Documents& advertisements, const std::string& documentTypeCode, bool checkFrequencyWeight,
                     const std::vector<std::int32_t>& documentLanguages) const;
  // One of the eligible, drawn uniformly; with `checkFrequencyWeight` its
  // showing is spent. None when none is eligible.
  std::shared_ptr<ZuDocument> pick(const Documents& advertisements, const std::string& documentTypeCode,
                                   bool checkFrequencyWeight, const std::vector<std::int32_t>& documentLanguages) const;

  // Every readable record, in file-name order.
  std::vector<std::shared_ptr<ZuDocumentFrequencyWeight>> getCurrentFrequencyWeights() const;
  std::shared_ptr<ZuDocumentFrequencyWeight> getCurrentFrequencyWeightForDocument(
      const std::shared_ptr<ZuDocument>& document) const;
  // The last "FrequencyWeight" of a configuration element of a topic whose
  // type holds "fullscreen" or "banner" (letter case ignored); 1 without one.
  static std::int32_t getMaxFrequencyWeightForDocument(const std::shared_ptr<ZuDocument>& document);
  // Spends one showing, from the maximum when there is no record; no floor.
  void decreaseFrequencyWeight(const std::shared_ptr<ZuDocument>& document) const;
  // Removes every record: every advertisement has its maximum again.
  void reset() const;

 private:
  // Sets `matched` when an advertisement of the type and languages exists.
  Documents eligibleOnce(const Documents& advertisements, const std::string& lowerTypeCode, bool checkFrequencyWeight,
                         const std::vector<std::int32_t>& documentLanguages, bool& matched) const;

  ZuFiles store_;
  FileName fileName_;
};
