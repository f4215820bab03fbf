// Binding the native library: where it is looked for, the named errors of a missing library and
// a missing entry point (and the retry), the declarations against the library's own, its
// exports, and a library used without a data folder.
#include <dlfcn.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <type_traits>

#include "engine/core/Files.h"
#include "game/sdk/CMap_c.h"
#include "game/sdk/QoAds.h"
#include "game/sdk/QoAds_c.h"
#include "game/sdk/QoAnalytics_c.h"
#include "game/sdk/QoCrash_c.h"
#include "game/sdk/QoGames_c.h"
#include "game/sdk/SdkLoader.h"
#include "tests/game/sdk/VexoFixture.h"
#include "tests/support/TempDir.h"
#include "vexo/vexo.h"

namespace {

// Every binding declares the signature the library exports.
#define SAME_SIGNATURE(binding, name) \
    static_assert(std::is_same_v<decltype(vexo::binding::name)::Function, decltype(&::name)>, #name)
// The bindings are looked up by name at run time, where the compiler cannot compare them with the
// library. These checks compare each declared type with the one in vexo.h while compiling, and a
// mismatch stops the build with the name of the entry point. A new binding needs its own line
// here.
SAME_SIGNATURE(CMap_c, vexo_cmap_init_str_str);
SAME_SIGNATURE(CMap_c, vexo_cmap_setValue_str_str);
SAME_SIGNATURE(CMap_c, vexo_cmap_cleanup);
SAME_SIGNATURE(QoAds_c, Vexo_Ads_isAdReady);
SAME_SIGNATURE(QoAds_c, Vexo_Ads_isAdReady2);
SAME_SIGNATURE(QoAds_c, Vexo_Ads_openAd);
SAME_SIGNATURE(QoAds_c, Vexo_Ads_openAd_with_key);
SAME_SIGNATURE(QoAds_c, Vexo_Ads_closeAd);
SAME_SIGNATURE(QoAds_c, Vexo_Ads_closeAllBannerAd);
SAME_SIGNATURE(QoAds_c, Vexo_Ads_loadNativeAdData);
SAME_SIGNATURE(QoAds_c, Vexo_Ads_getLoadedNativeAdDataCount);
SAME_SIGNATURE(QoAds_c, Vexo_Ads_fetchNativeAdData);
SAME_SIGNATURE(QoAds_c, Vexo_Ads_getNativeAdDataValue);
SAME_SIGNATURE(QoAds_c, Vexo_Ads_nativeAdDataOnExposured);
SAME_SIGNATURE(QoAds_c, Vexo_Ads_nativeAdDataOnClicked);
SAME_SIGNATURE(QoAds_c, Vexo_Ads_destroyNativeAdData);
SAME_SIGNATURE(QoAnalytics_c, Vexo_Analytics_profileSignIn);
SAME_SIGNATURE(QoAnalytics_c, Vexo_Analytics_profileSignIn2);
SAME_SIGNATURE(QoAnalytics_c, Vexo_Analytics_profileSignOff);
SAME_SIGNATURE(QoAnalytics_c, Vexo_Analytics_setPlayerLevel);
SAME_SIGNATURE(QoAnalytics_c, Vexo_Analytics_pay);
SAME_SIGNATURE(QoAnalytics_c, Vexo_Analytics_pay2);
SAME_SIGNATURE(QoAnalytics_c, Vexo_Analytics_buy);
SAME_SIGNATURE(QoAnalytics_c, Vexo_Analytics_use);
SAME_SIGNATURE(QoAnalytics_c, Vexo_Analytics_bonus);
SAME_SIGNATURE(QoAnalytics_c, Vexo_Analytics_bonus2);
SAME_SIGNATURE(QoAnalytics_c, Vexo_Analytics_startLevel);
SAME_SIGNATURE(QoAnalytics_c, Vexo_Analytics_finishLevel);
SAME_SIGNATURE(QoAnalytics_c, Vexo_Analytics_failLevel);
SAME_SIGNATURE(QoAnalytics_c, Vexo_Analytics_event);
SAME_SIGNATURE(QoAnalytics_c, Vexo_Analytics_event2);
SAME_SIGNATURE(QoAnalytics_c, Vexo_Analytics_event3);
SAME_SIGNATURE(QoAnalytics_c, Vexo_Analytics_event4);
SAME_SIGNATURE(QoGames_c, Vexo_Games_getSafeInsets);
SAME_SIGNATURE(QoGames_c, Vexo_Games_onSplashScreenFinish);
SAME_SIGNATURE(QoGames_c, Vexo_Games_setOnBecameForegroundListener);
SAME_SIGNATURE(QoGames_c, Vexo_Games_setOnBecameBackgroundListener);
SAME_SIGNATURE(QoGames_c, Vexo_Games_setOnAwakenListener);
SAME_SIGNATURE(QoGames_c, Vexo_Games_showToast);
SAME_SIGNATURE(QoGames_c, Vexo_Games_isExitGame);
SAME_SIGNATURE(QoGames_c, Vexo_Games_openExitGame);
SAME_SIGNATURE(QoGames_c, Vexo_Games_isBadWord);
SAME_SIGNATURE(QoGames_c, Vexo_Games_onPauseMusic);
SAME_SIGNATURE(QoGames_c, Vexo_Games_onResumeMusic);
SAME_SIGNATURE(QoGames_c, Vexo_Games_hasVibrator);
SAME_SIGNATURE(QoGames_c, Vexo_Games_vibrate);
SAME_SIGNATURE(QoGames_c, Vexo_Games_cancelVibrate);
SAME_SIGNATURE(QoGames_c, Vexo_Games_getUserId);
SAME_SIGNATURE(QoGames_c, Vexo_Games_fetchPromoteAppData);
SAME_SIGNATURE(QoGames_c, Vexo_Games_getPromoteAppPosition);
SAME_SIGNATURE(QoGames_c, Vexo_Games_getPromoteAppTitle);
SAME_SIGNATURE(QoGames_c, Vexo_Games_getPromoteAppDesc);
SAME_SIGNATURE(QoGames_c, Vexo_Games_getPromoteAppIconUrl);
SAME_SIGNATURE(QoGames_c, Vexo_Games_openPromoteApp);
SAME_SIGNATURE(QoCrash_c, Vexo_QoCrash_printLog);
SAME_SIGNATURE(QoCrash_c, Vexo_QoCrash_setUserSceneTag);
SAME_SIGNATURE(QoCrash_c, Vexo_QoCrash_reportException);
SAME_SIGNATURE(QoCrash_c, Vexo_QoCrash_reportException2);
// Callback types have no entry point of their own, so the macro does not fit and the types are
// compared directly. A difference would break calls that the library makes back into the game.
static_assert(std::is_same_v<vexo::SdkLoader::RequestAppThreadFunc, Vexo_RequestAppThreadFunc>);
static_assert(std::is_same_v<vexo::QoAds_c::COpenAdResultCallback, Vexo_OpenAdResultCallback>);
static_assert(std::is_same_v<vexo::QoGames_c::COpenExitGameCallback, Vexo_ExitGameCallback>);
#undef SAME_SIGNATURE

class BindingTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        // The layer outlives a single test, so what an earlier one bound or reported is dropped
        // before the engine starts.
        sdktest::ResetSdkLayer();
        testsupport::EngineTest::SetUp();
    }
    void TearDown() override {
        // The engine stops while the layer is still in place; only then is the layer reset. The
        // path variable belongs to the whole process and would otherwise reach the next test.
        testsupport::EngineTest::TearDown();
        sdktest::ResetSdkLayer();
        ::unsetenv(vexo::VexoLibrary::kPathVariable);
    }
};

TEST_F(BindingTest, AMissingLibraryIsNamedLoggedOnceAndTriedAgainOnTheNextCall) {
    ::setenv(vexo::VexoLibrary::kPathVariable, "/nonexistent/doubledrop/libvexo.so", 1);
    // A call that cannot reach the library returns false and leaves the reason in LastError.
    EXPECT_FALSE(vexo::QoAds::isAdReady("qbvm_yxxf"));
    EXPECT_NE(vexo::VexoLibrary::LastError().find("libvexo.so cannot be loaded"), std::string::npos)
        << vexo::VexoLibrary::LastError();
    EXPECT_NE(vexo::VexoLibrary::LastError().find("/nonexistent/doubledrop/libvexo.so"),
              std::string::npos);
    EXPECT_FALSE(vexo::SdkLoader::init());
    EXPECT_FALSE(vexo::QoCrash::isInitialized()) << "init stops at the step that failed";
    // Both isAdReady and init have failed by now, yet the warning appears once.
    EXPECT_EQ(log.Count("libvexo.so cannot be loaded"), 1) << "one warning, however many calls";

    // There is no reset of the layer in between: the next call has to find the library by itself.
    sdktest::UseBuiltLibrary();
    sdktest::TestControl control;
    // Still false, but for another reason: the library now answers and no ad is ready. The empty
    // LastError below tells the two apart.
    EXPECT_FALSE(vexo::QoAds::isAdReady("qbvm_yxxf"));
    EXPECT_EQ(vexo::VexoLibrary::LastError(), "");
    EXPECT_EQ(vexo::VexoLibrary::LoadedPath(), VEXO_TEST_LIBRARY);
    ASSERT_TRUE(control.Open());
    control.setAdReady("qbvm_yxxf", nullptr, 1);
    EXPECT_TRUE(vexo::QoAds::isAdReady("qbvm_yxxf"));
}

// A copy of the built library holding only its first `size` bytes (or `bytes` instead).
std::filesystem::path LibraryCopy(const testsupport::TempDir& folder, std::uintmax_t size,
                                  const std::string& bytes = {}) {
    const auto path = folder / "libvexo.so";
    std::string text = engine::ReadWholeFile(VEXO_TEST_LIBRARY).value_or("");
    // Non-empty bytes win and size is then ignored, as in the case of 4096 times 'x'. Otherwise
    // substr keeps the first size bytes, and the whole file when size equals its length.
    text = bytes.empty() ? text.substr(0, size) : bytes;
    EXPECT_TRUE(engine::WriteFileAtomically(path, text));
    return path;
}

TEST_F(BindingTest, ALibraryCutShortIsRefusedWithOneWarningAndTheGameGoesOn) {
    const testsupport::TempDir folder("cut");
    // Measured here because the last cut depends on the size of the built library.
    const auto whole = std::filesystem::file_size(VEXO_TEST_LIBRARY);
    // Each case gives a length or a replacement content, and the words its error must contain. 63
    // bytes is one short of a 64-bit ELF header. The cut of one byte passes the header and is
    // noticed only at the section header table, which ends the file.
    const struct {
        std::uintmax_t size;
        std::string bytes;
        const char* why;
    } cases[] = {
        {0, {}, "cut short at 0 bytes"},
        {63, {}, "cut short at 63 bytes"},
        // The dynamic loader maps segments past the end of these and dies of SIGBUS.
        {1000, {}, "cut short at 1000 bytes"},
        {4096, {}, "cut short at 4096 bytes"},
        {65536, {}, "cut short at 65536 bytes"},
        {whole - 1, {}, "section header table runs past the end"},
        {0, std::string(4096, 'x'), "not an ELF file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        // Forgets the previous refusal, so each case is tried and warned about afresh; with the
        // log cleared too, the count below belongs to this case alone.
        sdktest::ResetSdkLayer();
        log.Clear();
        const auto path = LibraryCopy(folder, c.size, c.bytes);
        ::setenv(vexo::VexoLibrary::kPathVariable, path.c_str(), 1);
        EXPECT_FALSE(vexo::SdkLoader::init());
        // A second call after the failed init, so that the single warning is tested against more
        // than one attempt.
        EXPECT_FALSE(vexo::QoAds::isAdReady("qbvm_yxxf"));
        const std::string error = vexo::VexoLibrary::LastError();
        // The error names the file that was tried, before the reason.
        EXPECT_NE(error.find("libvexo.so cannot be loaded (" + path.string() + ": "),
                  std::string::npos)
            << error;
        EXPECT_NE(error.find(c.why), std::string::npos) << error;
        EXPECT_EQ(log.Count("the SDK layer is off"), 1);
        EXPECT_TRUE(vexo::VexoLibrary::LoadedPath().empty());
        // A few frames show that the engine keeps running with the layer off.
        RunFrames(3);
    }
    // The whole copy is a library like the built one.
    sdktest::ResetSdkLayer();
    ::setenv(vexo::VexoLibrary::kPathVariable, LibraryCopy(folder, whole).c_str(), 1);
    // The same helper and folder give a library that loads, so the refusals above come from the
    // cuts and not from the copying.
    EXPECT_TRUE(vexo::SdkLoader::init()) << vexo::VexoLibrary::LastError();
}

TEST_F(BindingTest, AMissingEntryPointIsNamedAndTheOthersStillWork) {
    ::setenv(vexo::VexoLibrary::kPathVariable, VEXO_PARTIAL_LIBRARY, 1);
    // The partial library has this entry point and answers yes, which shows that the library
    // itself is bound.
    EXPECT_TRUE(vexo::QoAds::isAdReady("anything"));
    // The call returns nothing, so its failure shows only in LastError and the log.
    vexo::QoAds::closeAllBannerAd();
    const std::string error = vexo::VexoLibrary::LastError();
    EXPECT_NE(error.find("has no entry point Vexo_Ads_closeAllBannerAd"), std::string::npos)
        << error;
    EXPECT_NE(error.find(VEXO_PARTIAL_LIBRARY), std::string::npos);
    vexo::QoAds::closeAllBannerAd();
    EXPECT_EQ(vexo::VexoLibrary::LastError(), error) << "looked up again, missing again";
    // The second call looks the name up again but does not repeat the warning.
    EXPECT_EQ(log.Count("has no entry point Vexo_Ads_closeAllBannerAd"), 1);
    EXPECT_TRUE(vexo::QoAds::isAdReady("anything"));
    // A call that succeeds clears the error left by a different entry point.
    EXPECT_EQ(vexo::VexoLibrary::LastError(), "");
}

TEST_F(BindingTest, TheLibraryIsLookedForBesideTheExecutableUnlessAFileIsNamed) {
    ::unsetenv(vexo::VexoLibrary::kPathVariable);
    // On Linux this link leads to the running program, so the expected folder does not depend on
    // the current one.
    const auto exe = std::filesystem::read_symlink("/proc/self/exe").parent_path();
    const auto candidates = vexo::VexoLibrary::Candidates();
    ASSERT_EQ(candidates.size(), 2u);
    EXPECT_EQ(candidates[0], exe / "libvexo.so");
    // The second place is a sibling of the program's folder: a program in /opt/game/bin gives
    // /opt/game/lib/doubledrop/libvexo.so.
    EXPECT_EQ(candidates[1], exe.parent_path() / "lib" / "doubledrop" / "libvexo.so");

    ::setenv(vexo::VexoLibrary::kPathVariable, "relative/libvexo.so", 1);
    const auto named = vexo::VexoLibrary::Candidates();
    // A named file replaces both default places; there is no falling back to them.
    ASSERT_EQ(named.size(), 1u);
    EXPECT_EQ(named[0], std::filesystem::current_path() / "relative" / "libvexo.so")
        << "an explicit relative name is a path, never a library search";
}

// Runs nm and collects the names the library exports. If nm cannot be run the set is empty, and
// the caller's count fails.
std::set<std::string> DynamicSymbols(const std::string& library) {
    std::set<std::string> names;
    // -D reads the dynamic symbol table, and --defined-only leaves out what the library merely
    // imports.
    const std::string cmd = "nm -D --defined-only " + library;
    // pclose is the deleter, so the pipe is closed on the way out; it is not called for a null
    // pointer.
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(cmd.c_str(), "r"), pclose);
    std::array<char, 512> line{};
    while (pipe && fgets(line.data(), line.size(), pipe.get())) {
        std::string l(line.data());
        const auto space = l.rfind(' ');
        // The name follows the last space and ends before the line break. For "1 T ab\n" the space
        // is at 3 and the last character at 5, so 5 - 3 = 2 characters are taken from position 4:
        // "ab".
        names.insert(l.substr(space + 1, l.find_last_not_of("\r\n") - space));
    }
    return names;
}

TEST(VexoLibraryFile, ExportsItsEntryPointsAndNothingElse) {
    std::set<std::string> entryPoints, testControl, other;
    for (const std::string& name : DynamicSymbols(VEXO_TEST_LIBRARY)) {
        // rfind with position 0 can match only at the start, which makes it a prefix test.
        if (name.rfind("vexo_test_", 0) == 0) {
            testControl.insert(name);
        } else if (name.rfind("Vexo_", 0) == 0 || name.rfind("vexo_cmap_", 0) == 0) {
            entryPoints.insert(name);
        } else {
            other.insert(name);
        }
    }
    // The 58 bindings compared at the top plus three without a line there. Adding or removing an
    // exported entry point means changing this number.
    EXPECT_EQ(entryPoints.size(), 61u);
    EXPECT_TRUE(entryPoints.count("Vexo_Ads_openAd_with_key"));
    EXPECT_TRUE(entryPoints.count("Vexo_SdkLoader_dispatchAppThread"));
    EXPECT_TRUE(testControl.count("vexo_test_reportOpenAdResult"));
    // The streamed part is evaluated only when the check fails, so begin() is not dereferenced on
    // an empty set.
    EXPECT_TRUE(other.empty()) << *other.begin();
}

// Without a data folder the library writes nothing at all, and never into the current folder.
TEST(VexoLibraryFile, WithoutADataFolderNothingIsWritten) {
    const testsupport::TempDir cwd("no-data");
    const auto before = std::filesystem::current_path();
    // The current folder is moved to an empty one, where a file written by a relative path would
    // be seen.
    std::filesystem::current_path(cwd);
    // An empty value and a relative path must both count as having no data folder.
    for (const char* dir : {"", "relative-data"}) {
        ::setenv("VEXO_DATA_DIR", dir, 1);
        // Opened directly, past the SDK layer, with the variable already set so that the library
        // can see it.
        void* library = ::dlopen(VEXO_TEST_LIBRARY, RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE(library, nullptr) << ::dlerror();
        // decltype takes only the type from the header, so the test calls through dlsym without
        // linking to the function.
        auto report = reinterpret_cast<decltype(&Vexo_QoCrash_reportException)>(
            ::dlsym(library, "Vexo_QoCrash_reportException"));
        auto userId = reinterpret_cast<decltype(&Vexo_Games_getUserId)>(
            ::dlsym(library, "Vexo_Games_getUserId"));
        auto startLevel = reinterpret_cast<decltype(&Vexo_Analytics_startLevel)>(
            ::dlsym(library, "Vexo_Analytics_startLevel"));
        auto flush =
            reinterpret_cast<decltype(&vexo_test_flush)>(::dlsym(library, "vexo_test_flush"));
        report(4, "Type", "message", "trace");
        startLevel("1");
        char first[64] = {}, second[64] = {};
        userId(first, sizeof first);
        userId(second, sizeof second);
        // Lets any queued write finish; the check for an empty folder could otherwise come too
        // early.
        flush();
        // 36 characters and the terminating zero fit the 64-byte buffers, so the id is not cut.
        EXPECT_EQ(std::string(first).size(), 36u);
        EXPECT_STREQ(first, second) << "the id still holds for the run";
        EXPECT_TRUE(std::filesystem::is_empty(cwd)) << dir;
        ::dlclose(library);
    }
    ::unsetenv("VEXO_DATA_DIR");
    // Restored before the temporary folder is removed at the end of the scope, and for the tests
    // that follow.
    std::filesystem::current_path(before);
}

}  // namespace
