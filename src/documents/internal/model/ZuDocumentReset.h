#pragma once
// Resets every model object of a list, as the model's reset operations do
// with the objects they own before dropping the list.

#include <memory>
#include <vector>

namespace ZuDocumentReset {

template <typename T>
void resetEach(const std::vector<std::shared_ptr<T>>& objects) {
  for (const auto& object : objects) {
    if (object) object->reset();
  }
}

}  // namespace ZuDocumentReset
