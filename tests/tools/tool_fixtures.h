#pragma once
// Helpers of the tools tests: I-tables made from a formula, in file form and
// in memory, and a state whose working files live in a temporary folder.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>

#include "app/app_state.h"
#include "photometry/itable.h"
#include "support/temp_folder.h"

namespace wayglow::testing {

// Intensity (cd per 1000 lm) for a gamma angle and a file azimuth.
using IntensityFormula = std::function<double(float gamma, float azimuth)>;

inline int WholeIntensity(const IntensityFormula& f, float gamma, float azimuth) {
  return static_cast<int>(std::lround(f(gamma, azimuth)));
}

// An I-table file in the fixed layout: 17 values of 4 columns a line, CR LF.
inline std::string ItableText(bool symmetric, const IntensityFormula& f, const std::string& header = "TEST TABLE") {
  const int columns = symmetric ? 27 : kMaxFileColumns;
  std::string text = std::string("   1") + (symmetric ? "   1" : "   0") + "   0   " + header + "\r\n";
  std::string line;
  int onLine = 0;
  for (int row = 0; row < kGammaCount; ++row) {
    for (int c = 0; c < columns; ++c) {
      char field[16];
      std::snprintf(field, sizeof field, "%4d", WholeIntensity(f, kGammaAngles[row], kFileAzimuths[c]));
      line += field;
      if (++onLine == 17) {
        text += line + "\r\n";
        line.clear();
        onLine = 0;
      }
    }
  }
  if (!line.empty()) text += line + "\r\n";
  return text;
}

// The same table in file order, as LoadFileOrderTable gives it.
inline FileOrderTable MakeFileOrderTable(bool symmetric, const IntensityFormula& f) {
  FileOrderTable t;
  t.Symmetric = symmetric;
  t.ColumnCount = symmetric ? 27 : kMaxFileColumns;
  t.GammaAngles = kGammaAngles;
  t.Azimuths = kFileAzimuths;
  for (int c = 1; c <= t.ColumnCount; ++c) {
    for (int g = 1; g <= kGammaCount; ++g) {
      t.Value(c, g) = static_cast<int16_t>(WholeIntensity(f, kGammaAngles[g - 1], kFileAzimuths[c - 1]));
    }
  }
  return t;
}

// 100 cd in every direction.
inline double Uniform(float, float) { return 100.0; }
// 1000 cos(gamma) below the horizontal, nothing from 90 degrees up.
inline double CosineDown(float gamma, float) {
  return gamma < 90.0f ? 1000.0 * std::cos(gamma / 57.29577951) : 0.0;
}

// A state whose settings, cache and working files lie in `folder`, with a
// fixed run date so reports can be compared byte for byte.
inline AppState ToolState(const TempFolder& folder) {
  AppState s;
  s.AppFolder = folder.path();
  s.WorkFolder = folder.path();
  s.UwlrResultStem = folder / "Quillon-Uwlr104.";
  s.Files.ReportWorkFile = folder / "report.tmp";
  s.Files.WorkingItableFile = folder / "working.tmp";
  s.CompanyName = "Test Lighting Co";
  s.FixedRunDate = RunDateTime{2026, 3, 5, 9, 5, 3};
  s.Luminaire.Description = "TEST LUMINAIRE";
  s.Luminaire.LampText = "150W HPS";
  s.Luminaire.LightSource = kHPS;
  return s;
}

// Compares report bytes with a golden file of tests/fixtures/tools, in which
// "<ITABLE>" stands for the I-table path. On a difference the actual text is
// left in the temporary folder as <name>.actual for review.
inline void ExpectGolden(const std::string& actual, const std::string& name, const std::string& itablePath) {
  std::string golden = ReadBytes(std::string(WAYGLOW_FIXTURES) + "/tools/" + name);
  for (size_t at; (at = golden.find("<ITABLE>")) != std::string::npos;) golden.replace(at, 8, itablePath);
  if (actual != golden) {
    std::string review = actual;
    for (size_t at; (at = review.find(itablePath)) != std::string::npos;) review.replace(at, itablePath.size(), "<ITABLE>");
    const std::string out = std::string(std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "/tmp") + "/" + name + ".actual";
    std::ofstream(out, std::ios::binary) << review;
    ADD_FAILURE() << "report differs from " << name << "; actual text in " << out;
  }
}

}  // namespace wayglow::testing
