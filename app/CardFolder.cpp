#include "app/CardFolder.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {
// Far above any description or card photograph; keeps a mistaken name (a disk image, a
// device) from being read into memory.
constexpr std::uintmax_t kMaxFileBytes = 32u << 20;

// Why a file could not be reached, in the words a card's maker can act on, as the end of a
// sentence about it ("is missing").
String FileError(int Error) {
    switch (Error) {
    case ENOENT:
    case ENOTDIR:
        return "is missing";
    case EACCES:
    case EPERM:
        return "cannot be read: permission denied";
    case ELOOP:
        return "cannot be reached: its symbolic links form a loop";
    default:
        return String("cannot be opened: ") + std::strerror(Error);
    }
}

// Owns an open file descriptor.
struct FileHandle {
    int Fd;
    ~FileHandle() {
        if (Fd >= 0) close(Fd);
    }
};

// Opened without waiting: a FIFO or a device put in a file's place would block an ordinary
// open (or a read) until someone writes to it. What was opened is then checked, not what the
// name showed a moment earlier.
bool ReadWholeFile(const fs::path& Path, String& Bytes, String& Error) {
    const FileHandle file{open(Path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC)};
    struct stat st {};
    if (file.Fd < 0 || fstat(file.Fd, &st) != 0) {
        Error = FileError(errno);
        return false;
    }
    if (!S_ISREG(st.st_mode)) {
        Error = S_ISDIR(st.st_mode) ? "is a folder, not a file" : "is not a regular file";
        return false;
    }
    if (static_cast<std::uintmax_t>(st.st_size) > kMaxFileBytes) {
        Error = "is larger than " + std::to_string(kMaxFileBytes >> 20) + " MB";
        return false;
    }
    Bytes.resize(static_cast<std::size_t>(st.st_size));
    std::size_t done = 0;
    while (done < Bytes.size()) {
        const ssize_t n = read(file.Fd, Bytes.data() + done, Bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            Error = String("cannot be read: ") + std::strerror(errno);
            return false;
        }
        if (n == 0) break; // shortened while it was read
        done += static_cast<std::size_t>(n);
    }
    Bytes.resize(done);
    return true;
}

// True when Inner, both canonical, lies inside Outer.
bool IsInside(const fs::path& Inner, const fs::path& Outer) {
    auto o = Outer.begin();
    auto i = Inner.begin();
    for (; o != Outer.end(); ++o, ++i)
        if (i == Inner.end() || *i != *o) return false;
    return true;
}
} // namespace

bool ReadCardFolder(const String& Dir, TCardDescription& Card, String& Error) {
    const fs::path file = fs::path(Dir) / "MainForm.form";
    Card.SourceName = file.string();
    struct stat st {};
    if (stat(Dir.c_str(), &st) != 0) {
        Error = Dir + ": the folder " + FileError(errno);
        return false;
    }
    if (!S_ISDIR(st.st_mode)) {
        Error = Dir + ": not a folder";
        return false;
    }
    String why;
    if (!ReadWholeFile(file, Card.Text, why)) {
        Error = Card.SourceName + ": the file " + why;
        return false;
    }
    Card.Resources = CardFolderResources(Dir);
    return true;
}

TResourceReader CardFolderResources(const String& Dir) {
    return [Dir](const String& Name, String& Bytes, String& Error) {
        const String quoted = "the file " + QuotedText(Name);
        // The name would end there for the system, and another file would be opened.
        if (Name.find('\0') != String::npos) {
            Error = quoted + " holds a NUL byte, which no file name can hold";
            return false;
        }
        const fs::path rel(Name);
        if (Name.empty() || rel.is_absolute() || rel.has_root_name() || rel.has_root_directory()) {
            Error = quoted + " must be named relative to the card's folder";
            return false;
        }
        for (const fs::path& part : rel)
            if (part == "..") {
                Error = quoted + " must not leave the card's folder (\"..\")";
                return false;
            }
        std::error_code ec;
        const fs::path root = fs::canonical(Dir, ec);
        if (ec) {
            Error = "the card's folder " + Dir + " " + FileError(ec.value());
            return false;
        }
        const fs::path target = fs::weakly_canonical(root / rel, ec);
        if (ec) {
            Error = quoted + " " + FileError(ec.value());
            return false;
        }
        if (!IsInside(target, root)) {
            Error = quoted + " leads out of the card's folder";
            return false;
        }
        String why;
        if (!ReadWholeFile(target, Bytes, why)) {
            Error = quoted + " " + why;
            return false;
        }
        return true;
    };
}
