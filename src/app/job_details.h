#pragma once
// The details of a design job that the design report's front page and
// footers carry: what the design is for, who made, checked and approved it,
// and the document's number and revisions. Every field is optional.
#include <array>
#include <string>
#include <vector>

#include "base/text_codec.h"

namespace wayglow {

struct RevisionEntry {
  std::string Revision, Date, Description, By;
  bool operator==(const RevisionEntry&) const = default;
};

struct JobDetails {
  std::string Project;
  std::string Site;  // site or street, with its chainage or limits
  std::string Client, Designer, Checker, Approver;
  std::string DocumentNumber, Revision;
  std::vector<RevisionEntry> History;  // oldest first

  bool operator==(const JobDetails&) const = default;
  bool Empty() const { return *this == JobDetails{}; }
};

// Bounds a job file is read with: one line each, this many characters.
inline constexpr size_t kMaxDetailChars = 200;
inline constexpr size_t kMaxRevisionEntries = 100;

// The single-line fields in their order, each with its label and the key it
// has in a job file and its option on the command line.
struct DetailField {
  const char* Label;   // "Project"
  const char* Key;     // "project"
  const char* Option;  // "--project"
  std::string JobDetails::*Member;
};
inline const std::array<DetailField, 8>& DetailFields() {
  static const std::array<DetailField, 8> fields{{
      {"Project", "project", "--project", &JobDetails::Project},
      {"Site or street (chainage or limits)", "site", "--site", &JobDetails::Site},
      {"Client", "client", "--client", &JobDetails::Client},
      {"Designed by", "designer", "--designer", &JobDetails::Designer},
      {"Checked by", "checker", "--checker", &JobDetails::Checker},
      {"Approved by", "approver", "--approver", &JobDetails::Approver},
      {"Document number", "document_number", "--document-number", &JobDetails::DocumentNumber},
      {"Revision", "revision", "--revision", &JobDetails::Revision},
  }};
  return fields;
}

// Why typed details cannot be kept ("" when they can): a field of more than
// one line or too long, named by its label.
inline std::string JobDetailsProblem(const JobDetails& d) {
  const auto bad = [](const std::string& text) {
    return text.find_first_of("\r\n") != std::string::npos || CharCount(text) > kMaxDetailChars;
  };
  const std::string rule = " must be one line of at most " + std::to_string(kMaxDetailChars) + " characters";
  for (const DetailField& field : DetailFields()) {
    if (bad(d.*field.Member)) return std::string(field.Label) + rule;
  }
  if (d.History.size() > kMaxRevisionEntries) return "At most " + std::to_string(kMaxRevisionEntries) + " revisions";
  for (const RevisionEntry& r : d.History) {
    if (bad(r.Revision) || bad(r.Date) || bad(r.Description) || bad(r.By)) return "Each revision's text" + rule;
  }
  return "";
}

}  // namespace wayglow
