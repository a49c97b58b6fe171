#pragma once
// ZuOrganisationsUpdateHandler: what the organisation store tells the
// screens that register with it. Every operation is optional.

#include <memory>
#include <vector>

class ZuOrganisation;
class ZuOrganisationCategory;

class ZuOrganisationsUpdateHandler {
 public:
  virtual ~ZuOrganisationsUpdateHandler() = default;
  // The stored categories after a reply, by code; none when the request failed.
  virtual void onObtainedCategories(const std::vector<std::shared_ptr<ZuOrganisationCategory>>* /*categories*/) {}
  // The server's answer on a code; NO also when the request failed.
  virtual void onValidOrganisationCode(bool /*valid*/) {}
  // The organisation read and stored; none when the read failed.
  virtual void onReadOrganisation(const std::shared_ptr<ZuOrganisation>& /*organisation*/) {}
};
