#include "app/app_folders.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "app/app_state.h"
#include "app/startup.h"
#include "support/temp_folder.h"

namespace wayglow {
namespace {

using testing::TempFolder;
namespace fs = std::filesystem;

TEST(AppFolders, UserDataFolder) {
  struct Case {
    const char* xdg;
    const char* home;
    const char* folder;
  };
  const Case cases[] = {
      {"/data/me", "/home/me", "/data/me/wayglow/"},
      {"/data/me/", "/home/me", "/data/me/wayglow/"},
      {"", "/home//me/", "/home/me/.local/share/wayglow/"},
      {"", "/home/me", "/home/me/.local/share/wayglow/"},
      {"data/me", "/home/me", "/home/me/.local/share/wayglow/"},  // a relative one is ignored
      {"", "", ""},
      {"", "relative-home", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(UserDataFolder(c.xdg, c.home), c.folder) << c.xdg << " | " << c.home;
}

// A prefix with bin/ and, unless told otherwise, share/wayglow/.
struct Prefix {
  TempFolder dir;
  explicit Prefix(bool withShare) {
    fs::create_directories(dir / "bin");
    if (withShare) fs::create_directories(dir / "share/wayglow");
  }
};

TEST(AppFolders, ChoiceByLayout) {
  // A build tree or a copy anywhere: its own folder for everything, as always.
  const Prefix tree(false);
  const AppFolders own = ChooseAppFolders(tree.dir / "bin", "../share/wayglow", "/data/me", "/home/me");
  EXPECT_FALSE(own.Installed);
  EXPECT_EQ(own.App, tree.dir / "bin/");
  EXPECT_EQ(own.Resources, tree.dir / "bin/");
  EXPECT_FALSE(ChooseAppFolders(tree.dir / "bin", "", "/data/me", "/home/me").Installed);
  // A regular file of the share folder's name is no installation.
  fs::create_directories(tree.dir / "share");
  tree.dir.Write("share/wayglow", "not a folder");
  const AppFolders beside = ChooseAppFolders(tree.dir / "bin", "../share/wayglow", "/data/me", "/home/me");
  EXPECT_FALSE(beside.Installed);
  EXPECT_EQ(beside.App, tree.dir / "bin/");
  EXPECT_EQ(beside.Resources, tree.dir / "bin/");

  // An installation (even one the user may write): the user's data folder and
  // the share folder.
  const Prefix installed(true);
  for (const char* programs : {"bin", "bin/", "bin//"}) {
    const AppFolders f = ChooseAppFolders(installed.dir / programs, "../share/wayglow", "/data/me", "/home/me");
    EXPECT_TRUE(f.Installed) << programs;
    EXPECT_EQ(f.App, "/data/me/wayglow/") << programs;
    EXPECT_EQ(f.Resources, installed.dir / "share/wayglow/") << programs;
  }
  EXPECT_EQ(ChooseAppFolders(installed.dir / "bin", "../share/wayglow", "", "/home/me").App,
            "/home/me/.local/share/wayglow/");
  EXPECT_EQ(ChooseAppFolders(installed.dir / "bin", "../share/wayglow", "", "").App, "");
}

TEST(AppFolders, PrepareDataFolder) {
  TempFolder dir;
  // Made with its parents on the first start, and fine on the next.
  const std::string folder = dir / "home/.local/share/wayglow/";
  EXPECT_EQ(PrepareDataFolder(folder), std::nullopt);
  EXPECT_TRUE(fs::is_directory(folder));
  EXPECT_EQ(PrepareDataFolder(folder), std::nullopt);
  EXPECT_TRUE(fs::is_empty(folder));

  // Folders that cannot be used, even by root: under a regular file, a file
  // in the folder's place, none named at all.
  const std::string blocker = dir.Write("plain-file", "x");
  const auto under = PrepareDataFolder(blocker + "/wayglow/");
  ASSERT_TRUE(under.has_value());
  EXPECT_TRUE(under->starts_with("it could not be created (")) << *under;
  EXPECT_EQ(PrepareDataFolder(blocker), "a file of that name is in its place");
  EXPECT_EQ(PrepareDataFolder(""), "neither XDG_DATA_HOME nor HOME names a folder");
  // A folder that is there but takes no file, from root either.
  ASSERT_TRUE(fs::is_directory("/proc/self/"));
  EXPECT_EQ(PrepareDataFolder("/proc/self/"), "it cannot be written");

  EXPECT_EQ(DataFolderUnusableMessage("/home/me/.local/share/wayglow/", "it cannot be written"),
            "Wayglow keeps your settings and working files in the folder:\r\r"
            "       /home/me/.local/share/wayglow/\r\r"
            "but it cannot be written.\r\r"
            "This session works in a temporary folder instead: the company name, the I-tables used and the "
            "other settings of this session will not be kept.");
  EXPECT_TRUE(DataFolderUnusableMessage("", "neither XDG_DATA_HOME nor HOME names a folder")
                  .starts_with("Wayglow keeps your settings and working files in your own data folder, but neither"));
}

TEST(AppFolders, InstalledStateReadsResourcesFromTheShareFolder) {
  TempFolder user, share;
  // An older generation's help file among the user's files is never copied
  // into the share folder.
  user.Write("Tarnix.hlp", "old help");
  AppState state;
  InitialiseState(state, AppFolders{user.path(), share.path(), true}, user.path());

  EXPECT_EQ(state.AppFolder, user.path());
  EXPECT_EQ(state.ResourceFolder, share.path());
  EXPECT_EQ(state.HelpFilePath, share / "Quillon.hlp");
  EXPECT_EQ(state.Files.SampleItableFile, share / kSampleItableName);
  EXPECT_EQ(state.ItablePath, share / kSampleItableName);
  EXPECT_EQ(state.Files.SettingsFile, user / "Quillon.cfg");
  EXPECT_EQ(state.Files.UserSettingsFile, user / "Quillon-user.cfg");
  EXPECT_EQ(state.Files.LuminairesUsedFile, user / "Quillon-LuminairesUsed.dat");
  EXPECT_EQ(state.Files.WorkingItableFile.rfind(user.path(), 0), 0u);
  EXPECT_EQ(state.UwlrResultStem, user / "Quillon-Uwlr104.");
  EXPECT_FALSE(fs::exists(share / "Quillon.hlp"));

  // One folder for both, as a build tree has it: the old help file is taken over.
  AppState own;
  InitialiseState(own, user.path(), user.path());
  EXPECT_EQ(own.ResourceFolder, user.path());
  EXPECT_EQ(own.HelpFilePath, user / "Quillon.hlp");
  EXPECT_EQ(testing::ReadBytes(user / "Quillon.hlp"), "old help");
}

}  // namespace
}  // namespace wayglow
