#pragma once
// KemBriskoMenuViewController: the Brisko edition's dashboard, the first
// tab of its root tab bar: the training menu with participants in place of
// dogs and strip cards in place of the dog-walking service.
//
//   auto menu = std::make_shared<KemBriskoMenuViewController>();
//
// Main loop only.

#include "editions/training/KemTrainingMenuViewController.h"

class KemBriskoMenuViewController final : public KemTrainingMenuViewController {
 public:
  Items getDefaultDashboardItems() const override;

 protected:
  KemTrainingListConfigs::Edition edition() const override { return KemTrainingListConfigs::Edition::Brisko; }
  KemTrainingListConfigs::Config getEditionTileConfig(std::int64_t type) const override;
};
