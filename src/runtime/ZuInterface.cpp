/*
 * Implements an interface that holds its connection weakly and passes itself to the messages it
 * makes.
 */
#include "runtime/ZuInterface.h"

#include <utility>

#include "runtime/ZuConnection.h"
#include "runtime/ZuMessage.h"

ZuInterface::ZuInterface(std::string interfaceName, std::string componentPath,
                         const std::shared_ptr<ZuConnection>& connection)
    : connection_(connection), componentPath_(std::move(componentPath)), interfaceName_(std::move(interfaceName)) {}

ZuInterface::~ZuInterface() = default;

std::shared_ptr<ZuMessage> ZuInterface::createMessage(std::string name) {
  // shared_from_this throws std::bad_weak_ptr unless a shared_ptr already owns the interface.
  return std::make_shared<ZuMessage>(std::move(name), shared_from_this());
}
