/*
 * Keeps computed completion states as small files in one directory, so that a state can be read
 * later without the topics. storeState computes, writes and returns a state; storedState reads the
 * same file and parses it. Both build the name through completionStateFile, so they agree on where
 * a state lives.
 */
#include "records/internal/ZuCompletionStateStore.h"

#include <charconv>
#include <optional>

#include "runtime/ZuFiles.h"
#include "runtime/ZuIdStoreName.h"

namespace {

const char* const kUserDocumentObjectCompletionStates = "UserDocumentObjectCompletionStates";
constexpr int kCompletionStatesDirectory = 1;

// The completion store's file of a document, record and topic; none when
// an id is unsafe as a name.
std::optional<std::string> completionStateFile(const std::string& folderDocumentId,
                                               const std::string& folderDocumentObjectId,
                                               std::int32_t visibleTopicIndex) {
  // Both ids become parts of a file name, so one refused id is enough to give no file.
  if (!ZuIdStoreName::isSafeId(folderDocumentId) || !ZuIdStoreName::isSafeId(folderDocumentObjectId)) {
    return std::nullopt;
  }
  // Document "{D1}", record "{R1}" and topic -1 give "{D1}.{R1}.-1".
  return folderDocumentId + "." + folderDocumentObjectId + "." + std::to_string(visibleTopicIndex);
}

}  // namespace

std::int32_t ZuCompletionStateStore::storedState(const std::string& folderDocumentId,
                                                 const std::string& folderDocumentObjectId,
                                                 std::int32_t visibleTopicIndex) {
  auto file = completionStateFile(folderDocumentId, folderDocumentObjectId, visibleTopicIndex);
  if (!file) return ZuCompletionState::kNeverObtained;
  auto stored = ZuFiles(kUserDocumentObjectCompletionStates, kCompletionStatesDirectory).unarchiveObjectFromFile(*file);
  const std::string* text = stored.getIf<std::string>();
  std::int32_t state = 0;
  if (!text) return ZuCompletionState::kNeverObtained;
  auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), state);
  // The whole text must be a number: "2x" stops before the x, so end falls short and the result is
  // kNeverObtained, as for an empty or overflowing text.
  return error == std::errc() && end == text->data() + text->size() ? state : ZuCompletionState::kNeverObtained;
}

std::int32_t ZuCompletionStateStore::storeState(const std::string& folderDocumentId,
                                                const std::string& folderDocumentObjectId,
                                                const std::vector<ZuCompletionState::Topic>& visibleTopics,
                                                std::int32_t visibleTopicIndex) {
  const std::int32_t state = ZuCompletionState::stateOf(visibleTopics, visibleTopicIndex);
  // The state is already computed, so the caller gets it even when nothing can be stored.
  if (auto file = completionStateFile(folderDocumentId, folderDocumentObjectId, visibleTopicIndex)) {
    // Written as decimal text because storedState expects a string and parses it.
    ZuFiles(kUserDocumentObjectCompletionStates, kCompletionStatesDirectory, ZuFiles::Keeping::kCache)
        .archiveObjectToFile(std::to_string(state), *file);
  }
  return state;
}

void ZuCompletionStateStore::removeAllStates() {
  ZuFiles(kUserDocumentObjectCompletionStates, kCompletionStatesDirectory).removeAllFiles();
}
