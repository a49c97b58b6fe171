#pragma once
// ZuWeakOrganisationsUpdateHandler: hands the organisation store's reports
// to a screen without keeping it alive: the store holds its handlers
// strongly, and the screen holds the store.
//
//   organisations->registerUpdateHandler(
//       std::make_shared<ZuWeakOrganisationsUpdateHandler<ZuLokariHome>>(weakScreen));

#include <memory>
#include <utility>

#include "organisations/model/ZuOrganisationManager.h"

template <class Owner>
class ZuWeakOrganisationsUpdateHandler : public ZuOrganisationsUpdateHandler {
 public:
  explicit ZuWeakOrganisationsUpdateHandler(std::weak_ptr<Owner> owner) : owner_(std::move(owner)) {}

  void onValidOrganisationCode(bool valid) override {
    if (auto owner = owner_.lock()) owner->onValidOrganisationCode(valid);
  }
  void onReadOrganisation(const std::shared_ptr<ZuOrganisation>& organisation) override {
    if (auto owner = owner_.lock()) owner->onReadOrganisation(organisation);
  }

 protected:
  std::weak_ptr<Owner> owner_;
};
