#pragma once
// The command line of quillon-cli: what was asked, as typed.
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace wayglow {

struct CliOptions {
  std::string Command;               // local, pathway, batch, energy, uwlr, intensity, env-vertical, listing, ltp-table, convert, plot, run, check, explore
  std::string BatchMode;             // batch: local or pathway
  std::vector<std::string> Files;    // batch: the I-table files; convert: the photometric file
  bool Help = false;
  bool Version = false;

  // Luminaire description.
  std::optional<std::string> Itable, Flux, Mf, Upcast, LightSource, Ip, Description, Lamp, StoresCode, Power;
  // The operating profile of the energy figures (local, pathway, batch, energy).
  std::optional<std::string> Hours, Dim;
  // batch: the files ranked at one height and width (--rank KEY --at H:W).
  std::optional<std::string> Rank, At;
  // Spacing tables.
  std::optional<std::string> Job, Category, UserLtps, Arrangement, Offset, Heights, Widths;
  bool ListLtps = false, Grid = false, IgnoreAdjacentSpan = false;
  // Tools.
  std::optional<std::string> Range;
  // Converting a photometric file (convert, batch: --lamp-set).
  std::optional<std::string> StreetSide, LampSet;
  // Pictures (plot polar|plan|grid).
  std::string PlotKind;
  std::optional<std::string> Height, Width, Planes, Rotate, Dpi;
  bool Candela = false, Pathway = false, Vertical = false;
  bool Angles = false, AsFile = false;
  // Design jobs: the job to run (run), the table of it (--table), the job to
  // write for a spacing table's options (--save-job) with its note (--note).
  std::string JobFile;
  std::optional<std::string> Table, SaveJob, Note;
  // The design report of a spacing table (local, pathway, batch): the PDF
  // file and the heat maps wanted ("H:W,H:W"; the default picks otherwise).
  std::optional<std::string> ReportPdf, ReportGrids;
  // The designs chosen from the table ("H:W:S,..."); check: the spacing checked.
  std::optional<std::string> Designs, Spacing;
  // The job's details (--project, --site, ...): the key of each given and its text.
  std::vector<std::pair<std::string, std::string>> Details;
  // explore: the value stepped, "NAME:FROM:TO:STEP".
  std::optional<std::string> Vary;
  // Every report.
  std::optional<std::string> Company, RunDate, Output;
  // batch: the table of results also written here.
  std::optional<std::string> Csv;
};

// Parses the arguments after the program name. On a usage error returns
// std::nullopt and sets `error` to a one-line reason.
std::optional<CliOptions> ParseCliOptions(const std::vector<std::string>& args, std::string& error);

// The text of --help.
std::string CliUsage();

// Splits "A:B:C" into three texts; false unless there are exactly three parts.
bool SplitRange(const std::string& text, std::string& a, std::string& b, std::string& c);

}  // namespace wayglow
