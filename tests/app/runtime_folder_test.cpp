#include "app/runtime_folder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>

#include "support/temp_folder.h"

namespace wayglow {
namespace {

using testing::TempFolder;

// XDG_RUNTIME_DIR (and the note of who made it) as they were before the test.
class SavedRuntimeVariables {
 public:
  SavedRuntimeVariables() {
    for (auto& [name, value] : saved_) {
      if (const char* v = std::getenv(name)) value = v;
    }
  }
  ~SavedRuntimeVariables() {
    for (const auto& [name, value] : saved_) {
      if (value) {
        ::setenv(name, value->c_str(), 1);
      } else {
        ::unsetenv(name);
      }
    }
  }

 private:
  std::pair<const char*, std::optional<std::string>> saved_[2] = {{"XDG_RUNTIME_DIR", {}},
                                                                  {"WAYGLOW_MADE_RUNTIME_DIR", {}}};
};

// Without a session's runtime folder a private one stands in, mode 0700, and
// goes with the program; a program it starts makes its own; the session's own
// is left alone.
TEST(RuntimeFolder, StandsInOnlyWhereTheSessionHasNone) {
  const SavedRuntimeVariables saved;
  const TempFolder temp;
  ::unsetenv("XDG_RUNTIME_DIR");
  std::string made;
  {
    const RuntimeFolder folder(temp.path());
    made = folder.path();
    ASSERT_FALSE(made.empty());
    EXPECT_EQ(std::getenv("XDG_RUNTIME_DIR"), made);
    struct stat info {};
    ASSERT_EQ(::stat(made.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0700u);
    // A Wayglow program started from this one does not share it.
    const RuntimeFolder child(temp.path());
    EXPECT_FALSE(child.path().empty());
    EXPECT_NE(child.path(), made);
  }
  EXPECT_TRUE(std::filesystem::is_empty(temp.path()));

  ::setenv("XDG_RUNTIME_DIR", temp.path().c_str(), 1);
  ::unsetenv("WAYGLOW_MADE_RUNTIME_DIR");
  const RuntimeFolder session(temp.path());
  EXPECT_EQ(session.path(), "");
  EXPECT_EQ(std::getenv("XDG_RUNTIME_DIR"), temp.path());
}

}  // namespace
}  // namespace wayglow
