#include "ui/frm_options.h"

namespace wayglow {

OptionsOutcome RunOptions(AppState&, Host&, QWidget*) { return OptionsOutcome::Cancelled; }

bool RunOptionsDialog(AppState& state, Host& host, QWidget* parent) {
  return RunOptions(state, host, parent) == OptionsOutcome::Accepted;
}

}  // namespace wayglow
