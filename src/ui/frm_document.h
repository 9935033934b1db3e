#pragma once
// The document window: shows one of the PDF documents shipped beside the
// program. It is not modal; the main window's commands stay usable beside it.
#include <QRect>
#include <QWidget>

class QLabel;
class QPdfDocument;
class QPdfView;
class QPushButton;

namespace wayglow {

struct AppState;

// Geometry of the document window in twips. The window (its outer size,
// decorations included) from the frame's outer size and the Exit button's
// height, placed relative to the frame's client area:
QRect DocumentWindowRect(int frameWidth, int frameHeight, int buttonHeight);
// The controls within the window's client area, from the window's outer size
// and the sizes of the button and the label.
struct DocumentControls {
  QRect Browser;
  QRect ExitButton;
  QRect Label;
};
DocumentControls LayoutDocumentControls(int windowWidth, int windowHeight, QSize button, QSize label);

class FrmDocument : public QWidget {
  Q_OBJECT
 public:
  // `frame` is the main window; the window follows its size.
  FrmDocument(AppState& state, QWidget* frame);

  // Shows state.DisplayedDocument (loading it again), brought to the front.
  // False when the file cannot be shown as a PDF document.
  bool ShowDisplayedDocument();
  // Places and sizes the window and its controls after the frame's size.
  void FollowFrame(bool move);

  QPdfDocument* Document() const { return document_; }
  QPdfView* Browser() const { return browser_; }
  QPushButton* ExitButton() const { return exit_; }
  QLabel* Label1() const { return label1_; }

 protected:
  void closeEvent(QCloseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void PlaceControls();
  // The size the platform adds around the client area.
  QSize Decorations() const;

  AppState& state_;
  QWidget* frame_;
  QPdfDocument* document_ = nullptr;
  QPdfView* browser_ = nullptr;
  QLabel* label1_ = nullptr;
  QPushButton* exit_ = nullptr;
};

}  // namespace wayglow
