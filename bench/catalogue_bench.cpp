// Times a maker's catalogue through quillon-cli batch at the default set-up:
// FILES photometric files (IES and EULUMDAT in turn, each with its own throw
// and flux, made here) converted in memory by one batch, beside the way it
// had to be done before: each file converted with `convert`, then the
// I-tables written run as a batch. Files per second; the two must give the
// same spacings and UWLR for every file, height and width (one flux for all,
// so that they can be compared), which the table of results shows. Side by
// side: the batch over the maker files against the batch over their converted
// I-tables alone, and what ranking the catalogue by energy adds.
//
//   bench_catalogue_bench [FILES [RUNS]]    (500 files, 1 run)
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "bench_support.h"

using namespace wayglow;
namespace fs = std::filesystem;

namespace {

constexpr double kRad = 3.14159265358979323846 / 180.0;

// A road luminaire throwing to `side` with a lobe of `strength`.
double Light(double c, double g, double side, double strength) {
  if (g > 95) return 0.0;
  const double lobe = std::max(0.0, std::cos((c - side) * kRad));
  return 120.0 + strength * std::pow(std::sin(g * kRad), 2) * lobe * std::cos(g * kRad * 0.5);
}

std::string IesText(int i) {
  const double side = (i * 37) % 360, strength = 200 + (i * 13) % 300;
  std::ostringstream out;
  out << "IESNA:LM-63-2002\n[LUMINAIRE] CATALOGUE ROAD " << i << "\n[LAMP] " << 50 + i % 100 << "W MH\nTILT=NONE\n";
  out << "1 " << 5000 + 10 * i << " 1 37 24 1 2 0.3 0.6 0.1\n1 1 " << 60 + i % 90 << "\n";
  for (int g = 0; g <= 180; g += 5) out << g << (g < 180 ? " " : "\n");
  for (int c = 0; c < 360; c += 15) out << c << (c < 345 ? " " : "\n");
  for (int c = 0; c < 360; c += 15) {
    for (int g = 0; g <= 180; g += 5) out << std::lround(Light(c, g, side, strength)) << (g < 180 ? " " : "\n");
  }
  return out.str();
}

std::string LdtText(int i) {
  const double side = (i * 53) % 360, strength = 150 + (i * 17) % 350;
  std::ostringstream out;
  out << "CATALOGUE LIGHTING\r\n1\r\n0\r\n24\r\n15\r\n37\r\n5\r\nREPORT " << i << "\r\nCATALOGUE POST " << i
      << "\r\nCP-" << i << "\r\nCP" << i << ".LDT\r\n2026-01-01\r\n";
  for (int k = 0; k < 9; ++k) out << "100\r\n";
  out << "100\r\n80\r\n1.0\r\n0\r\n1\r\n-1\r\nLED 4000K\r\n" << 4000 + 7 * i << "\r\n4000\r\n80\r\n40\r\n";
  for (int k = 0; k < 10; ++k) out << "0.5\r\n";
  for (int c = 0; c < 360; c += 15) out << c << "\r\n";
  for (int g = 0; g <= 180; g += 5) out << g << "\r\n";
  for (int c = 0; c < 360; c += 15) {
    for (int g = 0; g <= 180; g += 5) out << std::lround(Light(c, g, side, strength)) << "\r\n";
  }
  return out.str();
}

void Write(const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

std::string Read(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The table of results without the columns that name the file (its name,
// format and street side): the spacings, UWLR and flux of each row.
std::vector<std::string> Figures(const std::string& csv) {
  std::vector<std::string> rows;
  std::istringstream in(csv);
  std::string line;
  std::getline(in, line);  // the header
  while (std::getline(in, line)) {
    // No field of these files holds a comma or a quote.
    size_t cut = 0;
    for (int k = 0; k < 3; ++k) cut = line.find(',', cut) + 1;
    rows.push_back(line.substr(cut));
  }
  return rows;
}

}  // namespace

int main(int argc, char** argv) {
  const int files = argc > 1 ? std::max(2, std::atoi(argv[1])) : 500;
  const int runs = argc > 2 ? std::max(1, std::atoi(argv[2])) : 1;
  const fs::path root = fs::temp_directory_path() / ("wayglow-catalogue-" + std::to_string(::getpid()));
  const fs::path sources = root / "sources", itables = root / "itables";
  fs::create_directories(sources);
  fs::create_directories(itables);
  std::vector<std::string> sourcePaths;
  for (int i = 0; i < files; ++i) {
    char name[32];
    std::snprintf(name, sizeof name, i % 2 ? "lum%04d.ldt" : "lum%04d.ies", i);
    Write(sources / name, i % 2 ? LdtText(i) : IesText(i));
    sourcePaths.push_back((sources / name).string());
  }
  // One power for all, so that the energy columns of the two ways compare too.
  const std::vector<std::string> luminaire = {"--light-source", "MH", "--ip", "6", "--description", "Catalogue",
                                              "--power", "60", "--run-date", "2027-01-01 09:05:03"};

  double converting = 1e30, itablesOnly = 1e30, inMemory = 1e30, ownFlux = 1e30, ranked = 1e30;
  std::string report;
  int status = 0;
  double cpu = 0;
  for (int run = 0; run < runs; ++run) {
    // Before: every file converted on its own, then the I-tables as a batch.
    std::vector<std::string> batch = {"batch", "local"};
    double seconds = 0;
    for (const std::string& source : sourcePaths) {
      const std::string cie = (itables / fs::path(source).filename()).string() + ".cie";
      seconds += TimedCli({"convert", source, "-o", cie}, report, status, cpu);
      if (status != 0) std::fprintf(stderr, "convert %s: %s\n", source.c_str(), report.c_str());
      batch.push_back(cie);
    }
    batch.insert(batch.end(), luminaire.begin(), luminaire.end());
    batch.insert(batch.end(), {"--flux", "8000"});
    const double itableBatch = TimedCli(batch, report, status, cpu);
    seconds += itableBatch;
    converting = std::min(converting, seconds);
    itablesOnly = std::min(itablesOnly, itableBatch);

    // After: one batch over the photometric files themselves.
    std::vector<std::string> direct = {"batch", "local"};
    direct.insert(direct.end(), sourcePaths.begin(), sourcePaths.end());
    direct.insert(direct.end(), luminaire.begin(), luminaire.end());
    std::vector<std::string> fixed = direct;
    fixed.insert(fixed.end(), {"--flux", "8000"});
    inMemory = std::min(inMemory, TimedCli(fixed, report, status, cpu));
    if (status != 0) std::fprintf(stderr, "batch (one flux): status %d\n", status);
    const bool same = Figures(Read(itables / "MultiResults.csv")) == Figures(Read(sources / "MultiResults.csv"));
    if (run == runs - 1) {
      std::printf("%d files (IES and EULUMDAT in turn), default set-up, least of %d run(s)\n\n", files, runs);
      std::printf("| %-52s | %10s | %12s |\n|%s|%s|%s|\n", "run", "time", "files per s", std::string(54, '-').c_str(),
                  std::string(12, '-').c_str(), std::string(14, '-').c_str());
    }
    ownFlux = std::min(ownFlux, TimedCli(direct, report, status, cpu));
    if (status != 0) std::fprintf(stderr, "batch (own flux): status %d\n", status);
    // The same batch ranked by energy at one height and width (each file's own power).
    std::vector<std::string> rank = fixed;
    rank.insert(rank.end(), {"--rank", "energy", "--at", "6.5:8"});
    ranked = std::min(ranked, TimedCli(rank, report, status, cpu));
    if (status != 0) std::fprintf(stderr, "batch --rank: status %d\n", status);
    if (run == runs - 1) {
      const auto row = [&](const char* name, double s) {
        std::printf("| %-52s | %8.2f s | %12.1f |\n", name, s, files / s);
      };
      row("before: convert each, then batch the I-tables", converting);
      row("  of which the batch over the converted I-tables", itablesOnly);
      row("after: batch converting in memory, one flux", inMemory);
      row("after: batch converting in memory, own flux", ownFlux);
      row("after: the same ranked by energy (--rank --at)", ranked);
      std::printf("\nspacings and UWLR of the two ways: %s\n", same ? "the same" : "DIFFERENT");
      std::printf("maker files against their converted I-tables: %.2f times (goal: within 1.3)\n",
                  inMemory / itablesOnly);
      std::printf("ranking adds %.1f %% to the batch (goal: under 5 %%)\n", 100.0 * (ranked - inMemory) / inMemory);
      fs::remove_all(root);
      return same ? 0 : 1;
    }
  }
  fs::remove_all(root);
  return 0;
}
