/*
 * Replaces a file by way of a temporary one: write, set the mode, flush, close, rename, and last
 * flush the folder. The first failure puts its reason in Error and skips the later steps, except
 * the close, and the temporary file is then removed.
 */
#include "app/AtomicWrite.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace {
// Reads errno, so it must run before another call can change it.
String Reason(const String& What) {
    return What + ": " + std::strerror(errno);
}

// A write may take only part of the bytes, so the loop goes on from done; one interrupted by a
// signal is repeated.
bool WriteAll(int Fd, const String& Bytes) {
    std::size_t done = 0;
    while (done < Bytes.size()) {
        const ssize_t n = ::write(Fd, Bytes.data() + done, Bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}
} // namespace

bool WriteFileAtomically(const String& Path, const String& Bytes, String& Error) {
    const std::filesystem::path target(Path);
    const std::filesystem::path folder =
        target.has_parent_path() ? target.parent_path() : std::filesystem::path(".");
    // A hidden name beside the file: same folder, so the rename stays on one file system.
    String hidden = target.filename().string();
    hidden.insert(hidden.begin(), '.');
    hidden.append(".XXXXXX");
    String temp = (folder / hidden).string();
    // mkstemp fills in the X's inside temp itself, so temp holds the real name from here on. For
    // a.txt the pattern is ./.a.txt.XXXXXX.
    const int fd = ::mkstemp(temp.data());
    if (fd < 0) {
        Error = Reason(Path + ": cannot make a new file beside it");
        return false;
    }
    struct stat old {};
    const bool kept = ::stat(Path.c_str(), &old) == 0;
    bool ok = WriteAll(fd, Bytes);
    if (!ok) Error = Reason(Path + ": cannot write");
    // A new file gets what the user's file mask allows, as any file the user makes.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    // mkstemp gives access to the owner alone, so the mode must be set: an old 0640 is kept, a new
    // file under mask 022 gets 0644.
    const mode_t mode = kept ? old.st_mode & 07777 : 0666 & ~mask;
    if (ok && ::fchmod(fd, mode) != 0) {
        ok = false;
        Error = Reason(Path + ": cannot keep its permissions");
    }
    // Must come before the rename, or a crash could leave the final name on data that never
    // reached the disk.
    if (ok && ::fsync(fd) != 0) {
        ok = false;
        Error = Reason(Path + ": cannot flush to the disk");
    }
    if (::close(fd) != 0 && ok) {
        ok = false;
        Error = Reason(Path + ": cannot write");
    }
    if (ok && ::rename(temp.c_str(), Path.c_str()) != 0) {
        ok = false;
        Error = Reason(Path + ": cannot replace");
    }
    if (!ok) {
        ::unlink(temp.c_str());
        return false;
    }
    // The rename itself reaches the disk with the folder.
    const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    // A failure here is not reported: the new file is already in place, and false would promise an
    // untouched Path.
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}
