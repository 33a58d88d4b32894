/*
 * Reads a card's description and the files it names out of one folder, answering false with a
 * sentence in Error when that fails. ReadCardFolder loads the text and then attaches the reader
 * that CardFolderResources makes, which opens nothing until it is called with a name. Both read
 * through ReadWholeFile, whose messages are only sentence endings, so each caller puts the subject
 * in front.
 */
#include "app/CardFolder.h"

#include <filesystem>
#include <fstream>
#include <iterator>

namespace fs = std::filesystem;

namespace {
// Far above any description or card photograph; keeps a mistaken name (a disk image, a
// device) from being read into memory.
constexpr std::uintmax_t kMaxFileBytes = 32u << 20;

// Error says what is wrong with the file as the end of a sentence about it ("is missing").
bool ReadWholeFile(const fs::path& Path, String& Bytes, String& Error) {
    std::error_code ec;
    // A symbolic link is followed here, so the checks below judge the file it leads to.
    const fs::file_status st = fs::status(Path, ec);
    if (ec || !fs::exists(st)) {
        Error = "is missing";
        return false;
    }
    if (!fs::is_regular_file(st)) {
        Error = "is not a regular file";
        return false;
    }
    const std::uintmax_t size = fs::file_size(Path, ec);
    if (ec || size > kMaxFileBytes) {
        Error = "is larger than " + std::to_string(kMaxFileBytes >> 20) + " MB";
        return false;
    }
    std::ifstream in(Path, std::ios::binary);
    if (!in) {
        Error = "cannot be opened";
        return false;
    }
    Bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (in.bad()) {
        Error = "cannot be read";
        return false;
    }
    return true;
}

// True when Inner, both canonical, lies inside Outer.
bool IsInside(const fs::path& Inner, const fs::path& Outer) {
    // Whole components are compared, not text: /cards/ab is not inside /cards/a. Equal paths count
    // as inside, so the name "." passes here and is then refused as no regular file.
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
    std::error_code ec;
    if (!fs::is_directory(Dir, ec)) {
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
    // Dir is captured by value because the reader is kept in the card and called after this
    // function has returned.
    return [Dir](const String& Name, String& Bytes, String& Error) {
        const fs::path rel(Name);
        if (Name.empty() || rel.is_absolute() || rel.has_root_name() || rel.has_root_directory()) {
            Error = "the file '" + Name + "' must be named relative to the card's folder";
            return false;
        }
        for (const fs::path& part : rel)
            if (part == "..") {
                Error = "the file '" + Name + "' must not leave the card's folder (\"..\")";
                return false;
            }
        std::error_code ec;
        const fs::path root = fs::canonical(Dir, ec);
        if (ec) {
            Error = "the card's folder " + Dir + " cannot be read";
            return false;
        }
        // Unlike canonical, this accepts a path whose end does not exist, so an absent picture
        // gets as far as ReadWholeFile and is reported as missing.
        const fs::path target = fs::weakly_canonical(root / rel, ec);
        if (ec || !IsInside(target, root)) {
            Error = "the file '" + Name + "' leads out of the card's folder";
            return false;
        }
        String why;
        if (!ReadWholeFile(target, Bytes, why)) {
            Error = "the file '" + Name + "' " + why;
            return false;
        }
        return true;
    };
}
