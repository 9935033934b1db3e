/*
 * Tests the help-document chooser. ChooseDocument maps a Document to a fixed file name in the
 * state's resource folder. When the file exists, it records that path as the displayed document.
 * When it doesn't, it posts one untitled warning through the host and leaves the state alone.
 * DocumentCaption and the About title and text are checked as exact strings. Each test builds its
 * own AppState and RecordingHost, so nothing carries over between them.
 */
#include "reports/help_documents.h"

#include <gtest/gtest.h>

#include "app/app_state.h"
#include "support/recording_host.h"
#include "support/temp_folder.h"

namespace wayglow {
namespace {

TEST(HelpDocuments, MissingDocumentShowsItsPathAndChangesNothing) {
  testing::TempFolder folder;
  AppState state;
  // Documents are shared resources, never looked for among the user's files.
  state.ResourceFolder = folder.path();
  state.AppFolder = folder / "user/";
  // A document already shown lets each failing case prove that a failed choice keeps it.
  state.DisplayedDocument = "shown-before.pdf";
  testing::RecordingHost host;

  const struct {
    Document Which;
    const char* File;
    const char* Tail;
  } cases[] = {
      {Document::UserGuide, "Quillon-UserGuide.pdf", " not found, cannot display the User Guide."},
      {Document::UpdateHistory, "Quillon-UpdateHistory.pdf", " not found, cannot display the Update History."},
      {Document::Terminology, "Road_Lighting_Terminology_AS-NZS1158.pdf",
       " not found, cannot display the Terminology."},
  };
  for (const auto& c : cases) {
    // Messages are cleared per case so the count of one belongs to this document alone.
    host.Messages.clear();
    EXPECT_EQ(ChooseDocument(state, host, c.Which), std::nullopt);
    ASSERT_EQ(host.Messages.size(), 1u);
    EXPECT_EQ(host.Messages[0].Icon, MsgIcon::Warning);
    EXPECT_EQ(host.Messages[0].Title, "");
    // The expected text joins folder.path() and the file name with no separator added.
    EXPECT_EQ(host.Messages[0].Text, "File: " + folder.path() + c.File + c.Tail);
    EXPECT_EQ(state.DisplayedDocument, "shown-before.pdf");
  }
}

TEST(HelpDocuments, ChosenDocumentReplacesTheShownOne) {
  testing::TempFolder folder;
  AppState state;
  state.ResourceFolder = folder.path();
  folder.Write("Quillon-UserGuide.pdf", "%PDF-1.4");
  folder.Write("Road_Lighting_Terminology_AS-NZS1158.pdf", "%PDF-1.4");
  testing::RecordingHost host;

  EXPECT_EQ(ChooseDocument(state, host, Document::UserGuide), folder / "Quillon-UserGuide.pdf");
  // The caption has two blanks after the colon.
  EXPECT_EQ(DocumentCaption(state), "File Displayed:  " + (folder / "Quillon-UserGuide.pdf"));
  // A second successful choice overwrites the first as the displayed document.
  EXPECT_EQ(ChooseDocument(state, host, Document::Terminology),
            folder / "Road_Lighting_Terminology_AS-NZS1158.pdf");
  EXPECT_EQ(state.DisplayedDocument, folder / "Road_Lighting_Terminology_AS-NZS1158.pdf");
  EXPECT_TRUE(host.Messages.empty());
}

TEST(HelpDocuments, AboutBox) {
  AppState state;
  state.AppFolder = "C:\\App\\";
  EXPECT_EQ(AboutTitle(state), "About Wayglow");
  // Paragraphs are separated by "\r\r", the start path is AppFolder exactly as set, and the
  // licence text closes the box.
  EXPECT_EQ(AboutText(state),
            "Orvane - Wayglow (Quillon.EXE) - Version 3.05 (Built: 21/5/11)\r\rApplication Start Path:  C:\\App\\\r\r" +
                std::string(kLicenceText));
}

}  // namespace
}  // namespace wayglow
