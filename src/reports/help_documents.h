#pragma once
// Help and documents: the help topics opened from the windows, the three PDF
// documents shipped with the program (in its resource folder), and the about box.
#include <cstdint>
#include <optional>
#include <string>

namespace wayglow {

struct AppState;
class Host;

// Help topic numbers of Quillon.hlp opened by the windows themselves (the
// reports carry their own topic in ReportHelpTopic).
inline constexpr int16_t kHelpContentsTopic = 99;
inline constexpr int16_t kHelpBriefTourTopic = 70;
inline constexpr int16_t kHelpAboutTopic = 66;
inline constexpr int16_t kHelpDesignReportTopic = 120;
inline constexpr int16_t kHelpConvertTopic = 131;           // File > Convert Photometric File...
inline constexpr int16_t kHelpLuminairePicturesTopic = 132;  // View > Luminaire Pictures...
inline constexpr int16_t kHelpGridPicturesTopic = 133;       // the viewer's Pictures...
inline constexpr int16_t kHelpDesignJobsTopic = 140;         // design jobs: saving, opening and recovery

enum class Document { UserGuide, UpdateHistory, Terminology };

// The document's file name in the resource folder.
std::string DocumentFileName(Document document);
// "File: <path> not found, cannot display the User Guide." and the like.
std::string DocumentMissingMessage(Document document, const std::string& path);

// A document file that is there but cannot be shown as a PDF document.
std::string DocumentUnreadableMessage(const std::string& path);

// "User Guide", "Update History", "Terminology": the path of the document in
// the resource folder becomes DisplayedDocument and is returned; a file
// that cannot be read gives the missing-file message (warning icon, the
// platform's default title, passed as "") and std::nullopt, and nothing changes.
std::optional<std::string> ChooseDocument(AppState& state, Host& host, Document document);

// Caption of the document window: "File Displayed:  " and the document.
std::string DocumentCaption(const AppState& state);

// The program's version, as the reports and quillon-cli --version print it.
inline constexpr const char* kProgramVersion = "3.05";
// The licence of the program, as the about box and quillon-cli --version say it.
inline constexpr const char* kLicenceText =
    "Wayglow is free software under the GNU General Public License, version 3 or (at your option) any later "
    "version (GPL-3.0-or-later). It comes with NO WARRANTY. See the file COPYING.";

// The about box: "About Wayglow", and its text (a line break is "\r"), the
// licence last.
std::string AboutTitle(const AppState& state);
std::string AboutText(const AppState& state);

}  // namespace wayglow
