/*
 * Fills a store's answers from a record in two passes. The first walks the value tree at once,
 * files the top-level answers and queues a Download for each content whose bytes are still needed.
 * The second starts those downloads, and each reply finds its answer again by top-level code and
 * item indexes, because the store may have changed meanwhile. The import object owns the queue and
 * the count of running downloads, and its callbacks keep it alive until the last one has ended.
 */
#include "documents/internal/ZuDocumentRecordImport.h"

#include <utility>

#include "documents/ZuDocumentElement.h"
#include "documents/ZuDocumentElementInputAnswer.h"
#include "documents/ZuDocumentManager.h"
#include "library/ZuDocumentServices.h"
#include "library/ZuDocumentDownload.h"
#include "platform/foundation/ZuDownloadLimits.h"
#include "platform/foundation/NSString.h"
#include "platform/foundation/ZuSystemLog.h"
#include "records/ZuFolderDocumentObjectPropertyValue.h"
#include "runtime/NSString.h"

namespace {

constexpr std::int32_t kDateTime = 8;
constexpr std::int32_t kDate = 9;
constexpr std::int32_t kTime = 10;

bool isInputList(const ZuDocumentElementInputAnswer& answer) {
  const auto& element = answer.inputAnswerDocumentElement();
  return element && element->documentElementType() == ZuDocumentElement::kInputListBegin;
}

std::int64_t contentVersionOf(const std::map<std::string, std::string>& descriptor) {
  const auto version = descriptor.find("binaryversion");
  // A descriptor without a version counts as 0, so it asks for no download when the answer already
  // holds version 0 or higher.
  return version == descriptor.end() ? 0 : NSString::intValue(version->second);
}

std::string contentIdOf(const std::map<std::string, std::string>& descriptor) {
  const auto id = descriptor.find("binaryid");
  return id == descriptor.end() ? "" : NSString::stringByStrippingBrackets(id->second);
}

void logFailure(const std::string& reason) {
  ZuSystemLog::write("[ZuDocumentAnswerStore] value update failed with exception: " + reason);
}

}  // namespace

void ZuDocumentRecordImport::importValuesIntoStoreOnImported(const std::shared_ptr<ZuDocumentAnswerStore>& store,
                                                             const Values& values, std::function<void()> onImported) {
  store->folderDocumentObjectPropertyValues_ = values;
  auto import = std::make_shared<ZuDocumentRecordImport>(Key(), store);
  import->onImported_ = std::move(onImported);
  import->importValues(values, nullptr, "", {});
  import->startDownloads();
}

ZuDocumentAnswerStore::Answers ZuDocumentRecordImport::importValues(const Values& values, const Answer& parent,
                                                                     const std::string& topCode,
                                                                     const std::vector<std::size_t>& path) {
  ZuDocumentAnswerStore::Answers built;
  for (const auto& value : values) {
    if (!value) continue;
    const std::string& code = value->documentPropertyCode();
    Answer answer = parent ? parent->getInputAnswerWithPropertyTypeCode(code) : store_->getAnswerWithPropertyTypeCode(code);
    if (!answer) answer = store_->createAnswerWithPropertyTypeCode(code);
    if (!answer && parent && isInputList(*parent)) {
      answer = std::make_shared<ZuDocumentElementInputAnswer>(
          code, ZuDocumentElementInputAnswer::kInputListItemTopicIndex, 0, 0,
          ZuDocumentElementInputAnswer::kInputListItemPropertyType,
          ZuDocumentElementInputAnswer::kInputListItemPropertyName, nullptr, nullptr);
    }
    if (!answer) continue;
    const std::string top = parent ? topCode : code;
    std::vector<std::size_t> place = path;
    // The index is the number of items built so far, not the position in the record. If the first
    // of three values is skipped, the second gets index 0 and the third index 1, which matches the
    // list given to setInputAnswerValues and so the lookup in keepDownloaded.
    if (parent) place.push_back(built.size());
    if (!takeValue(*answer, *value, top, place)) continue;
    if (!value->documentPropertyValues().empty()) {
      // Nested items are set before the top answer is filed below, so one file holds the whole
      // tree. Only top-level answers are filed; nested ones have no file of their own.
      answer->setInputAnswerValues(importValues(value->documentPropertyValues(), answer, top, place));
    }
    if (!parent && !store_->fileAnswer(answer, code)) logFailure("the answer " + code + " could not be written");
    built.push_back(answer);
  }
  return built;
}

bool ZuDocumentRecordImport::takeValue(ZuDocumentElementInputAnswer& answer,
                                       const ZuFolderDocumentObjectPropertyValue& value, const std::string& topCode,
                                       const std::vector<std::size_t>& path) {
  if (isInputList(answer)) return true;  // its items come from the nested values
  const std::string text = value.documentPropertyValue().value_or("");
  const std::int32_t kind = answer.inputAnswerPropertyType();
  if (kind == kDateTime || kind == kDate || kind == kTime) {
    const auto date = kind == kDateTime ? NSString::toDateTime(text)
                      : kind == kDate   ? NSString::toDate(text)
                                        : NSString::toTime(text);
    if (!date) {
      logFailure("\"" + text + "\" is no date of " + value.documentPropertyCode());
      return false;
    }
    answer.setInputAnswerValueAsDate(date);
    return true;
  }
  const bool image = kind == ZuDocumentAnswerStore::kImage || kind == ZuDocumentAnswerStore::kFile;
  const bool video = kind == ZuDocumentAnswerStore::kVideo;
  if (!image && !video) {
    answer.setInputAnswerValue(value.documentPropertyValue());
    return true;
  }
  // An image or file value whose property code contains a dot is kept as plain text: no bytes are
  // decoded and no download is queued.
  if (image && value.documentPropertyCode().find('.') != std::string::npos) {
    answer.setInputAnswerValue(value.documentPropertyValue());
    return true;
  }
  // Content taken on the device and not yet uploaded is newer than any the
  // record holds: it stays.
  if (answer.inputAnswerBinaryIsDirty()) return true;
  // Hexadecimal text uses only digits and the letters a to f, so it can never contain this word.
  // Finding it therefore tells a descriptor from inline content.
  if (text.find("binary") != std::string::npos) {
    answer.setInputAnswerBinaryValue(text);
    const auto descriptor = answer.getBinaryValueDict();
    const std::int64_t version = contentVersionOf(descriptor);
    const std::string contentId = contentIdOf(descriptor);
    // Only a higher version with an identifier is fetched: with version 3 held, a descriptor of 5
    // queues a download, while 3 or 2 does not. The descriptor itself has been taken in either
    // case.
    if (version <= answer.inputAnswerBinaryVersion() || contentId.empty()) return true;
    ZuDocumentServices::Parameters parameters = store_->documentManager_
                                                    ? store_->documentManager_->getDocumentServiceDeviceParameters()
                                                    : ZuDocumentServices::Parameters{};
    std::string url;
    if (image) {
      parameters.insert(parameters.begin(), {"FolderDocumentObjectId", contentId});
      parameters.emplace_back("DocumentPropertyCode", answer.inputAnswerTypeCode());
      const auto name = descriptor.find("filename");
      parameters.emplace_back("Name", name == descriptor.end() ? "" : name->second);
      url = ZuDocumentServices::urlWithServiceParameters("Documents", parameters);
    } else {
      parameters.emplace_back("FolderDocumentObjectBinaryId", contentId);
      const std::string organisation = store_->documentManager_ ? store_->documentManager_->organisationCode() : "";
      if (!organisation.empty()) parameters.emplace_back("OrganisationCode", organisation);
      url = ZuDocumentServices::urlWithServiceParameters("GetWebDocument", parameters);
    }
    downloads_.push_back({topCode, path, contentId, version, image, std::move(url)});
    return true;
  }
  auto bytes = NSString::hexToData(text);
  if (!bytes) {
    logFailure("the content of " + value.documentPropertyCode() + " is no hexadecimal text");
    return false;
  }
  // The first content also becomes the original, and later imports leave that original as it is.
  // This must come before the next line, which moves the bytes away.
  if (image && !answer.inputAnswerOriginalValueAsData()) answer.setInputAnswerOriginalValueAsData(bytes);
  answer.setInputAnswerValueAsData(std::move(bytes));
  return true;
}

void ZuDocumentRecordImport::startDownloads() {
  // The count is set in full before the first download starts. Were it raised one by one, a reply
  // that came early could bring it to 0 and call onImported_ while others were still to be
  // started.
  running_ = downloads_.size();
  // With nothing to download, onImported_ runs before importValuesIntoStoreOnImported returns, so
  // a caller must be ready for it by then.
  if (running_ == 0) {
    if (onImported_) onImported_();
    return;
  }
  // Each callback holds the import through self, and with it downloads_, into which the captured
  // download reference points. downloads_ must not change from here on, or those references would
  // dangle.
  auto self = shared_from_this();
  for (const Download& download : downloads_) {
    // A content is kept inside its answer, so it is held whole: its size is bounded.
    ZuDocumentDownload::downloadWithUrlMaximumSizeOnDownload(
        download.url, ZuDownloadLimits::maximumSizeOfKind(ZuDownloadLimits::Kind::kRecordContent),
        [self, &download](const std::optional<Bytes>& bytes) {
          if (bytes) self->keepDownloaded(download, *bytes);
          self->downloadEnded();
        });
  }
}

void ZuDocumentRecordImport::keepDownloaded(const Download& download, const Bytes& bytes) {
  Answer top = store_->getAnswerWithPropertyTypeCode(download.topCode);
  Answer answer = top;
  for (std::size_t index : download.path) {
    answer = answer ? answer->getInputAnswerValueAtIndex(static_cast<std::int64_t>(index)) : nullptr;
  }
  // The bytes are dropped when the path no longer leads to an answer, when newer device content
  // waits there, when other content is named, or when the same or a higher version has arrived
  // already.
  if (!answer || answer->inputAnswerBinaryIsDirty() || contentIdOf(answer->getBinaryValueDict()) != download.contentId ||
      answer->inputAnswerBinaryVersion() >= download.version) {
    return;
  }
  answer->setInputAnswerValueAsData(bytes);
  // The version is raised only together with the bytes. A failed download leaves it low, which is
  // what makes the next import ask again.
  answer->setInputAnswerBinaryVersion(download.version);
  if (download.keepOriginal && !answer->inputAnswerOriginalValueAsData()) answer->setInputAnswerOriginalValueAsData(bytes);
  // The changed answer may be a nested item, so the top answer that contains it is the one
  // written.
  if (!store_->fileAnswer(top, download.topCode)) logFailure("the answer " + download.topCode + " could not be written");
}

void ZuDocumentRecordImport::downloadEnded() {
  // Failed downloads count down as well, so onImported_ means that all have ended, not that all
  // brought content.
  if (--running_ == 0 && onImported_) onImported_();
}
