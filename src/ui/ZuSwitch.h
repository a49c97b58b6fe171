#pragma once
// ZuSwitch: a switch that carries what its owner needs to know it by: the
// table and delegate it belongs to, an identifier, and a handler called with
// the switch each time a person flips it.
//
//   auto toggle = std::make_shared<ZuSwitch>();
//   toggle->setUUID("notifications");
//   toggle->onValueChanged([](ZuSwitch& s) { save(s.UUID(), s.isOn()); });

#include <functional>
#include <memory>
#include <string>

#include "platform/uikit/UISwitch.h"

class ZuSwitch : public UISwitch {
 public:
  using ValueChangedBlock = std::function<void(ZuSwitch&)>;

  using UISwitch::UISwitch;

  // Not owned.
  std::shared_ptr<UIView> viewTable() const { return viewTable_.lock(); }
  void setViewTable(const std::shared_ptr<UIView>& table) { viewTable_ = table; }
  std::shared_ptr<void> viewDelegate() const { return viewDelegate_.lock(); }
  void setViewDelegate(const std::shared_ptr<void>& delegate) { viewDelegate_ = delegate; }
  const std::string& UUID() const { return UUID_; }
  void setUUID(std::string uuid) { UUID_ = std::move(uuid); }
  const ValueChangedBlock& valueChangedBlock() const { return valueChangedBlock_; }
  void setValueChangedBlock(ValueChangedBlock block) { valueChangedBlock_ = std::move(block); }

  // Keeps the handler as valueChangedBlock.
  void onValueChanged(ValueChangedBlock block) { setValueChangedBlock(std::move(block)); }
  // The value-changed action: calls the handler, when there is one.
  void switchValueChanged(UIControl& sender);

  // A tap flips the switch, then the handler hears of it.
  void touchesEnded(UITouch& touch) override;

 private:
  std::weak_ptr<UIView> viewTable_;
  std::weak_ptr<void> viewDelegate_;
  std::string UUID_;
  ValueChangedBlock valueChangedBlock_;
};
