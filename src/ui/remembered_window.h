#pragma once
// A window's size and splitter kept in the window memory file between
// sessions (Qt's own geometry and splitter states, as base64 text).
#include <QByteArray>
#include <string>

#include "app/window_memory.h"

class QSplitter;
class QWidget;

namespace wayglow {

// Restores what was kept under `key`; false (the window untouched) when nothing was.
bool RestoreWindowGeometry(QWidget& window, const WindowMemory& memory, const std::string& key);
void RestoreSplitter(QSplitter& splitter, const WindowMemory& memory, const std::string& key);

// The texts to keep for a window and a splitter.
std::string GeometryText(const QWidget& window);
std::string SplitterText(const QSplitter& splitter);

}  // namespace wayglow
