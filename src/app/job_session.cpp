/*
 * Finds unsaved changes by turning the job the session would save into text with DesignJobText and
 * comparing it with savedText_, the text last saved, opened or begun. Refresh recomputes modified_
 * from that comparison and writes the recovery copy only when the text differs and is not already
 * what recoveryText_ holds. Baseline, SaveJob and a No before dropping changes each remove the
 * copy. OpenJob and RestoreRecovery apply a job to the shared AppState through ApplyDesignJob and
 * report failures in Host message boxes; OfferRecovery at start-up restores a leftover copy or
 * discards it.
 */
#include "app/job_session.h"

#include <cstdio>
#include <utility>

#include "app/app_state.h"
#include "app/multi_file_mode.h"
#include "base/file_util.h"
#include "base/host.h"

namespace wayglow {

namespace {

// A batch works on its own luminaire and set-up, which are no part of the job.
std::optional<DesignJob> CaptureSessionJob(const AppState& state, std::string& error) {
  if (!state.SessionBeforeMultiFileMode) return CaptureDesignJob(state, error);
  // SingleFileView works on a copy with the kept single-file values put back, so the live batch
  // state is left untouched.
  return CaptureDesignJob(SingleFileView(state), error);
}

}  // namespace

bool JobSession::Active() const { return state_.JobOpen; }

std::string JobSession::RecoveryPath() const { return JoinPath(state_.AppFolder, kJobRecoveryName); }
std::string JobSession::RecentJobsPath() const { return JoinPath(state_.AppFolder, kRecentJobsName); }
std::vector<std::string> JobSession::RecentJobs() const { return ReadRecentJobs(RecentJobsPath()); }

void JobSession::ShowError(const std::string& text) const {
  host_.ShowMessage(MsgIcon::Error, state_.ProductTitle, text);
}

std::string JobSession::Title(const std::string& caption) const {
  if (!state_.JobOpen) return caption;
  std::string name = state_.JobName;
  // The title falls back from the job name, to the file's name, to "Untitled job".
  if (name.empty()) name = state_.JobFilePath.empty() ? "Untitled job" : NameOf(state_.JobFilePath);
  return name + "[*] - " + caption;
}

std::optional<std::string> JobSession::CurrentText(std::string& error) const {
  const std::optional<DesignJob> job = CaptureSessionJob(state_, error);
  if (!job) return std::nullopt;
  return DesignJobText(*job);
}

// The session as it is now counts as saved.
void JobSession::Baseline() {
  std::string error;
  // When nothing can be captured, the baseline becomes "", so any job captured later counts as
  // modified.
  savedText_ = CurrentText(error).value_or("");
  modified_ = false;
  DiscardRecovery();
}

bool JobSession::MayDropChanges(const std::function<std::string()>& askPath) {
  // Refreshing first makes Modified() reflect edits made since the last command.
  Refresh();
  if (!Modified()) return true;
  const MsgResult answer = host_.ShowMessage(
      MsgIcon::Question, state_.ProductTitle,
      "The design job has changes that are not saved.\r\rSave them first?", MsgButtons::YesNoCancel);
  if (answer == MsgResult::Cancel) return false;
  if (answer == MsgResult::No) {
    DiscardRecovery();
    return true;
  }
  // A job without a file asks for a path; an empty answer returns false and keeps the changes, as
  // Cancel does.
  const std::string path = state_.JobFilePath.empty() ? askPath() : state_.JobFilePath;
  return !path.empty() && SaveJob(path);
}

void JobSession::NewJob() {
  state_.JobFilePath.clear();
  state_.JobName.clear();
  state_.JobNote.clear();
  state_.Details = JobDetails{};
  state_.LocalTable.reset();
  state_.PathwayTable.reset();
  state_.Profile = {};
  state_.JobOpen = true;
  Baseline();
}

bool JobSession::OpenJob(const std::string& path) {
  const JobReadResult read = ReadDesignJob(path);
  if (!read.Job) {
    ShowError(read.Error);
    return false;
  }
  DesignJob job = *read.Job;
  bool tookFile = false;
  // Only a Differs result asks. When WithItableFromFile gives nothing, the stored I-table stays
  // without a message.
  if (CompareJobItable(job) == JobItableFileState::Differs) {
    const MsgResult keep =
        host_.ShowMessage(MsgIcon::Question, state_.ProductTitle, ItableDiffersText(job), MsgButtons::YesNo);
    if (keep == MsgResult::No) {
      if (std::optional<DesignJob> taken = WithItableFromFile(job)) {
        job = std::move(*taken);
        tookFile = true;
      }
    }
  }
  std::string error;
  // A refused job returns before JobOpen and Baseline, so savedText_ and the open job are
  // unchanged.
  if (!ApplyDesignJob(state_, host_, job, path, error)) {
    ShowError(error);
    return false;
  }
  state_.JobOpen = true;
  // Baseline records the job with the file's I-table; the stored text then replaces savedText_, so
  // the Refresh below marks the job modified and writes a recovery copy.
  Baseline();
  // Taking the file's I-table changes the job: it is saved only when the designer says so.
  if (tookFile) savedText_ = DesignJobText(*read.Job);
  AddRecentJob(RecentJobsPath(), path);
  Refresh();
  return true;
}

bool JobSession::SaveJob(const std::string& path) {
  std::string error;
  std::optional<DesignJob> job = CaptureSessionJob(state_, error);
  if (!job) {
    ShowError("The design job cannot be saved: " + error);
    return false;
  }
  // A failed write leaves JobFilePath and savedText_ as they were, so the job stays modified.
  if (const WriteResult written = WriteDesignJob(path, *job); !written) {
    ShowError("The design job cannot be saved to " + path + ":\r" + written.reason);
    return false;
  }
  state_.JobFilePath = path;
  state_.JobOpen = true;
  // The captured job has no RecoveryOf here; that field is set only for the recovery copy.
  savedText_ = DesignJobText(*job);
  modified_ = false;
  DiscardRecovery();
  AddRecentJob(RecentJobsPath(), path);
  return true;
}

void JobSession::Refresh() {
  if (!state_.JobOpen) return;
  std::string error;
  std::optional<DesignJob> job = CaptureSessionJob(state_, error);
  if (!job) return;  // no I-table to keep: nothing to compare or recover
  // Compared before RecoveryOf is set, so the recovery path alone never makes the job differ.
  modified_ = DesignJobText(*job) != savedText_;
  if (!modified_) {
    DiscardRecovery();
    return;
  }
  // The copy names the job's file, so RestoreRecovery can apply the job to that path and read the
  // saved version.
  job->RecoveryOf = state_.JobFilePath;
  const std::string text = DesignJobText(*job);
  if (text == recoveryText_) return;
  // A recovery copy that cannot be written costs nothing now: the job is still open.
  if (WriteOutputFile(RecoveryPath(), text)) recoveryText_ = text;
}

std::optional<DesignJob> JobSession::PendingRecovery(std::string& error) const {
  if (!FileExists(RecoveryPath())) return std::nullopt;
  JobReadResult read = ReadDesignJob(RecoveryPath());
  if (!read.Job) error = read.Error;
  return read.Job;
}

bool JobSession::RestoreRecovery(const DesignJob& job) {
  std::string error;
  if (!ApplyDesignJob(state_, host_, job, job.RecoveryOf, error)) {
    ShowError(error);
    return false;
  }
  state_.JobOpen = true;
  // What the job file holds, or nothing for a job never saved: the restored changes stay unsaved.
  const JobReadResult saved = job.RecoveryOf.empty() ? JobReadResult{} : ReadDesignJob(job.RecoveryOf);
  // When the file cannot be read, savedText_ is "" and the restored job counts as modified.
  savedText_ = saved.Job ? DesignJobText(*saved.Job) : std::string();
  recoveryText_.clear();
  // recoveryText_ was cleared, so this Refresh writes a fresh copy of the restored changes.
  Refresh();
  return true;
}

void JobSession::DiscardRecovery() {
  DeleteFiles(RecoveryPath());
  recoveryText_.clear();
}

void JobSession::OfferRecovery() {
  std::string error;
  const std::optional<DesignJob> job = PendingRecovery(error);
  if (!job) {
    // No file at all leaves error empty: nothing to offer or report.
    if (error.empty()) return;
    // A damaged copy is set aside, not deleted, and not offered again.
    ShowError("The recovery copy of a design job could not be read and was set aside as " + RecoveryPath() +
              ".damaged\r\r" + error);
    // An earlier damaged copy is removed first so the rename has no file in its way.
    DeleteFiles(RecoveryPath() + ".damaged");
    std::rename(RecoveryPath().c_str(), (RecoveryPath() + ".damaged").c_str());
    return;
  }
  // The job is named by its job name, else its file's name, else "an unsaved job".
  const std::string name = !job->JobName.empty() ? job->JobName
                           : job->RecoveryOf.empty() ? std::string("an unsaved job")
                                                     : NameOf(job->RecoveryOf);
  const MsgResult answer = host_.ShowMessage(
      MsgIcon::Question, state_.ProductTitle,
      "Wayglow was not closed properly while the design job " + name +
          " had unsaved changes.\r\rRestore them from the recovery copy? (No throws the copy away.)",
      MsgButtons::YesNo);
  if (answer == MsgResult::Yes) {
    RestoreRecovery(*job);
  } else {
    // No deletes the copy, so it is not offered at the next start.
    DiscardRecovery();
  }
}

}  // namespace wayglow
