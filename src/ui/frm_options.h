#pragma once
// The output options dialog: company name, left margin, printer font and size.
class QWidget;

namespace wayglow {

struct AppState;
class Host;

// How the options dialog was left.
enum class OptionsOutcome {
  Accepted,   // "&Ok": the new values are in `state` and saved
  Cancelled,  // "&Cancel" or the window's close box: nothing changed
  Quit,       // "&Quit": the program is to end at once, without the shut-down steps
};

// Shows the dialog modally and reports how it was left; the caller ends the
// program on OptionsOutcome::Quit.
OptionsOutcome RunOptions(AppState& state, Host& host, QWidget* parent);

// Shows the dialog modally. Returns true when it was closed with Ok, false
// when it was cancelled. "&Quit" ends the process here at once (no shut-down
// steps, no return); a caller that must act on Quit itself uses RunOptions.
bool RunOptionsDialog(AppState& state, Host& host, QWidget* parent);

}  // namespace wayglow
