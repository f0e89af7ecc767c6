// SPDX-License-Identifier: GPL-3.0-or-later
// Every file the program writes and reads, under the faults users and attackers bring: a full
// disk, links planted at the temporary names, FIFOs and /dev/zero where a file should be, two
// processes saving at once, and a kill in the middle of a save.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>

#include "app/ExportWav.h"
#include "app/ScoreCommand.h"
#include "app/Screenshot.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/ConfigFiles.h"
#include "engine/platform/FileFaults.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/RegularFile.h"
#include "files/TextFileStore.h"
#include "menu/AdAppKey.h"

using namespace quorix;

namespace fs = std::filesystem;

namespace {

std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}
void writeFile(const fs::path& p, const std::string& bytes) { std::ofstream(p, std::ios::binary) << bytes; }

std::set<std::string> entriesOf(const fs::path& dir) {
    std::set<std::string> names;
    for (const auto& e : fs::directory_iterator(dir)) names.insert(e.path().filename().string());
    return names;
}

struct Scratch {
    fs::path path;
    Scratch() {
        std::string pattern = (fs::temp_directory_path() / "quorix-faults-XXXXXX").string();
        if (mkdtemp(pattern.data())) path = pattern;
    }
    ~Scratch() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
};

// One writer of the program: it replaces the file at the path and says whether it succeeded.
struct Writer {
    const char* name;
    const char* file;  // the target's name in its folder
    std::function<bool(const fs::path& target)> write;
    const char* old = "the old file";  // a file of the kind, there before the write
};

const std::vector<Writer>& writers() {
    static const std::vector<Writer> all = {
        {"preferences", "preferences.ini",
         [](const fs::path& t) { return engine::Preferences(t.string()).setInt("setAnimate", 0); },
         "# quorix preferences v1\nsetAnimate=1\n"},
        {"text file", "notes.txt",
         [](const fs::path& t) {
             return !TextFileStore(t.parent_path().string()).write(t.filename().string(), std::string(300000, 'K'));
         }},
        {"export-wav WAV", "out.wav",
         [](const fs::path& t) {
             quorix::ExportOptions o;
             o.out = t.string();
             o.seconds = 30;  // far more than the small disk holds
             std::string err;
             return quorix::runExportWav(o, err) == 0;
         }},
        {"export-wav --received", "received.txt",
         [](const fs::path& t) {
             Scratch roomy;
             quorix::ExportOptions o;
             o.out = (roomy.path / "out.wav").string();
             o.seconds = 3;
             o.received = t.string();
             std::string err;
             return quorix::runExportWav(o, err) == 0;
         }},
        {"screenshot PNG", "shot.png",
         [](const fs::path& t) {
             quorix::ScreenshotOptions o;
             o.out = t.string();
             o.scene = "MenuScene";
             std::string err;
             return quorix::runScreenshot(o, err) == 0;
         }},
    };
    return all;
}

struct FileFaultsTest : ::testing::Test {
    Scratch scratch;
    void SetUp() override { engine::fileFaultForTests = nullptr; }
    void TearDown() override { engine::fileFaultForTests = nullptr; }
};

// A small file system that is full: a tmpfs mounted for the test where it may mount one (root),
// else a write that fails as a full disk's does.
class FullDisk {
public:
    explicit FullDisk(const fs::path& at) : dir_(at / "small") {
        fs::create_directories(dir_);
        mounted_ = ::mount("tmpfs", dir_.c_str(), "tmpfs", 0, "size=256k") == 0;
    }
    ~FullDisk() {
        engine::fileFaultForTests = nullptr;
        if (mounted_) ::umount2(dir_.c_str(), MNT_DETACH);
    }
    const fs::path& dir() const { return dir_; }
    bool real() const { return mounted_; }
    // Call once the old files are in place.
    void fill() {
        if (!mounted_) {
            engine::fileFaultForTests = [](engine::FileStep step, const std::string&) {
                return step == engine::FileStep::Write ? std::make_error_code(std::errc::no_space_on_device)
                                                       : std::error_code{};
            };
            return;
        }
        const int fd = ::open((dir_ / "filler").c_str(), O_WRONLY | O_CREAT, 0600);
        const std::string block(4096, 'f');
        while (::write(fd, block.data(), block.size()) > 0) {
        }
        ::close(fd);
    }

private:
    fs::path dir_;
    bool mounted_ = false;
};

TEST_F(FileFaultsTest, OnAFullDiskEveryWriteFailsAndKeepsTheOldFile) {
    for (const Writer& w : writers()) {
        SCOPED_TRACE(w.name);
        FullDisk disk(scratch.path);
        const fs::path target = disk.dir() / w.file;
        writeFile(target, w.old);
        disk.fill();
        EXPECT_FALSE(w.write(target));
        engine::fileFaultForTests = nullptr;
        EXPECT_EQ(readFile(target), w.old);
        std::set<std::string> expected{w.file};
        if (disk.real()) expected.insert("filler");
        EXPECT_EQ(entriesOf(disk.dir()), expected) << "no temporary left behind";
    }
}

TEST_F(FileFaultsTest, ALinkPlantedAtEveryTemporaryNameIsNeverWrittenThrough) {
    for (const Writer& w : writers()) {
        SCOPED_TRACE(w.name);
        const fs::path dir = scratch.path / w.name;
        fs::create_directories(dir);
        const fs::path victim = scratch.path / (std::string(w.name) + ".victim");
        writeFile(victim, "not yours");
        const fs::path target = dir / w.file;
        // The fixed name older versions used, and every name the writer tries before it gets one.
        fs::create_symlink(victim, target.string() + ".tmp");
        int planted = 0;
        engine::fileFaultForTests = [&](engine::FileStep step, const std::string& path) {
            if (step == engine::FileStep::Create && planted < 5) {
                ++planted;
                fs::create_symlink(victim, path);
            }
            return std::error_code{};
        };
        EXPECT_TRUE(w.write(target));
        engine::fileFaultForTests = nullptr;
        EXPECT_EQ(planted, 5);
        EXPECT_EQ(readFile(victim), "not yours");
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(target)));
        EXPECT_GT(fs::file_size(target), 0u);
    }
}

TEST_F(FileFaultsTest, ATargetThatIsADeviceOrFifoIsRefusedAndLeftInPlace) {
    const fs::path fifo = scratch.path / "fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    for (const Writer& w : writers()) {
        if (std::string(w.name) == "preferences" || std::string(w.name) == "text file") continue;  // fixed names
        SCOPED_TRACE(w.name);
        EXPECT_FALSE(w.write(fifo));
        EXPECT_TRUE(fs::is_fifo(fifo));
    }
    EXPECT_EQ(engine::writeFileAtomically("/dev/null", "x"), engine::FileError::NotRegular);
    EXPECT_TRUE(fs::is_character_file("/dev/null"));
}

// One reader of the program, given what sits at the path it reads; true when it came back with
// "no usable file" rather than blocking or reading without end.
struct Reader {
    const char* name;
    const char* file;
    std::function<bool(const fs::path& dir, const fs::path& path)> read;
};

TEST_F(FileFaultsTest, AFifoOrDevZeroAtEveryReadIsRefusedAtOnce) {
    const Reader readers[] = {
        {"preferences", "preferences.ini",
         [](const fs::path&, const fs::path& p) {
             engine::Preferences prefs(p.string());
             return !prefs.hasKey("setAnimate") && !prefs.keptAside().empty();
         }},
        {"settings", "settings.ini",
         [](const fs::path& d, const fs::path&) { return quorix::readAdAppKey(d.string()).empty(); }},
        {"text file", "t.txt",
         [](const fs::path& d, const fs::path&) {
             return TextFileStore(d.string()).read("t.txt").problem == ReadProblem::NotRegular;
         }},
        {"text preview", "t.txt",
         [](const fs::path& d, const fs::path&) {
             return TextFileStore(d.string()).preview("t.txt").problem == ReadProblem::NotRegular;
         }},
        {"--text-file", "t.txt",
         [](const fs::path& d, const fs::path& p) {
             quorix::ExportOptions o;
             o.out = (d / "out.wav").string();
             o.textFile = p.string();
             std::string err;
             return quorix::runExportWav(o, err) != 0 && err.find("not a regular file") != std::string::npos;
         }},
        {"score", "copy.txt",
         [](const fs::path& d, const fs::path& p) {
             writeFile(d / "sent.txt", "CQ");
             std::ostringstream out, err;
             return quorix::runScoreCommand({(d / "sent.txt").string(), p.string()}, out, err) != 0 &&
                    !err.str().empty();
         }},
        {"old preferences moved over", "preferences.ini",
         [](const fs::path& d, const fs::path& p) {
             const std::string line = engine::moveFileOnce(p.string(), (d / "new" / "preferences.ini").string());
             return line.find("could not read") != std::string::npos && !fs::exists(d / "new" / "preferences.ini");
         }},
    };
    for (const Reader& r : readers) {
        for (const char* what : {"FIFO", "/dev/zero", "folder"}) {
            SCOPED_TRACE(std::string(r.name) + " from a " + what);
            const fs::path dir = scratch.path / (std::string(r.name) + "-" + what);
            fs::create_directories(dir);
            const fs::path at = dir / r.file;
            if (std::string(what) == "FIFO") ASSERT_EQ(::mkfifo(at.c_str(), 0600), 0);
            else if (std::string(what) == "folder") fs::create_directory(at);
            else fs::create_symlink("/dev/zero", at);
            // A reader that blocks ends the test run here instead of hanging it.
            ::alarm(30);
            EXPECT_TRUE(r.read(dir, at));
            ::alarm(0);
        }
    }
}

// Runs body in a child process; the child's exit status is its result.
pid_t inChild(const std::function<int()>& body) {
    const pid_t pid = ::fork();
    if (pid == 0) ::_exit(body());
    return pid;
}

int exitCodeOf(pid_t pid) {
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

TEST_F(FileFaultsTest, TwoProcessesSavingAtOnceNeverFailAndReadersAlwaysSeeAWholeFile) {
    const std::string path = (scratch.path / "preferences.ini").string();
    ASSERT_TRUE(engine::Preferences(path).setInt("setAnimate", 1));
    int pipeFds[2];
    ASSERT_EQ(::pipe(pipeFds), 0);
    const auto saver = [&](int id) {
        return [&, id] {
            ::close(pipeFds[0]);
            engine::Preferences prefs(path);
            int failures = 0;
            for (int i = 0; i < 300; ++i) {
                if (!prefs.setInt("setAnimate", i % 2)) ++failures;
                if (!prefs.setInt("writer" + std::to_string(id), i)) ++failures;
                if (i == 0) (void)!::write(pipeFds[1], "s", 1);
            }
            return failures > 0 ? 1 : 0;
        };
    };
    const pid_t a = inChild(saver(1));
    const pid_t b = inChild(saver(2));
    ::close(pipeFds[1]);
    char c[2];
    for (int got = 0; got < 2;) {  // both have saved once and go on
        const ssize_t n = ::read(pipeFds[0], c, 2 - got);
        ASSERT_GT(n, 0);
        got += static_cast<int>(n);
    }
    int torn = 0;
    for (int i = 0; i < 300; ++i) {
        const engine::FileBytes file = engine::readRegularFile(path, engine::kSettingsFileLimit);
        std::map<std::string, int> values;
        std::map<std::string, float> reals;
        if (file.error || !engine::Preferences::parse(file.bytes, values, reals) || !values.count("setAnimate")) ++torn;
    }
    ::close(pipeFds[0]);
    EXPECT_EQ(exitCodeOf(a), 0) << "every save of the first process succeeded";
    EXPECT_EQ(exitCodeOf(b), 0) << "every save of the second process succeeded";
    EXPECT_EQ(torn, 0);
}

TEST_F(FileFaultsTest, AKillDuringASaveLeavesTheOldOrTheNewFileWholeAndTheLeftoverGoes) {
    const std::string a(200000, 'a'), b(100000, 'b');
    const auto prefsText = [](int v) { return "# quorix preferences v1\nsetAnimate=" + std::to_string(v) + "\n"; };
    const struct {
        const char* name;
        const char* file;
        std::function<void(const fs::path& dir, bool second)> save;
        std::function<bool(const std::string& content)> whole;
    } cases[] = {
        {"text file", "x.txt",
         [&](const fs::path& d, bool second) { TextFileStore(d.string()).write("x.txt", second ? b : a); },
         [&](const std::string& now) { return now == a || now == b; }},
        {"any file", "x.txt",
         [&](const fs::path& d, bool second) { engine::writeFileAtomically((d / "x.txt").string(), second ? b : a); },
         [&](const std::string& now) { return now == a || now == b; }},
        {"preferences", "preferences.ini",
         [](const fs::path& d, bool second) {
             engine::Preferences((d / "preferences.ini").string()).setInt("setAnimate", second ? 1 : 0);
         },
         [&](const std::string& now) { return now == prefsText(0) || now == prefsText(1); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path dir = scratch.path / c.name;
        fs::create_directories(dir);
        c.save(dir, false);
        for (int round = 0; round < 20; ++round) {
            int pipeFds[2];
            ASSERT_EQ(::pipe(pipeFds), 0);
            const pid_t child = inChild([&] {
                ::close(pipeFds[0]);
                for (int i = 0;; ++i) {
                    c.save(dir, i % 2 == 1);
                    (void)!::write(pipeFds[1], "s", 1);
                }
                return 0;
            });
            ::close(pipeFds[1]);
            // A different number of whole saves each round, then the kill lands wherever it lands.
            char ch;
            for (int k = 0; k <= round % 4; ++k) ASSERT_EQ(::read(pipeFds[0], &ch, 1), 1);
            ::kill(child, SIGKILL);
            exitCodeOf(child);
            ::close(pipeFds[0]);
            const std::string now = readFile(dir / c.file);
            EXPECT_TRUE(c.whole(now)) << "round " << round << ": " << now.size() << " bytes";
        }
        // Leftovers of killed saves are removed when the folder is next opened (once they are a
        // few seconds old, so that a live writer's temporary is never taken).
        for (const auto& e : fs::directory_iterator(dir))
            fs::last_write_time(e.path(), fs::file_time_type::clock::now() - std::chrono::minutes(1));
        if (std::string(c.file) == "preferences.ini") engine::Preferences((dir / c.file).string());
        else ASSERT_FALSE(TextFileStore(dir.string()).createFolder());
        EXPECT_EQ(entriesOf(dir), std::set<std::string>{c.file});
    }
}

TEST_F(FileFaultsTest, ALiveWritersTemporaryIsNotSweptAway) {
    engine::AtomicFile live;
    ASSERT_FALSE(live.open((scratch.path / "x.txt").string()));
    ASSERT_FALSE(live.write("new"));
    fs::last_write_time(live.tempPath(), fs::file_time_type::clock::now() - std::chrono::minutes(1));
    engine::removeStaleTemporaries(scratch.path.string());
    EXPECT_FALSE(live.commit()) << "the sweep left the locked temporary alone";
    EXPECT_EQ(readFile(scratch.path / "x.txt"), "new");
}

TEST_F(FileFaultsTest, AnExportTakesAwayTheLeftoverOfAKilledOneInItsFolder) {
    // What a killed export leaves: its temporary, long since unlocked.
    const fs::path leftover = scratch.path / (std::string(engine::AtomicFile::kTempPrefix) + "killedExport");
    writeFile(leftover, std::string(100000, '\0'));
    fs::last_write_time(leftover, fs::file_time_type::clock::now() - std::chrono::minutes(1));
    quorix::ExportOptions o;
    o.out = (scratch.path / "out.wav").string();
    o.seconds = 1;
    std::string err;
    ASSERT_EQ(quorix::runExportWav(o, err), 0) << err;
    EXPECT_EQ(entriesOf(scratch.path), std::set<std::string>{"out.wav"});
}

}  // namespace
