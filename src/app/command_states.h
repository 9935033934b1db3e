#pragma once
// Which menu commands of the main window are enabled (and whether "Multi File
// Mode" carries its check mark) in each situation of a run.
#include <array>
#include <cstddef>

namespace wayglow {

// The menu commands, named as the menu entries are.
enum class Command {
  MnuOpen, MnuMulti, MnuExit,                   // File
  MnuIAngle, MnuIfile, MnuLast, MnuLtps,        // View
  MnuLocal, MnuPathway,                         // Spacing Table
  MnuUpward, MnuClassi, MnuVertIll, MnuOptions, // Tools
  MnuIndex, MnuTutorial, MnuUpdate, MnuTerm, MnuAbout,  // Help
};
inline constexpr size_t kCommandCount = static_cast<size_t>(Command::MnuAbout) + 1;

struct CommandStates {
  std::array<bool, kCommandCount> Enabled{};
  bool MultiChecked = false;  // check mark of MnuMulti

  bool IsEnabled(Command c) const { return Enabled[static_cast<size_t>(c)]; }
  void Set(Command c, bool enabled) { Enabled[static_cast<size_t>(c)] = enabled; }
  bool operator==(const CommandStates&) const = default;
};

enum class CommandSituation {
  Startup,             // the main window has just loaded
  SelectionAccepted,   // "Open I-Table" in single mode, an I-table accepted
  SelectionCancelled,  // "Open I-Table" in single mode, cancelled
  MultiEntered,        // multi file mode entered with a valid batch
  MultiCancelled,      // entering multi file mode was cancelled
  MultiLeft,           // multi file mode left
};

// The states after `situation`, starting from `current` (commands a situation
// does not name keep their state). "Last Spacing Table" depends on whether the
// last spacing table file exists where the situation asks for it.
CommandStates CommandStatesAfter(CommandSituation situation, const CommandStates& current,
                                 bool lastSpacingTableExists);

}  // namespace wayglow
