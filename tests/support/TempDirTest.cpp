/*
 * Checks who removes a TempDir's folder and when: at the end of its scope, after moves, and across
 * a fork. Each test copies the path out first, so that it can still look at the disk once the
 * object is gone.
 */
#include "tests/support/TempDir.h"

#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <utility>

namespace {

namespace fs = std::filesystem;

TEST(TempDir, EachIsAFolderOfItsOwnInTmpdirAndGoesWithEverythingInIt) {
    const testsupport::TempDir root("root");
    const char* before = std::getenv("TMPDIR");
    // Copied into a string because setenv may invalidate the pointer getenv returned.
    const std::optional<std::string> saved =
        before ? std::optional<std::string>(before) : std::nullopt;
    ::setenv("TMPDIR", root.c_str(), 1);
    fs::path first, second;
    {
        // The same tag twice: only the suffix mkdtemp fills in keeps the two names apart.
        const testsupport::TempDir a("same"), b("same");
        first = a;
        second = b;
        EXPECT_NE(first, second);
        EXPECT_EQ(first.parent_path(), root.Path());
        EXPECT_TRUE(fs::is_directory(second));
        fs::create_directories(a / "deep" / "er");
        std::ofstream(a / "deep" / "er" / "file.txt") << "x";
        // Points back at the folder that holds `a`, so a removal that followed it would empty root
        // too.
        fs::create_symlink(root.Path(), a / "link-out");
    }
    if (saved)
        ::setenv("TMPDIR", saved->c_str(), 1);
    else
        ::unsetenv("TMPDIR");
    EXPECT_FALSE(fs::exists(first));
    EXPECT_FALSE(fs::exists(second));
    EXPECT_TRUE(fs::is_directory(root.Path())) << "a link inside is removed, not followed";
}

TEST(TempDir, AMovedFolderGoesWithItsLastOwner) {
    std::optional<testsupport::TempDir> first(std::in_place, "moved");
    const fs::path path = *first;
    testsupport::TempDir second = std::move(*first);
    // The moved-from object has an empty path, so its destructor returns before removing anything.
    first.reset();
    EXPECT_TRUE(fs::is_directory(path));
    EXPECT_EQ(second.Path(), path);
    testsupport::TempDir third("other");
    const fs::path other = third;
    third = std::move(second);
    EXPECT_FALSE(fs::exists(other)) << "the folder it held before goes when it takes another";
    EXPECT_TRUE(fs::is_directory(path));
}

// A forked child that goes through a TempDir's end (a child returning from the test's scope, or
// exit() running static objects') must leave the parent's folder alone.
TEST(TempDir, AForkedChildLeavesTheFolderToItsMaker) {
    std::optional<testsupport::TempDir> dir(std::in_place, "forked");
    const fs::path path = *dir;
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Runs the destructor in the child, where getpid() differs from the stored owner; _exit
        // then skips the exit handlers inherited from the parent.
        dir.reset();
        ::_exit(0);
    }
    int status = 0;
    // Waiting first makes sure the child's reset has happened before the folder is checked.
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(fs::is_directory(path));
    dir.reset();
    EXPECT_FALSE(fs::exists(path));
}

}  // namespace
