/*
 * Turns the command-line words of quillon-cli (without the program name) into a CliOptions value,
 * or into one error message and no value, and supplies the fixed help text. ParseCliOptions walks
 * the words once and matches each against the boolean flags, then the job-detail options, then the
 * options that take a value, keeping every other word as a positional word. After the walk it
 * checks the shape the chosen command needs and then the cross-option rules. It returns at the
 * first rule that fails, so that rule alone decides the message. SplitRange splits a text with
 * exactly two colons into three parts, and CliUsage returns the help text.
 */
#include "cli/cli_options.h"

#include <algorithm>
#include <map>
#include <set>

#include "app/job_details.h"

namespace wayglow {
namespace {

// Every word accepted as the first positional argument; a command outside this set is refused with
// "unknown command". It holds 14 names, and each of them is also described in CliUsage.
const std::set<std::string> kCommands = {"local",     "pathway", "batch", "energy", "uwlr", "intensity", "env-vertical",
                                         "listing",   "ltp-table", "convert", "plot", "run", "check", "explore"};

}  // namespace

// Fills a fresh CliOptions from args. On success the error string is left untouched; on failure it
// holds one message and the result is empty. A valued option given twice keeps its last value, a
// flag given twice stays true, and a job-detail option given twice is appended twice. For example
// {"local", "--itable=x.cie", "--mf", "0.8"} gives Command "local", Itable "x.cie" and Mf "0.8".
std::optional<CliOptions> ParseCliOptions(const std::vector<std::string>& args, std::string& error) {
  CliOptions o;
  // Maps each option that takes a text value to a pointer to its CliOptions member, so one lookup
  // and o.*(pointer) = value can fill any of them. Aliases such as -o and --output share one
  // member, and --design fills Designs. Values stay as text here: apart from the few rules after
  // the loop, none is checked as a number or a range.
  const std::map<std::string, std::optional<std::string> CliOptions::*> valued = {
      {"--itable", &CliOptions::Itable},         {"--flux", &CliOptions::Flux},
      {"--mf", &CliOptions::Mf},                 {"--upcast", &CliOptions::Upcast},
      {"--light-source", &CliOptions::LightSource}, {"--ip", &CliOptions::Ip},
      {"--description", &CliOptions::Description}, {"--lamp", &CliOptions::Lamp},
      {"--stores-code", &CliOptions::StoresCode}, {"--job", &CliOptions::Job},
      {"--category", &CliOptions::Category},     {"--user-ltps", &CliOptions::UserLtps},
      {"--arrangement", &CliOptions::Arrangement}, {"--offset", &CliOptions::Offset},
      {"--heights", &CliOptions::Heights},       {"--widths", &CliOptions::Widths},
      {"--range", &CliOptions::Range},           {"--company", &CliOptions::Company},
      {"--street-side", &CliOptions::StreetSide}, {"--csv", &CliOptions::Csv},
      {"--lamp-set", &CliOptions::LampSet},
      {"--run-date", &CliOptions::RunDate},      {"-o", &CliOptions::Output},
      {"--output", &CliOptions::Output},
      {"--height", &CliOptions::Height},         {"--width", &CliOptions::Width},
      {"--planes", &CliOptions::Planes},         {"--rotate", &CliOptions::Rotate},
      {"--table", &CliOptions::Table},           {"--save-job", &CliOptions::SaveJob},
      {"--note", &CliOptions::Note},
      {"--report-pdf", &CliOptions::ReportPdf},  {"--report-grids", &CliOptions::ReportGrids},
      {"--dpi", &CliOptions::Dpi},
      {"--design", &CliOptions::Designs},        {"--spacing", &CliOptions::Spacing},
      {"--vary", &CliOptions::Vary},
      {"--power", &CliOptions::Power},           {"--hours", &CliOptions::Hours},
      {"--dim", &CliOptions::Dim},               {"--rank", &CliOptions::Rank},
      {"--at", &CliOptions::At},
  };
  // Options that take no value; each one sets its bool member to true, and -h is an alias of
  // --help. They are looked up before the job-detail and valued options.
  const std::map<std::string, bool CliOptions::*> flags = {
      {"--list-ltps", &CliOptions::ListLtps}, {"--grid", &CliOptions::Grid},
      {"--ignore-adjacent-span", &CliOptions::IgnoreAdjacentSpan}, {"--angles", &CliOptions::Angles},
      {"--as-file", &CliOptions::AsFile},     {"--help", &CliOptions::Help},
      {"-h", &CliOptions::Help},      {"--version", &CliOptions::Version},
      {"--candela", &CliOptions::Candela},    {"--pathway", &CliOptions::Pathway},
      {"--vertical", &CliOptions::Vertical},
  };

  // Words that are not options, in their order: the command first, then the command's own
  // arguments (batch mode and files, convert's file, plot kind, run's job).
  std::vector<std::string> positional;
  for (size_t i = 0; i < args.size(); ++i) {
    std::string arg = args[i];
    std::optional<std::string> inlineValue;
    // Only words starting with -- may carry an inline =value, split at the first '='. So --job=a=b
    // gives the value "a=b", and --flux= gives an empty text that is still kept as a value. A
    // short option such as -o=x is not split, and it is looked up whole as -o=x.
    if (arg.rfind("--", 0) == 0) {
      const size_t eq = arg.find('=');
      if (eq != std::string::npos) {
        inlineValue = arg.substr(eq + 1);
        arg = arg.substr(0, eq);
      }
    }
    // A flag with any inline value, even the empty one from --grid=, is an error; the value is not
    // ignored.
    if (auto f = flags.find(arg); f != flags.end()) {
      if (inlineValue) {
        error = "option " + arg + " takes no value";
        return std::nullopt;
      }
      o.*(f->second) = true;
      continue;
    }
    // The job-detail options come from DetailFields() and are matched on each entry's Option. They
    // are tried after the flags and before the valued map, so a name present in both lists would
    // be taken as a job detail.
    const auto detail = std::find_if(DetailFields().begin(), DetailFields().end(),
                                     [&](const DetailField& f) { return arg == f.Option; });
    if (detail != DetailFields().end()) {
      // Without an inline value, the next word is the value. When the option is the last word
      // there is no value, and the parse fails.
      if (!inlineValue && i + 1 >= args.size()) {
        error = "option " + arg + " needs a value";
        return std::nullopt;
      }
      // Each detail is stored as a (Key, value) pair in the order given, not in a member of its
      // own, so repeated options all stay. args[++i] also moves the loop past the word it
      // consumed.
      o.Details.emplace_back(detail->Key, inlineValue ? *inlineValue : args[++i]);
      continue;
    }
    // Valued options are the last known names tried; each assignment replaces any earlier value of
    // the same member.
    if (auto v = valued.find(arg); v != valued.end()) {
      if (inlineValue) {
        o.*(v->second) = *inlineValue;
      } else if (i + 1 < args.size()) {
        // The next word is taken whatever it looks like. So --job -x sets Job to "-x"; -x is not
        // reported as an unknown option.
        o.*(v->second) = args[++i];
      } else {
        error = "option " + arg + " needs a value";
        return std::nullopt;
      }
      continue;
    }
    // Any other word that starts with '-' and is longer than one character is an unknown option,
    // while a lone "-" falls through as a positional word. A split --name=value that matched
    // nothing also ends here, because it still starts with '-'.
    if (arg.size() > 1 && arg[0] == '-') {
      error = "unknown option " + arg;
      return std::nullopt;
    }
    // args[i] equals arg here, because a word that was split at '=' starts with -- and never
    // reaches this line.
    positional.push_back(args[i]);
  }
  // Help and version skip every later check, so --help needs no command and no --itable. Errors
  // met during the word loop, such as an unknown option, still fail first.
  if (o.Help || o.Version) return o;
  // An empty output name, given by -o "" or --output=, is refused for every command; leaving -o
  // out means standard output.
  if (o.Output && o.Output->empty()) {
    error = "-o needs a file name (leave it out for standard output)";
    return std::nullopt;
  }
  if (positional.empty()) {
    error = "no command given (try --help)";
    return std::nullopt;
  }
  o.Command = positional[0];
  // The command is the first positional word even when options come before it, as in --mf 0.8
  // local.
  if (!kCommands.count(o.Command)) {
    error = "unknown command " + o.Command;
    return std::nullopt;
  }
  // batch takes its mode from the second positional word and treats every word after it as a file.
  // The number of files is not checked here, so "batch local" alone passes this step with Files
  // empty.
  if (o.Command == "batch") {
    if (positional.size() < 2 || (positional[1] != "local" && positional[1] != "pathway")) {
      error = "batch needs local or pathway and the I-table files";
      return std::nullopt;
    }
    o.BatchMode = positional[1];
    o.Files.assign(positional.begin() + 2, positional.end());
  } else if (o.Command == "convert") {
    if (positional.size() != 2) {
      error = "convert needs exactly one photometric file (an .ies or .ldt file)";
      return std::nullopt;
    }
    o.Files.assign(positional.begin() + 1, positional.end());
    // convert must name its output. After the empty-name check above, this test only catches -o
    // being left out.
    if (!o.Output || o.Output->empty()) {
      error = "convert needs -o OUT.cie, the I-table file to write";
      return std::nullopt;
    }
  } else if (o.Command == "plot") {
    // plot takes exactly one kind word. polar needs no height; plan and grid need --height, and
    // grid also needs --width, checked in that order.
    if (positional.size() != 2 || (positional[1] != "polar" && positional[1] != "plan" && positional[1] != "grid")) {
      error = "plot needs polar, plan or grid";
      return std::nullopt;
    }
    o.PlotKind = positional[1];
    if (!o.Output || o.Output->empty()) {
      error = "plot needs -o FILE.svg, FILE.png or FILE.pdf";
      return std::nullopt;
    }
    if (o.PlotKind != "polar" && !o.Height) {
      error = "plot " + o.PlotKind + " needs --height H";
      return std::nullopt;
    }
    if (o.PlotKind == "grid" && !o.Width) {
      error = "plot grid needs --width W";
      return std::nullopt;
    }
  } else if (o.Command == "run") {
    if (positional.size() != 2) {
      error = "run needs exactly one design job (a .wayglow file)";
      return std::nullopt;
    }
    o.JobFile = positional[1];
    // --table is optional for run, but when it is given it must name one of the two tables.
    if (o.Table && *o.Table != "local" && *o.Table != "pathway") {
      error = "--table must be local or pathway";
      return std::nullopt;
    }
    // run reads its I-table from the job, so --itable is refused here, and so is --save-job; this
    // is also why run is exempt from the --itable rule at the end.
    if (o.Itable || o.SaveJob) {
      error = "run takes the I-table and everything else from the job (no --itable or --save-job)";
      return std::nullopt;
    }
  } else if (positional.size() > 1) {
    error = "unexpected argument " + positional[1];
    return std::nullopt;
  }
  // From here on, each rule either ties an option to the commands it belongs with or ties a
  // command to the options it needs. The rules run after the command's shape is known, and the
  // first broken rule returns.
  if (o.LampSet && o.Command != "convert" && o.Command != "batch") {
    error = "--lamp-set goes with convert and batch";
    return std::nullopt;
  }
  // check needs all three of --height, --width and --spacing; further below, --spacing is refused
  // for any other command.
  if (o.Command == "check" && (!o.Height || !o.Width || !o.Spacing)) {
    error = "check needs --height H, --width W and --spacing S (metres)";
    return std::nullopt;
  }
  if (o.Command == "explore" && !o.Vary) {
    error = "explore needs --vary NAME:FROM:TO:STEP (height, width, offset, upcast, mf or flux)";
    return std::nullopt;
  }
  // --vary and explore require each other: explore without --vary fails just above, and --vary
  // with any other command fails here.
  if (o.Vary && o.Command != "explore") {
    error = "--vary belongs to explore";
    return std::nullopt;
  }
  if (o.Spacing && o.Command != "check") {
    error = "--spacing belongs to check (a table's chosen designs are --design H:W:S)";
    return std::nullopt;
  }
  if (o.Designs && o.Command != "local" && o.Command != "pathway" && o.Command != "batch" && o.Command != "run") {
    error = "--design goes with local, pathway, batch and run";
    return std::nullopt;
  }
  if (o.Csv && o.Command != "batch") {
    error = "--csv belongs to batch";
    return std::nullopt;
  }
  // Like -o, --csv must not be empty when it is given.
  if (o.Csv && o.Csv->empty()) {
    error = "--csv needs a file name";
    return std::nullopt;
  }
  // --save-job is allowed only with local and pathway, and an empty file name is refused next.
  if (o.SaveJob && o.Command != "local" && o.Command != "pathway") {
    error = "--save-job goes with local or pathway";
    return std::nullopt;
  }
  if (o.SaveJob && o.SaveJob->empty()) {
    error = "--save-job needs a file name";
    return std::nullopt;
  }
  // Either report option requires a named --report-pdf. So --report-grids 7:10 without
  // --report-pdf fails with "--report-pdf needs a file name".
  if (o.ReportPdf || o.ReportGrids) {
    if (o.Command != "local" && o.Command != "pathway" && o.Command != "batch" && o.Command != "run") {
      error = "--report-pdf and --report-grids go with local, pathway, batch and run";
      return std::nullopt;
    }
    if (!o.ReportPdf || o.ReportPdf->empty()) {
      error = "--report-pdf needs a file name";
      return std::nullopt;
    }
  }
  // --hours and --dim are checked together, so the message names both options whichever one was
  // given.
  if ((o.Hours || o.Dim) && o.Command != "local" && o.Command != "pathway" && o.Command != "batch" &&
      o.Command != "energy" && o.Command != "explore") {
    error = "--hours and --dim go with local, pathway, batch, energy and explore";
    return std::nullopt;
  }
  // --rank and --at must come together and only with batch. The --rank check runs before the --at
  // check, so --at given alone with batch reports the --rank message.
  if (o.Rank || o.At) {
    if (o.Command != "batch") {
      error = "--rank and --at belong to batch";
      return std::nullopt;
    }
    if (!o.Rank || (*o.Rank != "energy" && *o.Rank != "poles" && *o.Rank != "pdi")) {
      error = "--rank must be energy, poles or pdi";
      return std::nullopt;
    }
    if (!o.At) {
      error = "--rank needs --at H:W, the mounting height and width to rank at";
      return std::nullopt;
    }
  }
  // batch always needs --description; the other commands may leave it out.
  if (o.Command == "batch" && !o.Description) {
    error = "batch needs --description TEXT (its I-tables have no one header text)";
    return std::nullopt;
  }
  // uwlr must have --range. Its START:FINISH:STEP text is only required here, not split or
  // checked.
  if (o.Command == "uwlr" && !o.Range) {
    error = "uwlr needs --range START:FINISH:STEP";
    return std::nullopt;
  }
  // The two flags compare equal both when neither is set and when both are set, so listing needs
  // exactly one layout.
  if (o.Command == "listing" && o.Angles == o.AsFile) {
    error = "listing needs exactly one of --angles and --as-file";
    return std::nullopt;
  }
  // The last rule: every command except ltp-table, batch, convert and run needs --itable. Because
  // it comes last, a command with other faults reports those first.
  if (o.Command != "ltp-table" && o.Command != "batch" && o.Command != "convert" && o.Command != "run" && !o.Itable) {
    error = o.Command + " needs --itable PATH";
    return std::nullopt;
  }
  return o;
}

// Splits text at its colons when it has exactly two. For example "6.5:7.5:1" gives a "6.5", b
// "7.5" and c "1", while "1:2" and "1:2:3:4" return false. Parts may be empty ("::" gives three
// empty texts), and a, b and c are written only when the function returns true.
bool SplitRange(const std::string& text, std::string& a, std::string& b, std::string& c) {
  const size_t p1 = text.find(':');
  if (p1 == std::string::npos) return false;
  const size_t p2 = text.find(':', p1 + 1);
  // A third colon after the second makes the text invalid; it is not kept as part of c.
  if (p2 == std::string::npos || text.find(':', p2 + 1) != std::string::npos) return false;
  a = text.substr(0, p1);
  b = text.substr(p1 + 1, p2 - p1 - 1);
  c = text.substr(p2 + 1);
  return true;
}

// Returns the fixed help text. The text is written by hand and is not built from kCommands or the
// option maps in ParseCliOptions, so a command or option added there must be added here as well.
std::string CliUsage() {
  return R"(Usage: quillon-cli COMMAND [OPTIONS]

Makes the reports of Wayglow without the desktop window.

Commands:
  local                       local road spacing table
  pathway                     pathway spacing table
  batch local|pathway FILE... one spacing table per I-table (IES and EULUMDAT files
                              converted on the way; at least two), gathered in
                              MultiResults.dat, with their table in MultiResults.csv
                              (a batch's own MultiResults.dat and .csv are never
                              inputs: they are left out, with a message)
  uwlr                        upward waste light ratio over a range of upcast angles
  intensity                   luminaire intensity report
  env-vertical                environmental vertical illuminance
  listing                     I-table listing (--angles or --as-file)
  ltp-table                   light technical parameter table
  check --height H --width W --spacing S
                              check one chosen design at its own spacing: each
                              criterion against its limit, the governing one,
                              the table's maximum spacing there, and the line
                              "Complies: yes|no" (exit 0 either way); --pathway
                              for a pathway, with the spacing-table options;
                              --grid adds the grid's values
  explore --vary NAME:FROM:TO:STEP
                              the largest compliant spacing and the LTPs at it
                              along one value (height, width, offset, upcast,
                              mf or flux) as CSV; the other values from --height,
                              --width and the spacing-table and luminaire options
  plot polar|plan|grid -o FILE.svg|.png|.pdf
                              a picture of the light: polar curves of the I-table,
                              the plan view of one luminaire, or the grid heat map
                              of a spacing table at one height and width
  convert FILE -o OUT.cie     turn an IES LM-63 (.ies) or EULUMDAT (.ldt) file into
                              an I-table, printing the facts of the file to check
                              (its warnings on the flux also on standard error)
  run JOB.wayglow             the spacing table of a design job, from the job alone
  energy                      energy at compliance: for every height and width of
                              the spacing table (local roads, or pathways with
                              --pathway), the maximum spacing, Eav there,
                              luminaires/km, W/km, D_P, D_E and kWh/km a year,
                              with every assumption stated

Luminaire description:
  --itable PATH               the I-table file (every command but ltp-table)
  --flux LUMENS               initial lamp flux (3800; batch: without it an IES or
                              EULUMDAT file runs with its own flux)
  --mf FACTOR                 maintenance factor (0.7)
  --upcast DEGREES            upcast angle (5)
  --light-source NAME         MV, MH, HPS, LPS, Other, T5, CFL or LED: required
                              for local, pathway, uwlr, intensity, env-vertical
                              and plot; not for listing and ltp-table; batch:
                              fixes one for every file (without it each IES or
                              EULUMDAT file runs with the light source its lamp
                              text names, and a file that names none, or an
                              I-table, is refused)
  --ip 5|6                    IP5x or IP6x: required for local, pathway, batch,
                              uwlr, intensity, env-vertical and plot; not for
                              listing and ltp-table
  --description TEXT          luminaire description (the I-table's header text;
                              batch: required)
  --lamp TEXT                 lamp wattage and type ("-")
  --stores-code TEXT          stores code (empty)
  --power WATTS               system power of a luminaire, driver or control gear
                              included (unknown: the energy figures say so;
                              batch: without it an IES or EULUMDAT file runs
                              with the power it states)

Operating profile (local, pathway, batch, energy, explore; kept in a saved job):
  --hours H                   hours a year at full power (4200, all night)
  --dim FRACTION:HOURS[,...]  dimmed periods: the fraction of full power (0.5 or
                              50%) and their hours a year

Spacing tables:
  --job NAME                  job name ("-")
  --category NAME             lighting category as listed for the mode (P4)
  --user-ltps EAV,EPH,UP[,EPV]  user-defined LTPs instead of the category's
  --arrangement single|staggered|opposite   (single)
  --offset TEXT               '*' quarter reserve, '&' half reserve, or metres
                              ('*' for local, 0 for pathway)
  --heights FROM:TO:STEP      mounting heights, metres (6.5:7.5:1)
  --widths FROM:TO:STEP       road reserve or path widths, metres (8:28:2)
  --list-ltps                 list the LTPs at each maximum spacing
  --grid                      show the illuminance values over the grid
  --ignore-adjacent-span      pathways: ignore the adjacent span's luminaires

Design jobs:
  --save-job FILE.wayglow     local, pathway: also write the design job of the
                              options given (its I-table text, luminaire, set-up)
  --note TEXT                 with --save-job: the job's free note
  --table local|pathway       run: the job's table to make (needed when the job
                              holds both)

Design report (local, pathway, batch, run):
  --report-pdf FILE           also write the design report, a PDF document: title
                              block, luminaire, criteria, the spacing table, the
                              polar curves, the plan view at each mounting height
                              and grid heat maps with their criteria; a batch
                              writes one document for all its I-tables, a section
                              each
  --report-grids H:W[,H:W...] the heights and widths of the heat maps (default:
                              the smallest and largest width at each height)
  --design H:W:S[,H:W:S...]   the designs chosen from the table (mounting height,
                              width and spacing, metres), each checked at its own
                              spacing on the report's first page; local, pathway,
                              batch and run (replaces a job's own); kept in the
                              job written by --save-job

Checking a design (check):
  --spacing S                 the spacing checked, metres (1 to 300), at --height
                              and --width

Exploring a design (explore):
  --vary NAME:FROM:TO:STEP    the value stepped: height, width or offset
                              (metres), upcast (degrees), mf or flux (lumens),
                              such as height:6:9:0.1; heights and widths step as
                              a spacing table steps them

Tools:
  --range START:FINISH:STEP   upcast angles of the uwlr report (required)
  --angles | --as-file        layout of the listing

Converting (convert):
  --street-side DEGREES       the file's C angle that faces the road (default: the
                              side the data throw their light to, or 90); the
                              I-table's front (C = 0) is turned to it
  --description TEXT          header text of the I-table (the file's luminaire,
                              catalogue number and maker), cut to 40 characters
  --lamp-set N|all            EULUMDAT (convert, batch): the set of lamps whose
                              flux, lamp text and wattage are used (the sets are
                              alternatives; the first by default), or all sets
                              lit together; a negative count in the set means
                              absolute photometry

Batches (batch):
  --csv FILE                  write the table of results (one row per file, height
                              and width; CSV, with the energy figures) to FILE
                              instead of MultiResults.csv (with -o too, the
                              files' folder is only read)
  --rank energy|poles|pdi     print the files ranked at --at instead of the
                              gathered reports: by kWh/km a year, by luminaires/km
                              or by D_P; compliant files first, ties by spacing
  --at H:W                    the mounting height and width to rank at

Pictures (plot):
  --planes C1,C2              polar: the plane pair, C1 drawn right, C2 left (0,180;
                              90,270 is the pair along the road)
  --candela                   polar: candela for --flux, --mf and the de-rating
                              instead of cd per 1000 lamp lumens
  --height H                  plan, grid, check and explore: the mounting
                              height, metres (the plan view uses --upcast as
                              its tilt)
  --rotate 0|90|180|270       plan: turn the view counterclockwise (0: road side right)
  --width W                   grid, check and explore: the road reserve or path
                              width, metres; plan: the reserve (path with
                              --pathway) whose edges are drawn, the luminaire
                              --offset in from the edge behind it
  --pathway                   grid, check, explore and energy: the pathway table (the
                              local road table otherwise); with the
                              spacing-table options; --heights and --widths
                              default to the one height and width asked
  --vertical                  grid, pathways: the vertical illuminance grid
  --dpi N                     PNG pictures: the resolution, dots per inch (150;
                              50 to 1200)
  -o FILE                     the picture file; its ending chooses SVG, PNG or PDF

Job details (the design report's front page and footers; run: in place of
the job's own; kept in the job written by --save-job):
  --project TEXT              the project
  --site TEXT                 the site or street, with its chainage or limits
  --client TEXT               the client
  --designer NAME             designed by
  --checker NAME              checked by
  --approver NAME             approved by
  --document-number TEXT      the document number, in every footer
  --revision TEXT             the revision, in every footer

Every report:
  --company NAME              company name in the title block
  --run-date "YYYY-MM-DD HH:MM:SS"   date and time printed in the run footers
                              (now); a real date, years 1 to 9999
  -o, --output PATH           write the report to PATH (standard output); never
                              an input file, never empty; batch: the results
                              go there instead of MultiResults.dat
  -h, --help                  this text
  --version                   the version and the licence (GPL-3.0-or-later)

Exit status: 0 report (or converted I-table, or picture, or design report)
written (a design report without a compliant spacing says so); 2 a check
failed (a picture refused: no light in the planes, a height the calculation
refuses, no compliant spacing at that height and width); 3 the
I-table, photometric file or design job could not be read or converted
(nothing is written); 1 any other failure. Control characters in any text (a line
break in a job name or path, a form feed in a lamp text) are printed as blanks in every
report, table of results, design report and design job. No two outputs, and no output
and input, may be one file (by any name or link).

The working files live in a private folder quillon-cli-XXXXXX in TMPDIR (or
/tmp), removed when the run ends, also on SIGINT and SIGTERM (the run then
ends by that signal); folders of runs that were killed outright are removed
by a later run.
)";
}

}  // namespace wayglow
