#pragma once
// ZuOrganisationCodeCheck: asks the server about an organisation code the
// device does not know (ValidateOrganisationCode, then ReadOrganisation) and
// says how that ended, so that a screen can tell the person what went wrong
// and decide whether trying again may help.
//
//   ZuOrganisationCodeCheck::checkOrganisationCodeOnChecked(organisations, "DEMO", [](const auto& result) {
//     if (result.outcome == ZuOrganisationCodeCheck::Outcome::kRead) show(result.organisation);
//   });
//
// An empty code sends nothing and ends as kNoCode. Main loop only.

#include <functional>
#include <memory>
#include <string>

#include "organisations/model/ZuOrganisationManager.h"

class ZuOrganisationCodeCheck {
 public:
  enum class Outcome {
    kRead,        // known and read; the organisation is stored
    kNoCode,      // no code to ask about
    kNotValid,    // the server does not know the code
    kRefused,     // the server answered with a fault: the same on every try
    kUnanswered,  // no connection, or an error status: a later try may work
  };
  struct Result {
    Outcome outcome = Outcome::kNoCode;
    std::shared_ptr<ZuOrganisation> organisation;
  };
  using OnChecked = std::function<void(const Result&)>;

  ZuOrganisationCodeCheck() = delete;

  // Reports once, on the main loop, never from inside the call.
  static void checkOrganisationCodeOnChecked(const std::shared_ptr<ZuOrganisationManager>& organisationManager,
                                             const std::string& organisationCode, OnChecked onChecked);
};
