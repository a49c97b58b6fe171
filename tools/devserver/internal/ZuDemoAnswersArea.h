#pragma once
// ZuDemoAnswersArea: answers. A form's answers posted to a folder document
// (DocumentControl's Post), each post a new record that only the received
// requests keep, except a repeat: a post whose signature an earlier post
// carried is answered with that post's record and makes none. The values of
// the last post are kept whole.
//
//   ZuDemoAnswersArea answers(state);
//   answers.serveOn(serve);

#include "devserver/internal/ZuDemoArea.h"

#include <cstddef>
#include <map>
#include <optional>
#include <string>

class ZuDemoAnswersArea : public ZuDemoArea {
 public:
  explicit ZuDemoAnswersArea(ZuDemoState& state) : ZuDemoArea(state) {}

  void serveOn(const Serve& serve) override;

  // The records posts made, repeats not counted.
  std::size_t postedRecordCount() const { return recordsBySignature_.size() + unsignedRecordCount_; }
  // The value the last post gave that property code, whole (a drawn
  // signature's picture), or none.
  std::optional<std::string> lastPostedValue(const std::string& propertyCode) const;

 private:
  Response postDocument(const Request& request);

  // The record each signature's first post made.
  std::map<std::string, std::string> recordsBySignature_;
  std::size_t unsignedRecordCount_ = 0;
  std::map<std::string, std::string> lastPostedValues_;
};
