// The file layer on a real disk: what counts as missing and what as a failed read, atomic
// replacement that never follows a planted link, links kept as links, stale temporary files,
// dated copies. Faults a test cannot make as root come through the layer's seam.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

#include "engine/core/FileReplacement.h"
#include "engine/core/Files.h"
#include "tests/support/EngineTest.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using engine::FileRead;

class FilesTest : public ::testing::Test {
protected:
    void TearDown() override { engine::FileFaults::Clear(); }

    // Writes straight through the standard library, so the set-up doesn't depend on the layer
    // being tested. The temporary stream closes at the end of the statement, which puts the bytes
    // in the file before the next step.
    static void Put(const fs::path& file, const std::string& text) {
        std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
    }
    static std::string Get(const fs::path& file) {
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    // Names in the folder other than `keep`.
    std::vector<std::string> Others(const fs::path& folder, std::set<std::string> keep) const {
        std::vector<std::string> out;
        // Looks at this one folder without descending, and in no defined order, so a caller that
        // expects several names has to sort them. Most callers expect an empty list, as proof that
        // no temporary file was left behind.
        for (const auto& e : fs::directory_iterator(folder))
            if (!keep.contains(e.path().filename().string()))
                out.push_back(e.path().filename().string());
        return out;
    }

    testsupport::TempDir dir{"files"};
    testsupport::LogCapture log;
};

TEST_F(FilesTest, MissingIsMissingAndEveryOtherFailureIsAFailureWithItsReason) {
    Put(dir / "plain", "bytes");
    Put(dir / "file-as-folder", "x");
    fs::create_directory(dir / "folder");
    // Opening a pipe for reading normally blocks until someone writes to it, so a read that didn't
    // deal with this case would hang the test instead of failing it.
    ASSERT_EQ(::mkfifo((dir / "pipe").c_str(), 0644), 0);

    EXPECT_EQ(engine::ReadFile(dir / "plain").text, "bytes");
    // The third path runs through a plain file, for which the system reports ENOTDIR rather than
    // ENOENT. Both count as missing, and neither is logged.
    for (const char* missing : {"none", "no-folder/file", "file-as-folder/file"}) {
        EXPECT_EQ(engine::ReadFile(dir / missing).status, FileRead::Status::Missing) << missing;
    }
    EXPECT_TRUE(log.Lines().empty());

    struct Failure {
        const char* name;
        const char* reason;
    };
    for (const Failure f :
         {Failure{"folder", "Is a directory"}, Failure{"pipe", "not a regular file"}}) {
        // Cleared on every pass, so the count of one below speaks for this read alone.
        log.Clear();
        const FileRead r = engine::ReadFile(dir / f.name);
        EXPECT_EQ(r.status, FileRead::Status::Failed) << f.name;
        EXPECT_EQ(r.error.reason, f.reason);
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_EQ(log.Lines()[0],
                  "Files: cannot read " + (dir / f.name).string() + ": " + f.reason);
    }
}

TEST_F(FilesTest, ReadErrorsOfTheDiskComeThroughTheSeamAndForRealWithoutRoot) {
    const fs::path file = dir / "archive.json";
    Put(file, "progress");
    for (const int error : {EACCES, EIO}) {
        engine::FileFaults::FailReads(file, error);
        const FileRead r = engine::ReadFile(file);
        EXPECT_EQ(r.status, FileRead::Status::Failed);
        EXPECT_EQ(r.error.code, error);
        EXPECT_FALSE(engine::ReadWholeFile(file));
    }
    // An error code of 0 lifts the fault for this path, and the untouched file reads normally
    // again.
    engine::FileFaults::FailReads(file, 0);
    EXPECT_EQ(engine::ReadWholeFile(file), "progress");
    // An injected fault never makes a missing file look present.
    engine::FileFaults::FailReads(dir / "none", EIO);
    EXPECT_EQ(engine::ReadFile(dir / "none").status, FileRead::Status::Missing);

    if (::geteuid() == 0) return;  // root reads mode 000; the child-process test covers it
    ::chmod(file.c_str(), 0);
    // Here the refusal comes from the system and not from the seam. The file can still be deleted
    // afterwards, because removing it depends on the rights of its folder and not on its own mode.
    const FileRead r = engine::ReadFile(file);
    EXPECT_EQ(r.status, FileRead::Status::Failed);
    EXPECT_EQ(r.error.code, EACCES);
}

TEST_F(FilesTest, AtomicWriteUsesAFreshTemporaryAndNeverFollowsALinkAtTheOldName) {
    const fs::path file = dir / "a.json";
    const fs::path victim = dir / "victim";
    Put(victim, "not yours");
    // What older builds used as their one temporary name: a link there, and a folder.
    fs::create_symlink(victim, file.string() + ".tmp");
    // Opening the fixed name a.json.tmp for writing would go through the link and overwrite the
    // victim. The write has to succeed without using that name.
    ASSERT_TRUE(engine::WriteFileAtomically(file, "one"));
    EXPECT_EQ(Get(file), "one");
    EXPECT_EQ(Get(victim), "not yours");
    fs::remove(file.string() + ".tmp");
    // A folder can't be opened for writing, so a writer that depended on this name would fail here
    // instead of following a link.
    fs::create_directory(file.string() + ".tmp");
    ASSERT_TRUE(engine::WriteFileAtomically(file, "two"));
    EXPECT_EQ(Get(file), "two");
    EXPECT_EQ(Others(dir, {"a.json", "a.json.tmp", "victim"}), std::vector<std::string>{});
}

TEST_F(FilesTest, ALinkedFileStaysALinkAndItsTargetIsReplacedInItsOwnFolder) {
    fs::create_directory(dir / "real");
    fs::create_directory(dir / "data");
    Put(dir / "real" / "archive.json", "old");
    fs::create_symlink("../real/archive.json", dir / "data" / "persistentInfo.json");
    ::chmod((dir / "real" / "archive.json").c_str(), 0600);

    ASSERT_TRUE(engine::WriteFileAtomically(dir / "data" / "persistentInfo.json", "new"));
    EXPECT_TRUE(fs::is_symlink(dir / "data" / "persistentInfo.json"));
    EXPECT_EQ(Get(dir / "real" / "archive.json"), "new");
    // Replacing a file puts a new one in its place, so the old mode 0600 has to be carried over or
    // a private file could become readable to others. The mask keeps just the nine permission
    // bits.
    EXPECT_EQ(fs::status(dir / "real" / "archive.json").permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);
    // Neither folder may hold a leftover. The new file replaces the target in the target's own
    // folder, since a rename works only within one file system.
    EXPECT_EQ(Others(dir / "real", {"archive.json"}), std::vector<std::string>{});
    EXPECT_EQ(Others(dir / "data", {"persistentInfo.json"}), std::vector<std::string>{});

    // A dangling link gets its target made; a loop of links is refused.
    fs::create_symlink("made.json", dir / "data" / "dangling");
    ASSERT_TRUE(engine::WriteFileAtomically(dir / "data" / "dangling", "made"));
    EXPECT_EQ(Get(dir / "data" / "made.json"), "made");
    fs::create_symlink("loop-b", dir / "loop-a");
    fs::create_symlink("loop-a", dir / "loop-b");
    engine::FileError error;
    EXPECT_FALSE(engine::WriteFileAtomically(dir / "loop-a", "x", &error));
    // loop-a leads to loop-b and back again, so there is no final target to write. The system's
    // own code for this is passed on.
    EXPECT_EQ(error.code, ELOOP);
}

TEST_F(FilesTest, FailedWriteKeepsTheOldFileAndSaysWhy) {
    const fs::path file = dir / "a.json";
    ASSERT_TRUE(engine::WriteFileAtomically(file, "old"));
    struct Case {
        const char* name;
        fs::path path;
        int code;
    };
    Put(dir / "plain-file", "");
    engine::FileFaults::FailWrites(file, ENOSPC);
    // The first case fails through the seam. The second is a real failure: its parent, plain-file,
    // isn't a folder, so nothing can be created below it and the system answers ENOTDIR.
    for (const Case& c : {Case{"full disk", file, ENOSPC},
                          Case{"data folder is a file", dir / "plain-file" / "a.json", ENOTDIR}}) {
        // A new error for each case, so a code left from the first can't satisfy the check of the
        // second.
        engine::FileError error;
        EXPECT_FALSE(engine::WriteFileAtomically(c.path, "new", &error)) << c.name;
        EXPECT_EQ(error.code, c.code) << c.name;
        EXPECT_NE(error.message.find(error.reason), std::string::npos);
    }
    EXPECT_EQ(Get(file), "old");
    EXPECT_EQ(Others(dir, {"a.json", "plain-file"}), std::vector<std::string>{});

    if (::geteuid() == 0) return;  // root writes into read-only folders
    // The injected ENOSPC is still set for this path and would hide the real EACCES expected
    // below.
    engine::FileFaults::Clear();
    ::chmod(dir.c_str(), 0555);
    engine::FileError error;
    // The old file is itself still writable; it's the folder that refuses new names. A writer that
    // fell back to overwriting in place would succeed here and lose the guarantee of an atomic
    // replacement. The mode is put back before the checks so that the folder can be emptied again.
    EXPECT_FALSE(engine::WriteFileAtomically(file, "new", &error));
    ::chmod(dir.c_str(), 0755);
    EXPECT_EQ(error.code, EACCES);
    EXPECT_EQ(Get(file), "old");
}

TEST_F(FilesTest, StaleTemporariesAreClearedWithoutTouchingWhatTheyPointAt) {
    const fs::path file = dir / "a.json";
    Put(file, "archive");
    Put(dir / "victim", "keep");
    Put(dir / "a.json.tmp", "old-style");
    Put(dir / "a.json.tmp-Ab3xY9", "half");
    // Clearing has to remove the link itself, not the file it leads to.
    fs::create_symlink(dir / "victim", dir / "a.json.tmp-link00");
    fs::create_directory(dir / "a.json.tmp-dir000");  // a folder is not ours to remove
    Put(dir / "a.json.tmpfile", "other");             // not one of our names
    Put(dir / "b.json.tmp-Ab3xY9", "another file's");
    Put(dir / "a.json.20260105-143012.bak", "a dated copy");

    engine::ClearStaleTemporaries(file);
    EXPECT_EQ(Get(dir / "victim"), "keep");
    // An empty `keep` lists everything left. Sorting makes the comparison exact, since the
    // folder's own order isn't defined.
    auto left = Others(dir, {});
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left,
              (std::vector<std::string>{"a.json", "a.json.20260105-143012.bak", "a.json.tmp-dir000",
                                        "a.json.tmpfile", "b.json.tmp-Ab3xY9", "victim"}));
    // The three are a.json.tmp, a.json.tmp-Ab3xY9 and the link a.json.tmp-link00. The other six
    // names stay.
    EXPECT_EQ(log.Count("Files: removed a stale temporary file"), 3);
}

TEST_F(FilesTest, DatedCopiesNeverReplaceAFile) {
    const fs::path file = dir / "a.json";
    Put(file, "current");
    const auto first = engine::KeepDatedCopy(file, "old 1");
    // Both calls normally fall within the same second, so the date alone can't tell the copies
    // apart; the second has to find another name instead of replacing the first.
    const auto second = engine::KeepDatedCopy(file, "old 2");
    ASSERT_TRUE(first && second);
    EXPECT_NE(*first, *second);
    EXPECT_EQ(first->parent_path(), dir);
    // rfind with position 0 tests for a prefix: it gives 0 if the name starts with "a.json." and
    // npos otherwise.
    EXPECT_EQ(first->filename().string().rfind("a.json.", 0), 0u);
    EXPECT_EQ(first->extension(), ".bak");
    EXPECT_EQ(Get(*first), "old 1");
    EXPECT_EQ(Get(*second), "old 2");
    EXPECT_EQ(Get(file), "current");

    engine::FileError error;
    // The folder isn't created on the way, so a missing one is reported as ENOENT.
    EXPECT_FALSE(engine::KeepDatedCopy(dir / "missing-folder" / "a.json", "x", &error));
    EXPECT_EQ(error.code, ENOENT);
    EXPECT_TRUE(log.Contains("Files: cannot create "));
}

TEST_F(FilesTest, AReadIsBoundedBeforeAByteIsRead) {
    struct Case {
        std::uintmax_t size;
        std::size_t bound;
        FileRead::Status status;
    };
    // The bound is inclusive: 100 bytes pass a bound of 100 and 101 don't. An empty file passes
    // even a bound of 0.
    for (const Case& c : {Case{0, 0, FileRead::Status::Ok}, Case{100, 100, FileRead::Status::Ok},
                          Case{101, 100, FileRead::Status::TooLarge},
                          // Sparse: a gigabyte that takes no disk, and must take no memory.
                          Case{std::uintmax_t{1} << 30, 1 << 20, FileRead::Status::TooLarge},
                          Case{5, engine::kAnySize, FileRead::Status::Ok}}) {
        const fs::path file = dir / "sized";
        Put(file, "");
        // Growing the file this way adds zero bytes without writing them, which is why a gigabyte
        // costs nothing. The Put before it empties the file, so the size from the previous case
        // doesn't matter.
        fs::resize_file(file, c.size);
        log.Clear();
        const FileRead r = engine::ReadFile(file, c.bound);
        EXPECT_EQ(r.status, c.status) << c.size << " of " << c.bound;
        // Either the whole text is returned or none of it; a piece cut off at the bound would fail
        // this.
        EXPECT_TRUE(r.text.empty() || r.text.size() == c.size);
        // Compares two truths, so the line with the size must be logged for a file that is too
        // large and must be absent for one that is read.
        EXPECT_EQ(log.Contains(file.string() + " is " + std::to_string(c.size) + " bytes"),
                  c.status == FileRead::Status::TooLarge)
            << c.size;
    }
}

TEST_F(FilesTest, AFileLongerThanItsSizeSaidIsStillBounded) {
    // The kernel's files say they are empty and hold more: a file that grew after its size was
    // taken reads the same way.
    const fs::path status = "/proc/self/status";
    // A reported size of 0 passes a check against the bound of 100, so the limit has to hold again
    // while the bytes are being read.
    ASSERT_EQ(fs::file_size(status), 0u);
    const FileRead r = engine::ReadFile(status, 100);
    EXPECT_EQ(r.status, FileRead::Status::TooLarge);
    // What was read before the bound was passed is thrown away, so a caller can't mistake the
    // start of a file for the whole.
    EXPECT_TRUE(r.text.empty());
    EXPECT_TRUE(
        log.Contains("/proc/self/status holds more than the 100 bytes a file of its kind can be"));
    EXPECT_EQ(engine::ReadFile(status).status, FileRead::Status::Ok);
}

TEST_F(FilesTest, AFileSetAsideKeepsItsBytesAndALinkStaysWhereItIs) {
    fs::create_directory(dir / "real");
    Put(dir / "real" / "a.json", "big");
    fs::create_symlink("real/a.json", dir / "a.json");
    const auto first = engine::SetAsideDated(dir / "a.json");
    ASSERT_TRUE(first);
    // The file behind the link is what moves, and it stays in its own folder. The link is left
    // pointing at nothing until a file is put at the target again.
    EXPECT_EQ(first->parent_path(), dir / "real");
    EXPECT_EQ(first->extension(), ".bak");
    EXPECT_EQ(Get(*first), "big");
    EXPECT_TRUE(fs::is_symlink(dir / "a.json"));
    EXPECT_FALSE(fs::exists(dir / "real" / "a.json"));
    // Within the same second, the next one takes the next name: none is replaced.
    Put(dir / "real" / "a.json", "bigger");
    const auto second = engine::SetAsideDated(dir / "a.json");
    ASSERT_TRUE(second);
    EXPECT_NE(*first, *second);
    EXPECT_EQ(Get(*first), "big");
    EXPECT_EQ(Get(*second), "bigger");
    engine::FileError error;
    EXPECT_FALSE(engine::SetAsideDated(dir / "none.json", &error));
    EXPECT_EQ(error.code, ENOENT);
}

TEST_F(FilesTest, FoldersAreCreatedPrivateAndFoldersThatExistAreLeftAsTheyAre) {
    ::chmod(dir.c_str(), 0755);
    const fs::path deep = dir / "one" / "two" / "three";
    // Every level that has to be made gets mode 0700, not just the last. The parent was set to
    // 0755 beforehand so that a change to an existing folder would show.
    ASSERT_TRUE(engine::CreatePrivateFolders(deep));
    for (const fs::path& made : {dir / "one", dir / "one" / "two", deep})
        EXPECT_EQ(fs::status(made).permissions() & fs::perms::all, fs::perms::owner_all) << made;
    EXPECT_EQ(fs::status(dir).permissions() & fs::perms::all,
              fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                  fs::perms::others_read | fs::perms::others_exec);
    ASSERT_TRUE(engine::CreatePrivateFolders(deep));
    Put(dir / "file", "");
    engine::FileError error;
    // The path exists but isn't a folder, so this is a failure, unlike the repeated call above on
    // folders that are already there.
    EXPECT_FALSE(engine::CreatePrivateFolders(dir / "file", &error));
    EXPECT_EQ(error.code, ENOTDIR);
    EXPECT_FALSE(engine::CreatePrivateFolders(dir / "file" / "below", &error));
    EXPECT_EQ(error.code, ENOTDIR);
}

TEST_F(FilesTest, AReplacementNotCommittedLeavesTheOldFileAndNoTemporary) {
    const fs::path file = dir / "input.txt";
    Put(file, "old recording");
    {
        // Leaving the scope without Commit is how a replacement is given up: its destructor must
        // remove the temporary file, although text was already written.
        engine::FileReplacement replacement(file);
        ASSERT_TRUE(replacement.Ok());
        ASSERT_TRUE(replacement.Write("half of a new one"));
        EXPECT_EQ(Get(file), "old recording") << "nothing shows before the commit";
    }
    EXPECT_EQ(Get(file), "old recording");
    EXPECT_EQ(Others(dir, {"input.txt"}), std::vector<std::string>{});
    engine::FileReplacement replacement(file);
    ASSERT_TRUE(replacement.Write("new"));
    ASSERT_TRUE(replacement.Commit());
    EXPECT_EQ(Get(file), "new");
}

TEST_F(FilesTest, ADeviceIsWrittenIntoOnlyWhenAskedAndNeverReplaced) {
    using engine::FileReplacement;
    // A rename over /dev/null would, as root, swap the system's device for an ordinary file.
    // WriteInto sends the bytes to the device itself, and the check below confirms that it's still
    // one.
    FileReplacement intoNull("/dev/null", FileReplacement::Links::Follow,
                             FileReplacement::Devices::WriteInto);
    ASSERT_TRUE(intoNull.Write("gone") && intoNull.Commit());
    EXPECT_TRUE(fs::is_character_file("/dev/null"));
    // Linux answers every write to /dev/full with ENOSPC, so this gives a real full disk without
    // the seam. The failure must already show in Write, not wait for Commit.
    FileReplacement intoFull("/dev/full", FileReplacement::Links::Follow,
                             FileReplacement::Devices::WriteInto);
    EXPECT_FALSE(intoFull.Write("x"));
    EXPECT_EQ(intoFull.Error().message, "cannot write /dev/full: No space left on device");
    // A pipe planted at the name of a file the game keeps is replaced by the file.
    const fs::path file = dir / "a.json";
    ASSERT_EQ(::mkfifo(file.c_str(), 0644), 0);
    // Nobody reads from the pipe, so writing into it would block. The Get that follows would block
    // as well if the pipe were still there.
    ASSERT_TRUE(engine::WriteFileAtomically(file, "text"));
    EXPECT_EQ(Get(file), "text");
}

}  // namespace
