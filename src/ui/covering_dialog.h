#pragma once
// Dialogs without a caption bar that cover the main window's page (all of it
// below the menu bar), as the I-table selection and the luminaire
// description do. Their controls sit in a panel centred on the page.
#include <QDialog>

class QLayout;

namespace wayglow {

struct AppState;

// The window's background and text colours of the program's forms.
void ApplyFormColours(QWidget* widget, const AppState& state);

class CoveringDialog : public QDialog {
  Q_OBJECT
 public:
  CoveringDialog(const AppState& state, QWidget* parent);

  // Where the dialog lies on the screen: over the page of the main window
  // that owns `parent` (or over a covering dialog it opened from), never
  // smaller than its controls need. Without an owner: the page of a main
  // window of the size the program starts with.
  QRect CoveredArea() const;

 protected:
  // Lays the dialog out as its panel of controls, centred across the page
  // and a third of the spare height down.
  void SetCentredPanel(QLayout* panel);
  void showEvent(QShowEvent* event) override;
  bool event(QEvent* event) override;
  // Follows the owner when it is moved or resized while the dialog is open.
  bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace wayglow
