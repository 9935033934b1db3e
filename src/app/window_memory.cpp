/*
 * Keeps window settings as "key=value" lines in a text file, which is read into a sorted map and
 * written back whole.
 */
#include "app/window_memory.h"

#include <vector>

#include "base/file_util.h"

namespace wayglow {

WindowMemory ReadWindowMemory(const std::string& path) {
  WindowMemory memory;
  const auto lines = ReadTextLines(path);
  if (!lines) return memory;
  for (const std::string& line : *lines) {
    const size_t equals = line.find('=');
    // Splits at the first "=", so "a=b=c" stores key "a" with value "b=c". A line starting with
    // "=" has an empty key and is skipped.
    if (equals == std::string::npos || equals == 0) continue;
    memory[line.substr(0, equals)] = line.substr(equals + 1);
  }
  return memory;
}

bool RememberInWindowMemory(const std::string& path, const WindowMemory& changes) {
  // Reading first keeps other windows' pairs; an unreadable file starts from an empty map.
  WindowMemory memory = ReadWindowMemory(path);
  for (const auto& [key, value] : changes) {
    // A key or value that would break its line is not kept.
    if (key.empty() || key.find_first_of("=\r\n") != std::string::npos) continue;
    if (value.find_first_of("\r\n") != std::string::npos) continue;
    memory[key] = value;
  }
  std::vector<std::string> lines;
  for (const auto& [key, value] : memory) lines.push_back(key + "=" + value);
  return WriteTextLines(path, lines);
}

}  // namespace wayglow
