#pragma once
// ZuDemoAnswersArea: answers. A form's answers posted to a folder document
// (DocumentControl's Post), each post a new record that only the received
// requests keep.
//
//   ZuDemoAnswersArea answers(state);
//   answers.serveOn(serve);

#include "devserver/internal/ZuDemoArea.h"

class ZuDemoAnswersArea : public ZuDemoArea {
 public:
  explicit ZuDemoAnswersArea(ZuDemoState& state) : ZuDemoArea(state) {}

  void serveOn(const Serve& serve) override;

 private:
  Response postDocument(const Request& request);
};
