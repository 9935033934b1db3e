#pragma once
// The report viewer: a modal window over the main window that lists the report
// named by `state.ViewerReportPath`, estimates its pages, prints it (on a
// printer, to a PDF file, or as printed output into a text file) and saves a
// copy. Returns when the user closes it.
class QWidget;

namespace wayglow {

struct AppState;
class Host;

void RunViewer(AppState& state, Host& host, QWidget* parent);

}  // namespace wayglow
