#pragma once
// ZuMotionDetector: the device's shared motion detector, which tells how the
// device moves (not moving, walking, running, driving) and calls one handler
// when that changes. Headless: tests feed what the device senses.
//
//   auto detector = ZuMotionDetector::sharedInstance();
//   detector->motionTypeChangedBlock = [](ZuMotionType type) { ... };
//   detector->setUseM7IfAvailable(true);
//   detector->startDetection();
//   detector->senseMotionType(ZuMotionType::Walking);   // in a test
//
// The environment (ZuEnvironment.h) holds it, so every test starts with one
// that detects nothing. It keeps one handler: setting another replaces it.
// Main thread only.

#include <functional>
#include <memory>

enum class ZuMotionType { NotMoving = 0, Walking = 1, Running = 2, Automotive = 3 };

class ZuMotionDetector {
 public:
  static std::shared_ptr<ZuMotionDetector> sharedInstance();

  std::function<void(ZuMotionType)> motionTypeChangedBlock;

  // Whether to use the device's motion coprocessor when it has one.
  void setUseM7IfAvailable(bool use) { useM7_ = use; }
  bool useM7IfAvailable() const { return useM7_; }
  void startDetection() { detecting_ = true; }
  void stopDetection() { detecting_ = false; }
  bool isDetecting() const { return detecting_; }
  ZuMotionType motionType() const { return type_; }

  // What the device senses: while detecting, a change of type reaches the handler.
  void senseMotionType(ZuMotionType type);

 private:
  bool useM7_ = false;
  bool detecting_ = false;
  ZuMotionType type_ = ZuMotionType::NotMoving;
};
