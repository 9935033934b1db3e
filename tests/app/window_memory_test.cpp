#include "app/window_memory.h"

#include <gtest/gtest.h>

#include "base/file_util.h"
#include "support/temp_folder.h"

namespace wayglow {
namespace {

// Each window sets its own pairs and keeps the others'; a pair that would
// break its line is not kept; a missing or foreign file reads as empty.
TEST(WindowMemory, KeepsThePairsOfEveryWindow) {
  const testing::TempFolder folder;
  const std::string path = folder / "Quillon-Windows.cfg";
  EXPECT_TRUE(ReadWindowMemory(path).empty());
  ASSERT_TRUE(RememberInWindowMemory(path, {{"Pictures.Turn", "2"}, {"Pictures.Planes", "90,270"}}));
  ASSERT_TRUE(RememberInWindowMemory(path, {{"Convert.Geometry", "AdnQywAD"}, {"Pictures.Turn", "3"},
                                            {"bad=key", "1"}, {"Bad.Value", "a\nb"}, {"", "x"}}));
  EXPECT_EQ(ReadWindowMemory(path), (WindowMemory{{"Convert.Geometry", "AdnQywAD"},
                                                  {"Pictures.Planes", "90,270"},
                                                  {"Pictures.Turn", "3"}}));
  EXPECT_EQ(*ReadWholeFile(path), "Convert.Geometry=AdnQywAD\r\nPictures.Planes=90,270\r\nPictures.Turn=3\r\n");

  const std::string other = folder.Write("other.cfg", "no pairs here\r\n=x\r\nKey=a=b\r\n");
  EXPECT_EQ(ReadWindowMemory(other), (WindowMemory{{"Key", "a=b"}}));
  EXPECT_FALSE(RememberInWindowMemory(folder / "missing/Quillon-Windows.cfg", {{"A", "1"}}));
}

}  // namespace
}  // namespace wayglow
