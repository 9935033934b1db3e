#pragma once
// The menu commands that choose the I-tables to work with: "&Open I-Table..."
// in single file mode, and entering and leaving multi file mode.
#include <optional>
#include <string>

class QWidget;

namespace wayglow {

struct AppState;
class Host;
class MainWindow;

// "&Open I-Table..." in single file mode (SelectItable): FrmGetFile, and the
// luminaire description from its Next, modally; true when an I-table was
// accepted, false when the selection was cancelled. With `given`, the dialog
// starts with that file and goes on to the luminaire description at once.
bool SelectItable(AppState& state, Host& host, QWidget* parent,
                  const std::optional<std::string>& given = std::nullopt);

// "&Multi File Mode...": enters the mode when it is off (FrmMultiFiles, then
// the luminaire description of the batch, the five top menus disabled
// meanwhile), leaves it when it is on; the menus' states and check mark
// follow through the main window.
void SwitchMultiFileMode(AppState& state, Host& host, MainWindow& window);

// Entering alone, without the menus: the mode is on while FrmMultiFiles and
// the luminaire description are shown; true when a batch was accepted (the
// folder and luminaire remembered), false when the mode is off again.
bool EnterMultiFileMode(AppState& state, Host& host, QWidget* parent);

}  // namespace wayglow
