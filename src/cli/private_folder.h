#pragma once
// The CLI's private working folder ("quillon-cli-XXXXXX" in the temporary
// folder): its application and work folder for one run.
#include <string>

namespace wayglow {

class PrivateFolder {
 public:
  // Makes the folder and holds a lock on it for the run. Folders of earlier
  // runs that ended without their clean-up (killed, crashed) are removed
  // first: no run holds their lock, and they are older than a minute. While
  // the folder lives, SIGINT and SIGTERM remove it before the process ends
  // by the signal as it would have. path() is "" when no folder could be
  // made (no usable temporary folder).
  PrivateFolder();
  ~PrivateFolder();
  PrivateFolder(const PrivateFolder&) = delete;
  PrivateFolder& operator=(const PrivateFolder&) = delete;

  // The folder, ending in "/".
  const std::string& path() const { return path_; }

 private:
  std::string path_;
  int fd_ = -1;  // the open folder, locked
};

}  // namespace wayglow
