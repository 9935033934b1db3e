#pragma once
// The document properties (title, author, subject, keywords) and the outline
// (bookmarks) of a PDF document the painter wrote, added as an incremental
// update: the painted document stays byte for byte as it was and new
// objects, a new catalog and a cross-reference section for them follow it,
// as any PDF reader takes them.
#include <optional>
#include <string>
#include <vector>

namespace wayglow {

struct PdfProperties {
  std::string Title, Author, Subject, Keywords, Creator;  // UTF-8
};

// One bookmark: its title, the page it opens (0 the first) and how far down
// that page, in points from the top; level 0 or 1 (under the level 0 before it).
struct PdfBookmark {
  std::string Title;
  int Page = 0;
  double Top = 0;
  int Level = 0;
};

// The document with its properties and bookmarks added; std::nullopt when its
// trailer, catalog or page tree cannot be found (it is then left as it was).
std::optional<std::string> AddPdfPropertiesAndOutline(const std::string& pdf, const PdfProperties& properties,
                                                      const std::vector<PdfBookmark>& bookmarks);

}  // namespace wayglow
