/*
 * Replaces a group of files with a journal as the turning point. Until the journal is in place a
 * failure unlinks the temporaries; after that the set only goes forward. completeFileSet replays a
 * journal it finds through the same renameAll that replaceFileSet uses.
 */
#include "platform/file_set.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <sstream>

#include "platform/atomic_write.h"
#include "platform/drive_lock.h"

namespace platform {

namespace {

void syncFolder(const std::string& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  fsync(fd);
  ::close(fd);
}

std::string fileNameOf(const std::string& path) {
  return path.substr(path.rfind('/') + 1);
}

// Renames every temporary of the journal's lines that is still there.
void renameAll(const std::string& folder, const std::string& journal) {
  // A journal line is the temporary, a tab and the target. Rename failures are passed over, since
  // on a replay the temporaries already renamed are gone.
  std::istringstream lines(journal);
  std::string temporary, target;
  while (std::getline(lines, temporary, '\t') && std::getline(lines, target)) {
    // A target with a slash could lie outside the folder, so its line is skipped.
    if (!isTemporaryName(temporary) || target.find('/') != std::string::npos) continue;
    std::rename((folder + "/" + temporary).c_str(), (folder + "/" + target).c_str());
  }
}

}  // namespace

bool replaceFileSet(const std::string& folder, const std::vector<SetFile>& files, int* error, std::string* failedName) {
  int failed = 0;
  std::vector<std::string> temporaries;
  std::string journal;
  const auto fail = [&](const std::string& name) {
    for (const std::string& t : temporaries) ::unlink(t.c_str());
    if (error) *error = failed;
    if (failedName) *failedName = name;
    return false;
  };
  // Lives until the function returns, so the lock covers the journal and the renames too.
  const DriveRootWrite writing;
  if (!writing.held()) {
    failed = kDriveRootBusy;
    return fail(files.empty() ? "" : files.front().name);
  }
  for (const SetFile& file : files) {
    struct stat st;
    const std::string target = folder + "/" + file.name;
    // lstat does not follow links, so a link in the target's place is refused with EINVAL.
    if (lstat(target.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
      failed = S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
      return fail(file.name);
    }
    std::string temporary = writeTemporaryBeside(target, file.write, &failed);
    if (temporary.empty()) return fail(file.name);
    journal += fileNameOf(temporary) + "\t" + file.name + "\n";
    temporaries.push_back(std::move(temporary));
  }
  // The temporaries' names must be on the disk before a journal that relies on them.
  syncFolder(folder);
  const std::string journalPath = folder + "/" + kFileSetJournal;
  if (!writeFileAtomically(
          journalPath,
          [&](std::FILE* f) { return std::fwrite(journal.data(), 1, journal.size(), f) == journal.size(); }, &failed))
    return fail(kFileSetJournal);
  renameAll(folder, journal);
  // The renames must be on the disk before the journal goes, or a crash could leave a mix with
  // nothing to complete it.
  syncFolder(folder);
  ::unlink(journalPath.c_str());
  syncFolder(folder);
  return true;
}

void completeFileSet(const std::string& folder) {
  const std::string journalPath = folder + "/" + kFileSetJournal;
  struct stat st;
  if (lstat(journalPath.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return;
  std::ifstream in(journalPath, std::ios::binary);
  std::ostringstream journal;
  journal << in.rdbuf();
  renameAll(folder, journal.str());
  syncFolder(folder);
  ::unlink(journalPath.c_str());
  syncFolder(folder);
}

}  // namespace platform
