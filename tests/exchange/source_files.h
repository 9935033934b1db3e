#pragma once
// Small photometric files for the tests, built from angles and a function of
// (C, gamma) so that the expected values can be worked out by hand.
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace wayglow::testing {

using Intensity = std::function<double(double c, double gamma)>;

// Angles from `from` to `to` in steps of `step`.
inline std::vector<double> Steps(double from, double to, double step) {
  std::vector<double> out;
  for (double a = from; a <= to + 1e-9; a += step) out.push_back(a);
  return out;
}

inline std::string Joined(const std::vector<double>& values) {
  std::ostringstream out;
  for (size_t i = 0; i < values.size(); ++i) out << (i ? " " : "") << values[i];
  return out.str();
}

// An LM-63-2002 file with one lamp of `lumens` (-1: absolute), candela
// multiplier 1 and ballast factor 1.
inline std::string IesFile(const std::vector<double>& horizontals, const std::vector<double>& verticals,
                           const Intensity& intensity, double lumens = 1000.0,
                           const std::string& keywords = "[MANUFAC] ACME\n[LUMINAIRE] TEST LUMINAIRE\n") {
  std::ostringstream out;
  out << "IESNA:LM-63-2002\n[TEST] T-1\n" << keywords << "TILT=NONE\n";
  out << "1 " << lumens << " 1 " << verticals.size() << " " << horizontals.size() << " 1 2 0.1 0.5 0.1\n";
  out << "1 1 60\n" << Joined(verticals) << "\n" << Joined(horizontals) << "\n";
  for (double h : horizontals) {
    std::vector<double> row;
    for (double v : verticals) row.push_back(intensity(h, v));
    out << Joined(row) << "\n";
  }
  return out.str();
}

// Sets of lamps as a EULUMDAT file gives them: their number on one line, then
// six lines for each set (count, type, flux, colour temperature, colour
// rendering, wattage), a set's lines joined by "|" here.
inline std::string LdtLampSets(const std::vector<std::string>& sets) {
  std::string out = std::to_string(sets.size()) + "\r\n";
  for (const std::string& set : sets) {
    for (const char c : set) out += c == '|' ? std::string("\r\n") : std::string(1, c);
    out += "\r\n";
  }
  return out;
}

// A EULUMDAT file: symmetry indicator `isym`, C planes every `dc` degrees,
// gamma angles `gammas`, one set of `lamps` lamps (negative: absolute) of
// `flux` lumens, or the sets `lampSets` (LdtLampSets) when given; the
// intensities of the planes the symmetry stores.
inline std::string LdtFile(int isym, double dc, const std::vector<double>& gammas, const Intensity& intensity,
                           int lamps = 1, double flux = 1000.0, const std::string& lampSets = "") {
  const int mc = static_cast<int>(360.0 / dc + 0.5);
  std::ostringstream out;
  out << "ACME LIGHTING\r\n1\r\n" << isym << "\r\n" << mc << "\r\n" << dc << "\r\n" << gammas.size() << "\r\n0\r\n"
      << "REPORT 7\r\nSTREET LUMINAIRE\r\nSL-100\r\nSL100.LDT\r\n2026-01-01\r\n";
  for (int i = 0; i < 9; ++i) out << "100\r\n";
  out << "100\r\n80\r\n1.0\r\n0\r\n";
  std::ostringstream fluxText;
  fluxText << flux;
  out << (lampSets.empty() ? LdtLampSets({std::to_string(lamps) + "|LED 4000K|" + fluxText.str() + "|4000|80|50"})
                           : lampSets);
  for (int i = 0; i < 10; ++i) out << "0.5\r\n";
  std::vector<double> planes;
  for (int i = 0; i < mc; ++i) {
    out << i * dc << "\r\n";
    planes.push_back(i * dc);
  }
  for (double g : gammas) out << g << "\r\n";
  std::vector<double> stored;
  switch (isym) {
    case 0: stored = planes; break;
    case 1: stored = {0.0}; break;
    case 2: stored = Steps(0, 180, dc); break;
    case 3: stored = Steps(270, 360 - dc, dc); for (double c : Steps(0, 90, dc)) stored.push_back(c); break;
    default: stored = Steps(0, 90, dc); break;
  }
  for (double c : stored) {
    for (double g : gammas) out << intensity(c, g) << "\r\n";
  }
  return out.str();
}

}  // namespace wayglow::testing
