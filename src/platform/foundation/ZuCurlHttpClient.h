#pragma once
// ZuCurlHttpClient: the real HTTP transport, over libcurl.
//
// One worker thread drives every transfer of the client; what it receives is
// posted to the main run loop of the thread that started the transfer, so all
// reports arrive on the main loop. Addresses must be http or https; https
// verifies the server's certificate and host name against the system's
// certificate authorities. Loopback addresses never go through a proxy named
// in the environment.
//
//   ZuHttpClient::setShared(std::make_shared<ZuCurlHttpClient>());   // at start-up

#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "platform/foundation/ZuHttpClient.h"

class ZuCurlHttpClient : public ZuHttpClient {
 public:
  ZuCurlHttpClient();
  ~ZuCurlHttpClient() override;

 protected:
  void beginTransfer(TransferId id, const NSURLRequest& request) override;
  void endTransfer(TransferId id) override;

 private:
  struct Easy;

  void runWorker();
  void complete(Easy& easy, int result);
  static std::size_t onWrite(char* data, std::size_t size, std::size_t count, void* easy);
  void postResponseOnce(Easy& easy);

  void* multi_;
  // Hosts reached without a proxy: loopback and the environment's no_proxy.
  std::string noProxy_;
  std::mutex mutex_;
  std::vector<std::unique_ptr<Easy>> added_;
  std::vector<TransferId> removed_;
  bool stopped_ = false;
  std::thread worker_;
  // Owned by the worker thread.
  std::unordered_map<TransferId, std::unique_ptr<Easy>> active_;
};
