#pragma once
// The welcome dialog shown at start-up (FrmStartup): its texts, whether it is
// shown, and the "Don't show me this again" marker file.
#include <string>

namespace wayglow {

struct AppState;

std::string WelcomeCaption();
// The text of Label2; a line break is "\r".
std::string WelcomeText(const AppState& state);
// False once the skip marker (SkipStartupFile) exists.
bool WelcomeWanted(const AppState& state);
// "&Continue": writes the skip marker when the box is ticked; false when the
// marker could not be written.
bool ContinueWelcome(const AppState& state, bool dontShowAgain);

}  // namespace wayglow
