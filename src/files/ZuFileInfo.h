#pragma once
// ZuFileInfo: what the server told of one file (its name, creation time,
// version and size), kept by file id in the file store's "ZuFileInfo"
// cache; each field is archived under its own name.
//
//   auto info = ZuFileInfo::fileInfoWithFileIdFileNameFileCreateTimeFileVersionNumberFileSize(
//       "{F9}", "report.pdf", created, 3, 2048);

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/foundation/NSCoding.h"

class NSKeyedUnarchiver;

class ZuFileInfo : public NSCoding {
 public:
  using time_point = std::chrono::system_clock::time_point;

  ZuFileInfo(std::string fileId, std::string fileName, time_point fileCreateTime, std::int64_t fileVersionNumber,
             std::int64_t fileSize);

  static std::shared_ptr<ZuFileInfo> fileInfoWithFileIdFileNameFileCreateTimeFileVersionNumberFileSize(
      std::string fileId, std::string fileName, time_point fileCreateTime, std::int64_t fileVersionNumber,
      std::int64_t fileSize);

  // The id in braces, as the server gives it.
  const std::string& fileId() const { return fileId_; }
  const std::string& fileName() const { return fileName_; }
  time_point fileCreateTime() const { return fileCreateTime_; }
  std::int64_t fileVersionNumber() const { return fileVersionNumber_; }
  // In bytes.
  std::int64_t fileSize() const { return fileSize_; }

  void encodeWithCoder(NSKeyedArchiver& coder) const override;
  std::string className() const override { return "ZuFileInfo"; }
  // A missing or mistyped key reads as "", the epoch or 0.
  static std::shared_ptr<ZuFileInfo> initWithCoder(NSKeyedUnarchiver& coder);

 private:
  std::string fileId_;
  std::string fileName_;
  time_point fileCreateTime_;
  std::int64_t fileVersionNumber_;
  std::int64_t fileSize_;
};
