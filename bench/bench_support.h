#pragma once
// What the benchmark programs share: a host that shows nothing and a timer.
#include <chrono>
#include <string>

#include "app/app_state.h"
#include "app/host.h"

namespace wayglow::bench {

class QuietHost : public Host {
 public:
  MsgResult ShowMessage(MsgIcon, const std::string&, const std::string&, MsgButtons) override { return MsgResult::Ok; }
  void Beep() override {}
  void DoEvents() override {}
  void ProgressBegin(const std::string&) override {}
  void ProgressLabels(const std::string&, const std::string&) override {}
  void ProgressValue(int) override {}
  void ProgressEnd() override {}
  void ShowReportViewer(AppState&) override {}
  void ShowHelp(const std::string&, int) override {}
};

// Wall-clock seconds of one call of `work`.
template <typename F>
double Seconds(F&& work) {
  const auto start = std::chrono::steady_clock::now();
  work();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace wayglow::bench
