// The figures of a report do not depend on the user's locale: a design report
// written where numbers take a decimal comma reads as the one written in the
// C locale, to the last digit.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "support/temp_folder.h"
#include "support/shell_output.h"

namespace wayglow {
namespace {

using testing::TempFolder;

const std::string kSample = std::string(WAYGLOW_SOURCE_DIR) + "/resources/Sample-PostTop-150W.cie";
const std::string kProgram = std::string(WAYGLOW_APP_DIR) + "/quillon-cli";

constexpr auto Shell = testing::ShellOutput;

TEST(Locale, DesignReportFiguresAreTheSameUnderADecimalComma) {
  const TempFolder folder;
  // A German locale made for the test alone, where the system has its source.
  const std::string locales = folder / "locales";
  std::filesystem::create_directory(locales);
  if (std::system(("localedef -i de_DE -f UTF-8 '" + locales + "/de_DE.UTF-8' >/dev/null 2>&1").c_str()) != 0 ||
      !std::filesystem::exists(locales + "/de_DE.UTF-8")) {
    GTEST_SKIP() << "no German locale can be made here";
  }
  const std::string run = kProgram + " local --itable '" + kSample +
                          "' --ip 6 --light-source HPS --run-date '2026-12-15 10:20:30' --design 7:16:20 --report-pdf ";
  const std::string c = folder / "c.pdf", de = folder / "de.pdf";
  ASSERT_EQ(std::system(("LC_ALL=C " + run + "'" + c + "' >/dev/null").c_str()), 0);
  ASSERT_EQ(std::system(("LOCPATH='" + locales + "' LC_ALL=de_DE.UTF-8 " + run + "'" + de + "' >/dev/null").c_str()), 0);
  const std::string inC = Shell("pdftotext -layout '" + c + "' - 2>/dev/null");
  ASSERT_NE(inC.find(">= 0.14 lx"), std::string::npos);
  EXPECT_EQ(Shell("pdftotext -layout '" + de + "' - 2>/dev/null"), inC);
}

}  // namespace
}  // namespace wayglow
