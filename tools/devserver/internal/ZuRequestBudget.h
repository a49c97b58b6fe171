#pragma once
// ZuRequestBudget: bounds the memory of the requests the server opens at
// once. A request is admitted with what its text may take once inflated
// and read (its weight, at most the whole budget); it waits while the
// requests admitted before it leave too little, so any number of large
// writes at once holds no more than the budget, and small requests pass
// beside them.
//
//   ZuRequestBudget budget(64 << 20);
//   {
//     auto admitted = budget.admit(weightOf(body));   // may wait
//     respond(body);
//   }                                                  // gives the room back
//
// Safe from any thread.

#include <condition_variable>
#include <cstddef>
#include <mutex>

class ZuRequestBudget {
 public:
  explicit ZuRequestBudget(std::size_t bytes) : bytes_(bytes) {}
  ZuRequestBudget(const ZuRequestBudget&) = delete;
  ZuRequestBudget& operator=(const ZuRequestBudget&) = delete;

  // The room of one admitted request, given back when it goes.
  class Admission {
   public:
    Admission(ZuRequestBudget& budget, std::size_t bytes) : budget_(&budget), bytes_(bytes) {}
    ~Admission() { budget_->release(bytes_); }
    Admission(const Admission&) = delete;
    Admission& operator=(const Admission&) = delete;

   private:
    ZuRequestBudget* budget_;
    std::size_t bytes_;
  };

  // Waits until `bytes` (the whole budget at most) fit beside the requests
  // admitted, then admits them.
  // WARNING: waits as long as the admitted requests take.
  Admission admit(std::size_t bytes);
  // The bytes admitted now.
  std::size_t admittedBytes() const;

 private:
  void release(std::size_t bytes);

  const std::size_t bytes_;
  mutable std::mutex mutex_;
  std::condition_variable room_;
  std::size_t admitted_ = 0;
};
