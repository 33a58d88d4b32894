// A card folder is outside input: its names reach messages only quoted and escaped, and its
// files are opened without waiting on a FIFO, each refusal saying what is wrong with the file.
#include "app/CardFolder.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

TEST(QuotedText, EscapesWhatCouldForgeOrHideALine) {
    struct Case {
        String Text;
        const char* Shown;
    };
    const Case cases[] = {
        {"board.jpg", "'board.jpg'"},
        {"", "''"},
        {"Fotografie über Platine.jpg", "'Fotografie über Platine.jpg'"},
        {"x\nfake.form: no problems found", "'x\\nfake.form: no problems found'"},
        {"\x1b[31mred\r\t", "'\\x1b[31mred\\r\\t'"},
        {String("a\0b", 3), "'a\\x00b'"},
        {"it's a\\b", "'it\\'s a\\\\b'"},
        {"\x7f", "'\\x7f'"},
        // Latin-1 that is not UTF-8, and a C1 control written in UTF-8.
        {"caf\xe9", "'caf\\xe9'"},
        {"\xc2\x9b"
         "31m",
         "'\\u009b31m'"},
        // A right-to-left override would show the rest of the line reversed.
        {"gpj.\xe2\x80\xae"
         "exe",
         "'gpj.\\u202eexe'"},
        // Overlong and truncated sequences are bytes, not characters.
        {"\xc0\xaf\xe2\x80", "'\\xc0\\xaf\\xe2\\x80'"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(QuotedText(c.Text), c.Shown);
}

// Runs Body in a child process as an ordinary user when the tests run as root, for whom no
// permission is ever denied; answers what Body answered.
String AsOrdinaryUser(const std::function<String()>& Body) {
    if (geteuid() != 0) return Body();
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) return "no pipe";
    const pid_t child = fork();
    if (child == 0) {
        close(pipeEnds[0]);
        String said = "could not become an ordinary user";
        if (setgid(65534) == 0 && setuid(65534) == 0) said = Body();
        const ssize_t written = write(pipeEnds[1], said.data(), said.size());
        _exit(written == static_cast<ssize_t>(said.size()) ? 0 : 1);
    }
    close(pipeEnds[1]);
    String said;
    char buffer[256];
    for (ssize_t n; (n = read(pipeEnds[0], buffer, sizeof buffer)) > 0;)
        said.append(buffer, static_cast<std::size_t>(n));
    close(pipeEnds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    return said;
}

class CardFolder : public ::testing::Test {
  protected:
    void SetUp() override {
        char name[] = "/tmp/test_card_folder_XXXXXX";
        ASSERT_NE(mkdtemp(name), nullptr);
        FDir = name;
        // Open to the ordinary user that the permission cases run as.
        fs::permissions(FDir, fs::perms::all);
        Write("board.jpg", "picture bytes");
    }
    void TearDown() override {
        std::error_code ec;
        for (const auto& e :
             fs::recursive_directory_iterator(FDir, fs::directory_options::skip_permission_denied))
            if (!e.is_symlink() && e.is_directory(ec)) fs::permissions(e.path(), fs::perms::all);
        fs::permissions(FDir, fs::perms::all);
        fs::remove_all(FDir);
    }

    void Write(const String& Name, const String& Bytes) {
        fs::create_directories((FDir / Name).parent_path());
        std::ofstream(FDir / Name, std::ios::binary) << Bytes;
        fs::permissions(FDir / Name,
                        fs::perms::owner_all | fs::perms::group_read | fs::perms::others_read);
    }

    // What reading the picture Name says: its bytes, or the reason it was refused.
    String Read(const String& Name) const {
        return AsOrdinaryUser([&] {
            String bytes, error;
            // A read that waits on a FIFO never ends: end the test instead.
            alarm(10);
            const bool ok = CardFolderResources(FDir.string())(Name, bytes, error);
            alarm(0);
            return ok ? "read: " + bytes : error;
        });
    }

    fs::path FDir;
};

TEST_F(CardFolder, EachRefusalSaysWhatIsWrongWithTheFile) {
    struct Case {
        const char* Name;
        std::function<void(const fs::path&)> Make;
        const char* Said;
    };
    const Case cases[] = {
        {"board.jpg", [](const fs::path&) {}, "read: picture bytes"},
        {"sub/inner.jpg", [](const fs::path& D) { fs::create_directories(D / "sub"); },
         "the file 'sub/inner.jpg' is missing"},
        {"fifo.jpg",
         [](const fs::path& D) { ASSERT_EQ(mkfifo((D / "fifo.jpg").c_str(), 0666), 0); },
         "the file 'fifo.jpg' is not a regular file"},
        {"folder.jpg", [](const fs::path& D) { fs::create_directory(D / "folder.jpg"); },
         "the file 'folder.jpg' is a folder, not a file"},
        {"locked.jpg",
         [](const fs::path& D) {
             std::ofstream(D / "locked.jpg") << "x";
             fs::permissions(D / "locked.jpg", fs::perms::none);
         },
         "the file 'locked.jpg' cannot be read: permission denied"},
        {"closed/inner.jpg",
         [](const fs::path& D) {
             fs::create_directory(D / "closed");
             std::ofstream(D / "closed/inner.jpg") << "x";
             fs::permissions(D / "closed", fs::perms::none);
         },
         "the file 'closed/inner.jpg' cannot be read: permission denied"},
        {"loop/inner.jpg",
         [](const fs::path& D) {
             fs::create_directory_symlink("loop2", D / "loop");
             fs::create_directory_symlink("loop", D / "loop2");
         },
         "the file 'loop/inner.jpg' cannot be reached: its symbolic links form a loop"},
        {"outside.jpg",
         [](const fs::path& D) { fs::create_symlink("/etc/hostname", D / "outside.jpg"); },
         "the file 'outside.jpg' leads out of the card's folder"},
        {"../board.jpg", [](const fs::path&) {},
         "the file '../board.jpg' must not leave the card's folder (\"..\")"},
        {"/etc/hostname", [](const fs::path&) {},
         "the file '/etc/hostname' must be named relative to the card's folder"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        c.Make(FDir);
        EXPECT_EQ(Read(c.Name), c.Said);
    }
}

// The system would take the name as ending at the NUL and open board.jpg.
TEST_F(CardFolder, ANameWithANulIsRefused) {
    EXPECT_EQ(Read(String("board.jpg\0.evil", 15)),
              "the file 'board.jpg\\x00.evil' holds a NUL byte, which no file name can hold");
}

TEST_F(CardFolder, TheDescriptionItselfIsReadTheSameWay) {
    struct Case {
        std::function<void(const fs::path&)> Make;
        const char* Said; // after the folder's name
    };
    const Case cases[] = {
        {[](const fs::path& D) { std::ofstream(D / "MainForm.form") << "object"; }, ""},
        {[](const fs::path&) {}, "/MainForm.form: the file is missing"},
        {[](const fs::path& D) { ASSERT_EQ(mkfifo((D / "MainForm.form").c_str(), 0666), 0); },
         "/MainForm.form: the file is not a regular file"},
        {[](const fs::path& D) {
             std::ofstream(D / "MainForm.form") << "object";
             fs::permissions(D, fs::perms::owner_read | fs::perms::owner_write |
                                    fs::perms::group_read | fs::perms::others_read);
         },
         "/MainForm.form: the file cannot be read: permission denied"},
    };
    for (const Case& c : cases) {
        fs::remove(FDir / "MainForm.form");
        c.Make(FDir);
        const String said = AsOrdinaryUser([&] {
            TCardDescription card;
            String error;
            alarm(10);
            const bool ok = ReadCardFolder(FDir.string(), card, error);
            alarm(0);
            return ok ? String() : error;
        });
        fs::permissions(FDir, fs::perms::all);
        EXPECT_EQ(said, *c.Said ? FDir.string() + c.Said : String());
    }
}

} // namespace
