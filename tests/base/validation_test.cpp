/*
 * Checks the data-validation messages. ShowValidationMessage shows a code's text in a box on a
 * RecordingHost, which records each box and the events in order. ValidationText gives the text
 * alone, and RejectComma refuses any text holding a comma. The context supplies the product title
 * for every box and the lowest mounting height for code 5.
 */
#include "base/validation.h"

#include <gtest/gtest.h>

#include "support/recording_host.h"

namespace wayglow {
namespace {

using testing::RecordingHost;

// As the program starts.
const ValidationContext kWayglow{"Wayglow", 0.5f};

TEST(ValidationMessage, EveryCodeOfTheCatalogue) {
  const std::string name = "C:LAMP 1.CIE";
  struct Case {
    ValidationCode code;
    std::string text;
  };
  // Codes 1, 14 and 29 join the name into the text, and code 20 has an empty text yet still shows
  // a box. Any code outside 1 to 32 gives 'UNKNOWN ERROR CODE - ' and the number, which keeps a
  // blank where a minus would stand: 33 shows two blanks after the dash, and -4 shows one.
  const Case cases[] = {
      {1, "File '" + name + "' not found - Check name & re-input if necessary."},
      {2, "Flux range is between 100 to 100000 lumens."},
      {3, "Upcast angle must be between 0 and 45 degrees."},
      {4, "Lighting Category selected invalid, try again."},
      {5, "Mounting height must be between .5 and 20 metres."},
      {6, "Field cannot be blank, input a value."},
      {7, "Offset can be '*',  or between -12 and 30 metres."},
      {8, "File error - Check format of input file, does not appear CIE format."},
      {9, "Arrangement type selected invalid, try again."},
      {10, "Distance from Path edge can be between -12 and 30 metres."},
      {11, "'Reduced levels for New Zealand' has been selected - Category P5 cannot be used (refer note on Table 2.6)."},
      {12, "'Reduced levels for New Zealand' cannot be checked for Category P1 or P2"},
      {13, "Data in field not within the allowable range."},
      {14, "File '" + name + "' not found - refer to Manual."},
      {15, "Luminaire Classification Type is a digit between 1 & 6 (leave blank if unknown)"},
      {16, "Select a Light Source corresponding to that used in the luminaire."},
      {17, "An IP Rating has not been selected for the luminaire."},
      {18, "For Pathways - Mounting Height must be greater than 1.5m if Upcast angle is not 0 degrees."},
      {19, "Unable to process a mounting height of 1.5m, skipping."},
      {20, ""},
      {21, "Path width must be between 1 and 40 metres."},
      {22, "Increment must be between 0.1 and 5 metres."},
      {23, "Range must go from smallest value to largest value."},
      {24, "Road reserve width must be between 1 and 40 metres."},
      {25, "Maximum no. of increments cannot exceed 50, reduce the range or increase the increment size."},
      {26, "Maintenance factor must be greater than 0.1."},
      {27, "You must select more than one file to process in 'Multi File Mode'.\r\rUse the 'Shift' or 'Ctrl' key plus the Mouse to highlight all required files."},
      {28, "Too many files have been selected (maximum of 200 only), select again."},
      {29, "Error reading file " + name + "\r\rAppears not to be a valid CIE/SAASTAN I-table.\r\rFile will be skipped."},
      {30, "User defined LTP (Eav, Eph, Epv or Up) out of allowable range."},
      {31, "Value can only be a whole number ie. no decimal places."},
      {32, "Intensity value in i-table exceeds 9999, problem reading file by Quillon, contact Brannock for support."},
      {0, "UNKNOWN ERROR CODE -  0"},
      {33, "UNKNOWN ERROR CODE -  33"},
      {-4, "UNKNOWN ERROR CODE - -4"},
      {32767, "UNKNOWN ERROR CODE -  32767"},
  };
  for (const auto& c : cases) {
    // A new host per code, so Messages and Events start empty and front() is this code's first
    // event.
    RecordingHost host;
    ShowValidationMessage(kWayglow, host, c.code, name);
    ASSERT_EQ(host.Messages.size(), 1u) << c.code;
    EXPECT_EQ(host.Messages[0].Text, c.text) << c.code;
    // The title is the context's product title followed by ' - Data Validation'.
    EXPECT_EQ(host.Messages[0].Title, "Wayglow - Data Validation");
    EXPECT_EQ(host.Messages[0].Icon, MsgIcon::Error);
    EXPECT_EQ(host.Messages[0].Buttons, MsgButtons::Ok);
    EXPECT_EQ(host.Events.front(), "beep") << "the beep comes before the box";
  }
}

TEST(ValidationMessage, MountingHeightFollowsTheContextAndNameIsJoinedUnchanged) {
  const ValidationContext context{"Wayglow", 1.5f};
  // Code 5's lower bound is the context's mounting height. 1.5f prints as '1.5', where kWayglow's
  // 0.5f gives '.5' with no zero before the point.
  EXPECT_EQ(ValidationText(context, 5), "Mounting height must be between 1.5 and 20 metres.");
  // The name goes in unchanged, its blanks, comma and quotes kept. A code whose text names no file
  // ignores it.
  EXPECT_EQ(ValidationText(context, 1, " odd,name 'x'.cie "), "File ' odd,name 'x'.cie ' not found - Check name & re-input if necessary.");
  EXPECT_EQ(ValidationText(context, 6, "ignored"), "Field cannot be blank, input a value.");
}

TEST(RejectComma, CommaAnywhereIsRefusedWithoutABeep) {
  struct Case {
    const char* text;
    bool refused;
  };
  // A comma anywhere, or one standing alone, refuses the text. An empty text or other punctuation
  // passes.
  const Case cases[] = {
      {"Acme, Lighting", true}, {",Acme", true}, {"Acme,", true}, {",", true},
      {"Acme Lighting", false},  {"", false},     {"a;b.c", false},
  };
  for (const auto& c : cases) {
    RecordingHost host;
    EXPECT_EQ(RejectComma(kWayglow.ProductTitle, host, c.text), c.refused) << c.text;
    // Unlike ShowValidationMessage, the refusal never beeps, though it still shows one error box
    // with the same title.
    EXPECT_EQ(host.Beeps, 0);
    if (!c.refused) {
      EXPECT_TRUE(host.Messages.empty()) << c.text;
      continue;
    }
    ASSERT_EQ(host.Messages.size(), 1u);
    EXPECT_EQ(host.Messages[0].Title, "Wayglow - Data Validation");
    EXPECT_EQ(host.Messages[0].Icon, MsgIcon::Error);
    EXPECT_EQ(host.Messages[0].Text,
              "A comma (',') is not allowed in the text field/s on the screen.  Please remove it and continue "
              "with the program.");
  }
}

}  // namespace
}  // namespace wayglow
