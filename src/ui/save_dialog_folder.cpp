/*
 * Wraps the app's save-folder choice for Qt, supplying this platform's documents and home folders.
 */
#include "ui/save_dialog_folder.h"

#include <QDir>
#include <QStandardPaths>

#include "app/save_folder.h"

namespace wayglow {

QString SaveDialogFolder(const AppState& state) {
  const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  return QString::fromStdString(SaveStartFolder(state, documents.toStdString(), QDir::homePath().toStdString()));
}

QString SaveDialogSuggestion(const AppState& state, const QString& name) {
  // Plain concatenation that relies on the folder ending in a slash.
  return SaveDialogFolder(state) + name;
}

void RememberSaveDialogChoice(const AppState& state, const QString& chosen) {
  if (!chosen.isEmpty()) RememberSaveFolder(state, chosen.toStdString());
}

}  // namespace wayglow
