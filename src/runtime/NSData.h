#pragma once
// Additions to the platform's data type: free functions over bytes.
//
//   NSData::dataToHex({0x00, 0xAB, 0xFF})   // "00ABFF"
//   NSData::dataToHex({})                   // null: empty binary goes as null

#include <optional>
#include <string>

#include "platform/foundation/Bytes.h"

namespace NSData {

// Two upper-case hexadecimal digits per byte, high half first; null for empty
// data.
std::optional<std::string> dataToHex(const Bytes& data);

}  // namespace NSData
