/*
 * Tests start-up and shut-down of the application state. InitialiseState fills an AppState from
 * the application folder, the work folder and a seconds timer. It sets fixed texts and defaults,
 * names working files, migrates and converts older-generation files, and reads settings records
 * for the company name, the last luminaire and the output options. PlaceFrame reads record 5 of
 * the user settings to place the main frame, and Shutdown deletes working files and writes that
 * record back, so the next start picks it up. Other tests cover the folder name, the write probe,
 * message texts and the reply to a second instance handing over a file.
 */
#include "app/startup.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <limits>
#include <set>

#include "app/app_state.h"
#include "base/record_file.h"
#include "support/temp_folder.h"

namespace wayglow {
namespace {

using testing::ReadBytes;
using testing::TempFolder;

// A timer that moves on by one second at every reading, from `start`.
SecondsTimer SteppingTimer(float start) {
  // Each call returns the current value and then adds one, so a timer built from 100 reads 100,
  // 101, 102 in turn, which lets tests predict temporary names.
  return [t = start]() mutable { return t++; };
}

// An application folder and a separate work folder (the process's current
// directory), both empty unless a test puts files there.
struct StartRun {
  TempFolder app, work;
  AppState state;
  // Tests that need other readings pass their own timer; the default gives 100, 101, 102 and so
  // on.
  void Start(const SecondsTimer& timer = SteppingTimer(100)) { InitialiseState(state, app.path(), work.path(), timer); }
};

// Builds one record in the older luminaire file layout. It is a 472-byte block whose first two
// bytes hold the text length, low byte first, followed by the text and zero padding.
std::string OldLuminaireRecord(const std::string& text) {
  std::string r(472, '\0');
  r[0] = static_cast<char>(text.size() & 0xFF);
  r[1] = static_cast<char>(text.size() >> 8);
  r.replace(2, text.size(), text);
  return r;
}

TEST(Startup, AppFolderEndsInOneSeparator) {
  struct Case {
    const char* program;
    const char* folder;
  };
  // Leading blanks are dropped and repeated trailing separators collapse to one, while trailing
  // blanks stay part of the folder name.
  const Case cases[] = {
      {"/opt/wayglow", "/opt/wayglow/"}, {"/opt/wayglow/", "/opt/wayglow/"}, {"/", "/"},
      {"  /opt/w", "/opt/w/"},            {"/opt/w//", "/opt/w/"},
      {"/opt/w  ", "/opt/w  /"},  // a folder whose name ends in blanks is that folder
  };
  for (const auto& c : cases) EXPECT_EQ(AppFolderFrom(c.program), c.folder) << c.program;
}

TEST(Startup, WriteAccessTest) {
  TempFolder dir;
  EXPECT_TRUE(TestWriteAccess(dir.path()));
  // The probe file is removed after a successful test, so checking access leaves the folder as it
  // was.
  EXPECT_FALSE(std::filesystem::exists(dir / "00000000.tmp"));
  // Folders that cannot be written, even by root: under a regular file, or missing.
  const std::string blocker = dir.Write("plain-file", "x");
  EXPECT_FALSE(TestWriteAccess(blocker + "/app/"));
  EXPECT_FALSE(TestWriteAccess(dir / "missing/"));
  // A probe that cannot be deleted (a non-empty folder in its place) fails too.
  std::filesystem::create_directories(dir / "00000000.tmp/x");
  EXPECT_FALSE(TestWriteAccess(dir.path()));
}

TEST(Startup, MessageTexts) {
  // Lines in these messages are separated by bare carriage returns, and the folder is indented on
  // its own line between blank lines.
  EXPECT_EQ(WriteAccessDeniedMessage("/opt/wayglow/"),
            "In order for the Wayglow software to fully function Read/Write access is required to the following "
            "folder:\r\r       /opt/wayglow/\r\rA check has been made and access has been denied.\r\r"
            "Please contact your IT support area to obtain full Read/Write access to this folder before "
            "continuing.");
  EXPECT_EQ(SecondInstanceMessage(),
            "Another session of the Wayglow (Quillon.exe) program is already running.\r\r"
            "Unable to start another instance on this computer, try again later.");
  EXPECT_EQ(NoCompanyNameMessage(),
            "Your Company Name has not been entered into this software.\r\r"
            "After clicking 'Ok' please enter your Company Name into the field shown on the screen.");
}

TEST(Startup, StartUpValuesInAnEmptyFolder) {
  StartRun run;
  // These fields are set before start-up to show what InitialiseState keeps: the printer name
  // survives, while the company name and multi file mode are reset.
  run.state.PrinterName = "LASER 1";  // the front end's
  run.state.CompanyName = "left over";
  run.state.MultiFileMode = true;
  run.Start();
  const AppState& s = run.state;
  const std::string& a = run.app.path();

  EXPECT_EQ(s.AppFolder, a);
  EXPECT_EQ(s.WorkFolder, run.work.path());
  EXPECT_EQ(s.VersionText, "3.05");
  EXPECT_EQ(s.BuildText, "(Built: 21/5/11)");
  EXPECT_EQ(s.ProductTitle, "Wayglow");
  EXPECT_EQ(s.StandardName, "AS/NZS 1158.3.1:2005");
  EXPECT_EQ(s.StandardNote,
            " and AS/NZS 1158.2:2005 (including Amdt 1-2008; Amdt 2-2010 and Amdt 1-2008 respectively)");
  EXPECT_EQ(s.ReportTitle, "Wayglow - AS/NZS 1158.3.1:2005");
  EXPECT_EQ(FrameCaption(s), "ORVANE - Wayglow - AS/NZS 1158.3.1:2005");
  EXPECT_EQ(s.AdjustedAtG0Note, "(Photometric data adjusted at G=0)");
  EXPECT_EQ(s.HelpFilePath, a + "Quillon.hlp");
  EXPECT_EQ(s.UwlrResultStem, a + "Quillon-Uwlr104.");
  EXPECT_EQ(s.PrinterName, "LASER 1");
  EXPECT_EQ(s.DegreesPerRadian, 57.29577951f);
  EXPECT_EQ(s.MinMountingHeight, 0.5f);
  EXPECT_EQ(s.EpvPlaneHeight, 1.5f);
  EXPECT_EQ(s.FormBackColour.Red, 192);
  EXPECT_EQ(s.FormBackColour.Green, 192);
  EXPECT_EQ(s.FormBackColour.Blue, 192);

  const FileCatalogue& f = s.Files;
  EXPECT_EQ(f.SettingsFile, a + "Quillon.cfg");
  EXPECT_EQ(f.SampleItableFile, a + kSampleItableName);
  EXPECT_EQ(f.UserSettingsFile, a + "Quillon-user.cfg");
  EXPECT_EQ(f.LuminairesUsedFile, a + "Quillon-LuminairesUsed.dat");
  EXPECT_EQ(f.LtpsIntermediateFile, a + "Quillon-LtpsIntermediate.dat");
  EXPECT_EQ(f.GridValuesFile, a + "Quillon-GridValues.dat");
  EXPECT_EQ(f.SkipStartupFile, a + "Quillon-SkipStartup.txt");
  EXPECT_EQ(f.MultiFileModeFile, a + "Quillon-MultiFileMode.dat");
  EXPECT_EQ(f.OutputSettingsFile, a + "Quillon-Output.cfg");
  EXPECT_EQ(f.JobNameFile, a + "Quillon-JobName.txt");
  EXPECT_EQ(f.UserLtpsFile, a + "Quillon-UserLTPs.dat");
  EXPECT_EQ(f.SaveFolderFile, a + "Quillon-SaveFolder.txt");
  // The timer reads 100, 101, 102: one name each, in catalogue order.
  EXPECT_EQ(f.WorkingItableFile, a + "tf-p100.tmp");
  // The spacing table file goes to the work folder, not the application folder, though it takes
  // the next timer reading.
  EXPECT_EQ(f.LastSpacingTableFile, run.work / "tf-p101.tmp");
  EXPECT_EQ(f.ReportWorkFile, a + "tf-p102.tmp");
  // The stamp of the last name given out is kept, here the third reading.
  EXPECT_EQ(s.LastTempStamp, "102");

  EXPECT_EQ(s.ItablePath, f.SampleItableFile);
  EXPECT_EQ(s.ItableHeaderLine, "");
  EXPECT_EQ(s.Luminaire.Description, "");
  EXPECT_EQ(s.Luminaire.LampText, "");
  EXPECT_EQ(s.Luminaire.StoresCode, "");
  EXPECT_EQ(s.Luminaire.LampFlux, 3800.0f);
  EXPECT_EQ(s.Luminaire.MaintenanceFactor, 0.7f);
  EXPECT_EQ(s.Luminaire.UpcastAngle, 5.0f);
  // A light source of -1 means none is set yet, while the classification and IP rating start at 0.
  EXPECT_EQ(s.Luminaire.LightSource, -1);
  EXPECT_EQ(s.Luminaire.ClassificationType, 0);
  EXPECT_EQ(s.Luminaire.IpRating, 0);
  EXPECT_EQ(s.Setup.CategoryIndex, 4);
  EXPECT_EQ(s.Setup.Arrangement, 0);
  EXPECT_EQ(s.Setup.Offset, -900.0f);
  EXPECT_EQ(s.Setup.HeightFrom, 6.5f);
  EXPECT_EQ(s.Setup.HeightTo, 7.5f);
  EXPECT_EQ(s.Setup.HeightStep, 1.0f);
  EXPECT_EQ(s.Setup.WidthFrom, 8.0f);
  EXPECT_EQ(s.Setup.WidthTo, 28.0f);
  EXPECT_EQ(s.Setup.WidthStep, 2.0f);

  EXPECT_EQ(s.JobName, "");
  EXPECT_EQ(s.CompanyName, "");
  EXPECT_EQ(s.EpvSwitch, "");
  EXPECT_EQ(s.Output.Margin, 0);
  EXPECT_EQ(s.Output.FontName, "Courier New");
  EXPECT_EQ(s.Output.FontSize, 10);
  EXPECT_EQ(s.Output.FontBold, 0);
  EXPECT_FALSE(s.MultiFileMode);
  EXPECT_EQ(s.MultiFileFolder, "");
  EXPECT_EQ(s.MultiResultsPath, "");
  EXPECT_EQ(s.MultiItablePath, "");
  EXPECT_TRUE(s.MultiFileNames.empty());
  EXPECT_EQ(s.MultiFileCount, 0);
  EXPECT_EQ(s.ViewerReportPath, "");
  EXPECT_EQ(s.DisplayedDocument, "");
  EXPECT_FALSE(s.ItableSelectionCancelled);
  EXPECT_FALSE(s.LuminaireBackPressed);

  // Start-up writes nothing into an empty folder.
  EXPECT_TRUE(std::filesystem::is_empty(run.app.path()));
  EXPECT_TRUE(std::filesystem::is_empty(run.work.path()));
}

TEST(Startup, TemporaryNamesAreNewAndDistinct) {
  {
    // Names that exist in the folder the file will live in are passed over,
    // and a name given out once is not given again, even when the timer's
    // digits repeat (1.5 s and 15 s both give "15").
    StartRun run;
    run.app.Write("tf-p1.tmp", "");
    run.work.Write("tf-p2.tmp", "");
    // The working I-table in the application folder skips 1, because tf-p1.tmp exists there, and
    // takes 15. The spacing table in the work folder skips 1.5, whose digits repeat a name already
    // given, and 2, because tf-p2.tmp exists there, and takes 3. The report file skips 15 again
    // and takes 16.
    std::vector<float> readings = {1.0f, 15.0f, 1.5f, 2.0f, 3.0f, 15.0f, 16.0f};
    size_t next = 0;
    // The index stops at the last reading, so extra calls keep returning 16 instead of reading
    // past the vector.
    run.Start([&] { return readings[std::min(next++, readings.size() - 1)]; });
    EXPECT_EQ(run.state.Files.WorkingItableFile, run.app / "tf-p15.tmp");
    EXPECT_EQ(run.state.Files.LastSpacingTableFile, run.work / "tf-p3.tmp");
    EXPECT_EQ(run.state.Files.ReportWorkFile, run.app / "tf-p16.tmp");
  }
  {
    StartRun run;
    // With the real clock the three names must still differ, and none may exist on disk yet.
    run.Start(SystemSecondsSinceMidnight);
    const FileCatalogue& f = run.state.Files;
    const std::set<std::string> names = {NameOf(f.WorkingItableFile), NameOf(f.LastSpacingTableFile),
                                         NameOf(f.ReportWorkFile)};
    // The set drops duplicates, so a size of 3 shows the three names are distinct.
    EXPECT_EQ(names.size(), 3u);
    for (const auto& path : {f.WorkingItableFile, f.LastSpacingTableFile, f.ReportWorkFile}) {
      EXPECT_FALSE(FileExists(path)) << path;
    }
  }
}

TEST(Startup, OlderGenerationFilesAreMigratedOnce) {
  StartRun run;
  // After start the old ini file is deleted and the old settings and help files are copied to
  // their new names, with the originals kept. The existing user settings file is not overwritten.
  // The old cache file is removed even with no luminaire file to convert.
  run.app.Write("Tarnix.ini", "old");
  run.app.Write("Tarnix.cfg", "old settings");
  run.app.Write("Tarnix-User.cfg", "old user settings");
  run.app.Write("Quillon-user.cfg", "new user settings");
  run.app.Write("Tarnix.hlp", "old help");
  run.app.Write("UWLR104.dat", "old cache");
  run.Start();
  EXPECT_FALSE(FileExists(run.app / "Tarnix.ini"));
  EXPECT_EQ(ReadBytes(run.app / "Quillon.cfg"), "old settings");
  EXPECT_EQ(ReadBytes(run.app / "Quillon-user.cfg"), "new user settings");  // never overwritten
  EXPECT_EQ(ReadBytes(run.app / "Quillon.hlp"), "old help");
  EXPECT_TRUE(FileExists(run.app / "Tarnix.cfg"));
  EXPECT_FALSE(FileExists(run.app / "UWLR104.dat"));
  EXPECT_FALSE(FileExists(run.app / "Quillon-LuminairesUsed.dat"));  // nothing to convert
}

TEST(Startup, OldLuminaireFileIsConverted) {
  struct Case {
    const char* name;
    std::string oldFile;
    std::vector<std::string> newTexts;  // expected records of the new file
  };
  // Each converted record holds the old text followed by 20 blanks, padded by MakeRecord to 512
  // bytes, as the loop below asserts.
  const std::string blanks(20, ' ');
  const std::string r2 = OldLuminaireRecord("/itables/a.cie  Post top");
  const std::string r3 = OldLuminaireRecord("/itables/b.cie  Street");
  // Record 1 holds, as text, the count of records to copy. A count below 1 or not a number copies
  // only that record, and a count past the end stops at the file's last record. A record whose
  // length bytes exceed its size converts to blanks alone.
  const Case cases[] = {
      {"count 1", OldLuminaireRecord(" 1") + r2, {" 1" + blanks}},
      {"count 3", OldLuminaireRecord(" 3") + r2 + r3,
       {" 3" + blanks, "/itables/a.cie  Post top" + blanks, "/itables/b.cie  Street" + blanks}},
      {"count below 1", OldLuminaireRecord("-4") + r2, {"-4" + blanks}},
      {"count not a number", OldLuminaireRecord("abc") + r2, {"abc" + blanks}},
      {"count past the end of the file", OldLuminaireRecord("30000") + r2, {"30000" + blanks, "/itables/a.cie  Post top" + blanks}},
      {"damaged record 2", OldLuminaireRecord("2") + std::string("\xFF\xFF", 2) + std::string(470, 'x'),
       {"2" + blanks, blanks}},
  };
  for (const auto& c : cases) {
    StartRun run;
    const std::string old = run.app.Write("LuminaireDescriptions.dat", c.oldFile);
    run.app.Write("UWLR104.dat", "old cache");
    run.Start();
    const std::string converted = ReadBytes(run.app / "Quillon-LuminairesUsed.dat");
    // The size check runs first, so the per-record substr calls below never read past the
    // converted file.
    ASSERT_EQ(converted.size(), 512u * c.newTexts.size()) << c.name;
    for (size_t k = 0; k < c.newTexts.size(); ++k) {
      EXPECT_EQ(converted.substr(512 * k, 512), MakeRecord(512, c.newTexts[k])) << c.name << " record " << k + 1;
    }
    EXPECT_EQ(ReadBytes(old), c.oldFile) << "the old file stays";
    // Converting also removes the old cache file.
    EXPECT_FALSE(FileExists(run.app / "UWLR104.dat"));
  }
}

TEST(Startup, ExistingLuminaireFileIsLeftAlone) {
  StartRun run;
  // When the new luminaire file already exists, no conversion runs and the old cache file is kept.
  run.app.Write("LuminaireDescriptions.dat", OldLuminaireRecord(" 1"));
  run.app.Write("Quillon-LuminairesUsed.dat", "current");
  run.app.Write("UWLR104.dat", "cache");
  run.Start();
  EXPECT_EQ(ReadBytes(run.app / "Quillon-LuminairesUsed.dat"), "current");
  EXPECT_TRUE(FileExists(run.app / "UWLR104.dat"));
}

TEST(Startup, OutputSettingsAndJobName) {
  StartRun run;
  // Keys match whatever their letter case, and a font name missing from the file keeps its
  // default.
  run.app.Write("Quillon-Output.cfg", "margin=5\r\nFONTSIZE=12\r\n");
  // Only the first line of the job name file is taken.
  run.app.Write("Quillon-JobName.txt", "Main Street upgrade\r\nsecond line\r\n");
  run.Start();
  EXPECT_EQ(run.state.Output.Margin, 5);
  EXPECT_EQ(run.state.Output.FontSize, 12);
  EXPECT_EQ(run.state.Output.FontName, "Courier New");
  EXPECT_EQ(run.state.JobName, "Main Street upgrade");
}

TEST(Startup, CompanyNameFromRecordOneOfTheSettings) {
  struct Case {
    const char* name;
    std::string record1;  // written as a settings record; "" writes none
    std::string rawFile;  // when set, the file's bytes instead
    const char* company;
  };
  // Builds a settings record whose count claims more bytes than the record holds, with readable
  // text after the count.
  std::string tooLong(256, '\0');
  tooLong[0] = '\x2C';
  tooLong[1] = '\x01';  // a count of 300
  tooLong.replace(2, 4, "Acme");
  // The company name must be one field. Surrounding blanks are trimmed, and a comma, a blank
  // record or a malformed file leaves the name empty.
  const Case cases[] = {
      {"one field", "  Acme Lighting Pty Ltd  ", "", "Acme Lighting Pty Ltd"},
      {"a comma", "Acme, Lighting", "", ""},
      {"a trailing comma", "Acme,", "", ""},
      {"blank record", "   ", "", ""},
      {"count larger than the record", "", tooLong, ""},
      {"short file", "", "\x10", ""},
      {"garbage", "", std::string(300, '\xFF'), ""},
  };
  for (const auto& c : cases) {
    StartRun run;
    if (!c.rawFile.empty()) {
      run.app.Write("Quillon.cfg", c.rawFile);
    } else {
      // Normal cases go through WriteSettingsRecord, so they do not depend on the record's byte
      // layout.
      ASSERT_TRUE(WriteSettingsRecord(run.app / "Quillon.cfg", 1, c.record1));
    }
    run.Start();
    EXPECT_EQ(run.state.CompanyName, c.company) << c.name;
  }
}

TEST(Startup, LastUsedItableAndLuminaireFromRecordOne) {
  // The seven fields are the I-table path, lamp flux, maintenance factor, upcast angle,
  // description, lamp text and stores code, as the checks below show.
  const std::string seven = "/data/lamp.cie, 5000, .8, 2.5,Post top 150W,150W HPS,ST-1";
  struct Case {
    const char* name;
    std::string record;
    bool taken;
    int16_t lightSource, classification, ipRating;
  };
  // A record is taken with exactly 7 fields or with 9 or more; 6 or 8 fields leave every default
  // in place. Fields 8 to 10 are the light source, classification and IP rating codes, and later
  // fields are ignored. Codes round halves to the even neighbour (2.5 to 2, 3.5 to 4), and text
  // that is no number reads as 0.
  const Case cases[] = {
      {"7 fields", seven, true, -1, 0, 0},
      {"8 fields", seven + ", 2", false, -1, 0, 0},
      {"9 fields", seven + ", 2, 5", true, 2, 5, 0},
      {"10 fields", seven + ", 2, 5, 6", true, 2, 5, 6},
      {"11 fields", seven + ", 2, 5, 6, extra", true, 2, 5, 6},
      {"6 fields", "/data/lamp.cie, 5000, .8, 2.5,Post top 150W,150W HPS", false, -1, 0, 0},
      {"rounded codes", seven + ", 2.5, 3.5, 5.6", true, 2, 4, 6},
      {"codes not numbers", seven + ", x, , y", true, 0, 0, 0},
  };
  for (const auto& c : cases) {
    StartRun run;
    ASSERT_TRUE(WriteSettingsRecord(run.app / "Quillon-user.cfg", 1, c.record));
    run.Start();
    const AppState& s = run.state;
    // A rejected record must leave the sample I-table and the default luminaire, not a mix of old
    // and new fields.
    if (!c.taken) {
      EXPECT_EQ(s.ItablePath, s.Files.SampleItableFile) << c.name;
      EXPECT_EQ(s.Luminaire.LampFlux, 3800.0f) << c.name;
      EXPECT_EQ(s.Luminaire.Description, "") << c.name;
      EXPECT_EQ(s.Luminaire.LightSource, -1) << c.name;
      continue;
    }
    EXPECT_EQ(s.ItablePath, "/data/lamp.cie") << c.name;
    EXPECT_EQ(s.Luminaire.LampFlux, 5000.0f) << c.name;
    EXPECT_EQ(s.Luminaire.MaintenanceFactor, 0.8f) << c.name;
    EXPECT_EQ(s.Luminaire.UpcastAngle, 2.5f) << c.name;
    EXPECT_EQ(s.Luminaire.Description, "Post top 150W") << c.name;
    EXPECT_EQ(s.Luminaire.LampText, "150W HPS") << c.name;
    EXPECT_EQ(s.Luminaire.StoresCode, "ST-1") << c.name;
    EXPECT_EQ(s.Luminaire.LightSource, c.lightSource) << c.name;
    EXPECT_EQ(s.Luminaire.ClassificationType, c.classification) << c.name;
    EXPECT_EQ(s.Luminaire.IpRating, c.ipRating) << c.name;
  }
}

TEST(Startup, DamagedUserSettingsKeepDefaults) {
  StartRun run;
  // The count at the start claims more text than the file holds, so the record is unreadable and
  // the defaults stay.
  run.app.Write("Quillon-user.cfg", "\x07\x01garbage that is far too short");
  run.Start();
  EXPECT_EQ(run.state.ItablePath, run.state.Files.SampleItableFile);
  EXPECT_EQ(run.state.Luminaire.LampFlux, 3800.0f);

  // Numbers that are no numbers read as 0; absurd ones stay finite.
  StartRun other;
  // Out-of-range values clamp to the largest finite float of the same sign, so 1e999 gives float
  // max and -1e60 gives its negative.
  ASSERT_TRUE(WriteSettingsRecord(other.app / "Quillon-user.cfg", 1, "/x.cie,abc,1e999,-1e60,d,l,s"));
  other.Start();
  EXPECT_EQ(other.state.Luminaire.LampFlux, 0.0f);
  EXPECT_EQ(other.state.Luminaire.MaintenanceFactor, std::numeric_limits<float>::max());
  EXPECT_EQ(other.state.Luminaire.UpcastAngle, -std::numeric_limits<float>::max());
}

TEST(Startup, UnreadableApplicationFolderGivesDefaults) {
  TempFolder dir;
  const std::string blocker = dir.Write("plain-file", "x");
  AppState state;
  // The application folder lies under a regular file, so nothing there can be read. The folder
  // still gets its separator, and paths are still built from it.
  InitialiseState(state, blocker + "/app", dir.path(), SteppingTimer(5));
  EXPECT_EQ(state.AppFolder, blocker + "/app/");
  EXPECT_EQ(state.CompanyName, "");
  EXPECT_EQ(state.Output.FontName, "Courier New");
  EXPECT_EQ(state.ItablePath, blocker + "/app/" + kSampleItableName);
}

TEST(Startup, FramePlacement) {
  struct Case {
    const char* name;
    std::string record5;  // "" writes none
    int workLeft, workTop, workWidth, workHeight;
    int left, top;
  };
  // The frame is 9700 by 8500. With no remembered place it is centred, (19200 - 9700) / 2 = 4750
  // and (10800 - 8500) / 2 = 1150, plus the work area's own left and top in the offset case. A
  // work area smaller than the frame gives 1, 1. A remembered place needs exactly two fields and
  // is used as written, even off the left edge, and fields that are no numbers read as 0.
  const Case cases[] = {
      {"centred", "", 0, 0, 19200, 10800, 4750, 1150},
      {"centred in an offset work area", "", 600, 300, 19200, 10800, 5350, 1450},
      {"work area smaller than the frame", "", 0, 0, 8000, 6000, 1, 1},
      {"remembered", "1200, 800", 0, 0, 19200, 10800, 1200, 800},
      {"remembered off the left", "-300, 40", 0, 0, 19200, 10800, -300, 40},
      {"three fields", "1200, 800, 5", 0, 0, 19200, 10800, 4750, 1150},
      {"one field", "1200", 0, 0, 19200, 10800, 4750, 1150},
      {"fields not numbers", "a,b", 0, 0, 19200, 10800, 0, 0},
  };
  for (const auto& c : cases) {
    StartRun run;
    run.Start();
    if (!c.record5.empty()) {
      // Record 5 is written after start, so PlaceFrame must read the file when called rather than
      // rely on what start-up loaded.
      ASSERT_TRUE(WriteSettingsRecord(run.state.Files.UserSettingsFile, 5, c.record5));
    }
    const FramePlacement frame = PlaceFrame(run.state, c.workLeft, c.workTop, c.workWidth, c.workHeight);
    EXPECT_EQ(frame.Left, c.left) << c.name;
    EXPECT_EQ(frame.Top, c.top) << c.name;
    EXPECT_EQ(frame.Width, 9700) << c.name;
    EXPECT_EQ(frame.Height, 8500) << c.name;
  }
}

TEST(Shutdown, DeletesWorkingFilesAndRemembersTheFrame) {
  StartRun run;
  run.Start();
  AppState& s = run.state;
  TempFolder batch;
  s.MultiResultsPath = batch / "MultiResults.dat";
  for (const auto& path : {s.Files.WorkingItableFile, s.Files.LastSpacingTableFile, s.Files.ReportWorkFile,
                           s.MultiResultsPath}) {
    std::ofstream(path) << "x";
  }
  // Shutdown also deletes stray temporary names in the work folder, such as tf-p999.tmp and
  // tf.tmp, but keeps other.tmp and the application folder's tf-p7.tmp.keep.
  run.work.Write("tf-p999.tmp", "");
  run.work.Write("tf.tmp", "");
  run.work.Write("other.tmp", "");
  run.app.Write("tf-p7.tmp.keep", "");
  ASSERT_TRUE(WriteSettingsRecord(s.Files.SettingsFile, 1, "Acme"));

  // The last three arguments are the frame's left, top and height; the left and top are written
  // into record 5 as "left, top".
  Shutdown(s, 1200, 800, 8500);
  for (const auto& path : {s.Files.WorkingItableFile, s.Files.LastSpacingTableFile, s.Files.ReportWorkFile,
                           s.MultiResultsPath, run.work / "tf-p999.tmp", run.work / "tf.tmp"}) {
    EXPECT_FALSE(FileExists(path)) << path;
  }
  EXPECT_TRUE(FileExists(run.work / "other.tmp"));
  EXPECT_TRUE(FileExists(run.app / "tf-p7.tmp.keep"));
  // Record 1 of the main settings file must come through shutdown unchanged.
  EXPECT_EQ(ReadSettingsRecord(s.Files.SettingsFile, 1), "Acme");
  EXPECT_EQ(ReadSettingsRecord(s.Files.UserSettingsFile, 5), "1200, 800");

  // The next run puts the frame there.
  StartRun next;
  // Copying the user settings into a fresh application folder shows that the record written at
  // shutdown is what the next start reads.
  EXPECT_TRUE(CopyFileTo(s.Files.UserSettingsFile, next.app / "Quillon-user.cfg"));
  next.Start();
  const FramePlacement frame = PlaceFrame(next.state, 0, 0, 19200, 10800);
  EXPECT_EQ(frame.Left, 1200);
  EXPECT_EQ(frame.Top, 800);
}

TEST(Shutdown, MinimisedFrameLeavesRecordFiveAlone) {
  // At the -32000 position that a minimised frame reports, record 5 keeps its old place for every
  // height tried.
  for (const int height : {1000, 300, 0}) {
    StartRun run;
    run.Start();
    ASSERT_TRUE(WriteSettingsRecord(run.state.Files.UserSettingsFile, 5, "1200, 800"));
    Shutdown(run.state, -32000, -32000, height);
    EXPECT_EQ(ReadSettingsRecord(run.state.Files.UserSettingsFile, 5), "1200, 800") << height;
  }
  StartRun fresh;
  fresh.Start();
  // A height of 1000 writes nothing, not even the file, while 1001 saves the place, so only
  // heights above 1000 are recorded.
  Shutdown(fresh.state, 10, 20, 1000);
  EXPECT_FALSE(FileExists(fresh.state.Files.UserSettingsFile));
  Shutdown(fresh.state, 10, 20, 1001);
  EXPECT_EQ(ReadSettingsRecord(fresh.state.Files.UserSettingsFile, 5), "10, 20");
}

TEST(Startup, HandOverOfAGivenItable) {
  // The first flag wins: when it is set the answer is Busy whatever the second says, and only the
  // second flag alone gives MultiFileMode.
  EXPECT_EQ(HandOverAnswer(false, false), HandOverReply::Accepted);
  EXPECT_EQ(HandOverAnswer(true, false), HandOverReply::Busy);
  EXPECT_EQ(HandOverAnswer(true, true), HandOverReply::Busy);
  EXPECT_EQ(HandOverAnswer(false, true), HandOverReply::MultiFileMode);

  const std::string file = "\r\r       /t/a.cie";
  EXPECT_EQ(HandOverRefusedMessage(HandOverReply::Busy, "/t/a.cie"),
            "Wayglow is already running and busy with a dialog or a calculation, so it cannot open the file:" + file +
                "\r\rFinish that work first, then open the file again.");
  EXPECT_EQ(HandOverRefusedMessage(HandOverReply::MultiFileMode, "/t/a.cie"),
            "Wayglow is already running in multi file mode, so it cannot open the file:" + file +
                "\r\rLeave multi file mode first (File > Multi File Mode...), then open the file again.");
  // NoAnswer reuses the second-instance message and appends the file that could not be handed
  // over.
  EXPECT_EQ(HandOverRefusedMessage(HandOverReply::NoAnswer, "/t/a.cie"),
            SecondInstanceMessage() + "\r\rThe file could not be handed over to it:" + file);
}

}  // namespace
}  // namespace wayglow
