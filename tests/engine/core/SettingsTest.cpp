// The settings file as outside input: a damaged one is kept before it is saved over, one far too
// large is set aside unread, and a value the game cannot use is named in the log once, with the
// value used in its place.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Files.h"
#include "engine/core/Settings.h"
#include "tests/support/EngineTest.h"

namespace {

namespace fs = std::filesystem;

// A test here puts a file in place, starts the engine again to have it read, then looks at the
// settings, the log and any .bak files.
class SettingsTest : public testsupport::EngineTest {
protected:
    fs::path File() const { return DataDir() / "settings.json"; }
    // Binary mode writes the bytes just as given. The unnamed stream closes within the statement,
    // so the file is complete before the next start reads it.
    void Put(const std::string& text) {
        std::ofstream(File(), std::ios::binary | std::ios::trunc) << text;
    }
    // Finds the set-aside files by their extension alone, in no fixed order, so the tests check
    // that there is exactly one before they look at kept[0].
    std::vector<fs::path> Kept() const {
        std::vector<fs::path> out;
        for (const auto& e : fs::directory_iterator(DataDir()))
            if (e.path().extension() == ".bak") out.push_back(e.path());
        return out;
    }
    // Counts lines and not occurrences: a line that holds the text twice counts once.
    int LinesWith(const std::string& text) const {
        int n = 0;
        for (const auto& l : log.Lines())
            n += l.find(text) != std::string::npos ? 1 : 0;
        return n;
    }
};

TEST_F(SettingsTest, ADamagedFileIsKeptBesideTheNewOneBeforeItIsSavedOver) {
    // JSON cut off halfway, two valid JSON values that are not objects, and bytes that are no JSON
    // at all: each counts as damage.
    for (const char* damaged : {"{\"SplashKey\": \"half", "[1, 2]", "\"text\"", "\x89PNG"}) {
        // The rounds share one data folder, so the last round's copy is removed and the one found
        // below belongs to this round.
        for (const auto& old : Kept())
            fs::remove(old);
        log.Clear();
        Put(damaged);
        StartEngine();
        EXPECT_TRUE(log.Contains("Settings: unreadable")) << damaged;
        // This save writes over the damaged file, and the start after it shows that the new file
        // can be read.
        ASSERT_TRUE(engine::Settings::SetString("SplashKey", "new")) << damaged;
        StartEngine();
        EXPECT_EQ(engine::Settings::GetString("SplashKey"), "new") << damaged;
        const auto kept = Kept();
        ASSERT_EQ(kept.size(), 1u) << damaged;
        EXPECT_EQ(engine::ReadWholeFile(kept[0]), damaged);
        EXPECT_TRUE(log.Contains("kept as " + kept[0].string())) << damaged;
    }
}

TEST_F(SettingsTest, AnEmptyFileIsNoDamage) {
    // Zero bytes are not valid JSON either, but there is nothing in them to lose, so no copy is
    // kept.
    Put("");
    StartEngine();
    EXPECT_TRUE(Kept().empty());
    EXPECT_TRUE(engine::Settings::SetString("SplashKey", "v"));
}

TEST_F(SettingsTest, AFileFarTooLargeIsSetAsideUnreadAndTheGameStartsEmpty) {
    Put("{\"SplashKey\": \"v\"}");
    fs::resize_file(File(), std::uintmax_t{1} << 30);  // sparse: no gigabyte of disk
    struct stat before {};
    // The inode number is noted before the start: a rename keeps it, while a copy would be a new
    // file with another number.
    ASSERT_EQ(::stat(File().c_str(), &before), 0);
    StartEngine();
    EXPECT_FALSE(engine::Settings::HasKey("SplashKey"));
    // The name is free as soon as the engine has started, before any setting is saved.
    EXPECT_FALSE(fs::exists(File()));
    const auto kept = Kept();
    ASSERT_EQ(kept.size(), 1u);
    struct stat after {};
    ASSERT_EQ(::stat(kept[0].c_str(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino) << "moved, not copied";
    EXPECT_TRUE(engine::Settings::SetString("SplashKey", "fresh"));
    StartEngine();
    EXPECT_EQ(engine::Settings::GetString("SplashKey"), "fresh");
}

TEST_F(SettingsTest, AFileAtTheBoundIsReadAndOnePastItIsNot) {
    const std::string head = "{\"SplashKey\": \"v\"}";
    for (const std::size_t size :
         {engine::Settings::kMaxFileBytes, engine::Settings::kMaxFileBytes + 1}) {
        for (const auto& old : Kept())
            fs::remove(old);
        // JSON allows spaces after the value, so both files are equally valid and differ by a
        // single byte in length. Only the size can decide which is read.
        Put(head + std::string(size - head.size(), ' '));
        StartEngine();
        EXPECT_EQ(engine::Settings::HasKey("SplashKey"), size == engine::Settings::kMaxFileBytes)
            << size;
    }
}

struct UnusableCase {
    // Also ends up in the test's name, through the lambda at the end of the list, so it must be
    // unique and keep to letters, digits and underscores.
    const char* name;
    const char* stored;  // the JSON value of "WindowX" in the file
    int read;            // what GetInt("WindowX", 7) gives
    // Looked for inside the log line, so a part of it is enough, as in the AFraction case.
    const char* line;    // the one log line
};

class UnusableValue : public testsupport::EngineTest,
                      public ::testing::WithParamInterface<UnusableCase> {};

TEST_P(UnusableValue, IsNamedOnceWithTheValueUsedInstead) {
    const UnusableCase& c = GetParam();
    std::ofstream(DataDir() / "settings.json") << "{\"WindowX\": " << c.stored << "}";
    StartEngine();
    // Read three times, to show that the message does not come again with each read.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(engine::Settings::GetInt("WindowX", 7), c.read);
    int lines = 0;
    for (const auto& l : log.Lines())
        lines += l.find("\"WindowX\"") != std::string::npos ? 1 : 0;
    EXPECT_EQ(lines, 1) << c.name;
    EXPECT_TRUE(log.Contains(c.line)) << c.name;
}

// Values are stored as text. "junk" and "2147483648", one more than a 32-bit int can hold, are
// text but give no int, so the default 7 is read. A bare 120 is not text, yet it is taken as "120"
// and read as 120, with a line in the log. A list and a fraction are dropped, which gives 7 again.
INSTANTIATE_TEST_SUITE_P(
    Cases, UnusableValue,
    ::testing::Values(
        UnusableCase{"Junk", "\"junk\"", 7,
                     "Settings: \"WindowX\" is \"junk\", which cannot be used; using 7"},
        UnusableCase{"PastAnInt", "\"2147483648\"", 7,
                     "Settings: \"WindowX\" is \"2147483648\", which cannot be used; using 7"},
        UnusableCase{"ANumberWhereTextIsStored", "120", 120,
                     "Settings: \"WindowX\" holds the number 120 where text is stored; using "
                     "\"120\""},
        UnusableCase{"AList", "[1, 2]", 7,
                     "Settings: \"WindowX\" holds [1,2], which is not text; it is dropped and "
                     "the default is used"},
        UnusableCase{"AFraction", "1.5", 7, "holds 1.5, which is not text"}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(SettingsTest, AGoodValueSaysNothing) {
    Put("{\"WindowX\": \"-40\"}");
    StartEngine();
    EXPECT_EQ(engine::Settings::GetInt("WindowX", 7), -40);
    // The log is checked after the read, so a message from either the start or the read would be
    // caught.
    EXPECT_EQ(LinesWith("WindowX"), 0);
}

}  // namespace
