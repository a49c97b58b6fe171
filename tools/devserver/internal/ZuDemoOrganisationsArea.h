#pragma once
// ZuDemoOrganisationsArea: organisations. Whether an organisation code is
// known, an organisation's record and the list of categories. Loads
// organisations.xml.
//
//   ZuDemoOrganisationsArea organisations(folder, state);
//   organisations.serveOn(serve);

#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "devserver/internal/ZuDemoArea.h"

class ZuDemoOrganisationsArea : public ZuDemoArea {
 public:
  ZuDemoOrganisationsArea(const std::filesystem::path& folder, ZuDemoState& state);

  void serveOn(const Serve& serve) override;

 private:
  Response validateOrganisationCode(const Request& request);
  Response readOrganisation(const Request& request);
  Response obtainCategories(const Request& request);

  std::map<std::string, std::shared_ptr<ZuClass>> organisations_;  // by OrganisationCode
  Items categories_;
};
