#include "ui/frm_viewer.h"

namespace wayglow {

void RunViewer(AppState&, Host&, QWidget*) {}

}  // namespace wayglow
