#include "cli/cli.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <ostream>

#include "app/app_state.h"
#include "app/file_util.h"
#include "app/startup.h"
#include "app/text_util.h"
#include "app/validation.h"
#include "cli/cli_options.h"
#include "cli/console_host.h"
#include "design/ltp_table.h"
#include "design/spacing_table.h"
#include "photometry/itable_listing.h"
#include "photometry/luminaire_form.h"
#include "tools/env_vertical.h"
#include "tools/intensity_report.h"
#include "tools/uwlr.h"

namespace wayglow {
namespace {

constexpr int kExitOk = 0;
constexpr int kExitFailure = 1;
constexpr int kExitCheckFailed = 2;
constexpr int kExitItableUnreadable = 3;

// The CLI's private application folder, removed when the run ends.
class PrivateFolder {
 public:
  PrivateFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "quillon-cli-XXXXXX").string();
    if (mkdtemp(pattern.data())) path_ = pattern + "/";
  }
  ~PrivateFolder() {
    if (path_.empty()) return;
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  PrivateFolder(const PrivateFolder&) = delete;
  PrivateFolder& operator=(const PrivateFolder&) = delete;
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

// "YYYY-MM-DD HH:MM:SS"
bool ParseRunDate(const std::string& text, RunDateTime& when) {
  int y, mo, d, h, mi, s;
  char tail;
  if (std::sscanf(text.c_str(), "%4d-%2d-%2d %2d:%2d:%2d%c", &y, &mo, &d, &h, &mi, &s, &tail) != 6) return false;
  if (mo < 1 || mo > 12 || d < 1 || d > 31 || h < 0 || h > 23 || mi < 0 || mi > 59 || s < 0 || s > 59) return false;
  when = {y, mo, d, h, mi, s};
  return true;
}

// An absolute form of a path given on the command line.
std::string AbsolutePath(const std::string& path) {
  std::error_code ec;
  const auto absolute = std::filesystem::absolute(path, ec);
  return ec ? path : absolute.lexically_normal().string();
}

class CliRun {
 public:
  CliRun(const CliOptions& options, std::ostream& out, std::ostream& err, const std::string& folder)
      : o_(options), err_(err), host_(err, out, options.Output.value_or("")) {
    InitialiseState(state_, folder, folder);
    state_.CompanyName = o_.Company.value_or("");
  }

  int Run() {
    if (o_.RunDate) {
      RunDateTime when;
      if (!ParseRunDate(*o_.RunDate, when)) return Fail("--run-date must be \"YYYY-MM-DD HH:MM:SS\"");
      state_.FixedRunDate = when;
    }
    const std::string& c = o_.Command;
    if (c == "ltp-table") return Finish(ShowLtpTable(state_, host_) ? kExitOk : kExitFailure);
    if (c == "batch") return Fail("batch is not available yet");
    if (const int status = DescribeLuminaire(*o_.Itable); status != kExitOk) return status;
    if (c == "listing") {
      const ListingResult r =
          WriteItableListing(state_, host_, o_.Angles ? ListingMode::WithAngles : ListingMode::AsInFile);
      return Finish(r == ListingResult::Ok                 ? kExitOk
                    : r == ListingResult::ItableUnreadable ? kExitItableUnreadable
                                                           : kExitFailure);
    }
    if (c == "intensity") return Finish(static_cast<int>(LuminaireIntensityReport(state_, host_)));
    if (c == "env-vertical") return Finish(static_cast<int>(EnvironmentalVerticalReport(state_, host_)));
    if (c == "uwlr") return Uwlr();
    return Fail(c + " is not available yet");
  }

 private:
  int Fail(const std::string& reason) {
    err_ << "quillon-cli: " << reason << '\n';
    return kExitFailure;
  }

  // The report's status, unless writing the output failed.
  int Finish(int status) {
    if (!host_.OutputError().empty()) return Fail(host_.OutputError());
    if (status == kExitOk && !host_.ReportWritten()) return Fail("no report was written");
    return status;
  }

  // The luminaire description dialog's checks on the options, then the
  // I-table prepared and loaded as its OK button does.
  int DescribeLuminaire(const std::string& itable) {
    state_.ItablePath = AbsolutePath(itable);
    if (!FileExists(state_.ItablePath)) {
      ShowValidationMessage(state_, host_, 1, itable);
      return kExitItableUnreadable;
    }
    LuminaireForm form(state_, host_);
    form.Open();
    LuminaireOptionTexts texts{o_.Flux, o_.Mf, o_.Upcast, o_.LightSource, o_.Ip, o_.Description, o_.Lamp,
                               o_.StoresCode};
    std::string error;
    if (!form.FillFromOptions(texts, error)) return Fail(error);
    if (!form.CheckFields().Passed()) return kExitCheckFailed;
    if (!form.LoadItableFile().Passed()) return kExitItableUnreadable;
    return kExitOk;
  }

  int Uwlr() {
    UwlrRangeForm form;
    form.Open(state_);
    if (o_.Range) {
      if (!SplitRange(*o_.Range, form.Text1, form.Text2, form.Text3)) return Fail("--range must be START:FINISH:STEP");
    }
    if (form.Accept(state_, host_) != UwlrRangeForm::Field::None) return kExitCheckFailed;
    return Finish(static_cast<int>(UwlrReport(state_, host_)));
  }

  const CliOptions& o_;
  std::ostream& err_;
  ConsoleHost host_;
  AppState state_;
};

}  // namespace

int RunCli(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  std::string error;
  const std::optional<CliOptions> options = ParseCliOptions(args, error);
  if (!options) {
    err << "quillon-cli: " << error << '\n';
    return kExitFailure;
  }
  if (options->Help) {
    out << CliUsage();
    return kExitOk;
  }
  PrivateFolder folder;
  if (folder.path().empty()) {
    err << "quillon-cli: cannot create a private working folder\n";
    return kExitFailure;
  }
  CliRun run(*options, out, err, folder.path());
  return run.Run();
}

}  // namespace wayglow
