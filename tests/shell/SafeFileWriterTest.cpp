// gtest comes first: the X headers define None, which gtest uses as a name.
#include <gtest/gtest.h>

#include "shell/SafeFileWriter.h"

#include "model/format/TextFormat.h"

#include "tests/shell/SmallFileSystem.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fstream>
#include <sstream>
#include <string>

namespace {

// Each test gets a fresh temporary folder from mkdtemp, and TearDown removes it together with
// anything left inside.
class SafeFileWriterFixture : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp fills in the X's in place, so after the call pattern holds the folder's path.
        char pattern[] = "/tmp/quiran-safe-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir = pattern;
    }
    void TearDown() override { std::system(("rm -rf '" + dir + "'").c_str()); }

    std::string Path(const char* name) const { return dir + "/" + name; }

    static std::string ReadAll(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
    static void WriteText(const std::string& path, const char* text) {
        std::ofstream(path, std::ios::binary) << text;
    }
    // Every entry of the folder but "." and "..": no temporary may be left behind.
    int EntryCount() const {
        int count = 0;
        DIR* folder = opendir(dir.c_str());
        while (dirent* entry = readdir(folder)) {
            // This skips "." and "..". A hidden name like ".quiran" still counts, because its
            // second character is neither the terminator nor a dot.
            if (entry->d_name[0] != '.' || (entry->d_name[1] != '\0' && entry->d_name[1] != '.'))
                ++count;
        }
        closedir(folder);
        return count;
    }

    std::string dir;
};

// The old text is longer than the new, so a leftover tail would show if the file were overwritten
// in place. The target must stay untouched until Commit, keep its 0640 mode, and leave no
// temporary behind.
TEST_F(SafeFileWriterFixture, ReplacesAnExistingFileAndKeepsItsMode) {
    const std::string path = Path("a.arc");
    WriteText(path, "old text that is longer than the new one\n");
    ASSERT_EQ(chmod(path.c_str(), 0640), 0);

    SafeFileWriter writer;
    ASSERT_EQ(writer.Open(path.c_str(), SafeFileWriter::kExistingFile), 0);
    writer.Stream() << "new\n";
    EXPECT_EQ(ReadAll(path), "old text that is longer than the new one\n"); // not yet
    ASSERT_EQ(writer.Commit(), 0);

    EXPECT_EQ(ReadAll(path), "new\n");
    struct stat status;
    ASSERT_EQ(stat(path.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 07777, 0640u);
    EXPECT_EQ(EntryCount(), 1);
}

// The first 100 characters go in one put at a time and the rest in one insert. The file must hold
// all 5000 rows exactly.
TEST_F(SafeFileWriterFixture, WritesLongTextsWhole) {
    const std::string path = Path("long.arc");
    std::string text;
    for (int i = 0; i < 5000; ++i)
        text += "0110100111010010 row " + std::to_string(i) + "\n";
    SafeFileWriter writer;
    ASSERT_EQ(writer.Open(path.c_str(), SafeFileWriter::kNewFile), 0);
    for (char c : text.substr(0, 100))
        writer.Stream().put(c); // one character at a time, too
    writer.Stream() << text.substr(100);
    ASSERT_EQ(writer.Commit(), 0);
    EXPECT_EQ(ReadAll(path), text);
}

// Each case fails in Open with its own errno: a missing file when only an existing one is allowed,
// an existing file when only a new one is allowed, a folder, a missing parent folder, and an empty
// path.
TEST_F(SafeFileWriterFixture, RefusesTargetsThatDoNotFit) {
    const std::string existing = Path("there.arc");
    WriteText(existing, "x");
    ASSERT_EQ(mkdir(Path("folder").c_str(), 0755), 0);
    struct Case {
        std::string path;
        SafeFileWriter::Target target;
        int error;
    };
    const Case cases[] = {
        {Path("missing.arc"), SafeFileWriter::kExistingFile, ENOENT}, // Save never creates
        {existing, SafeFileWriter::kNewFile, EEXIST},
        {Path("folder"), SafeFileWriter::kExistingFile, EISDIR},
        {Path("nowhere/a.arc"), SafeFileWriter::kNewFile, ENOENT},
        {"", SafeFileWriter::kNewFile, ENOENT},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        SafeFileWriter writer;
        EXPECT_EQ(writer.Open(c.path.c_str(), c.target), c.error);
    }
    // The failed Opens must leave there.arc unchanged and create nothing, so the folder holds only
    // there.arc and folder.
    EXPECT_EQ(ReadAll(existing), "x");
    EXPECT_EQ(EntryCount(), 2);
}

// A target that is there (or may be made) but whose new file cannot be: the failure is one of
// writing, which Commit gives, not one of the target, which Open gives.
TEST(SafeFileWriterOnAReadOnlyDisk, OpensTheTargetAndFailsOnCommit) {
    // If a small file system can't be set up here, the test is skipped rather than failed.
    SmallFileSystem disk("/tmp/quiran-ro-XXXXXX", 64);
    if (!disk.Ok()) GTEST_SKIP() << disk.Error();
    const std::string existing = disk.Path("a.arc");
    std::ofstream(existing, std::ios::binary) << "old\n";
    ASSERT_TRUE(disk.MakeReadOnly()) << std::strerror(errno);
    struct Case {
        std::string path;
        SafeFileWriter::Target target;
    };
    const Case cases[] = {
        {existing, SafeFileWriter::kExistingFile},
        {existing, SafeFileWriter::kAnyFile},
        {disk.Path("new.arc"), SafeFileWriter::kNewFile},
        {disk.Path("new.arc"), SafeFileWriter::kAnyFile},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path + " as target " + std::to_string(c.target));
        SafeFileWriter writer;
        // Open succeeds for each target even on the read-only disk. The write fails on the stream,
        // and Commit reports EROFS.
        EXPECT_EQ(writer.Open(c.path.c_str(), c.target), 0);
        writer.Stream() << "new\n";
        EXPECT_TRUE(writer.Stream().fail());
        EXPECT_EQ(writer.Commit(), EROFS);
    }
    std::ifstream in(existing, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str(), "old\n");
    // No case may leave new.arc behind, and a.arc must still hold its old text.
    EXPECT_NE(access(disk.Path("new.arc").c_str(), F_OK), 0);
    // The file system is read-only: the destructor cannot remove the file, the mount goes with
    // the process.
    unlink(existing.c_str());
}

// Destroying the writer without Commit leaves the target as it was and removes the temporary.
TEST_F(SafeFileWriterFixture, LeavesTheTargetWhenNotCommitted) {
    const std::string path = Path("a.arc");
    WriteText(path, "old\n");
    {
        SafeFileWriter writer;
        ASSERT_EQ(writer.Open(path.c_str(), SafeFileWriter::kExistingFile), 0);
        writer.Stream() << "partial";
    }
    EXPECT_EQ(ReadAll(path), "old\n");
    EXPECT_EQ(EntryCount(), 1);
}

// The settings files are made on their first save and replaced on later ones.
TEST_F(SafeFileWriterFixture, AnyFileIsMadeOrReplacedButNeverAnythingElse) {
    const std::string path = Path(".quiran");
    for (const char* text : {"first\n", "second\n"}) {
        SafeFileWriter writer;
        ASSERT_EQ(writer.Open(path.c_str(), SafeFileWriter::kAnyFile), 0);
        writer.Stream() << text;
        ASSERT_EQ(writer.Commit(), 0);
        EXPECT_EQ(ReadAll(path), text);
    }
    ASSERT_EQ(mkfifo(Path("fifo").c_str(), 0600), 0);
    SafeFileWriter writer;
    EXPECT_EQ(writer.Open(Path("fifo").c_str(), SafeFileWriter::kAnyFile), EISDIR);
    // Only .quiran and the FIFO remain, so the refused Open left no temporary.
    EXPECT_EQ(EntryCount(), 2);
}

// A failed save reports after Discard: its partial copy is gone by then.
TEST_F(SafeFileWriterFixture, DiscardRemovesTheNewFileAtOnce) {
    const std::string path = Path("a.arc");
    WriteText(path, "old\n");
    SafeFileWriter writer;
    ASSERT_EQ(writer.Open(path.c_str(), SafeFileWriter::kExistingFile), 0);
    // Flushing makes the temporary appear as a second entry. Discard removes it at once, and a
    // later Commit fails and leaves the target alone.
    writer.Stream() << "partial" << std::flush;
    EXPECT_EQ(EntryCount(), 2);
    writer.Discard();
    EXPECT_EQ(EntryCount(), 1);
    EXPECT_EQ(ReadAll(path), "old\n");
    EXPECT_NE(writer.Commit(), 0);
    EXPECT_EQ(ReadAll(path), "old\n");
}

TEST_F(SafeFileWriterFixture, FailedStreamOrRenameKeepsTheOldFile) {
    const std::string path = Path("a.arc");
    WriteText(path, "old\n");
    {
        SafeFileWriter writer;
        ASSERT_EQ(writer.Open(path.c_str(), SafeFileWriter::kExistingFile), 0);
        writer.Stream() << "half";
        // Setting failbit by hand is enough to make Commit return EIO and keep the old file.
        writer.Stream().setstate(std::ios::failbit); // a writer that recorded an error
        EXPECT_EQ(writer.Commit(), EIO);
    }
    EXPECT_EQ(ReadAll(path), "old\n");

    // The folder goes away between opening and committing: the rename fails.
    const std::string sub = Path("sub");
    ASSERT_EQ(mkdir(sub.c_str(), 0755), 0);
    SafeFileWriter writer;
    ASSERT_EQ(writer.Open((sub + "/b.arc").c_str(), SafeFileWriter::kNewFile), 0);
    // The folder is moved after Open, so the rename inside Commit fails and no b.arc appears in
    // the moved folder.
    ASSERT_EQ(rename(sub.c_str(), Path("moved").c_str()), 0);
    writer.Stream() << "text\n";
    EXPECT_NE(writer.Commit(), 0);
    EXPECT_NE(access((Path("moved") + "/b.arc").c_str(), F_OK), 0);
}

// The program must end during a save: the next write to the disk fails, and the commit with it;
// the new file goes and the old one stays.
TEST_F(SafeFileWriterFixture, AStopRequestFailsTheNextWriteAndKeepsTheOldFile) {
    const std::string path = Path("a.arc");
    WriteText(path, "old\n");
    // A static local lets the captureless lambda read the flag. It is reset each run because a
    // static keeps its value between runs.
    static bool stop;
    stop = false;
    SetStopRequest([] { return stop; });
    {
        SafeFileWriter writer;
        ASSERT_EQ(writer.Open(path.c_str(), SafeFileWriter::kExistingFile), 0);
        const std::string block(64 * 1024, 'x');
        writer.Stream() << block;
        // Before the stop request the stream is still good. After it, the next block fails and
        // Commit returns EINTR.
        EXPECT_TRUE(writer.Stream().good());
        stop = true;
        writer.Stream() << block;
        EXPECT_FALSE(writer.Stream().good());
        EXPECT_EQ(writer.Commit(), EINTR);
        // The count is 1 while the writer still exists, so the failed Commit has already removed
        // the temporary.
        EXPECT_EQ(EntryCount(), 1);
    }
    // The hook is reset so later tests don't see it.
    SetStopRequest(nullptr);
    EXPECT_EQ(ReadAll(path), "old\n");
}

// A file created by someone else after a kNewFile Open is not replaced. Commit returns EEXIST, and
// the other file's text stays.
TEST_F(SafeFileWriterFixture, NewFileAppearingMeanwhileIsNotReplaced) {
    const std::string path = Path("new.arc");
    SafeFileWriter writer;
    ASSERT_EQ(writer.Open(path.c_str(), SafeFileWriter::kNewFile), 0);
    WriteText(path, "someone else's\n");
    writer.Stream() << "mine\n";
    EXPECT_EQ(writer.Commit(), EEXIST);
    EXPECT_EQ(ReadAll(path), "someone else's\n");
    EXPECT_EQ(EntryCount(), 1);
}

// Opening through a symbolic link replaces the file it points to. lstat shows that the link itself
// is still a link.
TEST_F(SafeFileWriterFixture, ReplacesTheFileBehindALink) {
    const std::string path = Path("real.arc");
    const std::string link = Path("link.arc");
    WriteText(path, "old\n");
    ASSERT_EQ(symlink(path.c_str(), link.c_str()), 0);
    SafeFileWriter writer;
    ASSERT_EQ(writer.Open(link.c_str(), SafeFileWriter::kExistingFile), 0);
    writer.Stream() << "new\n";
    ASSERT_EQ(writer.Commit(), 0);
    EXPECT_EQ(ReadAll(path), "new\n");
    struct stat status;
    ASSERT_EQ(lstat(link.c_str(), &status), 0);
    EXPECT_TRUE(S_ISLNK(status.st_mode));
}

} // namespace
