/*
 * Works out a maintenance factor (MF) for a luminaire. A luminaire maintenance factor (LMF) is
 * looked up by IP rating, pollution category and cleaning interval, then multiplied by a typed
 * LLMF and shown as text. The form keeps the selection and three display texts. Each selection
 * change recalculates the LMF and then the MF, and each LLMF edit recalculates only the MF. Accept
 * checks the displayed MF against the rating's limit, then stores it and the choices in AppState.
 * StandingMfChoices later checks whether those stored choices still match the luminaire.
 */
#include "tools/maintenance_factor.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "app/app_state.h"
#include "base/host.h"
#include "base/text_util.h"
#include "base/validation.h"
#include "photometry/luminaire_form.h"

namespace wayglow {
namespace {

// Luminaire maintenance factors, by rating (IP5x, IP6x), pollution category
// (High, Medium, Low) and cleaning interval (12, 18, 24, 36, 48 months).
constexpr float kLmfTable[2][3][5] = {
    {{0.89f, 0.87f, 0.84f, 0.76f, 0.66f},
     {0.90f, 0.88f, 0.86f, 0.82f, 0.76f},
     {0.92f, 0.91f, 0.90f, 0.88f, 0.86f}},
    {{0.91f, 0.90f, 0.88f, 0.83f, 0.75f},
     {0.92f, 0.91f, 0.89f, 0.87f, 0.84f},
     {0.93f, 0.92f, 0.91f, 0.90f, 0.89f}},
};
constexpr int kIntervalMonths[5] = {12, 18, 24, 36, 48};

bool ValidInterval(int interval) { return interval >= 0 && interval < static_cast<int>(kCleaningIntervals.size()); }
bool ValidPollution(int pollution) {
  return pollution >= 0 && pollution < static_cast<int>(kPollutionCategories.size());
}

// The LMF as the dialog shows it: "0" and the value without its leading
// blank, so 0.86 shows as 0.86.
std::string ShownLmf(float lmf) { return "0" + Trim(NumberText(lmf)); }

}  // namespace

float LmfTableValue(int16_t ipRating, int pollution, int interval) {
  // Subtracting 5 maps rating 5 to row 0 and rating 6 to row 1. The -1 result is the "incomplete"
  // signal that the callers test with < 0 or <= 0.
  if ((ipRating != 5 && ipRating != 6) || !ValidPollution(pollution) || !ValidInterval(interval)) return -1.0f;
  return kLmfTable[ipRating - 5][pollution][interval];
}

// Index 2 (24 months) gives 4200 * 24 / 12 = 8400. An invalid index gives 0.
int IntervalFigure(int interval) { return ValidInterval(interval) ? 4200 * kIntervalMonths[interval] / 12 : 0; }

const MaintenanceFactorChoices* StandingMfChoices(const std::optional<MaintenanceFactorChoices>& choices,
                                                  const LuminaireData& luminaire) {
  // The float comparison is exact, so any MF other than the one Accept stored, or a changed
  // rating, makes the choices stale.
  if (!choices || LmfTableValue(choices->IpRating, choices->Pollution, choices->CleaningInterval) < 0 ||
      choices->Mf != luminaire.MaintenanceFactor || choices->IpRating != luminaire.IpRating) {
    return nullptr;
  }
  return &*choices;
}

std::string MfCalculatorWorking(const MaintenanceFactorChoices& choices) {
  const float lmf = LmfTableValue(choices.IpRating, choices.Pollution, choices.CleaningInterval);
  if (lmf < 0) return "";
  return "LMF " + ShownLmf(lmf) + " (IP" + std::to_string(choices.IpRating) + "x, " +
         std::string(kPollutionCategories[choices.Pollution]) + " pollution, cleaned every " +
         std::string(kCleaningIntervals[choices.CleaningInterval]) + ") x LLMF " + choices.Llmf;
}

std::string FormatZeroPointTwo(double value) {
  // NaN, infinities and magnitudes from 1e15 up fall back to NumberText, because the digit
  // arithmetic below needs hundredths to fit in a long long.
  if (!std::isfinite(value) || std::fabs(value) >= 1e15) return NumberText(value);
  // The value as 15 significant digits, then rounded to hundredths on those
  // decimal digits, halves away from zero.
  char buf[40];
  // This writes d.dddddddddddddde±XX, so buf[0] is the leading digit, buf + 2 holds the other 14
  // digits, and the exponent follows 'e'.
  std::snprintf(buf, sizeof buf, "%.14e", std::fabs(value));
  std::string digits(buf, 1);
  digits += std::string(buf + 2, 14);
  const int exponent = std::atoi(std::strchr(buf, 'e') + 1);
  // For 12.345 this gives "1.23450000000000e+01", so kept is 4 and the digits are 1234. The next
  // digit is 5, so the result is 1235 hundredths, shown as "12.35". Rounding the raw double would
  // give 12.34.
  const int kept = exponent + 3;  // digits up to the hundredths
  long long hundredths = 0;
  // With kept < 0 the value is below 0.001 and rounds to 0.
  if (kept >= 0) {
    for (int i = 0; i < kept && i < 15; ++i) hundredths = hundredths * 10 + (digits[i] - '0');
    // From exponent 12 up, the 15 digits fall short of the hundredths place and are padded with
    // zeros.
    for (int i = 15; i < kept; ++i) hundredths *= 10;
    if (kept < 15 && digits[kept] >= '5') ++hundredths;
  }
  // The minus sign is added only when something is left after rounding, so -0.001 shows as "0".
  std::string text = (value < 0 && hundredths > 0 ? "-" : "") + std::to_string(hundredths / 100);
  const long long cents = hundredths % 100;
  if (cents != 0) {
    text += '.';
    text += static_cast<char>('0' + cents / 10);
    // A trailing zero is dropped, so 50 hundredths shows as "0.5".
    if (cents % 10 != 0) text += static_cast<char>('0' + cents % 10);
  }
  return text;
}

std::string MfDisplayText(std::string_view lmfText, std::string_view llmfText) {
  const double l = LeadingNumber(lmfText);
  const double p = LeadingNumber(llmfText);
  if (l > 0 && p > 0 && p <= 1) return FormatZeroPointTwo(l * p);
  return " ";
}

MaintenanceFactorForm::MaintenanceFactorForm(AppState& state, Host& host) : state_(state), host_(host) {
  const int16_t rating = state_.Luminaire.IpRating;
  if (rating == 5 || rating == 6) {
    ipRating_ = rating;
    ratingLocked_ = true;
  }
}

void MaintenanceFactorForm::SelectInterval(int index) {
  // An out-of-range index clears the choice, and SelectionChanged then keeps the old LMF text.
  interval_ = ValidInterval(index) ? index : -1;
  SelectionChanged();
}

void MaintenanceFactorForm::SelectPollution(int index) {
  pollution_ = ValidPollution(index) ? index : -1;
  SelectionChanged();
}

bool MaintenanceFactorForm::SelectIpRating(int16_t rating) {
  if (ratingLocked_ || (rating != 5 && rating != 6)) return false;
  ipRating_ = rating;
  // The luminaire's rating changes at once, before any Accept, so a cancelled dialog keeps it.
  state_.Luminaire.IpRating = rating;
  SelectionChanged();
  return true;
}

void MaintenanceFactorForm::SetLlmfText(std::string text) {
  if (text == llmfText_) return;  // the box did not change: nor does the MF display
  llmfText_ = std::move(text);
  ShowMf();
}

// The blank and the trimming change no number: the MF display stays as it
// is (an "=" not yet replaced stays too).
void MaintenanceFactorForm::LeaveLlmf() { llmfText_ = TextAfterFocusLost(llmfText_); }

float MaintenanceFactorForm::CalcLumMaintenance() {
  // The interval figure updates as soon as an interval is chosen, even while the rest of the
  // selection is incomplete.
  if (interval_ >= 0) figureText_ = std::to_string(IntervalFigure(interval_));
  return LmfTableValue(ipRating_, pollution_, interval_);
}

void MaintenanceFactorForm::SelectionChanged() {
  const float lmf = CalcLumMaintenance();
  if (lmf <= 0) return;  // an incomplete selection leaves the LMF as it was
  lmfText_ = ShownLmf(lmf);
  ShowMf();
}

MfOutcome MaintenanceFactorForm::Accept() {
  // The value checked is read from the MF display text as shown, not recalculated from the
  // selection.
  const float mf = static_cast<float>(LeadingNumber(mfText_));
  const bool ip5x = state_.Luminaire.IpRating == 5;
  // The limit follows the luminaire's stored rating, so any rating other than 5 is held to 0.8.
  if (mf > (ip5x ? 0.7f : 0.8f)) {
    host_.ShowMessage(MsgIcon::Warning, ValidationTitle(state_.ProductTitle),
                      ip5x ? "Overall Maintenance Factor (MF) for an IP5x luminaire must be less than or equal to "
                             "0.7.  Re-enter a correct value in the Lamp Depreciation field."
                           : "Overall Maintenance Factor (MF) for an IP6x luminaire must be less than or equal to "
                             "0.8.  Re-enter a correct value in the Lamp Depreciation field.");
    return {ip5x ? MfFailure::AboveIp5xLimit : MfFailure::AboveIp6xLimit, MfField::Text1};
  }
  // This check runs only after the limit check has passed.
  if (mf <= 0.01f) {
    host_.ShowMessage(MsgIcon::Warning, ValidationTitle(state_.ProductTitle),
                      "No Overall Maintenance Factor value to 'Accept'.  Try again and complete all the fields.");
    return {MfFailure::NoValue, MfField::Text1};
  }
  state_.Luminaire.MaintenanceFactor = mf;
  // The LLMF is stored trimmed, together with the luminaire's rating and the exact MF, which are
  // the values that StandingMfChoices compares later.
  state_.MfChoices = MaintenanceFactorChoices{interval_, pollution_, state_.Luminaire.IpRating, Trim(llmfText_), mf};
  return {};
}

}  // namespace wayglow
