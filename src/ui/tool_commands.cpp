/*
 * Runs two Tools reports that need windows of their own. Each sends its progress to a chosen
 * ProgressView through a RoutedProgressHost, and every other Host call goes to the given host.
 */
#include "ui/tool_commands.h"

#include "app/app_state.h"
#include "tools/env_vertical.h"
#include "tools/uwlr.h"
#include "ui/frm_please_wait.h"
#include "ui/frm_uwlr_range.h"
#include "ui/routed_progress_host.h"

namespace wayglow {

std::optional<ToolStatus> UpwardWasteLightCommand(AppState& state, Host& host, QWidget* parent) {
  // Reset first because only the range dialog sets it, and a true left from an earlier run would
  // skip the report.
  state.UwlrRangeCancelled = false;
  {
    // Scoped so the range dialog is destroyed before the busy notice is created.
    FrmUwlrRange range(state, host, parent);
    range.exec();
  }
  if (state.UwlrRangeCancelled) return std::nullopt;
  FrmPleaseWait notice(parent);
  RoutedProgressHost routed(host, notice);
  return UwlrReport(state, routed);
}

ToolStatus EnvironmentalVerticalCommand(AppState& state, Host& host, ProgressView& frame) {
  RoutedProgressHost routed(host, frame);
  return EnvironmentalVerticalReport(state, routed);
}

}  // namespace wayglow
