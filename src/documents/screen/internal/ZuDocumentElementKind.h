/*
 * Names the integers by which an element states its kind, so that the screen need not compare bare
 * numbers. They have to stay equal to what the elements report, so renumbering one here makes its
 * elements pass for another kind.
 */
#pragma once
// ZuDocumentElementKind: the element kinds (ZuDocumentElement::
// documentElementType) the document screen tells apart.
//
//   if (element.documentElementType() == ZuDocumentElementKind::kImage) ...

#include <cstdint>

namespace ZuDocumentElementKind {

inline constexpr std::int32_t kHeader = 0;
inline constexpr std::int32_t kText = 1;
inline constexpr std::int32_t kImage = 2;
inline constexpr std::int32_t kSpacer = 3;
inline constexpr std::int32_t kLine = 4;
inline constexpr std::int32_t kUrl = 5;
inline constexpr std::int32_t kAudio = 6;
inline constexpr std::int32_t kYouTube = 7;
inline constexpr std::int32_t kConfiguration = 8;
// The unit built in ZuDocumentInsertPropertyText passes this kind as a plain 9, so the two have to
// change together.
inline constexpr std::int32_t kInsertProperty = 9;
inline constexpr std::int32_t kInputProperty = 10;
inline constexpr std::int32_t kFileLink = 11;
inline constexpr std::int32_t kVideo = 12;
inline constexpr std::int32_t kListBegin = 13;
inline constexpr std::int32_t kListEnd = 14;
inline constexpr std::int32_t kColumnsBegin = 15;
inline constexpr std::int32_t kColumnsEnd = 16;
inline constexpr std::int32_t kColumnBreak = 17;
inline constexpr std::int32_t kBlockBegin = 18;
inline constexpr std::int32_t kBlockEnd = 19;
inline constexpr std::int32_t kButton = 20;
// 21 has no name here; the numbers do not run on without gaps.
inline constexpr std::int32_t kGraph = 22;
inline constexpr std::int32_t kInputListBegin = 23;
inline constexpr std::int32_t kInputListEnd = 24;
// 25 to 28 have no names here either.
inline constexpr std::int32_t kMap = 29;

}  // namespace ZuDocumentElementKind
