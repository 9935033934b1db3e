/*
 * Supplies the welcome dialog's caption and text, and decides whether it shows only by whether the
 * skip marker file exists. ContinueWelcome writes that marker when the box is ticked, so from the
 * next start WelcomeWanted returns false.
 */
#include "app/welcome.h"

#include "app/app_state.h"
#include "base/file_util.h"

namespace wayglow {

std::string WelcomeCaption() { return "Welcome to the Orvane - Wayglow Software"; }

std::string WelcomeText(const AppState& state) {
  return "\rThank you for choosing from the 'Orvane' range of software for your road lighting design needs.\r\r"
         "The Wayglow software should be used as a design aid in conjunction with all the recommendations "
         "contained in the Public Lighting Code " +
         state.StandardName +
         ".\r\r"
         "For brief details on operating this software click the 'Brief Tour' button at the bottom of this "
         "dialog box.  This Brief Tour will give you an appreciation of what the software you have purchased "
         "can accomplish.";
}

bool WelcomeWanted(const AppState& state) { return !FileExists(state.Files.SkipStartupFile); }

bool ContinueWelcome(const AppState& state, bool dontShowAgain) {
  if (!dontShowAgain) return true;
  // The marker's content is never read back; only its existence counts.
  return WriteTextLines(state.Files.SkipStartupFile, {"Skip startup screen for the Quillon software"});
}

}  // namespace wayglow
