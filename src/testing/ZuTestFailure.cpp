/*
 * Runs an action and turns the ZuException it raises into text, both functions going through
 * raisedBy(); an exception of an unrelated type passes on to the caller.
 */
#include "testing/ZuTestFailure.h"

#include <optional>

#include "platform/foundation/ZuException.h"

namespace ZuTestFailure {

namespace {

std::optional<ZuException> raisedBy(const std::function<void()>& action) {
  try {
    action();
  } catch (const ZuException& e) {
    return e;
  }
  return std::nullopt;
}

}  // namespace

std::string nameOf(const std::function<void()>& action) {
  auto raised = raisedBy(action);
  return raised ? raised->name() : "";
}

std::string nameAndReasonOf(const std::function<void()>& action) {
  auto raised = raisedBy(action);
  return raised ? raised->name() + ": " + raised->reason() : "";
}

}  // namespace ZuTestFailure
