/*
 * Turns a numbered validation code into its message text and shows it through the Host in an error
 * box titled after the product, beside a check that refuses any text holding a comma.
 * ValidationText only builds the text. ShowValidationMessage beeps, then hands that text and
 * ValidationTitle's title to the host, while RejectComma shows its own fixed text under the same
 * title and does not beep. From the running program the texts take only the product title and, for
 * code 5, the minimum mounting height.
 */
#include "base/validation.h"

#include "base/host.h"
#include "base/text_util.h"

namespace wayglow {

std::string ValidationTitle(std::string_view productTitle) { return std::string(productTitle) + " - Data Validation"; }

std::string ValidationText(const ValidationContext& context, ValidationCode code, const std::string& joined) {
  switch (code) {
    case 1: return "File '" + joined + "' not found - Check name & re-input if necessary.";
    case 2: return "Flux range is between 100 to 100000 lumens.";
    case 3: return "Upcast angle must be between 0 and 45 degrees.";
    case 4: return "Lighting Category selected invalid, try again.";
    // NumberText writes a blank before a value that is not negative, so that blank is the space
    // after "between": with MinMountingHeight 0.5 the text reads "Mounting height must be between
    // 0.5 and 20 metres."
    case 5: return "Mounting height must be between" + NumberText(context.MinMountingHeight) + " and 20 metres.";
    case 6: return "Field cannot be blank, input a value.";
    case 7: return "Offset can be '*',  or between -12 and 30 metres.";
    case 8: return "File error - Check format of input file, does not appear CIE format.";
    case 9: return "Arrangement type selected invalid, try again.";
    case 10: return "Distance from Path edge can be between -12 and 30 metres.";
    case 11:
      return "'Reduced levels for New Zealand' has been selected - Category P5 cannot be used (refer note on "
             "Table 2.6).";
    case 12: return "'Reduced levels for New Zealand' cannot be checked for Category P1 or P2";
    case 13: return "Data in field not within the allowable range.";
    case 14: return "File '" + joined + "' not found - refer to Manual.";
    case 15: return "Luminaire Classification Type is a digit between 1 & 6 (leave blank if unknown)";
    case 16: return "Select a Light Source corresponding to that used in the luminaire.";
    case 17: return "An IP Rating has not been selected for the luminaire.";
    case 18: return "For Pathways - Mounting Height must be greater than 1.5m if Upcast angle is not 0 degrees.";
    case 19: return "Unable to process a mounting height of 1.5m, skipping.";
    case 20: return "";
    case 21: return "Path width must be between 1 and 40 metres.";
    case 22: return "Increment must be between 0.1 and 5 metres.";
    case 23: return "Range must go from smallest value to largest value.";
    case 24: return "Road reserve width must be between 1 and 40 metres.";
    case 25: return "Maximum no. of increments cannot exceed 50, reduce the range or increase the increment size.";
    case 26: return "Maintenance factor must be greater than 0.1.";
    case 27:
      return "You must select more than one file to process in 'Multi File Mode'.\r\rUse the 'Shift' or 'Ctrl' "
             "key plus the Mouse to highlight all required files.";
    case 28: return "Too many files have been selected (maximum of 200 only), select again.";
    case 29:
      // The file name is spliced in unquoted here, unlike codes 1 and 14, so "a.txt" reads "Error
      // reading file a.txt" followed by the rest of the text.
      return "Error reading file " + joined +
             "\r\rAppears not to be a valid CIE/SAASTAN I-table.\r\rFile will be skipped.";
    case 30: return "User defined LTP (Eav, Eph, Epv or Up) out of allowable range.";
    case 31: return "Value can only be a whole number ie. no decimal places.";
    case 32:
      return "Intensity value in i-table exceeds 9999, problem reading file by Quillon, contact Brannock for "
             "support.";
    // The int overload of NumberText also puts a blank or sign before the code, so code 40 gives
    // "UNKNOWN ERROR CODE -  40" and code -3 gives "UNKNOWN ERROR CODE - -3".
    default: return "UNKNOWN ERROR CODE - " + NumberText(static_cast<int>(code));
  }
}

void ShowValidationMessage(const ValidationContext& context, Host& host, ValidationCode code,
                           const std::string& joined) {
  // The beep is sounded before the box is shown, and the icon is always the error one whatever the
  // code.
  host.Beep();
  host.ShowMessage(MsgIcon::Error, ValidationTitle(context.ProductTitle), ValidationText(context, code, joined));
}

bool RejectComma(std::string_view productTitle, Host& host, const std::string& text) {
  // A comma anywhere in the text refuses it. A text without one returns false and shows nothing,
  // so the caller goes on.
  if (text.find(',') == std::string::npos) return false;
  host.ShowMessage(MsgIcon::Error, ValidationTitle(productTitle),
                   "A comma (',') is not allowed in the text field/s on the screen.  Please remove it and "
                   "continue with the program.");
  return true;
}

}  // namespace wayglow
