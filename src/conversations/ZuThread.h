#pragma once
// ZuThread: one conversation thread as a thread query finds it.
//
//   auto thread = ZuThread::threadWithThreadIdThreadCodeThreadNameThreadParentIdThreadHasChildNodes(
//       "{T1}", "GENERAL", "General", "", false);
//
// Archived under its bare field names; no store keeps one today.

#include <memory>
#include <string>

#include "platform/foundation/NSCoding.h"

class NSKeyedUnarchiver;

class ZuThread : public NSCoding {
 public:
  ZuThread(std::string threadId, std::string threadCode, std::string threadName, std::string threadParentId,
           bool threadHasChildNodes);

  static std::shared_ptr<ZuThread> threadWithThreadIdThreadCodeThreadNameThreadParentIdThreadHasChildNodes(
      std::string threadId, std::string threadCode, std::string threadName, std::string threadParentId,
      bool threadHasChildNodes);

  const std::string& threadId() const { return threadId_; }
  void setThreadId(std::string threadId) { threadId_ = std::move(threadId); }
  const std::string& threadCode() const { return threadCode_; }
  void setThreadCode(std::string threadCode) { threadCode_ = std::move(threadCode); }
  const std::string& threadName() const { return threadName_; }
  void setThreadName(std::string threadName) { threadName_ = std::move(threadName); }
  const std::string& threadParentId() const { return threadParentId_; }
  void setThreadParentId(std::string threadParentId) { threadParentId_ = std::move(threadParentId); }
  bool threadHasChildNodes() const { return threadHasChildNodes_; }
  void setThreadHasChildNodes(bool threadHasChildNodes) { threadHasChildNodes_ = threadHasChildNodes; }

  void encodeWithCoder(NSKeyedArchiver& coder) const override;
  std::string className() const override { return "ZuThread"; }
  // Only texts are taken for the text fields; anything else reads as "".
  static std::shared_ptr<ZuThread> initWithCoder(NSKeyedUnarchiver& coder);

 private:
  std::string threadId_;
  std::string threadCode_;
  std::string threadName_;
  std::string threadParentId_;
  bool threadHasChildNodes_ = false;
};
