#pragma once
// ZuDemoThreads: the threads and thread users of the demo organisation's
// threads.xml, as the conversation tests name them.
//
//   manager->loadNewItemsWithThreadIdOnLoadItems(ZuDemoThreads::kSupport, ...);

namespace ZuDemoThreads {

// Three items: Sam, Dana, Sam; found by the rule "IncidentThread" of the incident form.
inline constexpr const char* kSupport = "{00000000-0000-0000-0010-000000000001}";
// No items.
inline constexpr const char* kQuiet = "{00000000-0000-0000-0010-000000000002}";
// The demo user and the other participant, who has a picture.
inline constexpr const char* kDana = "{00000000-0000-0000-0011-000000000001}";
inline constexpr const char* kSam = "{00000000-0000-0000-0011-000000000002}";

}  // namespace ZuDemoThreads
