#pragma once
// KemSolvikMenuViewController: the Solvik edition's dashboard, the first
// tab of its root tab bar: the training menu whose members follow trainings
// with their dogs and use the dog-walking service.
//
//   auto menu = std::make_shared<KemSolvikMenuViewController>();
//
// Main loop only.

#include "editions/training/KemTrainingMenuViewController.h"

class KemSolvikMenuViewController final : public KemTrainingMenuViewController {
 public:
  Items getDefaultDashboardItems() const override;

 protected:
  KemTrainingListConfigs::Edition edition() const override { return KemTrainingListConfigs::Edition::Solvik; }
  KemTrainingListConfigs::Config getEditionTileConfig(std::int64_t type) const override;
};
