#include "tools/uwlr.h"

#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <ctime>
#include <fstream>
#include <optional>
#include <vector>

#include "app/app_state.h"
#include "base/file_util.h"
#include "base/host.h"
#include "base/text_codec.h"
#include "base/text_util.h"
#include "design/ordered_jobs.h"
#include "design/photometric.h"
#include "design/quick_math.h"
#include "photometry/itable_reader.h"
#include "reports/report_file.h"

namespace wayglow {

// ------------------------------------------------------------------ the calculation
namespace {

constexpr float kProjection = 1000.0f;  // distance D of the auxiliary plane; it cancels out
constexpr int kSamplePlanes = 36;       // C = 0, 10, .., 350
constexpr int kCones = 181;             // G = 0, 1, .., 180

// Elementary functions in double, stored as float; degrees to radians is a
// float division, radians to degrees a float product.
float Radians(float degrees) { return degrees / kDegreesPerRadian; }
float AtanDegrees(float x) { return static_cast<float>(std::atan(static_cast<double>(x))) * kDegreesPerRadian; }
float TanOf(float degrees) { return static_cast<float>(std::tan(static_cast<double>(Radians(degrees)))); }
float CosOf(float degrees) { return static_cast<float>(std::cos(static_cast<double>(Radians(degrees)))); }
float SqrtOf(float x) { return static_cast<float>(std::sqrt(static_cast<double>(x))); }

// Past the horizontal (G > 90) the angles are measured from the far side.
float FromFarSide(float value) {
  const float rest = 180.0f - std::fabs(value);
  if (value > 0) return rest;
  if (value < 0) return -rest;
  return rest;
}

struct TableDirection {
  float Gamma;  // G2
  float C;      // C2, an azimuth of the file's convention
};

// The angles of a direction (G, C) in the front-to-back plane (alpha) and out
// of it (beta), before any upcast, and the tangent of beta: they depend on the
// sample alone.
struct SampleAngles {
  float Alpha, Beta, TanBeta;
};

SampleAngles UntiltedAngles(float g, float c) {
  const float cm = AngleToCompass(c);
  float alpha = 0, beta = 0;
  if (g == 90.0f) {
    alpha = (cm > 90.0f && cm < 270.0f) ? -90.0f : 90.0f;
    beta = cm < 180.0f ? cm : cm - 360.0f;
  } else {
    const float r = std::fabs(kProjection * TanOf(g));
    float azimuth = cm;
    const Offsets xy = AzimuthToOffsets(azimuth, r);  // x = P, y = Q
    alpha = AtanDegrees(xy.Q / kProjection);
    const float dd = kProjection * kProjection;
    const float yy = xy.Q * xy.Q;
    beta = AtanDegrees(xy.P / SqrtOf(dd + yy));
    if (g > 90.0f) {
      alpha = FromFarSide(alpha);
      beta = FromFarSide(beta);
    }
  }
  return {alpha, beta, TanOf(beta)};
}

// The untilted angles of every sample (G = 0..180 by 1, C = 0..350 by 10),
// the same for every upcast angle: worked out once.
const std::vector<SampleAngles>& SampleAngleTable() {
  static const std::vector<SampleAngles> table = [] {
    std::vector<SampleAngles> angles;
    for (int gi = 0; gi < kCones; ++gi) {
      for (int ci = 0; ci < kSamplePlanes; ++ci) {
        angles.push_back(UntiltedAngles(static_cast<float>(gi), static_cast<float>(ci * 10)));
      }
    }
    return angles;
  }();
  return table;
}

// 0 <= a < 360 as NormaliseAngle gives it, with a compare or two for the
// angles within one turn either side.
float Normalised(float a) {
  if (a >= 0.0f && a < 360.0f) return a;
  if (!(a >= -360.0f && a < 720.0f)) {
    NormaliseAngle(a);
    return a;
  }
  if (a >= 360.0f) return a - 360.0f;
  a += 360.0f;
  return a >= 360.0f ? a - 360.0f : a;
}

// The directions (G2, C2) of the luminaire's own frame that the luminaire,
// turned about the horizontal axis through C = 0 and 180 by the upcast angle,
// sends towards the samples of one cone (azimuths C = 0, 10, .., 350, untilted
// angles `samples`). The luminaire's nadir swings towards the C = 90 side.
//
// The elementary functions of the whole cone are worked out first, in loops
// of straight-line arithmetic the compiler can turn into vector instructions
// (each gives the library's float, or the library is asked where it cannot
// vouch for it); then each sample takes its case as it would on its own.
// (Inlined into its caller, its loops were taken for cold code and left
// unvectorised: it stays a function of its own, marked hot.) With
// `libraryOnly` every value is the library's, in loops of their own: the
// cones the tests compare the quick ones with.
using ConeDirections = std::array<TableDirection, kSamplePlanes>;

__attribute__((noinline, hot)) void TiltedCone(const SampleAngles* samples, float upcast, bool libraryOnly,
                                               ConeDirections& out) {
  constexpr int n = kSamplePlanes;
  std::array<float, n> delta{}, cosDelta{}, tanDelta{}, x2{}, y2{}, distance{}, ratio{}, atanRatio{}, atanDistance{};
  std::array<int32_t, n> unsure{};

  // (In these loops every value is worked out before a choice is made between
  // them, so that the compiler needs no branches.)
  for (int i = 0; i < n; ++i) {
    const float d0 = samples[i].Alpha - upcast;
    const float down = d0 - 180.0f - 180.0f;
    const float d1 = d0 > 180.0f ? down : d0;
    const float up = 180.0f - (std::fabs(d1) - 180.0f);
    const float d = d1 < -180.0f ? up : d1;
    delta[i] = d;
    bool u = false;
    const float r = Radians(d);
    cosDelta[i] = quick::Cos(r, u);
    tanDelta[i] = quick::Tan(r, u);
    unsure[i] = u;
  }
  for (int i = 0; i < n; ++i) {
    if (unsure[i]) {
      cosDelta[i] = CosOf(delta[i]);
      tanDelta[i] = TanOf(delta[i]);
    }
  }
  if (libraryOnly) {
    for (int i = 0; i < n; ++i) {
      cosDelta[i] = static_cast<float>(std::cos(static_cast<double>(Radians(delta[i]))));
      tanDelta[i] = static_cast<float>(std::tan(static_cast<double>(Radians(delta[i]))));
    }
  }

  // The slant distance R = D / cos(delta) to the auxiliary plane, the point
  // (x2, y2) met there and its distance from the foot of the axis.
  for (int i = 0; i < n; ++i) {
    const float slant = std::fabs(kProjection / cosDelta[i]);
    const float x = std::fabs(slant * samples[i].TanBeta);
    const float minusX = -x;
    const float p = samples[i].Beta < 0.0f ? minusX : x;
    const float y = std::fabs(kProjection * tanDelta[i]);
    const float minusY = -y;
    const float q = delta[i] < 0.0f ? minusY : y;
    x2[i] = p;
    y2[i] = q;
    distance[i] = SqrtOf(p * p + q * q);
    const float across = p == 0.0f ? 1.0f : std::fabs(p);  // p = 0 takes 90 below
    ratio[i] = std::fabs(q) / across;
  }
  for (int i = 0; i < n; ++i) {
    bool u = false;
    atanRatio[i] = quick::Atan(ratio[i], u);
    atanDistance[i] = quick::Atan(distance[i] / kProjection, u);
    unsure[i] = u;
  }
  for (int i = 0; i < n; ++i) {
    if (unsure[i]) {
      atanRatio[i] = static_cast<float>(std::atan(static_cast<double>(ratio[i])));
      atanDistance[i] = static_cast<float>(std::atan(static_cast<double>(distance[i] / kProjection)));
    }
  }
  if (libraryOnly) {
    for (int i = 0; i < n; ++i) {
      atanRatio[i] = static_cast<float>(std::atan(static_cast<double>(ratio[i])));
      atanDistance[i] = static_cast<float>(std::atan(static_cast<double>(distance[i] / kProjection)));
    }
  }

  for (int i = 0; i < n; ++i) {
    const float c = static_cast<float>(i * 10);
    const float beta = samples[i].Beta;
    const float d = delta[i];
    TableDirection& o = out[static_cast<size_t>(i)];
    o = {0.0f, c};
    if (beta == 0.0f && d == 0.0f) {
      o = {0.0f, c};
    } else if (std::nearbyint(std::fabs(d) * 100.0f) == 18000.0f &&
               std::nearbyint(std::fabs(beta) * 100.0f) == 18000.0f) {
      o = {180.0f, c};
    } else if (std::fabs(d) == 90.0f) {
      const float t = beta > 0.0f ? beta : 360.0f - std::fabs(beta);
      o = {90.0f, AngleToCompass(t)};
    } else {
      // The azimuth of (x2, y2), from the +y axis towards +x.
      const float p = x2[i], q = y2[i];
      const float turn = p == 0.0f ? 90.0f : atanRatio[i] * kDegreesPerRadian;
      float a;
      if (p >= 0.0f) {
        a = q >= 0.0f ? 90.0f - turn : 90.0f + turn;
      } else {
        a = q >= 0.0f ? 270.0f + turn : 270.0f - turn;
      }
      o.C = Normalised(90.0f - Normalised(a));
      o.Gamma = atanDistance[i] * kDegreesPerRadian;
      if (std::fabs(d) > 90.0f) o.Gamma = 180.0f - std::fabs(o.Gamma);
    }
    if (o.Gamma > 180.0f) o.Gamma = 180.0f;
  }
}

// All 52 file positions of every gamma row; a symmetric table is mirrored about
// the 90-270 plane (position 54 - j takes position j).
struct FullTable {
  std::array<std::array<float, kGammaCount>, kMaxFileColumns> Values{};
  float At(int column, int row) const { return Values[column - 1][row - 1]; }
};

FullTable Unfold(const FileOrderTable& table) {
  FullTable full;
  for (int j = 1; j <= table.ColumnCount && j <= kMaxFileColumns; ++j) {
    for (int i = 1; i <= kGammaCount; ++i) full.Values[j - 1][i - 1] = table.Value(j, i);
  }
  if (table.ColumnCount < kMaxFileColumns) {
    for (int j = 2; j <= 26; ++j) full.Values[54 - j - 1] = full.Values[j - 1];
  }
  return full;
}

// Every gamma angle of the file is a multiple of 2.5 degrees and every file
// azimuth one of 5, so each band of that width lies in one cell of the grid:
// the cell of each band is found once, by the walk from the band's lower edge.
constexpr float kGammaBand = 2.5f, kAzimuthBand = 5.0f;
constexpr int kGammaBands = 72, kAzimuthBands = 72;

// The band holding x (0 <= x < width * bands): the whole part of the quotient,
// one less should the division have rounded up to the next whole number (the
// product width * band is exact).
int BandOf(float x, float width) {
  const int band = static_cast<int>(x / width);
  return static_cast<float>(band) * width > x ? band - 1 : band;
}

}  // namespace

int UwlrGammaRowByWalk(float gamma) {
  for (int i = 1; i <= kGammaCount - 1; ++i) {
    if (kGammaAngles[i - 1] <= gamma && gamma < kGammaAngles[i]) return i;
  }
  return kGammaCount - 1;
}

UwlrAzimuthCell UwlrAzimuthCellByWalk(float c) {
  for (int p = 1; p <= kMaxFileColumns - 1; ++p) {
    const float lower = kFileAzimuths[p - 1];
    const float next = lower == 355.0f ? 360.0f : kFileAzimuths[p];
    if (lower <= c && c < next) return {p, lower, next};
  }
  return {kMaxFileColumns, kFileAzimuths[kMaxFileColumns - 1], kFileAzimuths[0]};  // the step from 255 to 270
}

int UwlrGammaRow(float gamma) {
  static const auto rows = [] {
    std::array<int, kGammaBands> r{};
    for (int b = 0; b < kGammaBands; ++b) r[static_cast<size_t>(b)] = UwlrGammaRowByWalk(static_cast<float>(b) * kGammaBand);
    return r;
  }();
  if (!(gamma >= 0.0f && gamma < kGammaBand * kGammaBands)) return UwlrGammaRowByWalk(gamma);
  return rows[static_cast<size_t>(BandOf(gamma, kGammaBand))];
}

UwlrAzimuthCell UwlrAzimuthCellOf(float c) {
  static const auto cells = [] {
    std::array<UwlrAzimuthCell, kAzimuthBands> r{};
    for (int b = 0; b < kAzimuthBands; ++b) {
      r[static_cast<size_t>(b)] = UwlrAzimuthCellByWalk(static_cast<float>(b) * kAzimuthBand);
    }
    return r;
  }();
  if (!(c >= 0.0f && c < kAzimuthBand * kAzimuthBands)) return UwlrAzimuthCellByWalk(c);
  return cells[static_cast<size_t>(BandOf(c, kAzimuthBand))];
}

std::array<UwlrDirection, 36> UwlrConeDirections(int gamma, float upcast, bool libraryOnly) {
  ConeDirections cone;
  TiltedCone(&SampleAngleTable()[static_cast<size_t>(std::clamp(gamma, 0, kCones - 1) * kSamplePlanes)], upcast,
             libraryOnly, cone);
  std::array<UwlrDirection, 36> out;
  for (size_t i = 0; i < out.size(); ++i) out[i] = {cone[i].Gamma, cone[i].C};
  return out;
}

namespace {

// Bilinear intensity at (G2, C2) in the cell of the file's grid that holds it.
float TableIntensity(const FullTable& table, const TableDirection& d) {
  const int k = UwlrGammaRow(d.Gamma);
  const UwlrAzimuthCell cell = UwlrAzimuthCellOf(d.C);
  const int j = cell.Position;
  const int jn = j == kMaxFileColumns ? 1 : j + 1;
  const float i1 = Interpolate(d.C, cell.C1, cell.C2, table.At(j, k), table.At(jn, k));
  const float i2 = Interpolate(d.C, cell.C1, cell.C2, table.At(j, k + 1), table.At(jn, k + 1));
  return Interpolate(d.Gamma, kGammaAngles[k - 1], kGammaAngles[k], i1, i2);
}

}  // namespace

UwlrResult UwlrOfTable(const FileOrderTable& table, float upcastAngle) {
  const FullTable full = Unfold(table);
  const float planes = 360.0f / 10.0f;

  const std::vector<SampleAngles>& samples = SampleAngleTable();
  std::array<float, kCones> coneMean{};
  ConeDirections directions;
  for (int gi = 0; gi < kCones; ++gi) {
    TiltedCone(&samples[static_cast<size_t>(gi * kSamplePlanes)], upcastAngle, false, directions);
    float sum = 0.0f;
    for (const TableDirection& d : directions) sum = sum + TableIntensity(full, d);
    coneMean[static_cast<size_t>(gi)] = sum / planes;
  }

  const float pi = 180.0f / kDegreesPerRadian;
  const float twoPi = 2.0f * pi;
  float total = 0.0f, upward = 0.0f, downward = 0.0f;
  for (int u = 0; u < kCones - 1; ++u) {
    const float upper = CosOf(static_cast<float>(u));
    const float lower = CosOf(static_cast<float>(u + 1));
    const float omega = (upper - lower) * twoPi;
    const float flux = omega * (coneMean[static_cast<size_t>(u) + 1] + coneMean[static_cast<size_t>(u)]) / 2.0f;
    total = total + flux;
    if (u >= 90) {
      upward = upward + flux;
    } else {
      downward = downward + flux;
    }
  }

  UwlrResult result;
  result.UpwardFlux = upward;
  result.TotalFlux = total;
  // A table without light has no upward share to speak of.
  result.Uwlr = total > 0.0f ? upward / total * 100.0f : 0.0f;
  return result;
}

float ItableFluxPerKilolumen(const ITable& table) {
  // Back into file order: position p of a row is stored at its C index.
  FileOrderTable file;
  file.Symmetric = table.Symmetric;
  file.ColumnCount = table.Symmetric ? kSymmetricColumns : kMaxFileColumns;
  file.GammaAngles = kGammaAngles;
  file.Azimuths = kFileAzimuths;
  for (int p = 1; p <= file.ColumnCount; ++p) {
    for (int g = 1; g <= kGammaCount; ++g) {
      file.Value(p, g) = static_cast<int16_t>(std::nearbyint(table.Intensity(PlaneIndexOfFilePosition(p), g)));
    }
  }
  return UwlrOfTable(file, 0.0f).TotalFlux;
}

// ------------------------------------------------------------------ a range of angles
struct UwlrRange::Ahead {
  FileOrderTable Table;
  std::vector<int> Job;  // the job of each of the range's angles, -1 for none
  int Taken = 0;         // the jobs taken so far
  // Last: its threads stop before the table goes.
  std::optional<OrderedJobs<UwlrResult>> Jobs;
};

UwlrRange::UwlrRange(std::vector<float> angles) : angles_(std::move(angles)) {}
UwlrRange::~UwlrRange() = default;

bool UwlrRange::Holds(const std::string& itablePath) const { return ahead_ && path_ == itablePath; }

void UwlrRange::Begin(const std::string& itablePath, const FileOrderTable& table, float angle) {
  path_ = itablePath;
  ahead_ = std::make_unique<Ahead>();
  ahead_->Table = table;
  ahead_->Job.assign(angles_.size(), -1);
  const auto asked = std::find(angles_.begin() + static_cast<std::ptrdiff_t>(next_), angles_.end(), angle);
  if (asked != angles_.end()) next_ = static_cast<size_t>(asked - angles_.begin()) + 1;
  const int threads = WorkerThreadCount();
  if (threads < 2) return;  // no one to work ahead: each angle is worked out when asked for
  // An angle asked for before is found in the cache.
  std::vector<float> todo;
  for (size_t i = next_; i < angles_.size(); ++i) {
    const auto begin = angles_.begin(), at = angles_.begin() + static_cast<std::ptrdiff_t>(i);
    if (std::find(begin, at, angles_[i]) != at) continue;
    ahead_->Job[i] = static_cast<int>(todo.size());
    todo.push_back(angles_[i]);
  }
  const FileOrderTable& held = ahead_->Table;
  ahead_->Jobs.emplace(static_cast<int>(todo.size()), threads,
                       [&held, todo](int job) { return UwlrOfTable(held, todo[static_cast<size_t>(job)]); });
}

UwlrResult UwlrRange::Ratio(float angle) {
  const auto asked = std::find(angles_.begin() + static_cast<std::ptrdiff_t>(next_), angles_.end(), angle);
  const int job = asked == angles_.end() ? -1 : ahead_->Job[static_cast<size_t>(asked - angles_.begin())];
  if (asked != angles_.end()) next_ = static_cast<size_t>(asked - angles_.begin()) + 1;
  if (job < 0) return UwlrOfTable(ahead_->Table, angle);
  // The jobs are taken in order; those of angles answered from the cache are
  // passed over (the pool works only so far ahead of the last one taken).
  while (ahead_->Taken < job) ahead_->Jobs->Take(ahead_->Taken++);
  ahead_->Taken = job + 1;
  return ahead_->Jobs->Take(job);
}

// ------------------------------------------------------------------ the cache
std::optional<std::string> UwlrCacheStamp(std::time_t when) {
  std::tm local{};
  if (!localtime_r(&when, &local)) return std::nullopt;
  // The year in a wider type: tm_year + 1900 overflows an int far in the future.
  const long long year = static_cast<long long>(local.tm_year) + 1900;
  if (year < 1 || year > 9999) return std::nullopt;
  char buf[64];
  std::snprintf(buf, sizeof buf, "%02d/%02d/%04lld %02d:%02d:%02d", local.tm_mday, local.tm_mon + 1, year,
                local.tm_hour, local.tm_min, local.tm_sec);
  return std::string(buf);
}

namespace {

struct CacheKey {
  std::string Name, Date, Time;
};

// The modification date and time of a file as UwlrCacheStamp gives it.
std::optional<std::string> ModificationText(const std::string& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) return std::nullopt;
  return UwlrCacheStamp(info.st_mtime);
}

// The key of an I-table file: its name without the folder, upper case, and its
// modification date and time. No key (so no caching) when the time is unknown
// or the name cannot be kept inside a quoted field of one record.
std::optional<CacheKey> MakeCacheKey(const std::string& path) {
  const auto stamp = ModificationText(path);
  if (!stamp) return std::nullopt;
  size_t cut = path.rfind(kPathSeparator);
  if (cut == std::string::npos) cut = path.rfind(':');
  std::string name = cut == std::string::npos ? path : path.substr(cut + 1);
  // The record holds the name in Windows-1252: compare it in that form.
  name = Cp1252ToUtf8(Utf8ToCp1252(UpperCase(name)));
  for (const char ch : name) {
    if (ch == '"' || (static_cast<unsigned char>(ch) < 0x20)) return std::nullopt;
  }
  CacheKey key;
  key.Name = name;
  key.Date = UpperCase(Trim(CharLeft(*stamp, 10)));
  key.Time = UpperCase(Trim(CharMid(*stamp, CharCount(*stamp) - 8)));
  return key;
}

// The shortest plain decimal text that reads back as the same float.
std::string PlainNumber(float value) {
  char buf[128];
  const auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed);
  return std::string(buf, res.ptr);
}

struct CacheRecord {
  CacheKey Key;
  float Angle = 0, Uwlr = 0, Upward = 0, Total = 0;
};

// One record: "NAME",angle,"DATE","TIME",uwlr,upward,total. std::nullopt for a
// line that is not such a record.
std::optional<CacheRecord> ParseCacheRecord(std::string_view line) {
  std::vector<std::string> text;
  std::vector<float> numbers;
  std::string pattern;  // 'q' quoted, 'n' number, per field
  size_t i = 0;
  for (;;) {
    while (i < line.size() && line[i] == ' ') ++i;
    if (i < line.size() && line[i] == '"') {
      const size_t close = line.find('"', i + 1);
      if (close == std::string_view::npos) return std::nullopt;
      text.emplace_back(line.substr(i + 1, close - i - 1));
      pattern += 'q';
      i = close + 1;
      while (i < line.size() && line[i] == ' ') ++i;
    } else {
      size_t end = line.find(',', i);
      if (end == std::string_view::npos) end = line.size();
      const std::string field = Trim(line.substr(i, end - i));
      float value = 0;
      const auto res = std::from_chars(field.data(), field.data() + field.size(), value);
      if (field.empty() || res.ec != std::errc() || res.ptr != field.data() + field.size() || !std::isfinite(value)) {
        return std::nullopt;
      }
      numbers.push_back(value);
      pattern += 'n';
      i = end;
    }
    if (i == line.size()) break;
    if (line[i] != ',') return std::nullopt;
    ++i;
  }
  if (pattern != "qnqqnnn") return std::nullopt;
  return CacheRecord{{text[0], text[1], text[2]}, numbers[0], numbers[1], numbers[2], numbers[3]};
}

// The first record of the cache for this key and angle. A line that is not a
// record (a damaged or torn line) is passed over.
std::optional<CacheRecord> FindCached(const std::string& cacheFile, const CacheKey& key, float angle) {
  std::ifstream in(cacheFile, std::ios::binary);
  if (!in) return std::nullopt;
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const auto record = ParseCacheRecord(Cp1252ToUtf8(line));
    if (record && record->Key.Name == key.Name && record->Key.Date == key.Date && record->Key.Time == key.Time &&
        record->Angle == angle) {
      return record;
    }
  }
  return std::nullopt;
}

// Appends one record, starting a new line first if the file's last line was
// left unfinished. A cache that cannot be written only costs a recomputation.
void AppendCached(const std::string& cacheFile, const CacheRecord& r) {
  bool needBreak = false;
  {
    std::ifstream in(cacheFile, std::ios::binary | std::ios::ate);
    if (in && in.tellg() > 0) {
      in.seekg(-1, std::ios::end);
      char last = 0;
      needBreak = in.get(last) && last != '\n';
    }
  }
  const std::string record = "\"" + r.Key.Name + "\"," + PlainNumber(r.Angle) + ",\"" + r.Key.Date + "\",\"" +
                             r.Key.Time + "\"," + PlainNumber(r.Uwlr) + "," + PlainNumber(r.Upward) + "," +
                             PlainNumber(r.Total);
  std::vector<std::string> lines;
  if (needBreak) lines.emplace_back();
  lines.push_back(record);
  WriteTextLines(cacheFile, lines, /*append=*/true);
}

}  // namespace

std::string UwlrCacheFile(const std::string& cacheStem) { return cacheStem + "dat"; }

std::optional<UwlrResult> CachedUwlr(const std::string& cacheFile, const std::string& itablePath, float upcastAngle) {
  const auto key = MakeCacheKey(itablePath);
  if (!key) return std::nullopt;
  const auto hit = FindCached(cacheFile, *key, upcastAngle);
  if (!hit) return std::nullopt;
  UwlrResult result;
  result.Uwlr = hit->Uwlr;
  result.UpwardFlux = hit->Upward;
  result.TotalFlux = hit->Total;
  return result;
}

std::string UwlrErrorText(int16_t error) {
  return "Error" + NumberText(static_cast<int>(error)) + " encountered during calculation of UWLR";
}

UwlrResult CalcUwlrOfText(AppState& state, Host& host, const std::string& itableText, float upcastAngle) {
  UwlrResult result;
  auto fail = [&](int16_t error) {
    host.ShowMessage(MsgIcon::None, state.ProductTitle, UwlrErrorText(error), MsgButtons::Ok);
    result.Error = error;
    return result;
  };
  if (itableText.empty()) return fail(kUwlrCannotOpen);
  if (!(upcastAngle >= -180.0f && upcastAngle <= 180.0f)) return fail(kUwlrAngleOutOfRange);
  host.DoEvents();
  std::string copy;
  const PrepareStatus status = PrepareWorkingText(host, itableText, copy);
  if (status != kPrepareOk) return fail(kUwlrPrepareFailed);
  const std::optional<FileOrderTable> table = FileOrderTableOfText(copy);
  if (!table) return fail(kUwlrReadFailed);
  return UwlrOfTable(*table, upcastAngle);
}

UwlrResult CalcUwlr(AppState& state, Host& host, const std::string& cacheStem, const std::string& itablePath,
                    float upcastAngle, UwlrRange* range) {
  UwlrResult result;
  auto fail = [&](int16_t error) {
    host.ShowMessage(MsgIcon::None, state.ProductTitle, UwlrErrorText(error), MsgButtons::Ok);
    result.Error = error;
    return result;
  };
  if (!FileExists(itablePath)) return fail(kUwlrCannotOpen);
  if (!(upcastAngle >= -180.0f && upcastAngle <= 180.0f)) return fail(kUwlrAngleOutOfRange);

  const std::string cacheFile = UwlrCacheFile(cacheStem);
  if (const auto hit = CachedUwlr(cacheFile, itablePath, upcastAngle)) return *hit;

  host.DoEvents();
  if (range && range->Holds(itablePath)) {
    result = range->Ratio(upcastAngle);
  } else {
    const std::string copy = JoinPath(state.WorkFolder, UniqueTempNameNow(state.LastTempStamp, state.WorkFolder));
    const PrepareStatus status = PrepareWorkingCopy(host, itablePath, copy);
    std::optional<FileOrderTable> table;
    if (status == kPrepareOk) table = LoadFileOrderTable(copy);
    DeleteFiles(copy);
    if (status != kPrepareOk) return fail(kUwlrPrepareFailed);
    if (!table) return fail(kUwlrReadFailed);
    if (range) range->Begin(itablePath, *table, upcastAngle);
    result = UwlrOfTable(*table, upcastAngle);
  }
  if (const auto key = MakeCacheKey(itablePath)) {
    AppendCached(cacheFile, {*key, upcastAngle, result.Uwlr, result.UpwardFlux, result.TotalFlux});
  }
  return result;
}

// ------------------------------------------------------------------ the range dialog
namespace {
constexpr const char* kRangeTitle = "Validation of Range of Angles";
}

void UwlrRangeForm::Open(const AppState& state) {
  Text1 = NumberText(state.UwlrRangeStart);
  Text2 = NumberText(state.UwlrRangeFinish);
  Text3 = NumberText(state.UwlrRangeIncrement);
}

UwlrRangeForm::Field UwlrRangeForm::Accept(AppState& state, Host& host) const {
  const float start = static_cast<float>(LeadingNumber(Text1));
  const float finish = static_cast<float>(LeadingNumber(Text2));
  const float increment = static_cast<float>(LeadingNumber(Text3));
  state.UwlrRangeStart = start;
  state.UwlrRangeFinish = finish;
  state.UwlrRangeIncrement = increment;

  auto refuse = [&](const char* text, Field field) {
    host.ShowMessage(MsgIcon::None, kRangeTitle, text, MsgButtons::Ok);
    return field;
  };
  if (increment <= 0.0f || increment > 45.0f) {
    return refuse("Increment Angle must be greater than 0° and less than 45°, try again", Field::Text3);
  }
  if (start < 0.0f || start > 90.0f) {
    return refuse("Starting Angle must be greater than 0° and less than 90°, try again", Field::Text1);
  }
  if (finish < 0.0f || finish > 90.0f) {
    return refuse("Finishing Angle must be greater than 0° and less than 90°, try again", Field::Text2);
  }
  if (start > finish) return refuse("Starting Angle must be less than Finishing Angle, try again", Field::Text1);
  const float span = finish - start;
  const float steps = span / increment;
  if (steps > 100.0f) return refuse("Total number of increment angles cannot exceed 100, try again", Field::Text1);
  return Field::None;
}

void UwlrRangeForm::Cancel(AppState& state) const { state.UwlrRangeCancelled = true; }

// ------------------------------------------------------------------ the report
namespace {

std::string Percent(float value) { return FormatNumber("##0.0", value) + " %"; }

// The ratio at an angle for the report: 0 when it cannot be calculated.
float ReportedUwlr(AppState& state, Host& host, float angle, UwlrRange& range) {
  const UwlrResult r = CalcUwlr(state, host, state.UwlrResultStem, AssessedItablePath(state), angle, &range);
  return r.Ok() ? r.Uwlr : 0.0f;
}

// The first angle of the range, none when the range is empty.
std::optional<float> FirstAngle(const AppState& state) {
  if (!(state.UwlrRangeStart <= state.UwlrRangeFinish)) return std::nullopt;
  return state.UwlrRangeStart;
}

// The angle after `angle` in the range, none when the increment is too small
// to move it on or the angle passes the finish.
std::optional<float> NextAngle(const AppState& state, float angle) {
  const float next = angle + state.UwlrRangeIncrement;
  if (!(next > angle) || !(next <= state.UwlrRangeFinish)) return std::nullopt;
  return next;
}

// The angles of the report in their order: 0 for the output ratios, then the
// range (the first thousand of them, should the range be longer).
std::vector<float> ReportAngles(const AppState& state) {
  std::vector<float> angles = {0.0f};
  for (auto angle = FirstAngle(state); angle && angles.size() <= 1000; angle = NextAngle(state, *angle)) {
    angles.push_back(*angle);
  }
  return angles;
}

}  // namespace

ToolStatus UwlrReport(AppState& state, Host& host) {
  host.ProgressBegin("Calculating, please wait.......");
  host.DoEvents();
  const std::string& path = state.Files.ReportWorkFile;
  auto report = OpenReport(path);
  if (!report) {
    host.ProgressEnd();
    ShowReportWriteFailure(state, host, path);
    return ToolStatus::ReportFailed;
  }
  WriteTitleBlock(*report, state);
  report->Line("");
  WritePathLines(*report, "      I-table Filename: ", state.ItablePath, 31);
  report->Line("");
  report->Line(" Luminaire Description: " + state.Luminaire.Description);
  report->Line("");
  report->Line("   Lamp Wattage & Type: " + state.Luminaire.LampText);
  report->Line("");

  auto range = std::make_unique<UwlrRange>(ReportAngles(state));
  const float ulor = ReportedUwlr(state, host, 0.0f, *range);
  const float dlor = 100.0f - ulor;
  report->Line(" Downward Light");
  report->Line("    Ouput Ratio (DLOR): " + Percent(dlor));
  report->Line("");
  report->Line(" Upward Light");
  report->Line("    Ouput Ratio (ULOR): " + Percent(ulor));
  report->Line("");
  report->Line("             Upcast Angle              Upward Waste Light Ratio(UWLR)");
  report->Line(" ");

  for (auto angle = FirstAngle(state); angle; angle = NextAngle(state, *angle)) {
    const float uwlr = ReportedUwlr(state, host, *angle, *range);
    report->Line(std::string(15, ' ') + FormatRight("##0.0", *angle) + "°" + std::string(28, ' ') +
                 FormatRight("##0.0", uwlr) + " %");
  }
  range.reset();  // no work goes on ahead while the report is shown

  report->Line("");
  WriteRunFooter(*report, state);
  host.ProgressEnd();  // the busy notice ends before the viewer opens
  return HandOverReport(state, host, *report, 61) ? ToolStatus::Shown : ToolStatus::ReportFailed;
}

}  // namespace wayglow
