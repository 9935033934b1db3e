/*
 * Tests where a save dialog opens and how the chosen folder is kept between runs. SaveStartFolder
 * reads the remembered folder from the file named in the state's catalogue, then falls back to the
 * given documents folder, then home, then an empty string. RememberSaveFolder writes the folder of
 * a chosen file back into that file and reports whether it could.
 */
#include "app/save_folder.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "app/app_state.h"
#include "support/temp_folder.h"

namespace wayglow {
namespace {

using testing::TempFolder;

TEST(SaveFolder, StartsInTheLastUsedFolderElseDocumentsElseHome) {
  TempFolder app, saved, documents, home;
  AppState state;
  state.AppFolder = app.path();
  state.Files.SaveFolderFile = app / "Quillon-SaveFolder.txt";
  // A folder inside a live temporary folder that is never created, so it serves as a path that
  // does not exist.
  const std::string gone = saved / "gone/";
  struct Case {
    const char* what;
    std::string remembered;  // the file's content; "-" for no file
    std::string documents, home, start;
  };
  const Case cases[] = {
      {"nothing remembered", "-", documents.path(), home.path(), documents.path()},
      {"remembered", saved.path() + "\n", documents.path(), home.path(), saved.path()},
      {"remembered without the separator", saved.path().substr(0, saved.path().size() - 1), documents.path(),
       home.path(), saved.path()},
      {"remembered folder gone", gone + "\n", documents.path(), home.path(), documents.path()},
      {"a file, not a folder", app / "Quillon-SaveFolder.txt", documents.path(), home.path(), documents.path()},
      {"no documents folder", "-", gone, home.path(), home.path()},
      {"documents not named", "", "", home.path(), home.path()},
      {"nowhere", "-", gone, gone, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case starts with no remembered file, so a previous case's content cannot leak into the
    // next.
    std::filesystem::remove(state.Files.SaveFolderFile);
    if (c.remembered != "-") app.Write("Quillon-SaveFolder.txt", c.remembered);
    EXPECT_EQ(SaveStartFolder(state, c.documents, c.home), c.start);
  }
}

TEST(SaveFolder, RemembersTheFolderOfTheChosenFile) {
  TempFolder app, reports, elsewhere;
  AppState state;
  state.AppFolder = app.path();
  state.Files.SaveFolderFile = app / "Quillon-SaveFolder.txt";
  ASSERT_TRUE(RememberSaveFolder(state, reports / "Quillon.txt"));
  EXPECT_EQ(SaveStartFolder(state, elsewhere.path(), elsewhere.path()), reports.path());
  // A name without a folder lies in the current directory.
  const std::filesystem::path before = std::filesystem::current_path();
  // Switching the current directory makes the bare name resolve against it. The expected result is
  // the canonical folder with one trailing separator, the form in which remembered folders come
  // back.
  std::filesystem::current_path(elsewhere.path());
  EXPECT_TRUE(RememberSaveFolder(state, "plan.png"));
  std::filesystem::current_path(before);
  EXPECT_EQ(SaveStartFolder(state, reports.path(), reports.path()),
            std::filesystem::canonical(elsewhere.path()).string() + "/");
  // A folder that cannot be written into the file is not remembered.
  EXPECT_FALSE(RememberSaveFolder(state, reports / "line\nbreak/x.png"));
  // Pointing the file into a folder that does not exist makes the write fail, so false is
  // returned.
  state.Files.SaveFolderFile = app / "missing/Quillon-SaveFolder.txt";
  EXPECT_FALSE(RememberSaveFolder(state, reports / "x.png"));
}

}  // namespace
}  // namespace wayglow
