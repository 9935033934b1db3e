// Times the spacing tables through quillon-cli, this tree's engine beside the
// earlier commit's in the same run: the default set-up, the largest local road
// table (50 heights x 50 widths, opposite) and the largest pathway table with
// Epv assessed (50 x 50, paths of 20.4 to 40 m).
//
//   bench_spacing_bench [RUNS [ITABLE...]]    (3 runs, the sample I-table)
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/startup.h"
#include "bench_support.h"

using namespace wayglow;

int main(int argc, char** argv) {
  const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
  std::vector<std::string> itables;
  for (int i = 2; i < argc; ++i) itables.emplace_back(argv[i]);
  if (itables.empty()) itables.push_back(std::string(WAYGLOW_SOURCE_DIR) + "/resources/" + kSampleItableName);

  const std::vector<std::string> luminaire = {"--light-source", "MH", "--ip", "6", "--run-date", "2027-01-01 09:05:03"};
  struct Run {
    const char* name;
    std::vector<std::string> args;
  };
  const std::vector<Run> table = {
      {"local, default set-up", {"local"}},
      {"local, 50 x 50, opposite", {"local", "--arrangement", "opposite", "--heights", "3:12.8:0.2", "--widths",
                                    "6:30.5:0.5"}},
      {"pathway, 50 x 50, Epv", {"pathway", "--category", "P3", "--arrangement", "staggered", "--offset", "0",
                                 "--heights", "2:19.7:0.36", "--widths", "20.4:40:0.4"}},
  };
  bench::TableHeading();
  bool same = true;
  for (const std::string& itable : itables) {
    const std::string name = std::filesystem::path(itable).filename().string();
    for (const Run& run : table) {
      std::vector<std::string> args = run.args;
      args.insert(args.end(), luminaire.begin(), luminaire.end());
      args.insert(args.end(), {"--itable", itable});
      same = bench::SideBySide(std::string(run.name) + " (" + name + ")", args, runs) && same;
    }
  }
  return same ? 0 : 1;
}
