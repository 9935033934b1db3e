#pragma once
// The design job of a desktop session: File > New Job, Open Job..., Save Job,
// Save Job As..., the recent jobs, the question before unsaved changes would
// be dropped, the window title, and the recovery copy kept in the data folder
// while the job has unsaved changes (offered again after a crash).
//
// Whether the job has changed is found by comparing the job the session would
// save now with the one last saved or opened, after every command; so no
// dialog needs to report its changes.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/design_job.h"

namespace wayglow {

struct AppState;
class Host;

class JobSession {
 public:
  JobSession(AppState& state, Host& host) : state_(state), host_(host) {}

  // A job is open: made by New Job, opened, saved or restored. Before that the
  // program works as it always did, with no question at closing.
  bool Active() const;  // state.JobOpen
  bool Modified() const { return Active() && modified_; }

  // The window title: the job's name (or its file's name, or "Untitled job")
  // before `caption`; "[*]" stands where the window marks unsaved changes.
  std::string Title(const std::string& caption) const;

  // Before unsaved changes would be dropped (closing, New Job, Open Job):
  // Yes saves (through `askPath` for a job without a file; "" cancels), No
  // drops them, Cancel keeps them. True when the caller may go on.
  bool MayDropChanges(const std::function<std::string()>& askPath);

  // A new job from the I-table and luminaire now open: no file, no job name,
  // no note, no set-ups of its own yet.
  void NewJob();
  // Reads and applies a job; asks whether to keep the stored I-table when the
  // original file has changed. False, after the message, when it is refused
  // (the session is then as it was).
  bool OpenJob(const std::string& path);
  // Writes the job to `path` (it becomes the job's file) and drops the
  // recovery copy. False, after the message, when it cannot be saved.
  bool SaveJob(const std::string& path);

  // After every command: compares the session with the saved job, and keeps
  // the recovery copy up to date (written while modified, removed otherwise).
  void Refresh();

  // The recovery copy a killed session left, if any (read and checked), and
  // restoring it (the job then counts as modified) or throwing it away.
  std::optional<DesignJob> PendingRecovery(std::string& error) const;
  bool RestoreRecovery(const DesignJob& job);
  void DiscardRecovery();
  // At start-up: offers the recovery copy when one is there.
  void OfferRecovery();

  std::string RecoveryPath() const;
  std::string RecentJobsPath() const;
  std::vector<std::string> RecentJobs() const;

 private:
  std::optional<std::string> CurrentText(std::string& error) const;
  void Baseline();
  void ShowError(const std::string& text) const;

  AppState& state_;
  Host& host_;
  bool modified_ = false;
  std::string savedText_;     // the job as last saved, opened or begun
  std::string recoveryText_;  // what the recovery copy holds ("" none)
};

}  // namespace wayglow
