/*
 * Tests the maintenance factor calculator. LmfTableValue looks up a luminaire maintenance factor
 * from IP rating, pollution category and cleaning-interval index. MfDisplayText multiplies it by
 * the typed lamp factor text and formats the product to two decimals. MaintenanceFactorForm wraps
 * these behind selections and text boxes, writes the IP rating straight into state.Luminaire, and
 * stores the MF only when Accept passes the rating's limit. StandingMfChoices and
 * MfCalculatorWorking decide whether saved choices still describe the luminaire's MF and how the
 * design report words them.
 */
#include "tools/maintenance_factor.h"

#include <gtest/gtest.h>

#include "app/app_state.h"
#include "photometry/luminaire_form.h"
#include "support/recording_host.h"

namespace wayglow {
namespace {

using testing::RecordingHost;

// Index 1 is the 18-month interval. It has no name here but is used directly by IntervalFigure and
// by the published-table loop.
constexpr int k12Months = 0, k24Months = 2, k36Months = 3, k48Months = 4;
constexpr int kHigh = 0, kMedium = 1, kLow = 2;

const std::string kIp5xLimit =
    "Overall Maintenance Factor (MF) for an IP5x luminaire must be less than or equal to 0.7.  Re-enter a correct "
    "value in the Lamp Depreciation field.";
const std::string kNoValue =
    "No Overall Maintenance Factor value to 'Accept'.  Try again and complete all the fields.";

// A blank " " is shown when the lamp factor is empty, not numeric, zero or below, or above 1, and
// when the LMF is zero. Otherwise the product is rounded to two decimals with trailing zeros
// dropped: 0.89 × 0.9 = 0.801 shows "0.8", and 0.5 × 0.001 = 0.0005 shows "0".
TEST(MaintenanceFactor, MfDisplayText) {
  struct Case {
    const char* lmf;
    const char* llmf;
    const char* shown;
  };
  // " .5x" is read up to its first non-numeric character, giving 0.5, so 0.9 × 0.5 shows "0.45".
  const Case cases[] = {
      {"0.92", "0.75", "0.69"}, {"0.92", "0.8", "0.74"}, {"0.89", "0.9", "0.8"},  {"0.75", "1", "0.75"},
      {"0.9", "0.85", "0.77"},  {"0.75", "0.7", "0.53"},  // halves in decimal round up
      {"0.92", "1.2", " "},     {"0.92", "0", " "},        {"0.92", "-0.5", " "}, {"0.92", "", " "},
      {"0.92", "abc", " "},     {"0.0", "0.9", " "},       {"0.9", " .5x", "0.45"}, {"0.5", "0.001", "0"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(MfDisplayText(c.lmf, c.llmf), c.shown) << c.lmf << " x " << c.llmf;
  }
}

TEST(MaintenanceFactor, SelectionsShowFigureLmfAndMf) {
  AppState state;
  state.Luminaire.IpRating = 5;
  RecordingHost host;
  MaintenanceFactorForm form(state, host);
  // Before any choice the displays hold placeholders: "0.0" for the LMF, "=" for the MF and an
  // empty interval figure.
  EXPECT_EQ(form.LmfText(), "0.0");
  EXPECT_EQ(form.MfText(), "=");
  EXPECT_EQ(form.IntervalFigureText(), "");

  // The interval alone shows its figure but no LMF.
  form.SelectInterval(k36Months);
  EXPECT_EQ(form.IntervalFigureText(), "12600");
  EXPECT_EQ(form.LmfText(), "0.0");
  // -1 signals that no LMF is known yet, because the pollution category is still missing.
  EXPECT_FLOAT_EQ(form.CalcLumMaintenance(), -1.0f);

  form.SelectPollution(kMedium);
  // IP5x, medium pollution at 36 months gives 0.82 from the table; 0.82 × 0.9 = 0.738 then shows
  // "0.74".
  EXPECT_EQ(form.LmfText(), "0.82");
  form.SetLlmfText("0.9");
  EXPECT_EQ(form.MfText(), "0.74");

  // A new category replaces the LMF and the MF at once.
  form.SelectPollution(kLow);
  EXPECT_EQ(form.LmfText(), "0.88");
  // 0.88 × 0.9 = 0.792, which shows "0.79". The MF is recalculated as soon as the category
  // changes.
  EXPECT_EQ(form.MfText(), "0.79");
  form.SelectInterval(k12Months);
  EXPECT_EQ(form.IntervalFigureText(), "4200");
  EXPECT_EQ(form.LmfText(), "0.92");

  form.SetLlmfText("  0.5  ");
  // Leaving the box rewrites its text: surrounding spaces are trimmed and one leading space is
  // added. 0.92 × 0.5 then gives "0.46".
  form.LeaveLlmf();
  EXPECT_EQ(form.LlmfText(), " 0.5");
  EXPECT_EQ(form.MfText(), "0.46");
}

// An IP rating other than 5 or 6, a pollution index of -1 or an interval index of 5 all give -1.
TEST(MaintenanceFactor, LmfTableCorners) {
  EXPECT_FLOAT_EQ(LmfTableValue(5, kHigh, k12Months), 0.89f);
  EXPECT_FLOAT_EQ(LmfTableValue(5, kHigh, k48Months), 0.66f);
  EXPECT_FLOAT_EQ(LmfTableValue(5, kLow, k48Months), 0.86f);
  EXPECT_FLOAT_EQ(LmfTableValue(6, kHigh, k48Months), 0.75f);
  EXPECT_FLOAT_EQ(LmfTableValue(6, kMedium, k24Months), 0.89f);
  EXPECT_FLOAT_EQ(LmfTableValue(6, kLow, k12Months), 0.93f);
  EXPECT_FLOAT_EQ(LmfTableValue(0, kLow, k12Months), -1.0f);
  EXPECT_FLOAT_EQ(LmfTableValue(5, -1, k12Months), -1.0f);
  EXPECT_FLOAT_EQ(LmfTableValue(5, kLow, 5), -1.0f);
  // In these cases each figure is 350 times the months: 18 gives 6300, 36 gives 12600 and 48 gives
  // 16800.
  EXPECT_EQ(IntervalFigure(1), 6300);
  EXPECT_EQ(IntervalFigure(k48Months), 16800);
}

// The published luminaire maintenance factors, row by row as printed: rating,
// pollution category, then the 12, 18, 24, 36 and 48 month intervals.
TEST(MaintenanceFactor, LmfTableIsThePublishedTable) {
  struct Row {
    int16_t rating;
    int pollution;
    float lmf[5];
  };
  const Row rows[] = {
      {5, kHigh, {0.89f, 0.87f, 0.84f, 0.76f, 0.66f}},   {5, kMedium, {0.90f, 0.88f, 0.86f, 0.82f, 0.76f}},
      {5, kLow, {0.92f, 0.91f, 0.90f, 0.88f, 0.86f}},    {6, kHigh, {0.91f, 0.90f, 0.88f, 0.83f, 0.75f}},
      {6, kMedium, {0.92f, 0.91f, 0.89f, 0.87f, 0.84f}}, {6, kLow, {0.93f, 0.92f, 0.91f, 0.90f, 0.89f}},
  };
  for (const Row& row : rows) {
    for (int interval = 0; interval < 5; ++interval) {
      // Exact float equality holds as long as the table stores the same float literals as these
      // rows.
      EXPECT_EQ(LmfTableValue(row.rating, row.pollution, interval), row.lmf[interval])
          << "IP" << row.rating << "x, " << kPollutionCategories[row.pollution] << ", "
          << kCleaningIntervals[interval];
    }
  }
}

// The limit applies to the two-decimal displayed MF, not to the raw product, so 0.801 passes as
// 0.8 and 0.80545 fails as 0.81. Each case starts from MF 0.6, so a failure can be seen as the
// stored value left untouched.
TEST(MaintenanceFactor, AcceptChecksTheLimitOfTheRating) {
  struct Case {
    int16_t rating;
    int pollution, interval;
    const char* llmf;
    MfFailure failure;
    float storedMf;  // the luminaire's MF afterwards (0.6 = unchanged)
  };
  const Case cases[] = {
      {5, kLow, k12Months, "0.75", MfFailure::None, 0.69f},
      {5, kLow, k12Months, "0.8", MfFailure::AboveIp5xLimit, 0.6f},
      {6, kHigh, k48Months, "1", MfFailure::None, 0.75f},
      {6, kLow, k12Months, "0.9", MfFailure::AboveIp6xLimit, 0.6f},
      {6, kLow, k12Months, "1.2", MfFailure::NoValue, 0.6f},
      {6, kLow, k12Months, "0", MfFailure::NoValue, 0.6f},
      {6, kLow, k12Months, "0.01", MfFailure::NoValue, 0.6f},  // shows "0.01", not above 0.01
      {6, kLow, k12Months, "0.02", MfFailure::None, 0.02f},
      // Exactly at each limit ("less than or equal to"), reached through the table.
      {6, kMedium, k24Months, "0.9", MfFailure::None, 0.8f},   // 0.89 x 0.9 = 0.801 shows 0.8
      {5, kMedium, k12Months, "0.78", MfFailure::None, 0.7f},  // 0.90 x 0.78 = 0.702 shows 0.7
      {5, kHigh, k36Months, "0.92", MfFailure::None, 0.7f},    // 0.76 x 0.92 = 0.6992 shows 0.7
      {6, kMedium, k24Months, "0.905", MfFailure::AboveIp6xLimit, 0.6f},  // 0.80545 shows 0.81
      {5, kMedium, k12Months, "0.79", MfFailure::AboveIp5xLimit, 0.6f},   // 0.711 shows 0.71
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.rating) + " " + c.llmf);
    AppState state;
    state.Luminaire.IpRating = c.rating;
    state.Luminaire.MaintenanceFactor = 0.6f;
    RecordingHost host;
    MaintenanceFactorForm form(state, host);
    form.SelectInterval(c.interval);
    form.SelectPollution(c.pollution);
    form.SetLlmfText(c.llmf);

    const MfOutcome outcome = form.Accept();
    EXPECT_EQ(outcome.Failure, c.failure);
    EXPECT_FLOAT_EQ(state.Luminaire.MaintenanceFactor, c.storedMf);
    if (c.failure == MfFailure::None) {
      EXPECT_TRUE(host.Messages.empty());
      continue;
    }
    // Every failure, whatever its kind, sends focus back to Text1 and shows a single warning
    // without a beep.
    EXPECT_EQ(outcome.Focus, MfField::Text1);
    ASSERT_EQ(host.Messages.size(), 1u);
    EXPECT_EQ(host.Messages[0].Icon, MsgIcon::Warning);
    EXPECT_EQ(host.Messages[0].Title, "Wayglow - Data Validation");
    EXPECT_EQ(host.Beeps, 0);
    if (c.failure == MfFailure::AboveIp5xLimit) { EXPECT_EQ(host.Messages[0].Text, kIp5xLimit); }
    if (c.failure == MfFailure::NoValue) { EXPECT_EQ(host.Messages[0].Text, kNoValue); }
    if (c.failure == MfFailure::AboveIp6xLimit) {
      EXPECT_EQ(host.Messages[0].Text,
                "Overall Maintenance Factor (MF) for an IP6x luminaire must be less than or equal to 0.8.  Re-enter "
                "a correct value in the Lamp Depreciation field.");
    }
  }
}

TEST(MaintenanceFactor, RatingLockedWhenTheLuminaireHasOne) {
  AppState state;
  state.Luminaire.IpRating = 6;
  RecordingHost host;
  MaintenanceFactorForm form(state, host);
  EXPECT_EQ(form.SelectedIpRating(), 6);
  EXPECT_TRUE(form.RatingLocked());
  // While the rating is locked, SelectIpRating returns false and changes neither the form nor the
  // luminaire.
  EXPECT_FALSE(form.SelectIpRating(5));
  EXPECT_EQ(state.Luminaire.IpRating, 6);
  EXPECT_EQ(form.SelectedIpRating(), 6);
}

TEST(MaintenanceFactor, WithoutRatingNothingIsShownUntilOneIsPicked) {
  AppState state;
  state.Luminaire.MaintenanceFactor = 0.6f;
  RecordingHost host;
  {
    MaintenanceFactorForm form(state, host);
    EXPECT_FALSE(form.RatingLocked());
    EXPECT_EQ(form.SelectedIpRating(), 0);
    form.SelectInterval(k24Months);
    form.SelectPollution(kHigh);
    form.SetLlmfText("0.9");
    EXPECT_EQ(form.LmfText(), "0.0");
    // Without a rating the MF shows " " instead of the starting "=", because the lamp factor text
    // has been set.
    EXPECT_EQ(form.MfText(), " ");
    EXPECT_EQ(form.Accept().Failure, MfFailure::NoValue);

    // Picking IP5x sets the luminaire's rating at once; Cancel keeps it but not the MF.
    EXPECT_TRUE(form.SelectIpRating(5));
    EXPECT_EQ(form.LmfText(), "0.84");
    EXPECT_EQ(form.MfText(), "0.76");
  }
  EXPECT_EQ(state.Luminaire.IpRating, 5);
  EXPECT_FLOAT_EQ(state.Luminaire.MaintenanceFactor, 0.6f);

  // The next opening keeps no state but is locked to the rating now given.
  MaintenanceFactorForm again(state, host);
  EXPECT_EQ(again.LmfText(), "0.0");
  EXPECT_EQ(again.IntervalIndex(), -1);
  EXPECT_EQ(again.PollutionIndex(), -1);
  EXPECT_TRUE(again.RatingLocked());
}

// The MF display only changes when the lamp factor box is typed into. Choosing an interval without
// a pollution category leaves "=".
TEST(MaintenanceFactor, AnIncompleteSelectionLeavesTheDisplaysAsTheyWere) {
  AppState state;
  RecordingHost host;
  MaintenanceFactorForm form(state, host);
  // The LLMF box visited and left empty, then only an interval chosen.
  form.SetLlmfText("");
  form.LeaveLlmf();
  EXPECT_EQ(form.LlmfText(), " ");
  form.SetLlmfText(" ");
  form.SelectInterval(k36Months);
  EXPECT_EQ(form.IntervalFigureText(), "12600");
  EXPECT_EQ(form.LmfText(), "0.0");
  EXPECT_EQ(form.MfText(), "=");
  // Typing into the box does show the MF (blank: no LMF yet).
  form.SetLlmfText(" 0.9");
  EXPECT_EQ(form.MfText(), " ");
}

TEST(MaintenanceFactor, MfButtonHandsTheResultToTheLuminaireDescription) {
  AppState state;
  RecordingHost host;
  LuminaireForm lumDesc(state, host);
  lumDesc.Open();  // no I-table file: an empty header
  lumDesc.SelectIpRating(5);

  lumDesc.BeginMaintenanceFactor();
  // The description form's OK is disabled between BeginMaintenanceFactor and EndMaintenanceFactor.
  ASSERT_FALSE(lumDesc.OkEnabled());
  MaintenanceFactorForm mf(state, host);
  EXPECT_TRUE(mf.RatingLocked());
  mf.SelectInterval(k12Months);
  mf.SelectPollution(kLow);
  mf.SetLlmfText("0.75");
  ASSERT_TRUE(mf.Accept().Passed());
  lumDesc.EndMaintenanceFactor();

  EXPECT_TRUE(lumDesc.OkEnabled());
  // The accepted 0.69 comes back into the description as " .69", with a leading space and no zero.
  EXPECT_EQ(lumDesc.Text(LumDescField::Text3), " .69");
  EXPECT_EQ(lumDesc.SelectedIpRating(), 5);
  // How it was found, for the design report.
  const MaintenanceFactorChoices* choices = StandingMfChoices(state.MfChoices, state.Luminaire);
  ASSERT_TRUE(choices);
  EXPECT_EQ(MfCalculatorWorking(*choices), "LMF 0.92 (IP5x, Low pollution, cleaned every 12 months) x LLMF 0.75");
}

// The calculator's choices describe the luminaire's MF only while it is
// theirs: the design job keeps them and the design report tells them then.
TEST(MaintenanceFactor, ChoicesStandOnlyWhileTheyGaveTheLuminairesMf) {
  // Choices stand only when both indexes are 0 or more, their rating matches the luminaire's, and
  // their MF equals the luminaire's MF. Index 0 counts as chosen.
  LuminaireData lum;
  lum.MaintenanceFactor = 0.7f;
  lum.IpRating = 6;
  const MaintenanceFactorChoices whole{k24Months, kMedium, 6, "0.9", 0.7f};
  struct Case {
    const char* what;
    std::optional<MaintenanceFactorChoices> choices;
    bool stands;
  };
  const Case cases[] = {
      {"a whole selection that gave the MF", whole, true},
      {"none", std::nullopt, false},
      {"MF typed in afterwards", MaintenanceFactorChoices{k24Months, kMedium, 6, "0.9", 0.72f}, false},
      {"rating changed afterwards", MaintenanceFactorChoices{k24Months, kMedium, 5, "0.9", 0.7f}, false},
      {"no cleaning interval", MaintenanceFactorChoices{-1, kMedium, 6, "0.9", 0.7f}, false},
      {"no pollution category", MaintenanceFactorChoices{k24Months, -1, 6, "0.9", 0.7f}, false},
      {"the first of each list", MaintenanceFactorChoices{k12Months, kHigh, 6, "0.9", 0.7f}, true},
  };
  for (const Case& c : cases) EXPECT_EQ(StandingMfChoices(c.choices, lum) != nullptr, c.stands) << c.what;
  EXPECT_EQ(MfCalculatorWorking(whole), "LMF 0.89 (IP6x, Medium pollution, cleaned every 24 months) x LLMF 0.9");
  // When either index is missing, the working text is empty.
  EXPECT_EQ(MfCalculatorWorking(MaintenanceFactorChoices{-1, kMedium, 6, "0.9", 0.7f}), "");
  EXPECT_EQ(MfCalculatorWorking(MaintenanceFactorChoices{k24Months, -1, 6, "0.9", 0.7f}), "");
}

TEST(MaintenanceFactor, ZeroPointTwoFormat) {
  // Trailing zeros and a bare decimal point are dropped. Halves round away from zero: 0.005 gives
  // "0.01" and -0.125 gives "-0.13", while 0.0049 gives "0".
  EXPECT_EQ(FormatZeroPointTwo(0.801), "0.8");
  EXPECT_EQ(FormatZeroPointTwo(0.736), "0.74");
  EXPECT_EQ(FormatZeroPointTwo(0.005), "0.01");
  EXPECT_EQ(FormatZeroPointTwo(0.0049), "0");
  EXPECT_EQ(FormatZeroPointTwo(0.999), "1");
  EXPECT_EQ(FormatZeroPointTwo(12.5), "12.5");
  EXPECT_EQ(FormatZeroPointTwo(-0.125), "-0.13");
}

}  // namespace
}  // namespace wayglow
