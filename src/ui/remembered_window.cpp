/*
 * Stores Qt's saved window geometry and splitter state as base64 text under a key in the window
 * memory, and restores them from it. A missing key gives empty bytes, which both restore functions
 * treat as nothing kept.
 */
#include "ui/remembered_window.h"

#include <QSplitter>
#include <QWidget>

namespace wayglow {

namespace {
QByteArray Remembered(const WindowMemory& memory, const std::string& key) {
  const auto found = memory.find(key);
  if (found == memory.end()) return {};
  return QByteArray::fromBase64(QByteArray::fromStdString(found->second));
}
}  // namespace

bool RestoreWindowGeometry(QWidget& window, const WindowMemory& memory, const std::string& key) {
  // Empty bytes short-circuit the return to false without touching the window.
  const QByteArray bytes = Remembered(memory, key);
  // Qt checks the geometry against the screens of this session.
  return !bytes.isEmpty() && window.restoreGeometry(bytes);
}

void RestoreSplitter(QSplitter& splitter, const WindowMemory& memory, const std::string& key) {
  const QByteArray bytes = Remembered(memory, key);
  if (!bytes.isEmpty()) splitter.restoreState(bytes);
}

std::string GeometryText(const QWidget& window) { return window.saveGeometry().toBase64().toStdString(); }

std::string SplitterText(const QSplitter& splitter) { return splitter.saveState().toBase64().toStdString(); }

}  // namespace wayglow
