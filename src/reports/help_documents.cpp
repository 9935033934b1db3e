/*
 * Maps each Document to its file in the resource folder and to the name its missing-file warning
 * uses. It checks that the file exists before making it the displayed document, and it builds the
 * document window caption and the about box texts from AppState.
 */
#include "reports/help_documents.h"

#include "app/app_state.h"
#include "base/file_util.h"
#include "base/host.h"

namespace wayglow {

namespace {

struct DocumentEntry {
  Document Which;
  const char* FileName;
  const char* Name;  // as the missing-file message names it
};

constexpr DocumentEntry kDocuments[] = {
    {Document::UserGuide, "Quillon-UserGuide.pdf", "User Guide"},
    {Document::UpdateHistory, "Quillon-UpdateHistory.pdf", "Update History"},
    {Document::Terminology, "Road_Lighting_Terminology_AS-NZS1158.pdf", "Terminology"},
};

// Searches the three entries in order; a value not listed falls back to the first entry, so every
// call yields a file name.
const DocumentEntry& EntryOf(Document document) {
  for (const DocumentEntry& e : kDocuments)
    if (e.Which == document) return e;
  return kDocuments[0];
}

}  // namespace

std::string DocumentFileName(Document document) { return EntryOf(document).FileName; }

std::string DocumentMissingMessage(Document document, const std::string& path) {
  return "File: " + path + " not found, cannot display the " + EntryOf(document).Name + ".";
}

std::string DocumentUnreadableMessage(const std::string& path) {
  return "File: " + path + " cannot be displayed, it is not a readable PDF document.";
}

std::optional<std::string> ChooseDocument(AppState& state, Host& host, Document document) {
  // The file name is appended to ResourceFolder with no separator added, so the folder text must
  // already end in one.
  const std::string path = state.ResourceFolder + DocumentFileName(document);
  if (!FileExists(path)) {
    host.ShowMessage(MsgIcon::Warning, "", DocumentMissingMessage(document, path));
    return std::nullopt;
  }
  // Reached only when the file exists; a missing file leaves DisplayedDocument as it was.
  state.DisplayedDocument = path;
  return path;
}

std::string DocumentCaption(const AppState& state) { return "File Displayed:  " + state.DisplayedDocument; }

std::string AboutTitle(const AppState& state) { return "About " + state.ProductTitle; }

std::string AboutText(const AppState& state) {
  return "Orvane - Wayglow (Quillon.EXE) - Version " + state.VersionText + " " + state.BuildText +
         "\r\rApplication Start Path:  " + state.AppFolder + "\r\r" + kLicenceText;
}

}  // namespace wayglow
