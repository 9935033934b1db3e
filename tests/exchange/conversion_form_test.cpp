/*
 * Exercises the dialog that converts an IES or EULUMDAT file into an I-table, driving
 * ConversionForm through a shared AppState and a RecordingHost. The host keeps each message shown
 * and supplies scripted Yes/No answers. Open must succeed before turns, previews, facts or
 * Convert. The final test writes the converted file, loads it through the ordinary I-table path
 * and compares it with what the form showed.
 */
#include "exchange/conversion_form.h"

#include <gtest/gtest.h>

#include "app/app_state.h"
#include "exchange/source_files.h"
#include "photometry/itable_reader.h"
#include "photometry/itable_selection.h"
#include "support/recording_host.h"
#include "support/temp_folder.h"

namespace wayglow {
namespace {

using testing::IesFile;
using testing::RecordingHost;
using testing::TempFolder;

// The title of the message box the form raises when a file is refused.
const std::string kTitle = "Wayglow - Convert Photometric File";

// Throws its light to C 0, asymmetric about the 0-180 plane.
std::string Road() {
  // Gamma 0 is 300 cd on every plane; off the nadir C 0 gives 900, C 90 200, C 180 100 and C 270
  // 150. The brightest plane therefore fixes the proposed front, and each turn brings a different
  // value forward.
  return IesFile({0, 90, 180, 270}, {0, 45, 90}, [](double c, double g) {
    return g == 0 ? 300.0 : c == 0 ? 900.0 : c == 90 ? 200.0 : c == 180 ? 100.0 : 150.0;
  });
}

class ConversionFormTest : public ::testing::Test {
 protected:
  TempFolder folder;
  AppState state;
  RecordingHost host;
  // Declared after state and host so that both are constructed before the form that is given them.
  ConversionForm form{state, host};
};

TEST_F(ConversionFormTest, OpensProposesAndTurns) {
  ASSERT_TRUE(form.Open(folder.Write("road.ies", Road())));
  EXPECT_EQ(form.TargetPath, folder / "road.cie");
  EXPECT_EQ(form.StreetSide(), 0.0f);
  EXPECT_EQ(form.TurnText(0), "As proposed: front at file azimuth 0");
  // Turn index 3 is 3 x 90 = 270 degrees, the file azimuth brought to the front.
  EXPECT_EQ(form.TurnText(3), "Turned 270\xC2\xB0: front at file azimuth 270");
  ASSERT_TRUE(form.Table());
  EXPECT_EQ(form.Table()->Values[6][26], 900);  // azimuth 90 (the front), gamma 45: the source's C 0
  // The plan view's brightest ground lies on the front, the road side (x > 0).
  const PlanView preview = form.Preview();
  EXPECT_EQ(preview.Error, "");
  EXPECT_GT(preview.MaxX, 0.0f);
  // Turn 2 makes file azimuth 180 the front, so the value checked at the same I-table cell drops
  // from 900 to 100.
  form.SetTurn(2);
  EXPECT_EQ(form.StreetSide(), 180.0f);
  EXPECT_EQ(form.Table()->Values[6][26], 100);  // the source's C 180 in front now
  const std::vector<std::string> facts = form.Facts();
  EXPECT_NE(std::find(facts.begin(), facts.end(), "Street side used: file azimuth 180 is the I-table's front (C = 0)"),
            facts.end());
  // Opening and turning a good file must raise no message box.
  EXPECT_TRUE(host.Messages.empty());
}

TEST_F(ConversionFormTest, RefusedFileNamesLineAndField) {
  EXPECT_FALSE(form.Open(folder.Write("bad.ies", "IESNA:LM-63-2002\nTILT=lamp.tlt\n")));
  ASSERT_EQ(host.Messages.size(), 1u);
  EXPECT_EQ(host.Messages[0].Title, kTitle);
  EXPECT_EQ(host.Messages[0].Text,
            "The photometric file cannot be converted.\r\rbad.ies, line 2, TILT: the tilt data are in another file "
            "(TILT=lamp.tlt), which is not read; a file with TILT=NONE or TILT=INCLUDE can be converted");
}

TEST_F(ConversionFormTest, ConvertChecksInOrderAndWrites) {
  const std::string source = folder.Write("road.ies", Road());
  ASSERT_TRUE(form.Open(source));
  // Each refusal is checked in turn: a blank name, the source file itself, then an existing file
  // the user declines to replace. Declining must leave its bytes as they were, and a Yes then lets
  // it be written. The replace prompt is therefore recorded twice.
  form.TargetPath = " ";
  EXPECT_FALSE(form.Convert());
  form.TargetPath = source;
  EXPECT_FALSE(form.Convert());
  form.TargetPath = folder.Write("old.cie", "old");
  host.Answers = {MsgResult::No};
  EXPECT_FALSE(form.Convert());
  EXPECT_EQ(testing::ReadBytes(form.TargetPath), "old");
  host.Answers = {MsgResult::Yes};
  EXPECT_TRUE(form.Convert());
  EXPECT_EQ(host.Texts(), (std::vector<std::string>{"Enter the name of the I-table file to write.",
                                                    "The I-table cannot be written over the photometric file itself.",
                                                    folder / "old.cie already exists.\r\rReplace it?",
                                                    folder / "old.cie already exists.\r\rReplace it?"}));

  // What the dialog shows is what the reader loads from the file written.
  state.Files.WorkingItableFile = folder / "working.tmp";
  // The written file is copied to the working file and loaded, so the compared table is the one
  // the reader builds from disk.
  ASSERT_EQ(PrepareWorkingCopy(host, form.TargetPath, state.Files.WorkingItableFile), kPrepareOk);
  ASSERT_EQ(LoadItable(state, host), LoadResult::Ok);
  const ITable shown = CalculationTable(*form.Table());
  EXPECT_EQ(shown.Symmetric, state.CurrentItable.Symmetric);
  EXPECT_EQ(shown.IntensityValues, state.CurrentItable.IntensityValues);
}

TEST_F(ConversionFormTest, PeakAboveTheLayoutCannotBeConverted) {
  // 20000 cd per 1000 lm exceeds the largest value the I-table layout holds. The form opens the
  // file but builds no table, and Convert must write nothing.
  ASSERT_TRUE(form.Open(folder.Write("hot.ies", IesFile({0}, {0, 90}, [](double, double) { return 20000.0; }))));
  EXPECT_FALSE(form.Table());
  EXPECT_NE(form.Preview().Error, "");
  EXPECT_NE(form.Facts().back().find("Refused: hot.ies, peak intensity: 20000 cd per 1000 lm"), std::string::npos);
  EXPECT_FALSE(form.Convert());
  EXPECT_FALSE(std::filesystem::exists(folder / "hot.cie"));
}

}  // namespace
}  // namespace wayglow
