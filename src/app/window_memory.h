#pragma once
// What the picture and conversion windows remember between sessions: their
// size, splitter and choices, as "key=value" lines of a small text file in the
// application folder. The values are the windows' own texts; a missing or
// damaged file leaves every window at its defaults.
#include <map>
#include <string>

namespace wayglow {

using WindowMemory = std::map<std::string, std::string>;

// The pairs of the file; lines without "=" are skipped, a later key wins.
WindowMemory ReadWindowMemory(const std::string& path);

// Sets the pairs of `changes` in the file, keeping every other pair (those
// of other windows); false when it cannot be written.
bool RememberInWindowMemory(const std::string& path, const WindowMemory& changes);

}  // namespace wayglow
