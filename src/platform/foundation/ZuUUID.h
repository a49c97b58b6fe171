#pragma once
// Random identifiers in the form the server and the device keep them.
//
//   ZuUUID::randomString()   // "3F2504E0-4F89-41D3-9A0C-0305E82C3301"

#include <string>

namespace ZuUUID {

// A new random version-4 UUID: 36 characters, upper case, with hyphens.
// Drawn from the system's entropy. Safe from any thread.
std::string randomString();

}  // namespace ZuUUID
