// The regression corpus of the spacing engine: large local road and pathway
// reports (LTP lists and grid pages included) over five real I-tables, every
// arrangement, tilted and untilted, Epv assessed and not, a batch run that
// meets an I-table the program cannot take, and a waste light ratio report
// over a whole range of angles. The golden files were written by the engine
// before it was made faster; each case runs with one, two and several worker
// threads, with every vector form the processor runs and with none, and must
// give the same bytes every time, messages included.
// Set WAYGLOW_UPDATE_GOLDEN=1 to write them anew (only for a change meant to
// alter the reports; read the difference before committing).
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "cli/cli.h"
#include "design/light_batch.h"
#include "support/temp_folder.h"

namespace wayglow {
namespace {

using testing::ReadBytes;

struct CorpusCase {
  const char* name;                 // golden files <name>.txt (report) and <name>.err (messages) in fixtures/corpus
  std::vector<const char*> itables; // fixtures copied to a fixed folder, in this order
  std::vector<std::string> args;    // the command; the I-table options are added
  int status = 0;
};

const char* const k01 = "photometry/01-cobrahead-hps150-type2.cie";
const char* const k04 = "photometry/04-area-mh100-type4.cie";
const char* const k07 = "photometry/07-posttop-hps150-type5-square.cie";
const char* const k10 = "photometry/10-led-step-light-low-level.cie";
const char* const k13 = "photometry/13-led-roadway-60w.cie";
const char* const kTooBright = "setup/too-bright.cie";

std::vector<CorpusCase> Corpus() {
  const std::vector<std::string> lists = {"--list-ltps", "--grid"};
  auto with = [&](std::vector<std::string> args) {
    args.insert(args.end(), lists.begin(), lists.end());
    return args;
  };
  return {
      {"local-01-single-flat", {k01},
       with({"local", "--light-source", "HPS", "--ip", "6", "--flux", "14500", "--mf", "0.8", "--upcast", "0",
             "--category", "P3", "--arrangement", "single", "--offset", "*", "--heights", "5:12:1", "--widths",
             "6:24:2"})},
      {"local-07-staggered-tilt5", {k07},
       with({"local", "--light-source", "MH", "--ip", "5", "--flux", "12000", "--upcast", "5", "--category", "P2",
             "--arrangement", "staggered", "--offset", "1", "--heights", "4:10:1.5", "--widths", "5:29:3"})},
      // Half the reserve: the 'Central' warnings at every width.
      {"local-13-opposite-tilt10", {k13},
       with({"local", "--light-source", "LED", "--ip", "6", "--flux", "7000", "--upcast", "10", "--category", "P4",
             "--arrangement", "opposite", "--offset", "&", "--heights", "6:12:2", "--widths", "8:30:2.2"})},
      {"local-04-opposite-flat-user", {k04},
       with({"local", "--light-source", "MH", "--ip", "6", "--flux", "8500", "--upcast", "0", "--user-ltps",
             "2,0.5,6", "--arrangement", "opposite", "--offset", "0.5", "--heights", "3:9:1", "--widths", "4:20:2"})},
      {"local-10-single-tilt15", {k10},
       with({"local", "--light-source", "LED", "--ip", "6", "--flux", "1500", "--upcast", "15", "--category", "P1",
             "--arrangement", "single", "--offset", "0", "--heights", "1:4:0.5", "--widths", "3:9:1.5"})},
      {"local-13-staggered-flat-ltps", {k13},
       {"local", "--light-source", "LED", "--ip", "6", "--flux", "7000", "--upcast", "0", "--category", "P5",
        "--arrangement", "staggered", "--heights", "3:12.8:0.7", "--widths", "6:30.5:3.5", "--list-ltps"}},
      {"pathway-01-single-epv-flat", {k01},
       with({"pathway", "--light-source", "HPS", "--ip", "6", "--flux", "14500", "--upcast", "0", "--category", "P3",
             "--arrangement", "single", "--offset", "0", "--heights", "3:9:1.5", "--widths", "1:9:2"})},
      {"pathway-07-staggered-epv-tilt5", {k07},
       with({"pathway", "--light-source", "MH", "--ip", "5", "--flux", "5000", "--upcast", "5", "--category", "P2",
             "--arrangement", "staggered", "--offset", "0.5", "--heights", "2:6:0.5", "--widths", "2:12:2.5"})},
      // Overlapping luminaires across the narrow paths (skipped widths).
      {"pathway-13-opposite-tilt10", {k13},
       with({"pathway", "--light-source", "LED", "--ip", "6", "--flux", "7000", "--upcast", "10", "--category", "P4",
             "--arrangement", "opposite", "--offset", "1", "--heights", "4:10:2", "--widths", "1.5:20:3.7"})},
      {"pathway-04-single-ignore-epv-tilt10", {k04},
       with({"pathway", "--light-source", "MH", "--ip", "6", "--flux", "8500", "--upcast", "10", "--category", "P1",
             "--arrangement", "single", "--offset", "-1", "--ignore-adjacent-span", "--heights", "3:8:1", "--widths",
             "2:16:2"})},
      // Heights below the 1.5 m plane, and 1.5 m itself (skipped).
      {"pathway-10-opposite-epv-flat-user", {k10},
       with({"pathway", "--light-source", "LED", "--ip", "6", "--flux", "1500", "--upcast", "0", "--user-ltps",
             "1,0.2,6,0.5", "--arrangement", "opposite", "--offset", "0.3", "--heights", "0.8:3:0.4", "--widths",
             "1:7:1.5"})},
      {"pathway-13-staggered-epv-wide", {k13},
       {"pathway", "--light-source", "LED", "--ip", "6", "--flux", "7000", "--upcast", "5", "--category", "P3",
        "--arrangement", "staggered", "--offset", "0", "--heights", "2:19.7:2.5", "--widths", "20.4:40:4.9",
        "--list-ltps"}},
      // Pathways hold no 9999 limit, but 90000 is no intensity: the second file is skipped.
      {"batch-pathway-too-bright", {k07, kTooBright, k13},
       {"batch", "pathway", "--light-source", "MH", "--ip", "6", "--description", "Batch corpus", "--upcast", "5",
        "--category", "P3", "--arrangement", "staggered", "--heights", "3:6:1.5", "--widths", "2:8:3", "--list-ltps"}},
      // An intensity above 9999 in the second file ends a local batch after its message.
      {"batch-local-too-bright", {k01, kTooBright, k04},
       {"batch", "local", "--light-source", "HPS", "--ip", "6", "--description", "Batch corpus", "--upcast", "0",
        "--category", "P4", "--heights", "5:7:2", "--widths", "6:20:4.5", "--list-ltps"},
       3},
      {"batch-local-opposite", {k01, k04, k10},
       {"batch", "local", "--light-source", "HPS", "--ip", "6", "--description", "Batch corpus", "--upcast", "5",
        "--category", "P3", "--arrangement", "opposite", "--heights", "4:8:2", "--widths", "5:25:5", "--list-ltps"}},
      {"uwlr-07-range", {k07}, {"uwlr", "--light-source", "HPS", "--ip", "6", "--range", "0:90:1"}},
      {"uwlr-13-range", {k13}, {"uwlr", "--light-source", "LED", "--ip", "6", "--range", "10:60:0.5"}},
  };
}

// One case run through the CLI with the I-tables at a fixed path, so that the
// file names in the reports do not change.
struct CaseRun {
  int Status;
  std::string Out, Err;
};

// The folder is the same for every process on the machine: a lock beside it
// keeps two test runs (another build tree's, a sanitizer build's) out of each
// other's files.
class FolderLock {
 public:
  explicit FolderLock(const std::string& path) : fd_(open(path.c_str(), O_CREAT | O_RDWR | O_CLOEXEC, 0666)) {
    if (fd_ >= 0) flock(fd_, LOCK_EX);
  }
  ~FolderLock() {
    if (fd_ >= 0) close(fd_);
  }
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;

 private:
  int fd_;
};

CaseRun RunCase(const CorpusCase& c) {
  const std::string folder = "/tmp/wayglow-corpus-" + std::string(c.name) + "/";
  const FolderLock lock("/tmp/wayglow-corpus-" + std::string(c.name) + ".lock");
  std::filesystem::create_directories(folder);
  std::vector<std::string> args = c.args;
  std::vector<std::string> paths;
  for (const char* itable : c.itables) {
    const std::string path = folder + std::filesystem::path(itable).filename().string();
    std::filesystem::copy_file(std::string(WAYGLOW_FIXTURES) + "/" + itable, path,
                               std::filesystem::copy_options::overwrite_existing);
    paths.push_back(path);
  }
  if (args[0] == "batch") {
    args.insert(args.begin() + 2, paths.begin(), paths.end());
  } else {
    args.insert(args.end(), {"--itable", paths[0]});
  }
  args.insert(args.end(), {"--run-date", "2027-01-01 09:05:03", "--company", "Corpus Lighting"});
  std::ostringstream out, err;
  const int status = RunCli(args, out, err);
  std::filesystem::remove_all(folder);
  return {status, out.str(), err.str()};
}

class SpacingCorpus : public ::testing::TestWithParam<CorpusCase> {};

TEST_P(SpacingCorpus, SameBytesWithAnyNumberOfThreadsAndEveryVectorForm) {
  const CorpusCase& c = GetParam();
  const std::string golden = std::string(WAYGLOW_FIXTURES) + "/corpus/" + c.name;
  const char* previous = std::getenv("WAYGLOW_THREADS");
  const std::string kept = previous ? previous : "";
  const VectorPath best = BestVectorPath();
  struct Variant {
    const char* threads;
    VectorPath path;
  };
  // The best vector form with several numbers of threads, then each lesser
  // form the processor runs, down to none (every point one at a time).
  std::vector<Variant> variants = {{"1", best}, {"2", best}, {"5", best}};
  for (const VectorPath lesser : {VectorPath::Avx2, VectorPath::Sse2, VectorPath::Off}) {
    if (lesser < best) variants.push_back({"2", lesser});
  }
  for (const Variant& v : variants) {
    setenv("WAYGLOW_THREADS", v.threads, 1);
    SetVectorPath(v.path);
    const CaseRun run = RunCase(c);
    const std::string what = std::string("threads ") + v.threads + ", vector form " +
                             std::to_string(static_cast<int>(v.path));
    if (std::getenv("WAYGLOW_UPDATE_GOLDEN") && v.path == VectorPath::Off) {
      std::ofstream(golden + ".txt", std::ios::binary) << run.Out;
      std::ofstream(golden + ".err", std::ios::binary) << run.Err;
    }
    EXPECT_EQ(run.Status, c.status) << what << "\n" << run.Err;
    EXPECT_TRUE(run.Out == ReadBytes(golden + ".txt")) << "report differs, " << what;
    EXPECT_EQ(run.Err, ReadBytes(golden + ".err")) << what;
  }
  SetVectorPath(best);
  if (previous) {
    setenv("WAYGLOW_THREADS", kept.c_str(), 1);
  } else {
    unsetenv("WAYGLOW_THREADS");
  }
}

INSTANTIATE_TEST_SUITE_P(Reports, SpacingCorpus, ::testing::ValuesIn(Corpus()),
                         [](const ::testing::TestParamInfo<CorpusCase>& info) {
                           std::string name = info.param.name;
                           for (char& ch : name) {
                             if (ch == '-') ch = '_';
                           }
                           return name;
                         });

}  // namespace
}  // namespace wayglow
