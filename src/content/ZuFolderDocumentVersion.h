#pragma once
// ZuFolderDocumentVersion: the current version of one folder document, as a
// version check or a document list reports it. Read-only; archived under
// "documentVersionNumber", "documentVersionPublishTime" and "folderDocumentId".

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/foundation/NSCoding.h"

class NSKeyedUnarchiver;

class ZuFolderDocumentVersion : public NSCoding {
 public:
  using time_point = std::chrono::system_clock::time_point;

  ZuFolderDocumentVersion(std::int32_t documentVersionNumber, time_point documentVersionPublishTime,
                          std::string folderDocumentId);

  std::int32_t documentVersionNumber() const { return documentVersionNumber_; }
  time_point documentVersionPublishTime() const { return documentVersionPublishTime_; }
  const std::string& folderDocumentId() const { return folderDocumentId_; }

  void encodeWithCoder(NSKeyedArchiver& coder) const override;
  std::string className() const override { return "ZuFolderDocumentVersion"; }
  static std::shared_ptr<ZuFolderDocumentVersion> initWithCoder(NSKeyedUnarchiver& coder);

 private:
  std::int32_t documentVersionNumber_;
  time_point documentVersionPublishTime_;
  std::string folderDocumentId_;
};
