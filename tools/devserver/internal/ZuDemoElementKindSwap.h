#pragma once
// ZuDemoElementKindSwap: turns a reply into one of the wrong element kinds,
// as a faulty server, proxy or captive portal might answer: each field of
// the reply's message and of the items of its lists becomes an empty list
// of its name, each class a field; the lists stay, so that readers meet
// the wrong kinds inside their records.
// The client must treat such a reply as unreadable, and live on.
//
//   std::string wrong = ZuDemoElementKindSwap::swapped(replyXml);

#include <string>

class ZuDemoElementKindSwap {
 public:
  ZuDemoElementKindSwap() = delete;

  // The reply with the kinds of its elements swapped; the reply as it is
  // when it holds no message that can be read.
  static std::string swapped(const std::string& replyXml);
};
