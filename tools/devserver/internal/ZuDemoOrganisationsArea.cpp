/*
 * Looks up organisations by code and lists the categories, all from one file read at construction
 * and not changed afterwards.
 */
#include "devserver/internal/ZuDemoOrganisationsArea.h"

#include "platform/foundation/ZuException.h"
#include "runtime/ZuClass.h"
#include "runtime/ZuClassAttribute.h"
#include "runtime/ZuClassList.h"

ZuDemoOrganisationsArea::ZuDemoOrganisationsArea(const std::filesystem::path& folder, ZuDemoState& state)
    : ZuDemoArea(state) {
  auto data = loadData(folder, "organisations.xml");
  categories_ = data->list("Categories")->items();
  for (const auto& organisation : data->list("Organisations")->items()) {
    // If two records carry the same code, the later one in the file replaces the earlier.
    organisations_[text(*organisation, "OrganisationCode")] = organisation;
  }
}

void ZuDemoOrganisationsArea::serveOn(const Serve& serve) {
  serve(kOrganisationControl, "ValidateOrganisationCode",
        handler(this, &ZuDemoOrganisationsArea::validateOrganisationCode));
  serve(kOrganisationControl, "ReadOrganisation", handler(this, &ZuDemoOrganisationsArea::readOrganisation));
  serve(kOrganisationControl, "ObtainCategories", handler(this, &ZuDemoOrganisationsArea::obtainCategories));
}

ZuDevServer::Response ZuDemoOrganisationsArea::validateOrganisationCode(const Request& request) {
  required(*request.message, "ApplicationCode");
  ZuClass reply("Message");
  // An unknown code is a normal answer here, "false", whereas readOrganisation() raises an error
  // for it. A message without the code is still refused by required().
  bool known = organisations_.count(required(*request.message, "OrganisationCode")) > 0;
  reply.attribute("OrganisationIsValid")->setValue(known ? "true" : "false");
  return replyWith(request.operation, reply);
}

ZuDevServer::Response ZuDemoOrganisationsArea::readOrganisation(const Request& request) {
  required(*request.message, "ApplicationCode");
  std::string code = required(*request.message, "OrganisationCode");
  // find() adds nothing to the map. operator[] would enter the unknown code, and
  // validateOrganisationCode() would from then on report it as known.
  auto organisation = organisations_.find(code);
  if (organisation == organisations_.end()) {
    throw ZuException("UnknownOrganisation", "There is no organisation '" + code + "'");
  }
  ZuClass reply("Message");
  reply.class_("Organisation")->setElements(organisation->second->elements());
  return replyWith(request.operation, reply);
}

ZuDevServer::Response ZuDemoOrganisationsArea::obtainCategories(const Request& request) {
  return answerList(request, {}, "Categories", [&](const Codes&) { return categories_; });
}
