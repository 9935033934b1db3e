#include "app/design_job.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <system_error>
#include <utility>

#include "base/host.h"
#include "base/record_file.h"
#include "base/sha256.h"
#include "base/text_codec.h"
#include "base/text_util.h"
#include "design/categories.h"
#include "design/setup_form.h"
#include "photometry/itable_reader.h"
#include "tools/maintenance_factor.h"
#include "tools/tool_report.h"

namespace wayglow {

using json = nlohmann::ordered_json;

namespace {

// A field that is missing or wrong: its dotted name and what is wrong with it.
struct FieldError {
  std::string Field, Problem;
};

[[noreturn]] void Refuse(const std::string& field, const std::string& problem) { throw FieldError{field, problem}; }

// Runs `read` for a nested object, naming its fields under `name`.
template <typename Read>
void Within(const std::string& name, Read&& read) {
  try {
    read();
  } catch (FieldError& e) {
    e.Field = name + "." + e.Field;
    throw;
  }
}

const json& Need(const json& object, const char* key) {
  const auto it = object.find(key);
  if (it == object.end()) Refuse(key, "is missing");
  return *it;
}

const json& NeedObject(const json& object, const char* key) {
  const json& value = Need(object, key);
  if (!value.is_object()) Refuse(key, "must be an object");
  return value;
}

// Every text of a job is bounded: a path as the system bounds one, a note as
// the note dialog does, the rest as their boxes do.
constexpr size_t kMaxPathChars = 4096;
constexpr size_t kMaxShortText = 200;

std::string Text(const json& object, const char* key, size_t maxChars = kMaxShortText, bool oneField = false) {
  const json& value = Need(object, key);
  if (!value.is_string()) Refuse(key, "must be a text");
  std::string text = value.get<std::string>();
  if (maxChars > 0 && text.size() > 4 * maxChars) {
    Refuse(key, "is longer than " + std::to_string(maxChars) + " characters");
  }
  if (maxChars > 0 && CharCount(text) > maxChars) {
    Refuse(key, "is longer than " + std::to_string(maxChars) + " characters");
  }
  // Texts that reach a settings record hold no comma and no line break.
  if (oneField && text.find_first_of(",\r\n") != std::string::npos) {
    Refuse(key, "must not contain a comma or a line break");
  }
  return text;
}

// A text that reaches reports and tables: control characters become blanks
// (a note keeps its line breaks).
std::string FreeText(const json& object, const char* key, size_t maxChars, bool oneField = false,
                     bool keepLineBreaks = false) {
  return PrintableText(Text(object, key, maxChars, oneField), keepLineBreaks);
}

// Numbers are kept as the float the program calculates with; the file holds
// the shortest decimal text of that float, so it reads back as the same bits.
json Number(float value) {
  char buffer[64];
  const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
  *end = '\0';
  return std::strtod(buffer, nullptr);
}

float Number(const json& object, const char* key, double low, double high) {
  const json& value = Need(object, key);
  if (!value.is_number()) Refuse(key, "must be a number");
  const double number = value.get<double>();
  if (!std::isfinite(number) || number < low || number > high) {
    // With the zero before a point that NumberText leaves out (".5").
    auto shown = [](double v) {
      std::string text = Trim(NumberText(v));
      if (text.starts_with('.')) text.insert(0, "0");
      return text;
    };
    Refuse(key, "must lie between " + shown(low) + " and " + shown(high));
  }
  return static_cast<float>(number);
}

int Integer(const json& object, const char* key, int low, int high) {
  const json& value = Need(object, key);
  if (!value.is_number_integer()) Refuse(key, "must be a whole number");
  const auto number = value.get<long long>();
  if (number < low || number > high) {
    Refuse(key, "must lie between " + std::to_string(low) + " and " + std::to_string(high));
  }
  return static_cast<int>(number);
}

bool Flag(const json& object, const char* key) {
  const json& value = Need(object, key);
  if (!value.is_boolean()) Refuse(key, "must be true or false");
  return value.get<bool>();
}

// The position of `text` in a list of names, or a refusal that lists them.
template <typename Names>
int Choice(const json& object, const char* key, const Names& names) {
  const std::string text = Text(object, key);
  std::string listed;
  for (size_t i = 0; i < names.size(); ++i) {
    if (text == names[i]) return static_cast<int>(i);
    listed += (i ? ", " : "") + std::string(names[i]);
  }
  Refuse(key, "must be one of " + listed);
}

constexpr std::array<const char*, 3> kArrangements = {"Single Sided", "Staggered", "Opposite"};
constexpr const char* kQuarterReserve = "1/4 road reserve";
constexpr const char* kHalfReserve = "1/2 road reserve";

std::vector<std::string> LightSourceChoices() {
  std::vector<std::string> names;
  for (int code = 0; code < 8; ++code) names.push_back(LightSourceChoice(code));
  return names;
}

}  // namespace

// ------------------------------------------------------------ each part's JSON

void to_json(json& j, const LuminaireData& l) {
  j = json{{"description", PrintableText(l.Description)},
           {"lamp", PrintableText(l.LampText)},
           {"stores_code", PrintableText(l.StoresCode)},
           {"lamp_flux", Number(l.LampFlux)},
           {"maintenance_factor", Number(l.MaintenanceFactor)},
           {"ip_rating", l.IpRating},
           {"upcast_angle", Number(l.UpcastAngle)},
           {"light_source", LightSourceChoice(l.LightSource)},
           {"classification_type", l.ClassificationType}};
  // Optional: a job without it has an unknown power, and reads as before.
  if (l.SystemPower > 0.0f) j["system_power"] = Number(l.SystemPower);
}

// The limits of the luminaire description dialog's checks.
void from_json(const json& j, LuminaireData& l) {
  l.Description = FreeText(j, "description", 40, true);
  if (Trim(l.Description).empty()) Refuse("description", "must not be blank");
  l.LampText = FreeText(j, "lamp", 40, true);
  if (Trim(l.LampText).empty()) Refuse("lamp", "must not be blank");
  l.StoresCode = FreeText(j, "stores_code", 10, true);
  l.LampFlux = Number(j, "lamp_flux", 100, 100000);
  l.IpRating = static_cast<int16_t>(Integer(j, "ip_rating", 5, 6));
  l.MaintenanceFactor = Number(j, "maintenance_factor", 0.1, 1);
  if (l.MaintenanceFactor > (l.IpRating == 5 ? 0.7f : 0.8f)) {
    Refuse("maintenance_factor", l.IpRating == 5 ? "must be at most 0.7 for an IP5x luminaire"
                                                 : "must be at most 0.8 for an IP6x luminaire");
  }
  l.UpcastAngle = Number(j, "upcast_angle", 0, 45);
  l.LightSource = static_cast<int16_t>(Choice(j, "light_source", LightSourceChoices()));
  l.ClassificationType = static_cast<int16_t>(Integer(j, "classification_type", 0, 6));
  if (j.contains("system_power")) l.SystemPower = Number(j, "system_power", 0, kMaxSystemPower);
}

void to_json(json& j, const MaintenanceFactorChoices& c) {
  j = json{{"cleaning_interval", std::string(kCleaningIntervals[static_cast<size_t>(c.CleaningInterval)])},
           {"pollution", std::string(kPollutionCategories[static_cast<size_t>(c.Pollution)])},
           {"ip_rating", c.IpRating},
           {"llmf", c.Llmf},
           {"maintenance_factor", Number(c.Mf)}};
}

void from_json(const json& j, MaintenanceFactorChoices& c) {
  c.CleaningInterval = Choice(j, "cleaning_interval", kCleaningIntervals);
  c.Pollution = Choice(j, "pollution", kPollutionCategories);
  c.IpRating = static_cast<int16_t>(Integer(j, "ip_rating", 5, 6));
  c.Llmf = Text(j, "llmf", 6);
  c.Mf = Number(j, "maintenance_factor", 0, 1);
}

// The texts of a conversion's origin the job keeps under their keys.
template <typename Origin>
auto OriginTexts(Origin& o) {
  using Text = decltype(&o.Maker);
  return std::array<std::pair<const char*, Text>, 7>{{{"maker", &o.Maker},
                                                      {"catalogue", &o.Catalogue},
                                                      {"test_lab", &o.TestLab},
                                                      {"report_number", &o.ReportNumber},
                                                      {"test_date", &o.TestDate},
                                                      {"issue_date", &o.IssueDate},
                                                      {"colour_temperature", &o.ColourTemperature}}};
}

constexpr size_t kMaxWarningChars = 1000;

void to_json(json& j, const ItableOrigin& o) {
  j = json{{"source_file", o.SourceFile},
           {"format", o.Format},
           {"street_side", Number(o.StreetSide)},
           {"flux_basis", o.FluxBasis}};
  if (o.LampSet != 0) j["lamp_set"] = o.LampSet;
  // The file's own facts, each only when it gave it (a job of an earlier
  // version holds none of them).
  for (const auto& [key, text] : OriginTexts(o)) {
    if (!text->empty()) j[key] = *text;
  }
  if (o.Absolute) j["absolute"] = true;
  if (o.StatedLor) j["stated_lor"] = Number(*o.StatedLor);
  if (!o.Warnings.empty()) j["warnings"] = o.Warnings;
}

void from_json(const json& j, ItableOrigin& o) {
  o.SourceFile = Text(j, "source_file", kMaxPathChars);
  o.Format = FreeText(j, "format", kMaxShortText);
  o.StreetSide = Number(j, "street_side", -360, 360);
  o.FluxBasis = FreeText(j, "flux_basis", kMaxShortText);
  // Later than the rest: jobs from before it converted with every set added up.
  o.LampSet = j.contains("lamp_set") ? Integer(j, "lamp_set", kAllLampSets, 1000) : 0;
  for (const auto& [key, text] : OriginTexts(o)) {
    if (j.contains(key)) *text = FreeText(j, key, kOriginTextChars);
  }
  o.Absolute = j.contains("absolute") && Flag(j, "absolute");
  if (j.contains("stated_lor")) o.StatedLor = Number(j, "stated_lor", 0, 1000);
  if (j.contains("warnings")) {
    const json& warnings = j.at("warnings");
    if (!warnings.is_array()) Refuse("warnings", "must be a list of texts");
    for (const json& w : warnings) {
      if (!w.is_string() || w.get<std::string>().size() > 4 * kMaxWarningChars) {
        Refuse("warnings", "must be a list of texts of at most " + std::to_string(kMaxWarningChars) + " characters");
      }
      o.Warnings.push_back(PrintableText(w.get<std::string>(), false));
    }
  }
}

void to_json(json& j, const UserLtps& u) {
  j = json{{"eav", Number(u.Eav)}, {"eph", Number(u.Eph)}, {"up", Number(u.Up)}, {"epv", Number(u.Epv)}};
}

// The set-up form's limits of user-defined LTPs (Epv 0 where it does not apply).
void from_json(const json& j, UserLtps& u) {
  u.Eav = Number(j, "eav", 0.1, 50);
  u.Eph = Number(j, "eph", 0.01, 20);
  u.Up = Number(j, "up", 5, 20);
  if (u.Up != std::floor(u.Up)) Refuse("up", "must be a whole number");
  u.Epv = Number(j, "epv", 0, 20);
}

void to_json(json& j, const OperatingProfile& p) {
  j = json{{"full_power_hours", Number(p.FullPowerHours)}, {"dimmed", json::array()}};
  for (const DimmedPeriod& d : p.Dimmed) j["dimmed"].push_back({{"fraction", Number(d.Fraction)}, {"hours", Number(d.Hours)}});
}

void from_json(const json& j, OperatingProfile& p) {
  p.FullPowerHours = Number(j, "full_power_hours", 0, kHoursPerYear);
  const json& dimmed = Need(j, "dimmed");
  if (!dimmed.is_array()) Refuse("dimmed", "must be a list");
  p.Dimmed.clear();
  Within("dimmed", [&] {
    for (const json& d : dimmed) {
      if (!d.is_object()) Refuse("(period)", "must be an object");
      p.Dimmed.push_back({Number(d, "fraction", 0, 1), Number(d, "hours", 0, kHoursPerYear)});
    }
  });
  if (const std::string problem = ProfileProblem(p); !problem.empty()) Refuse("dimmed", problem);
}

namespace {

json RangeJson(float from, float to, float step) {
  return json{{"from", Number(from)}, {"to", Number(to)}, {"step", Number(step)}};
}

// A range as the set-up form takes it: both ends within [low, high], a step
// of 0.1 to 5, from no larger than to, at most 50 values.
void ReadRange(const json& j, const char* key, double low, double high, float& from, float& to, float& step) {
  const json& range = NeedObject(j, key);
  Within(key, [&] {
    from = Number(range, "from", low, high);
    to = Number(range, "to", low, high);
    step = Number(range, "step", 0.1, 5);
    if (from > to) Refuse("from", "must not be larger than to");
    if (RoundToInt16((to - from) / step) + 1 > 50) Refuse("step", "gives more than 50 values from from to to");
  });
}

json TableJson(int16_t mode, const TableSetup& t) {
  const DesignSetup& s = t.Setup;
  std::string category = "";
  const std::vector<int16_t> rows = CategoryRowsOffered(mode);
  const std::vector<std::string> names = CategoryNames(mode);
  for (size_t i = 0; i < rows.size(); ++i) {
    if (rows[i] == s.CategoryIndex) category = names[i];
  }
  json j{{"category", category}};
  j["user_ltps"] = t.UserLtpValues ? json(*t.UserLtpValues) : json(nullptr);
  j["arrangement"] = kArrangements[static_cast<size_t>(std::clamp<int16_t>(s.Arrangement, 0, 2))];
  j["offset"] = s.Offset < -600.0f ? json(kQuarterReserve) : s.Offset <= -100.0f ? json(kHalfReserve) : Number(s.Offset);
  j["heights"] = RangeJson(s.HeightFrom, s.HeightTo, s.HeightStep);
  j["widths"] = RangeJson(s.WidthFrom, s.WidthTo, s.WidthStep);
  j["list_ltps"] = s.ListLtps == "Y";
  j["grid_values"] = s.ShowGridValues == "Y";
  if (mode == kCalcModePathways) j["ignore_adjacent_span"] = s.IgnoreAdjacentSpan == "Y";
  if (!t.Designs.empty()) {
    json designs = json::array();
    for (const ChosenDesign& d : t.Designs) {
      designs.push_back(json{{"height", Number(d.Height)}, {"width", Number(d.Width)}, {"spacing", Number(d.Spacing)}});
    }
    j["chosen_designs"] = designs;
  }
  return j;
}

// The designs chosen from a table (none in a job that has no such field).
std::vector<ChosenDesign> ReadChosenDesigns(const json& j) {
  std::vector<ChosenDesign> designs;
  if (!j.contains("chosen_designs")) return designs;
  const json& list = j["chosen_designs"];
  if (!list.is_array()) Refuse("chosen_designs", "must be a list");
  if (list.size() > kMaxChosenDesigns) {
    Refuse("chosen_designs", "holds more than " + std::to_string(kMaxChosenDesigns) + " designs");
  }
  for (size_t i = 0; i < list.size(); ++i) {
    Within("chosen_designs[" + std::to_string(i) + "]", [&] {
      if (!list[i].is_object()) Refuse("(item)", "must be an object");
      designs.push_back({Number(list[i], "height", 0, 1000), Number(list[i], "width", 0, 1000),
                         Number(list[i], "spacing", kMinChosenSpacing, kMaxChosenSpacing)});
    });
  }
  return designs;
}

TableSetup ReadTable(int16_t mode, const json& j) {
  TableSetup t;
  DesignSetup& s = t.Setup;
  const std::vector<std::string> names = CategoryNames(mode);
  s.CategoryIndex = CategoryRowsOffered(mode)[static_cast<size_t>(Choice(j, "category", names))];
  const json& user = Need(j, "user_ltps");
  if (!user.is_null()) {
    if (!user.is_object()) Refuse("user_ltps", "must be an object or null");
    Within("user_ltps", [&] { t.UserLtpValues = user.get<UserLtps>(); });
  }
  s.UserLtpsOn = t.UserLtpValues.has_value();
  s.Arrangement = static_cast<int16_t>(Choice(j, "arrangement", kArrangements));
  const json& offset = Need(j, "offset");
  if (offset.is_string() && mode == kCalcModeLocalRoads) {
    const std::string code = offset.get<std::string>();
    if (code != kQuarterReserve && code != kHalfReserve) {
      Refuse("offset", std::string("must be a number of metres, \"") + kQuarterReserve + "\" or \"" + kHalfReserve + "\"");
    }
    s.Offset = code == kQuarterReserve ? kOffsetQuarterReserve : kOffsetHalfReserve;
  } else if (offset.is_string()) {
    Refuse("offset", "must be a number of metres");
  } else {
    s.Offset = Number(j, "offset", -12, 30);
  }
  ReadRange(j, "heights", kMinJobHeight, 20, s.HeightFrom, s.HeightTo, s.HeightStep);
  ReadRange(j, "widths", 1, 40, s.WidthFrom, s.WidthTo, s.WidthStep);
  s.ListLtps = Flag(j, "list_ltps") ? "Y" : "";
  s.ShowGridValues = Flag(j, "grid_values") ? "Y" : "";
  if (mode == kCalcModePathways) s.IgnoreAdjacentSpan = Flag(j, "ignore_adjacent_span") ? "Y" : "";
  t.Designs = ReadChosenDesigns(j);
  return t;
}

json DetailsJson(const JobDetails& d) {
  json j = json::object();
  for (const DetailField& field : DetailFields()) {
    if (!(d.*field.Member).empty()) j[field.Key] = d.*field.Member;
  }
  if (!d.History.empty()) {
    json history = json::array();
    for (const RevisionEntry& r : d.History) {
      history.push_back(json{{"revision", r.Revision}, {"date", r.Date}, {"description", r.Description}, {"by", r.By}});
    }
    j["revision_history"] = history;
  }
  return j;
}

// A detail of one line; a missing one is empty.
std::string DetailText(const json& j, const char* key) {
  if (!j.contains(key)) return "";
  const std::string text = Text(j, key, kMaxDetailChars);
  if (text.find_first_of("\r\n") != std::string::npos) Refuse(key, "must be one line");
  return text;
}

JobDetails ReadDetails(const json& j) {
  JobDetails d;
  for (const DetailField& field : DetailFields()) d.*field.Member = DetailText(j, field.Key);
  if (j.contains("revision_history")) {
    const json& list = j["revision_history"];
    if (!list.is_array()) Refuse("revision_history", "must be a list");
    if (list.size() > kMaxRevisionEntries) {
      Refuse("revision_history", "holds more than " + std::to_string(kMaxRevisionEntries) + " revisions");
    }
    for (size_t i = 0; i < list.size(); ++i) {
      Within("revision_history[" + std::to_string(i) + "]", [&] {
        if (!list[i].is_object()) Refuse("(item)", "must be an object");
        d.History.push_back({DetailText(list[i], "revision"), DetailText(list[i], "date"),
                             DetailText(list[i], "description"), DetailText(list[i], "by")});
      });
    }
  }
  return d;
}

constexpr const char* kLocalKey = "local_roads";
constexpr const char* kPathwayKey = "pathways";

json JobJson(const DesignJob& job) {
  json j{{"format", kJobFormatName}, {"version", kJobFormatVersion}};
  j["company_name"] = PrintableText(job.CompanyName);
  j["job_name"] = PrintableText(job.JobName);
  j["note"] = PrintableText(job.Note, true);
  if (!job.Details.Empty()) j["details"] = DetailsJson(job.Details);
  // The I-table's bytes are Windows-1252; the file holds them as text.
  j["itable"] = json{{"path", job.Itable.Path}, {"sha256", job.Itable.Sha256}, {"text", Cp1252ToUtf8(job.Itable.Text)}};
  if (job.ConvertedFrom) j["converted_from"] = *job.ConvertedFrom;
  j["luminaire"] = job.Luminaire;
  if (job.MfCalculator) j["luminaire"]["mf_calculator"] = *job.MfCalculator;
  if (job.Local) j[kLocalKey] = TableJson(kCalcModeLocalRoads, *job.Local);
  if (job.Pathway) j[kPathwayKey] = TableJson(kCalcModePathways, *job.Pathway);
  // Optional: a job with the usual profile reads and writes as before.
  if (!job.Profile.IsDefault()) j["operating_profile"] = job.Profile;
  if (!job.RecoveryOf.empty()) j["recovery_of"] = job.RecoveryOf;
  return j;
}

DesignJob ReadJob(const json& j) {
  if (!j.is_object()) Refuse("(top)", "must be an object");
  if (Text(j, "format") != kJobFormatName) Refuse("format", std::string("must be \"") + kJobFormatName + "\"");
  DesignJob job;
  const json& version = Need(j, "version");
  if (!version.is_number_integer() || version.get<long long>() < 1) Refuse("version", "must be a whole number from 1");
  if (version.get<long long>() > kJobFormatVersion) {
    throw FieldError{"version", "is " + std::to_string(version.get<long long>()) +
                                    ", made by a newer Wayglow; this program reads versions up to " +
                                    std::to_string(kJobFormatVersion)};
  }
  job.CompanyName = FreeText(j, "company_name", 128, true);
  job.JobName = Text(j, "job_name", 50);
  if (job.JobName.find_first_of("\r\n") != std::string::npos) Refuse("job_name", "must be one line");
  job.JobName = PrintableText(job.JobName);
  if (Trim(job.JobName).empty()) Refuse("job_name", "must not be blank");
  job.Note = FreeText(j, "note", kMaxJobNoteChars, false, true);
  if (j.contains("details")) {
    const json& details = NeedObject(j, "details");
    Within("details", [&] { job.Details = ReadDetails(details); });
  }
  const json& itable = NeedObject(j, "itable");
  Within("itable", [&] {
    job.Itable.Path = Text(itable, "path", kMaxPathChars);
    job.Itable.Sha256 = Text(itable, "sha256", 64);
    job.Itable.Text = Utf8ToCp1252(Text(itable, "text", 0));
    if (job.Itable.Text.empty()) Refuse("text", "is empty");
    if (Sha256Hex(job.Itable.Text) != job.Itable.Sha256) Refuse("sha256", "does not match the stored I-table text");
  });
  if (j.contains("converted_from")) {
    const json& origin = NeedObject(j, "converted_from");
    Within("converted_from", [&] { job.ConvertedFrom = origin.get<ItableOrigin>(); });
  }
  const json& luminaire = NeedObject(j, "luminaire");
  Within("luminaire", [&] {
    job.Luminaire = luminaire.get<LuminaireData>();
    if (luminaire.contains("mf_calculator")) {
      const json& choices = NeedObject(luminaire, "mf_calculator");
      Within("mf_calculator", [&] { job.MfCalculator = choices.get<MaintenanceFactorChoices>(); });
    }
  });
  if (j.contains(kLocalKey)) {
    const json& table = NeedObject(j, kLocalKey);
    Within(kLocalKey, [&] { job.Local = ReadTable(kCalcModeLocalRoads, table); });
  }
  if (j.contains(kPathwayKey)) {
    const json& table = NeedObject(j, kPathwayKey);
    Within(kPathwayKey, [&] { job.Pathway = ReadTable(kCalcModePathways, table); });
  }
  if (j.contains("operating_profile")) {
    const json& profile = NeedObject(j, "operating_profile");
    Within("operating_profile", [&] { job.Profile = profile.get<OperatingProfile>(); });
  }
  if (j.contains("recovery_of")) job.RecoveryOf = Text(j, "recovery_of", kMaxPathChars);
  return job;
}

}  // namespace

// ------------------------------------------------------------ reading and writing

namespace {

// A job, and the I-table in it, is small; anything far larger is neither.
constexpr uintmax_t kMaxJobBytes = 16u << 20;
// A job nests four deep; room is left for fields a newer program adds, but a
// value nested without end is refused before it is parsed (its copies and
// comparisons would recurse as deep as it goes).
constexpr size_t kMaxJobNesting = 32;

// The dotted name of the first field that nests arrays and objects deeper than
// kMaxJobNesting, or std::nullopt. Strings are skipped as JSON writes them.
std::optional<std::string> TooDeeplyNested(std::string_view text) {
  struct Level {
    bool object;
    std::string key;
  };
  std::vector<Level> levels;
  std::string lastString;
  bool inString = false, escaped = false;
  for (const char c : text) {
    if (inString) {
      if (escaped) {
        escaped = false;
      } else if (c == '\\') {
        escaped = true;
      } else if (c == '"') {
        inString = false;
      } else if (lastString.size() < 64) {
        lastString += c;
      }
      continue;
    }
    if (c == '"') {
      inString = true;
      lastString.clear();
    } else if (c == ':' && !levels.empty() && levels.back().object) {
      levels.back().key = lastString;
    } else if (c == '{' || c == '[') {
      if (levels.size() >= kMaxJobNesting) {
        // Named by the first few keys it lies under.
        std::string field;
        int named = 0;
        for (const Level& level : levels) {
          if (!level.object || level.key.empty() || ++named > 4) continue;
          field += (field.empty() ? "" : ".") + level.key;
        }
        return field.empty() ? "(top)" : field;
      }
      levels.push_back({c == '{', {}});
    } else if ((c == '}' || c == ']') && !levels.empty()) {
      levels.pop_back();
    }
  }
  return std::nullopt;
}

}  // namespace

JobReadResult ParseDesignJob(std::string_view text) {
  JobReadResult result;
  if (text.size() > kMaxJobBytes) {
    result.Error = "The design job is larger than " + std::to_string(kMaxJobBytes >> 20) +
                   " MB: too large to be a design job.";
    return result;
  }
  if (const std::optional<std::string> field = TooDeeplyNested(text)) {
    result.Error = "The design job cannot be opened: the field " + *field + " nests arrays or objects more than " +
                   std::to_string(kMaxJobNesting) + " deep.";
    return result;
  }
  json j;
  try {
    j = json::parse(text.begin(), text.end());
  } catch (const json::parse_error& e) {
    // The library's message names the line, column and what it met there.
    std::string detail = e.what();
    if (const size_t at = detail.find("parse error"); at != std::string::npos) detail = detail.substr(at);
    result.Error = "The design job is not readable JSON: " + detail;
    return result;
  } catch (const json::exception& e) {
    // A number beyond double precision ("1e400") is refused by the reader.
    std::string detail = e.what();
    if (const size_t at = detail.find("] "); at != std::string::npos) detail = detail.substr(at + 2);
    result.Error = "The design job is not readable JSON: " + detail;
    return result;
  }
  try {
    result.Job = ReadJob(j);
  } catch (const FieldError& e) {
    result.Error = "The design job cannot be opened: the field " + e.Field + " " + e.Problem + ".";
  } catch (const json::exception& e) {
    result.Error = std::string("The design job cannot be opened: ") + e.what();
  }
  return result;
}

namespace {

bool TooLarge(const std::string& path) {
  std::error_code ec;
  const uintmax_t size = std::filesystem::file_size(path, ec);
  return !ec && size > kMaxJobBytes;
}

}  // namespace

JobReadResult ReadDesignJob(const std::string& path) {
  if (TooLarge(path)) return {std::nullopt, "The design job " + path + " is too large to be a design job."};
  const std::optional<std::string> bytes = ReadWholeFile(path);
  if (!bytes) {
    const std::string why = WhyNotReadable(path);
    return {std::nullopt, "The design job " + path + " cannot be read" + (why.empty() ? "" : ": " + why) + "."};
  }
  return ParseDesignJob(*bytes);
}

std::string DesignJobText(const DesignJob& job) { return JobJson(job).dump(2) + "\n"; }

WriteResult WriteDesignJob(const std::string& path, const DesignJob& job) {
  // No job is written that this program would refuse to open.
  const std::string text = DesignJobText(job);
  if (const JobReadResult read = ParseDesignJob(text); !read.Job) return {false, read.Error};
  return WriteOutputFile(path, text);
}

// ------------------------------------------------------------ the session

namespace {

// The set-up of a table as the session holds it: the one last calculated, or
// else the saved record of the mode with the shared user LTP file, as the
// form would open with them.
std::optional<TableSetup> SessionTable(const AppState& state, int16_t mode) {
  const std::optional<TableSetup>& kept = mode == kCalcModePathways ? state.PathwayTable : state.LocalTable;
  if (kept) return kept;
  const std::string record = ReadSettingsRecord(state.Files.UserSettingsFile, SetupRecordNumber(mode));
  if (record.empty()) return std::nullopt;
  TableSetup table;
  LoadSetupRecord(mode, record, table.Setup);
  table.UserLtpValues = ReadUserLtps(state.Files.UserLtpsFile);
  table.Setup.UserLtpsOn = table.UserLtpValues.has_value();
  // A record the form would not take as it is (a category the mode does not offer) is no set-up.
  const std::vector<int16_t> rows = CategoryRowsOffered(mode);
  if (std::find(rows.begin(), rows.end(), table.Setup.CategoryIndex) == rows.end()) return std::nullopt;
  return table;
}

}  // namespace

std::optional<DesignJob> CaptureDesignJob(const AppState& state, std::string& error) {
  if (state.MultiFileMode) {
    error = "A multi file run holds many I-tables; a design job holds one.";
    return std::nullopt;
  }
  const std::string& source = AssessedItablePath(state);
  std::optional<std::string> text = ReadWholeFile(source);
  if (!text) {
    error = "The I-table " + state.ItablePath + " cannot be read.";
    return std::nullopt;
  }
  DesignJob job;
  job.CompanyName = state.CompanyName;
  // A job not yet named is named as its window title names it.
  job.JobName = Trim(state.JobName).empty() ? kUntitledJobName : state.JobName;
  job.Note = state.JobNote;
  job.Details = state.Details;
  job.Itable = {state.ItablePath, *text, Sha256Hex(*text)};
  // Kept as the file holds it only when the job's text form gives the same bytes back.
  if (Utf8ToCp1252(Cp1252ToUtf8(job.Itable.Text)) != job.Itable.Text) {
    error = "The I-table " + state.ItablePath + " holds bytes that are no Windows-1252 text.";
    return std::nullopt;
  }
  job.ConvertedFrom = state.ItableConvertedFrom;
  job.Luminaire = state.Luminaire;
  // The calculator's choices go with the maintenance factor only while it is theirs.
  if (const MaintenanceFactorChoices* choices = StandingMfChoices(state.MfChoices, state.Luminaire)) {
    job.MfCalculator = *choices;
  }
  job.Local = SessionTable(state, kCalcModeLocalRoads);
  job.Pathway = SessionTable(state, kCalcModePathways);
  job.Profile = state.Profile;
  return job;
}

bool ApplyDesignJob(AppState& state, Host& host, const DesignJob& job, const std::string& jobPath,
                    std::string& error) {
  // The stored text and its working copy are made and read aside first.
  // (Each name is taken once the file before it exists, so the two differ.)
  const std::string copy = JoinPath(state.WorkFolder, UniqueTempNameNow(state.LastTempStamp, state.WorkFolder));
  std::string working;
  auto fail = [&](const std::string& why) {
    DeleteFiles(copy);
    if (!working.empty()) DeleteFiles(working);
    error = why;
    return false;
  };
  if (const WriteResult written = WriteOutputFile(copy, job.Itable.Text); !written) {
    return fail("The job's I-table cannot be written to " + copy + ": " + written.reason);
  }
  working = JoinPath(state.WorkFolder, UniqueTempNameNow(state.LastTempStamp, state.WorkFolder));
  const char* unreadable = "The design job cannot be opened: the field itable.text does not read as an I-table.";
  if (PrepareWorkingCopy(host, copy, working) != kPrepareOk) return fail(unreadable);
  ItableReading read = ReadItable(working, Validation(state), host);
  if (read.Result != LoadResult::Ok) return fail(unreadable);
  std::error_code ec;
  std::filesystem::rename(working, state.Files.WorkingItableFile, ec);
  if (ec && !CopyFileTo(working, state.Files.WorkingItableFile)) {
    return fail("The working copy of the I-table cannot be written to " + state.Files.WorkingItableFile + ".");
  }
  DeleteFiles(working);

  if (!state.JobItableFile.empty()) DeleteFiles(state.JobItableFile);
  state.JobItableFile = copy;
  state.ItablePath = job.Itable.Path;
  state.CurrentItable = std::move(read.Table);
  state.ItableHeaderLine = std::move(*read.HeaderLine);
  state.ItableConvertedFrom = job.ConvertedFrom;
  state.Luminaire = job.Luminaire;
  state.MfChoices = job.MfCalculator;
  if (!job.CompanyName.empty()) state.CompanyName = job.CompanyName;
  state.JobName = job.JobName;
  state.JobNote = job.Note;
  state.Details = job.Details;
  state.LocalTable = job.Local;
  state.PathwayTable = job.Pathway;
  state.Profile = job.Profile;
  state.JobFilePath = jobPath;
  state.JobOpen = true;
  // The last run's heat maps and summaries belong to another design: a design
  // report made after opening the job must not describe them.
  state.LastSpacingGrids.clear();
  state.LastSpacingSummaries.clear();
  return true;
}

JobItableFileState CompareJobItable(const DesignJob& job) {
  // The path comes from the job: only a file of an I-table's size is read.
  if (TooLarge(job.Itable.Path)) return JobItableFileState::Missing;
  const std::optional<std::string> bytes = ReadWholeFile(job.Itable.Path);
  if (!bytes) return JobItableFileState::Missing;
  return *bytes == job.Itable.Text ? JobItableFileState::Same : JobItableFileState::Differs;
}

std::optional<DesignJob> WithItableFromFile(const DesignJob& job) {
  if (TooLarge(job.Itable.Path)) return std::nullopt;
  std::optional<std::string> bytes = ReadWholeFile(job.Itable.Path);
  if (!bytes) return std::nullopt;
  DesignJob taken = job;
  taken.Itable.Text = std::move(*bytes);
  taken.Itable.Sha256 = Sha256Hex(taken.Itable.Text);
  return taken;
}

std::string ItableDiffersText(const DesignJob& job) {
  return "The I-table file " + job.Itable.Path +
         " has changed since this job was saved.\r\rYes keeps the I-table stored in the job (the job's "
         "results stay as they were); No takes the file as it is now.";
}

// ------------------------------------------------------------ recent jobs

// Paths stay in the platform's encoding: the list is plain bytes, one path a line.
std::vector<std::string> ReadRecentJobs(const std::string& listFile) {
  std::vector<std::string> jobs;
  const std::string bytes = ReadWholeFile(listFile).value_or("");
  size_t start = 0;
  while (start < bytes.size() && jobs.size() < kRecentJobCount) {
    size_t end = bytes.find('\n', start);
    if (end == std::string::npos) end = bytes.size();
    const std::string line = bytes.substr(start, end - start);
    if (!line.empty() && line.find('\0') == std::string::npos) jobs.push_back(line);
    start = end + 1;
  }
  return jobs;
}

bool AddRecentJob(const std::string& listFile, const std::string& jobPath) {
  if (jobPath.find('\n') != std::string::npos) return false;
  std::vector<std::string> jobs = ReadRecentJobs(listFile);
  jobs.erase(std::remove(jobs.begin(), jobs.end(), jobPath), jobs.end());
  jobs.insert(jobs.begin(), jobPath);
  if (jobs.size() > kRecentJobCount) jobs.resize(kRecentJobCount);
  std::string bytes;
  for (const std::string& job : jobs) bytes += job + "\n";
  return static_cast<bool>(WriteOutputFile(listFile, bytes));
}

}  // namespace wayglow
