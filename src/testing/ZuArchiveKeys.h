#pragma once
// ZuArchiveKeys: the keys that a keyed archive holds for each archived class,
// with the kind of entry under each, so that tests can check an archive's
// file format exactly.
//
//   auto keys = ZuArchiveKeys::keysByClass(NSKeyedArchiver::archivedDataWithRootObject(note));
//   EXPECT_EQ(keys["ZuNote"], (std::set<std::string>{"_count:int", "_done:bool", "_text:object"}));
//
// Kinds: "int" (an integer entry), "bool", "real" and "object" (a reference
// to an entry: text, date, data, list or object). The keys of every object of
// a class are merged.

#include <map>
#include <set>
#include <string>

#include "platform/foundation/Bytes.h"

namespace ZuArchiveKeys {

std::map<std::string, std::set<std::string>> keysByClass(const Bytes& archive);

}  // namespace ZuArchiveKeys
