#pragma once
// ZuInterface: one server interface on one connection, and the factory of its
// messages.
//
//   auto documents = connection->createInterfaceComponentPath(
//       "Moltrix.Document.Generic.DocumentControl", "\\Moltrix\\DocumentControlMgr");
//   auto message = documents->createMessage("LoadDocuments");
//
// The typed interfaces of the server API derive from it and create typed
// messages. The interface refers back to its connection without owning it:
// the connection owns its interfaces.

#include <memory>
#include <string>

class ZuConnection;
class ZuMessage;

class ZuInterface : public std::enable_shared_from_this<ZuInterface> {
 public:
  ZuInterface(std::string interfaceName, std::string componentPath, const std::shared_ptr<ZuConnection>& connection);
  virtual ~ZuInterface();
  ZuInterface(const ZuInterface&) = delete;
  ZuInterface& operator=(const ZuInterface&) = delete;

  // A new plain message of that operation name on this interface.
  std::shared_ptr<ZuMessage> createMessage(std::string name);

  // The connection; empty once the connection is gone.
  std::shared_ptr<ZuConnection> connection() const { return connection_.lock(); }
  const std::string& componentPath() const { return componentPath_; }
  const std::string& interfaceName() const { return interfaceName_; }

 private:
  std::weak_ptr<ZuConnection> connection_;
  std::string componentPath_;
  std::string interfaceName_;
};
