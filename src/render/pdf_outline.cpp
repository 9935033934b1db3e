/*
 * Appends document properties and a two-level outline to a painted PDF as an incremental update.
 * It reads the last trailer for /Size, /Root and the previous startxref, then follows the catalog
 * to the page tree and takes the page objects from /Kids in order. New objects are appended after
 * the original bytes: an information dictionary, the outline root, one item per bookmark and a
 * catalog that reuses the root's number. A cross-reference section listing only these objects
 * follows, with a trailer whose /Prev points to the old section. Objects are located by string and
 * regex search, not by a full parse.
 */
#include "render/pdf_outline.h"

#include <algorithm>
#include <cstdio>
#include <regex>

namespace wayglow {

namespace {

// A text string of the document: UTF-16BE with its byte order mark, in hex,
// so that no character needs escaping. Bytes that are no UTF-8 become U+FFFD.
std::string PdfText(const std::string& utf8) {
  // FEFF is the UTF-16BE byte order mark; each code unit is then appended as four hex digits.
  std::string hex = "<FEFF";
  const auto unit = [&](unsigned u) {
    char buffer[8];
    std::snprintf(buffer, sizeof buffer, "%04X", u & 0xFFFFu);
    hex += buffer;
  };
  for (size_t i = 0; i < utf8.size();) {
    const auto b = static_cast<unsigned char>(utf8[i]);
    // A lead byte that fits no UTF-8 pattern, such as a stray continuation byte or 0xF8 and above,
    // keeps U+FFFD and a length of one.
    unsigned cp = 0xFFFD;
    size_t n = 1;
    if (b < 0x80) {
      cp = b;
    } else if ((b & 0xE0) == 0xC0) {
      n = 2;
    } else if ((b & 0xF0) == 0xE0) {
      n = 3;
    } else if ((b & 0xF8) == 0xF0) {
      n = 4;
    }
    if (n > 1) {
      // A sequence cut short by the end of the string becomes one replacement for its lead byte,
      // and the bytes after it are read on their own.
      if (i + n > utf8.size()) {
        n = 1;
      } else {
        // The mask 0x7F >> n keeps the lead byte's payload: 0x1F for n = 2, 0x0F for 3, 0x07 for
        // 4. For example, "é" is C3 A9: C3 & 0x1F = 3, then (3 << 6) | 0x29 = 0xE9.
        cp = b & (0x7Fu >> n);
        for (size_t k = 1; k < n; ++k) {
          const auto c = static_cast<unsigned char>(utf8[i + k]);
          // A byte that is not a continuation ends the sequence, and only the lead byte is
          // consumed. The next pass then starts on that byte.
          if ((c & 0xC0) != 0x80) {
            cp = 0xFFFD;
            n = 1;
            break;
          }
          cp = (cp << 6) | (c & 0x3F);
        }
      }
    }
    if (cp < 0x20 && cp != 0x09) cp = 0x20;  // no control characters in a property
    // nor the controls that reorder bidirectional text
    if (cp == 0x200E || cp == 0x200F || cp == 0x061C || (cp >= 0x202A && cp <= 0x202E) ||
        (cp >= 0x2066 && cp <= 0x2069)) {
      // These marks are dropped, not replaced, so they leave no code unit at all.
      i += n;
      continue;
    }
    // A four-byte sequence can decode to a surrogate or past U+10FFFF; neither can be encoded, so
    // both become U+FFFD.
    if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = 0xFFFD;
    // A code point beyond the basic plane takes a surrogate pair. For example, U+1F600 leaves
    // 0xF600, giving a high unit of 0xD800 + 0x3D = 0xD83D and a low unit of 0xDC00 + 0x200 =
    // 0xDE00.
    if (cp >= 0x10000) {
      unit(0xD800 + ((cp - 0x10000) >> 10));
      unit(0xDC00 + ((cp - 0x10000) & 0x3FF));
    } else {
      unit(cp);
    }
    i += n;
  }
  return hex + ">";
}

// The text of object `id` of the painted document, from "id 0 obj" to "endobj".
std::optional<std::string> ObjectText(const std::string& pdf, long id) {
  const std::string head = std::to_string(id) + " 0 obj";
  for (size_t at = pdf.find(head); at != std::string::npos; at = pdf.find(head, at + 1)) {
    // A match counts only at the start of a line or of the file, so "12 0 obj" is not found inside
    // "112 0 obj".
    if (at > 0 && pdf[at - 1] != '\n' && pdf[at - 1] != '\r') continue;
    const size_t end = pdf.find("endobj", at);
    if (end == std::string::npos) return std::nullopt;
    return pdf.substr(at + head.size(), end - at - head.size());
  }
  return std::nullopt;
}

// Returns n from the first "/key n 0 R" in the text, or std::nullopt when there is none.
std::optional<long> Reference(const std::string& text, const char* key) {
  std::smatch m;
  if (!std::regex_search(text, m, std::regex(std::string("/") + key + R"(\s+(\d+)\s+0\s+R)"))) return std::nullopt;
  return std::stol(m[1]);
}

std::string Entry(size_t offset) {
  char buffer[24];
  // Each cross-reference entry is exactly 20 bytes: a ten-digit offset, generation 00000, the
  // letter n, then a space and a newline.
  std::snprintf(buffer, sizeof buffer, "%010zu 00000 n \n", offset);
  return buffer;
}

}  // namespace

std::optional<std::string> AddPdfPropertiesAndOutline(const std::string& pdf, const PdfProperties& properties,
                                                      const std::vector<PdfBookmark>& bookmarks) {
  // The last startxref and the trailer before it describe the newest state, so an already updated
  // document is extended from there.
  const size_t startxref = pdf.rfind("startxref");
  const size_t trailerAt = pdf.rfind("trailer", startxref);
  if (startxref == std::string::npos || trailerAt == std::string::npos) return std::nullopt;
  const std::string trailer = pdf.substr(trailerAt, startxref - trailerAt);
  std::smatch m;
  // Nine is the length of "startxref". The number after it is the offset of the previous
  // cross-reference section, kept as text for /Prev.
  const std::string tail = pdf.substr(startxref + 9);
  if (!std::regex_search(tail, m, std::regex(R"(^\s*(\d+))"))) return std::nullopt;
  const std::string previous = m[1];
  if (!std::regex_search(trailer, m, std::regex(R"(/Size\s+(\d+))"))) return std::nullopt;
  // /Size is one past the highest object number, so new objects are numbered from it.
  const long size = std::stol(m[1]);
  const std::optional<long> root = Reference(trailer, "Root");
  if (!root) return std::nullopt;
  const std::optional<std::string> catalog = ObjectText(pdf, *root);
  const std::optional<long> pagesId = catalog ? Reference(*catalog, "Pages") : std::nullopt;
  const std::optional<std::string> pages = pagesId ? ObjectText(pdf, *pagesId) : std::nullopt;
  if (!pages) return std::nullopt;
  std::vector<long> kids;
  // Each reference in the first /Kids array is taken as a page, in order, and a bookmark's Page
  // indexes this list.
  const size_t open = pages->find("/Kids"), close = pages->find(']', open);
  if (open == std::string::npos || close == std::string::npos) return std::nullopt;
  const std::string list = pages->substr(open, close - open);
  const std::regex ref(R"((\d+)\s+0\s+R)");
  for (auto it = std::sregex_iterator(list.begin(), list.end(), ref); it != std::sregex_iterator(); ++it) {
    kids.push_back(std::stol((*it)[1]));
  }

  std::string out = pdf;
  // The first appended object must begin on a line of its own.
  if (!out.empty() && out.back() != '\n') out += '\n';
  std::vector<std::pair<long, size_t>> written;  // object, offset
  // Records each new object's number and the offset of its header, for the cross-reference
  // section.
  const auto object = [&](long id, const std::string& body) {
    written.emplace_back(id, out.size());
    out += std::to_string(id) + " 0 obj\n" + body + "\nendobj\n";
  };
  long next = size;
  const long info = next++;
  // The information dictionary takes the first new number and is written even when the properties
  // hold nothing.
  object(info, "<< /Title " + PdfText(properties.Title) + " /Author " + PdfText(properties.Author) + " /Subject " +
                   PdfText(properties.Subject) + " /Keywords " + PdfText(properties.Keywords) + " /Creator " +
                   PdfText(properties.Creator) + " >>");

  // Bookmarks of pages that exist; a level 1 bookmark under the level 0 one before it.
  std::vector<PdfBookmark> marks;
  for (const PdfBookmark& b : bookmarks) {
    // Bookmarks for pages outside the tree are dropped before numbering, so the item numbers stay
    // consecutive.
    if (b.Page < 0 || static_cast<size_t>(b.Page) >= kids.size()) continue;
    PdfBookmark mark = b;
    // Any level other than 0 becomes 1, and the first kept bookmark always becomes 0 so that a
    // child has a parent. For example, levels 1, 0, 2 become 0, 0, 1.
    mark.Level = mark.Level == 0 || marks.empty() ? 0 : 1;
    marks.push_back(mark);
  }
  if (!marks.empty()) {
    const long outlines = next++;
    // Outline items take consecutive numbers after the outline root, in bookmark order; id(i) is
    // the number of marks[i].
    const long first = next;
    next += static_cast<long>(marks.size());
    const auto id = [&](size_t i) { return first + static_cast<long>(i); };
    // For each mark: its parent, and its siblings and children among the marks.
    std::vector<long> parent(marks.size(), outlines), prev(marks.size(), 0), following(marks.size(), 0);
    std::vector<long> firstChild(marks.size(), 0), lastChild(marks.size(), 0), children(marks.size(), 0);
    long rootFirst = 0, rootLast = 0, rootCount = 0;
    // The index of the latest level 0 mark, which is the parent of the level 1 marks after it.
    size_t lastTop = 0;
    for (size_t i = 0; i < marks.size(); ++i) {
      if (marks[i].Level == 0) {
        if (rootLast) {
          prev[i] = rootLast;
          // following is indexed by position among the marks, so an object number converts back by
          // subtracting first.
          following[static_cast<size_t>(rootLast - first)] = id(i);
        } else {
          rootFirst = id(i);
        }
        rootLast = id(i);
        ++rootCount;
        lastTop = i;
      } else {
        parent[i] = id(lastTop);
        if (lastChild[lastTop]) {
          prev[i] = lastChild[lastTop];
          following[static_cast<size_t>(lastChild[lastTop] - first)] = id(i);
        } else {
          firstChild[lastTop] = id(i);
        }
        lastChild[lastTop] = id(i);
        ++children[lastTop];
      }
    }
    // The root's /Count counts top-level items only, since their children start hidden.
    object(outlines, "<< /Type /Outlines /First " + std::to_string(rootFirst) + " 0 R /Last " +
                         std::to_string(rootLast) + " 0 R /Count " + std::to_string(rootCount) + " >>");
    for (size_t i = 0; i < marks.size(); ++i) {
      const long page = kids[static_cast<size_t>(marks[i].Page)];
      // 842 points is the A4 height, used when the page's /MediaBox cannot be read.
      double height = 842.0;
      // The page is read from the original bytes, and the fourth MediaBox number is taken as its
      // height.
      if (const std::optional<std::string> pageText = ObjectText(pdf, page)) {
        std::smatch box;
        if (std::regex_search(*pageText, box,
                              std::regex(R"(/MediaBox\s*\[\s*[-\d.]+\s+[-\d.]+\s+[-\d.]+\s+([-\d.]+)\s*\])"))) {
          height = std::stod(box[1]);
        }
      }
      char dest[96];
      // PDF measures up from the bottom, so the distance from the top becomes height minus Top,
      // never below zero. For example, Top 100 on an 842 page gives /XYZ 0 742.0; null keeps the
      // reader's zoom.
      std::snprintf(dest, sizeof dest, "[%ld 0 R /XYZ 0 %.1f null]", page, std::max(0.0, height - marks[i].Top));
      std::string body = "<< /Title " + PdfText(marks[i].Title) + " /Parent " + std::to_string(parent[i]) + " 0 R";
      if (prev[i]) body += " /Prev " + std::to_string(prev[i]) + " 0 R";
      if (following[i]) body += " /Next " + std::to_string(following[i]) + " 0 R";
      if (children[i]) {
        body += " /First " + std::to_string(firstChild[i]) + " 0 R /Last " + std::to_string(lastChild[i]) +
                " 0 R /Count -" + std::to_string(children[i]);
      }
      object(id(i), body + " /Dest " + dest + " >>");
    }
    // The new catalog reuses the root's number, so its entry supersedes the old catalog while
    // /Root stays the same. It carries /Pages but no other entry of the old catalog. Without
    // bookmarks, the old catalog stays in use.
    object(*root, "<< /Type /Catalog /Pages " + std::to_string(*pagesId) + " 0 R /Outlines " +
                      std::to_string(outlines) + " 0 R /PageMode /UseOutlines >>");
  }

  const size_t xref = out.size();
  out += "xref\n";
  // Sorting puts the catalog, numbered below the new objects, in a subsection of its own.
  std::sort(written.begin(), written.end());
  // One subsection per run of consecutive objects.
  for (size_t i = 0; i < written.size();) {
    size_t j = i + 1;
    while (j < written.size() && written[j].first == written[j - 1].first + 1) ++j;
    // Each subsection header gives the first object number and a count. For example, the catalog 1
    // and new objects 20, 21, 22 give "1 1" and then "20 3".
    out += std::to_string(written[i].first) + " " + std::to_string(j - i) + "\n";
    for (size_t k = i; k < j; ++k) out += Entry(written[k].second);
    i = j;
  }
  // /Prev leads readers to the older section, where every object not rewritten is still found.
  out += "trailer\n<< /Size " + std::to_string(next) + " /Root " + std::to_string(*root) + " 0 R /Info " +
         std::to_string(info) + " 0 R /Prev " + previous + " >>\nstartxref\n" + std::to_string(xref) + "\n%%EOF\n";
  return out;
}

}  // namespace wayglow
