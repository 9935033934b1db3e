#include "app/command_states.h"

#include <gtest/gtest.h>

#include <initializer_list>

namespace wayglow {
namespace {

using C = Command;
using S = CommandSituation;

// The commands that need an accepted I-table.
const std::initializer_list<C> kNeedItable = {C::MnuIAngle, C::MnuIfile,  C::MnuLocal, C::MnuPathway,
                                              C::MnuUpward, C::MnuVertIll, C::MnuClassi};
const std::initializer_list<C> kAlwaysThere = {C::MnuOpen,  C::MnuExit,     C::MnuIndex,  C::MnuAbout,
                                               C::MnuLtps,  C::MnuOptions,  C::MnuMulti,  C::MnuTutorial,
                                               C::MnuUpdate, C::MnuTerm};

CommandStates AtStartup(bool lastExists = false) { return CommandStatesAfter(S::Startup, {}, lastExists); }

void ExpectAll(const CommandStates& states, std::initializer_list<C> commands, bool enabled, const char* when) {
  for (C c : commands) EXPECT_EQ(states.IsEnabled(c), enabled) << when << ", command " << static_cast<int>(c);
}

TEST(CommandStates, StartupOffersOnlyWhatNeedsNoItable) {
  const CommandStates states = AtStartup();
  ExpectAll(states, kNeedItable, false, "startup");
  ExpectAll(states, kAlwaysThere, true, "startup");
  EXPECT_FALSE(states.MultiChecked);
  // "Last Spacing Table" follows the file, whatever the states were before.
  EXPECT_FALSE(states.IsEnabled(C::MnuLast));
  CommandStates allOn;
  allOn.Enabled.fill(true);
  allOn.MultiChecked = true;
  EXPECT_FALSE(CommandStatesAfter(S::Startup, allOn, false).IsEnabled(C::MnuLast));
  EXPECT_TRUE(AtStartup(true).IsEnabled(C::MnuLast));
}

TEST(CommandStates, SelectionAcceptedAndCancelled) {
  // Accepting enables "Last Spacing Table" even before any spacing table exists.
  const CommandStates accepted = CommandStatesAfter(S::SelectionAccepted, AtStartup(), false);
  ExpectAll(accepted, kNeedItable, true, "accepted");
  ExpectAll(accepted, kAlwaysThere, true, "accepted");
  EXPECT_TRUE(accepted.IsEnabled(C::MnuLast));

  // A cancel after an accepted selection takes the I-table commands away again.
  for (const bool lastExists : {false, true}) {
    const CommandStates cancelled = CommandStatesAfter(S::SelectionCancelled, accepted, lastExists);
    ExpectAll(cancelled, kNeedItable, false, "cancelled after accepted");
    ExpectAll(cancelled, kAlwaysThere, true, "cancelled after accepted");
    EXPECT_EQ(cancelled.IsEnabled(C::MnuLast), lastExists);
  }

  // Cancelling the very first selection changes nothing that was disabled.
  const CommandStates firstCancel = CommandStatesAfter(S::SelectionCancelled, AtStartup(), false);
  EXPECT_EQ(firstCancel, AtStartup());
}

TEST(CommandStates, SelectionKeepsWhatItDoesNotName) {
  CommandStates before = AtStartup();
  before.Set(C::MnuLtps, false);  // as multi file mode leaves them
  before.Set(C::MnuTutorial, false);
  before.MultiChecked = true;
  const CommandStates accepted = CommandStatesAfter(S::SelectionAccepted, before, false);
  EXPECT_FALSE(accepted.IsEnabled(C::MnuLtps));
  EXPECT_FALSE(accepted.IsEnabled(C::MnuTutorial));
  EXPECT_TRUE(accepted.MultiChecked);  // unchanged by an accepted selection
  const CommandStates cancelled = CommandStatesAfter(S::SelectionCancelled, before, false);
  EXPECT_FALSE(cancelled.IsEnabled(C::MnuLtps));
  EXPECT_FALSE(cancelled.MultiChecked);  // a cancelled selection removes the mark
}

TEST(CommandStates, MultiFileMode) {
  const CommandStates single = CommandStatesAfter(S::SelectionAccepted, AtStartup(), true);

  const CommandStates on = CommandStatesAfter(S::MultiEntered, single, true);
  EXPECT_TRUE(on.MultiChecked);
  for (C c : {C::MnuLocal, C::MnuPathway, C::MnuOptions, C::MnuExit, C::MnuIndex, C::MnuAbout, C::MnuMulti})
    EXPECT_TRUE(on.IsEnabled(c)) << static_cast<int>(c);
  for (C c : {C::MnuOpen, C::MnuIAngle, C::MnuIfile, C::MnuLast, C::MnuLtps, C::MnuUpward, C::MnuVertIll,
              C::MnuClassi})
    EXPECT_FALSE(on.IsEnabled(c)) << static_cast<int>(c);

  // Leaving: spacing tables off until an I-table is opened, the LTP table back.
  const CommandStates left = CommandStatesAfter(S::MultiLeft, on, true);
  EXPECT_FALSE(left.MultiChecked);
  ExpectAll(left, kNeedItable, false, "left");
  EXPECT_TRUE(left.IsEnabled(C::MnuLtps));
  EXPECT_TRUE(left.IsEnabled(C::MnuOpen));
  EXPECT_TRUE(left.IsEnabled(C::MnuLast));

  // A cancelled entry keeps the LTP table as it was and clears the mark.
  CommandStates entering = single;
  entering.MultiChecked = true;
  entering.Set(C::MnuLtps, false);
  const CommandStates cancelled = CommandStatesAfter(S::MultiCancelled, entering, false);
  EXPECT_FALSE(cancelled.MultiChecked);
  EXPECT_FALSE(cancelled.IsEnabled(C::MnuLtps));
  EXPECT_FALSE(cancelled.IsEnabled(C::MnuLast));
  ExpectAll(cancelled, kNeedItable, false, "multi cancelled");
  EXPECT_TRUE(cancelled.IsEnabled(C::MnuOpen));
}

}  // namespace
}  // namespace wayglow
