/*
 * Checks the startup screen. WelcomeWanted stays true until ContinueWelcome is told to skip, which
 * writes a fixed marker line to the SkipStartupFile path. A marker that cannot be written makes
 * ContinueWelcome return false.
 */
#include "app/welcome.h"

#include <gtest/gtest.h>

#include "app/app_state.h"
#include "support/temp_folder.h"

namespace wayglow {
namespace {

TEST(Welcome, DontShowAgainWritesTheSkipMarker) {
  testing::TempFolder folder;
  AppState state;
  state.Files.SkipStartupFile = folder / "Quillon-SkipStartup.txt";

  EXPECT_TRUE(WelcomeWanted(state));
  EXPECT_TRUE(ContinueWelcome(state, false));  // unticked: nothing written
  EXPECT_TRUE(WelcomeWanted(state));

  EXPECT_TRUE(ContinueWelcome(state, true));
  EXPECT_EQ(testing::ReadBytes(state.Files.SkipStartupFile), "Skip startup screen for the Quillon software\r\n");
  EXPECT_FALSE(WelcomeWanted(state));
}

TEST(Welcome, UnwritableMarkerIsReported) {
  AppState state;
  // No such folder exists, so creating the marker fails.
  state.Files.SkipStartupFile = "/nonexistent-folder/Quillon-SkipStartup.txt";
  EXPECT_FALSE(ContinueWelcome(state, true));
}

TEST(Welcome, TextNamesTheStandard) {
  AppState state;
  const std::string text = WelcomeText(state);
  // An rfind from position 0 checks that the text begins with this phrase.
  EXPECT_EQ(text.rfind("\rThank you for choosing", 0), 0u);
  EXPECT_NE(text.find("Public Lighting Code AS/NZS 1158.3.1:2005.\r\r"), std::string::npos);
}

}  // namespace
}  // namespace wayglow
