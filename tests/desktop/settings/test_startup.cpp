// SPDX-License-Identifier: GPL-3.0-or-later
#include "desktop/liveflags.h"
#include "desktop/settingsfile.h"
#include "tests/desktop/settings/settingsfixture.h"
#include "tests/desktop/settings/unprivileged.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <array>
#include <string>
#include <vector>

namespace {

// The exact bytes a first start must write: CRLF line ends, Version first, then the six flags in
// this order, with PlayRandomSounds after DisplaySummaryInfo. The Flags struct below uses another
// order.
constexpr std::string_view FirstStartFile = "[Main]\r\n"
                                            "Version=1.4.2\r\n"
                                            "PlayOpeningSound=1\r\n"
                                            "PlaySoundAfter15=1\r\n"
                                            "CostBenefitOption=1\r\n"
                                            "DisplaySummaryInfo=1\r\n"
                                            "PlayRandomSounds=1\r\n"
                                            "DataOptionsDisabled=0\r\n";

// A plain, comparable copy of the six live flags, so that a whole set can be checked with one
// EXPECT_EQ. The brace lists in the tests are positional in this member order, so the third value
// is PlayRandomSounds.
struct Flags
{
    bool playOpeningSound;
    bool playSoundAfter15;
    bool playRandomSounds;
    bool costBenefitOption;
    bool displaySummaryInfo;
    bool dataOptionsDisabled;

    bool operator==(const Flags &) const = default;
};

// Lets googletest print a failing Flags by name and value rather than as raw bytes.
std::ostream &operator<<(std::ostream &out, const Flags &f)
{
    return out << "PlayOpeningSound " << f.playOpeningSound << ", PlaySoundAfter15 " << f.playSoundAfter15
               << ", PlayRandomSounds " << f.playRandomSounds << ", CostBenefitOption " << f.costBenefitOption
               << ", DisplaySummaryInfo " << f.displaySummaryInfo << ", DataOptionsDisabled "
               << f.dataOptionsDisabled;
}

// Copies field by field into Flags' positional order; liveFlagsOf writes the same six values back
// in that same order.
Flags flagsOf(const LiveFlags &f)
{
    return {f.PlayOpeningSound,  f.PlaySoundAfter15,   f.PlayRandomSounds,
            f.CostBenefitOption, f.DisplaySummaryInfo, f.DataOptionsDisabled};
}

LiveFlags liveFlagsOf(const Flags &f)
{
    return {f.playOpeningSound,  f.playSoundAfter15,   f.playRandomSounds,
            f.costBenefitOption, f.displaySummaryInfo, f.dataOptionsDisabled};
}

// Every flag on except DataOptionsDisabled, matching the 1s and the single 0 in FirstStartFile.
constexpr Flags FirstStartFlags{true, true, true, true, true, false};
// The opposite of every default, so that a flag start-up forgets to set shows.
constexpr Flags StaleFlags{false, false, false, false, false, true};

constexpr const char *CannotDropCapabilities = "this process cannot give up its file capabilities";
// Read for everyone, write for no one. A process with CAP_DAC_OVERRIDE ignores this, so the tests
// that rely on it run their work through RunUnprivileged.
constexpr mode_t ReadOnlyFile = 0444;

// Each test starts with the settings pointed at the fixture's ini path and every flag at its stale
// value. Any flag that the load leaves unset therefore fails the comparison.
class StartupLoad : public SettingsFolderTest
{
protected:
    void SetUp() override
    {
        // The base SetUp runs first because iniPath() depends on the folder it prepares.
        SettingsFolderTest::SetUp();
        m_settings.file = iniPath();
        m_settings.flags = liveFlagsOf(StaleFlags);
    }

    Flags liveFlags() const { return flagsOf(m_settings.flags); }

    // Runs the start-up load, counting the notices and keeping the errors it shows.
    void load()
    {
        // The first callback is the first-start notice and the second is the error sink. Each test
        // observes the notice count and the reported messages through these two callbacks.
        LoadSettings(m_settings, {[this] {
                          ++m_notices;
                          // Records whether the file already existed when the notice fired, so a
                          // test can check that the notice comes before anything is written.
                          m_fileExistedAtNotice = QFileInfo::exists(iniPath());
                      },
                      [this](const std::string &message) { m_errors.push_back(message); }});
    }

    Settings m_settings;
    // This counts across every load() in one test, so a second start that adds no notice leaves it
    // at 1.
    int m_notices = 0;
    bool m_fileExistedAtNotice = false;
    std::vector<std::string> m_errors;
};

// With no file at all, start-up is a first start: one notice, the full seven-key file, and the
// first-start flags.
TEST_F(StartupLoad, FirstStartShowsTheNoticeThenWritesTheSevenKeysInOrder)
{
    load();
    EXPECT_EQ(m_notices, 1);
    EXPECT_FALSE(m_fileExistedAtNotice) << "the notice comes before any write";
    EXPECT_EQ(readBytes(iniPath()), FirstStartFile);
    EXPECT_EQ(liveFlags(), FirstStartFlags);
    EXPECT_TRUE(m_errors.empty());
}

TEST_F(StartupLoad, SecondStartShowsNoNoticeAndRewritesOnlyVersion)
{
    load();
    // ASSERT rather than EXPECT, because the hand edit below is only meaningful once the first
    // start has produced the standard file.
    ASSERT_EQ(readBytes(iniPath()), FirstStartFile);
    // Same keys, but with an older Version and PlayRandomSounds turned off, as a user might leave
    // the file.
    writeBytes(iniPath(), "[Main]\r\n"
                          "Version=1.0\r\n"
                          "PlayOpeningSound=1\r\n"
                          "PlaySoundAfter15=1\r\n"
                          "CostBenefitOption=1\r\n"
                          "DisplaySummaryInfo=1\r\n"
                          "PlayRandomSounds=0\r\n"
                          "DataOptionsDisabled=0\r\n");
    // The flags go back to stale, so the second load has to set all six from the file again.
    m_settings.flags = liveFlagsOf(StaleFlags);

    load();
    // Still 1 from the first load: a file with content is no first start.
    EXPECT_EQ(m_notices, 1);
    EXPECT_EQ(readBytes(iniPath()), "[Main]\r\n"
                                    "Version=1.4.2\r\n"
                                    "PlayOpeningSound=1\r\n"
                                    "PlaySoundAfter15=1\r\n"
                                    "CostBenefitOption=1\r\n"
                                    "DisplaySummaryInfo=1\r\n"
                                    "PlayRandomSounds=0\r\n"
                                    "DataOptionsDisabled=0\r\n");
    // Only PlayRandomSounds is off, read from the edited line. The rewrite touched only the
    // Version value.
    EXPECT_EQ(liveFlags(), (Flags{true, true, false, true, true, false}));
}

// A section that holds only Version is not a first start. Missing flags take the first-start
// defaults in memory, but they are not written out; only Version is refreshed.
TEST_F(StartupLoad, ASectionWithOnlyVersionGivesDefaultsAndGetsNoOtherKey)
{
    writeBytes(iniPath(), "[Main]\r\nVersion=0.1\r\n");
    load();
    EXPECT_EQ(m_notices, 0);
    EXPECT_EQ(liveFlags(), FirstStartFlags);
    EXPECT_EQ(readBytes(iniPath()), "[Main]\r\nVersion=1.4.2\r\n");
}

TEST_F(StartupLoad, AnEmptySectionCountsAsAFirstStart)
{
    // A lowercase section name, holding only a comment, with LF endings and a second section after
    // it.
    writeBytes(iniPath(), "[main]\n; nothing yet\n\n[Other]\nX=1\n");
    load();
    EXPECT_EQ(m_notices, 1);
    // The keys go directly under the section header, ahead of the comment. The file's own LF
    // endings are kept, and the other section is left untouched.
    EXPECT_EQ(readBytes(iniPath()), "[main]\n"
                                    "Version=1.4.2\n"
                                    "PlayOpeningSound=1\n"
                                    "PlaySoundAfter15=1\n"
                                    "CostBenefitOption=1\n"
                                    "DisplaySummaryInfo=1\n"
                                    "PlayRandomSounds=1\n"
                                    "DataOptionsDisabled=0\n"
                                    "; nothing yet\n\n[Other]\nX=1\n");
    EXPECT_EQ(liveFlags(), FirstStartFlags);
}

TEST_F(StartupLoad, FlagsFollowTheFileWithCaseBlindNamesAndTheWholeNumberRule)
{
    // The section and key names are in mixed case, with spaces around one '='. The values mix 0,
    // "$0", -1, words, and an unknown key.
    const std::string before = "; edited by hand\n"
                               "[MAIN]\n"
                               "playopeningsound = 0\n"
                               "PLAYSOUNDAFTER15=$0\n"
                               "PlayRandomSounds=-1\n"
                               "CostBenefitOption=yes\n"
                               "DataOptionsDisabled=true\n"
                               "Unknown=keep\n"
                               "\n"
                               "[Other]\n"
                               "DisplaySummaryInfo=0\n";
    writeBytes(iniPath(), before);
    load();
    // No notice, because the section has content.
    EXPECT_EQ(m_notices, 0);
    // CostBenefitOption "yes" and DataOptionsDisabled "true" are no whole numbers: defaults.
    // DisplaySummaryInfo lies in another section: default.
    EXPECT_EQ(liveFlags(), (Flags{false, false, true, true, true, false}));
    // The file is kept byte for byte, including the unknown key. The missing Version is appended
    // at the end of the [MAIN] keys, before the blank line that precedes [Other].
    EXPECT_EQ(readBytes(iniPath()), "; edited by hand\n"
                                    "[MAIN]\n"
                                    "playopeningsound = 0\n"
                                    "PLAYSOUNDAFTER15=$0\n"
                                    "PlayRandomSounds=-1\n"
                                    "CostBenefitOption=yes\n"
                                    "DataOptionsDisabled=true\n"
                                    "Unknown=keep\n"
                                    "Version=1.4.2\n"
                                    "\n"
                                    "[Other]\n"
                                    "DisplaySummaryInfo=0\n");
}

TEST_F(StartupLoad, DataOptionsDisabledSetToOneIsRead)
{
    // DataOptionsDisabled is the only flag whose default is off, so a 1 here must visibly turn it
    // on.
    writeBytes(iniPath(), "[Main]\r\nDataOptionsDisabled=1\r\n");
    load();
    EXPECT_TRUE(m_settings.flags.DataOptionsDisabled);
}

TEST_F(StartupLoad, AFirstStartThatCannotWriteReportsOnceAndGoesOnWithFirstStartValues)
{
    // The parent folder does not exist, so every write fails. The load is expected not to create
    // that folder.
    const QString unwritable = m_dir.filePath("missing-folder/Flitta.ini");
    m_settings.file = unwritable;
    load();
    EXPECT_EQ(m_notices, 1);
    // Exactly one error, in the form "Unable to write to " followed by the full path.
    EXPECT_EQ(m_errors, std::vector<std::string>{"Unable to write to " + unwritable.toStdString()});
    EXPECT_EQ(liveFlags(), FirstStartFlags);
    // A failed first start leaves nothing on disk; the first-start flags live only in memory.
    EXPECT_FALSE(QFileInfo::exists(unwritable));
}

TEST_F(StartupLoad, AWriteProtectedFileReportsTheErrorAndTheFlagsStillComeFromTheFile)
{
    // Content makes this no first start. PlayRandomSounds and DataOptionsDisabled differ from
    // their defaults, so reading them is visible.
    const std::string before = "[Main]\r\nVersion=1.0\r\nPlayRandomSounds=0\r\nDataOptionsDisabled=1\r\n";
    writeBytes(iniPath(), before);
    ASSERT_EQ(chmod(QFile::encodeName(iniPath()).constData(), ReadOnlyFile), 0);
    // Runs on a thread without capabilities so that the 0444 mode binds even as root. The thread
    // is joined before the checks below read the fixture's members.
    const bool ran = RunUnprivileged([this] { load(); });
    if (!ran)
        GTEST_SKIP() << CannotDropCapabilities;
    EXPECT_EQ(m_notices, 0);
    EXPECT_EQ(m_errors, std::vector<std::string>{"Unable to write to " + iniPath().toStdString()});
    // PlayRandomSounds is off and DataOptionsDisabled on, taken from the file; the rest are
    // defaults. The failed write does not stop the read.
    EXPECT_EQ(liveFlags(), (Flags{true, true, false, true, true, true}));
    // The Version line is still 1.0, because the write-protected file was not changed.
    EXPECT_EQ(readBytes(iniPath()), before);
}

TEST_F(StartupLoad, StartUpWithoutPromptsStillSetsEveryFlag)
{
    m_settings.file = m_dir.filePath("missing-folder/Flitta.ini");
    // Empty callbacks and a path that cannot be written: both the notice path and the error path
    // must cope with absent handlers.
    LoadSettings(m_settings, {});
    EXPECT_EQ(liveFlags(), FirstStartFlags);
}

// ---- Reset re-read -------------------------------------------------------------------

TEST_F(StartupLoad, ResetReReadsOnlyTheTwoDisplayFlags)
{
    // CostBenefitOption is off and PlayRandomSounds on. DisplaySummaryInfo is missing.
    writeBytes(iniPath(), "[Main]\r\nCostBenefitOption=0\r\nPlayRandomSounds=1\r\n");
    ReReadDisplaySettings(m_settings);
    // CostBenefitOption comes from the file, and the missing DisplaySummaryInfo defaults to true.
    // The other four keep their stale values: PlayRandomSounds stays off despite the file's 1, and
    // DataOptionsDisabled stays on.
    EXPECT_EQ(liveFlags(), (Flags{false, false, false, false, true, true}));
}

TEST_F(StartupLoad, ResetWithoutAFileGivesTrueAndCreatesNothing)
{
    ReReadDisplaySettings(m_settings);
    EXPECT_TRUE(m_settings.flags.CostBenefitOption);
    EXPECT_TRUE(m_settings.flags.DisplaySummaryInfo);
    // The reset only reads; it never writes a file.
    EXPECT_FALSE(QFileInfo::exists(iniPath()));
}

// ---- The file's place ----------------------------------------------------------------

TEST(SettingsFilePlace, TheFileLiesBesideTheExecutableWhateverTheCurrentFolder)
{
    application();
    const QString besideExecutable = QCoreApplication::applicationDirPath() + "/Flitta.ini";
    // The file sits beside the executable whatever the current folder is.
    EXPECT_EQ(SettingsFilePath(), besideExecutable);

    QTemporaryDir elsewhere;
    const QString previous = QDir::currentPath();
    // If this assert fails, the current folder was never changed, so there is nothing to restore.
    ASSERT_TRUE(QDir::setCurrent(elsewhere.path()));
    const QString fromElsewhere = SettingsFilePath();
    // The folder is restored before `elsewhere` is removed at scope end, so the process is never
    // left in a deleted folder.
    QDir::setCurrent(previous);
    EXPECT_EQ(fromElsewhere, besideExecutable);
}

// ---- Beside the program, or in the user's settings folder -----------------------------

enum class Place { BesideProgram, UserFolder };

// One row of the placement table: which folders this user can write, whether XDG_CONFIG_HOME is
// set, and where the file must end up.
struct PlaceCase
{
    // Also serves as the instance name and as the printed form of the case.
    const char *name;
    bool programFolderWritable;
    // A Flitta.ini that this user may write already lies in the read-only program folder.
    bool writableFileBesideProgram;
    // When false, the user folder is HOME/.config; when true, it is the XDG folder. Either way,
    // "/flitta" is appended.
    bool xdgConfigHomeSet;
    // When false, the XDG folder, or HOME itself, is made read-only, so the user folder cannot be
    // created.
    bool userFolderWritable;
    Place expected;
};

std::ostream &operator<<(std::ostream &out, const PlaceCase &c)
{
    return out << c.name;
}

// Folders can be listed and entered, but no entry can be created in them.
constexpr mode_t ReadOnlyFolder = 0555;
constexpr mode_t WritableFile = 0644;

// A program folder and a home of their own per case; the environment is put back afterwards.
class SettingsPlace : public ::testing::TestWithParam<PlaceCase>
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_root.isValid());
        // qEnvironmentVariableIsSet is kept separately, because a variable that is set but empty
        // must be restored as set and empty, not removed.
        m_savedHome = qgetenv("HOME");
        m_savedXdg = qgetenv("XDG_CONFIG_HOME");
        m_hadXdg = qEnvironmentVariableIsSet("XDG_CONFIG_HOME");
        ASSERT_TRUE(QDir(m_root.path()).mkpath("program"));
        ASSERT_TRUE(QDir(m_root.path()).mkpath("home"));
    }
    void TearDown() override
    {
        // Restores the saved environment, so the HOME and XDG values changed by a case do not leak
        // into later tests.
        qputenv("HOME", m_savedHome);
        if (m_hadXdg)
            qputenv("XDG_CONFIG_HOME", m_savedXdg);
        else
            qunsetenv("XDG_CONFIG_HOME");
    }
    QString path(const QString &name) const { return m_root.filePath(name); }

    QTemporaryDir m_root;
    QByteArray m_savedHome;
    QByteArray m_savedXdg;
    bool m_hadXdg = false;
};

TEST_P(SettingsPlace, TheFirstStartWritesItsFileWhereThisUserCanWrite)
{
    const PlaceCase &c = GetParam();
    const QString program = path("program");
    const QString home = path("home");
    const QString xdg = path("xdg config");
    // The same folder that UserSettingsFolder() is expected to derive from the environment set
    // below.
    const QString userFolder = (c.xdgConfigHomeSet ? xdg : home + "/.config") + "/flitta";
    const QString beside = program + "/Flitta.ini";
    const QString inUserFolder = userFolder + "/Flitta.ini";

    if (c.writableFileBesideProgram) {
        // Written before the program folder is made read-only, because a new file cannot be
        // created afterwards.
        writeBytes(beside, "[Main]\r\nPlayRandomSounds=0\r\n");
        ASSERT_EQ(chmod(QFile::encodeName(beside).constData(), WritableFile), 0);
    }
    if (!c.programFolderWritable) {
        ASSERT_EQ(chmod(QFile::encodeName(program).constData(), ReadOnlyFolder), 0);
    }
    qputenv("HOME", QFile::encodeName(home));
    if (c.xdgConfigHomeSet) {
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(xdg));
        if (!c.userFolderWritable) {
            // With XDG set and the user folder to be read-only, the XDG folder has to exist so
            // that it can be chmodded below. When it is writable, it is left absent, so the code
            // must create it.
            ASSERT_TRUE(QDir().mkpath(xdg));
        }
    } else {
        qunsetenv("XDG_CONFIG_HOME");
    }
    if (!c.userFolderWritable) {
        // Protecting HOME rather than HOME/.config also stops .config from being made.
        ASSERT_EQ(chmod(QFile::encodeName(c.xdgConfigHomeSet ? xdg : home).constData(), ReadOnlyFolder), 0);
    }

    QString chosen;
    Settings settings;
    int notices = 0;
    std::vector<std::string> errors;
    // Both the choice and the load run without capabilities, so the folder modes bind. Everything
    // is captured by reference and read only after the worker joins.
    const bool ran = RunUnprivileged([&] {
        chosen = ChooseSettingsFilePath(program, UserSettingsFolder());
        settings = Settings{chosen, liveFlagsOf(StaleFlags)};
        LoadSettings(settings, {[&] { ++notices; }, [&](const std::string &message) { errors.push_back(message); }});
    });
    if (!ran)
        GTEST_SKIP() << CannotDropCapabilities;

    EXPECT_EQ(chosen, c.expected == Place::BesideProgram ? beside : inUserFolder);
    // The existing file is kept: no notice, its PlayRandomSounds line preserved, and Version
    // appended.
    if (c.writableFileBesideProgram) {
        EXPECT_EQ(notices, 0);
        EXPECT_EQ(readBytes(beside), "[Main]\r\nPlayRandomSounds=0\r\nVersion=1.4.2\r\n");
    } else if (c.programFolderWritable || c.userFolderWritable) {
        EXPECT_EQ(notices, 1);
        // googletest evaluates the streamed message only on failure, so front() is called only
        // when errors is not empty.
        EXPECT_TRUE(errors.empty()) << errors.front();
        EXPECT_EQ(readBytes(chosen), FirstStartFile);
        EXPECT_EQ(flagsOf(settings.flags), FirstStartFlags);
    } else {
        EXPECT_EQ(notices, 1);
        EXPECT_EQ(errors, std::vector<std::string>{"Unable to write to " + beside.toStdString()});
        EXPECT_EQ(flagsOf(settings.flags), FirstStartFlags);
    }
    // A file appears in the user folder exactly when that folder was the one chosen.
    EXPECT_EQ(QFileInfo::exists(inUserFolder), c.expected == Place::UserFolder);
    if (c.expected == Place::UserFolder) {
        // Only this user may look into the folders made for the settings.
        EXPECT_EQ(QFileInfo(userFolder).permissions() & (QFileDevice::ReadOther | QFileDevice::ReadGroup),
                  QFileDevice::Permissions());
    } else {
        // When the file goes beside the program, no user folder is created.
        EXPECT_FALSE(QFileInfo::exists(userFolder)) << "a user folder made where none was needed";
    }
}

// Taken together, these rows place the file beside the program when its folder is writable or a
// writable file already lies there, and in the user folder when only that folder is writable. With
// neither writable, the file stays beside the program, with or without XDG_CONFIG_HOME. The lambda
// names each instance after the case.
INSTANTIATE_TEST_SUITE_P(
    Places, SettingsPlace,
    ::testing::Values(
        PlaceCase{"WritableProgramFolder", true, false, false, true, Place::BesideProgram},
        PlaceCase{"WritableProgramFolderWithXdgConfigHome", true, false, true, true, Place::BesideProgram},
        PlaceCase{"ReadOnlyProgramFolderWithAWritableFile", false, true, false, true, Place::BesideProgram},
        PlaceCase{"ReadOnlyProgramFolder", false, false, false, true, Place::UserFolder},
        PlaceCase{"ReadOnlyProgramFolderWithXdgConfigHome", false, false, true, true, Place::UserFolder},
        PlaceCase{"NeitherWritable", false, false, false, false, Place::BesideProgram},
        PlaceCase{"NeitherWritableWithXdgConfigHome", false, false, true, false, Place::BesideProgram}),
    [](const ::testing::TestParamInfo<PlaceCase> &info) { return std::string(info.param.name); });

TEST(SettingsPlaceRule, WhenNeitherPlaceIsWritableAnExistingFileInTheUserFolderIsRead)
{
    QTemporaryDir root;
    ASSERT_TRUE(QDir(root.path()).mkpath("program"));
    ASSERT_TRUE(QDir(root.path()).mkpath("user"));
    const QString program = root.filePath("program");
    const QString user = root.filePath("user");
    // Written while the folder is still writable. The file and then its folder are locked only
    // afterwards.
    writeBytes(user + "/Flitta.ini", "[Main]\r\nPlayRandomSounds=0\r\n");
    ASSERT_EQ(chmod(QFile::encodeName(program).constData(), ReadOnlyFolder), 0);
    ASSERT_EQ(chmod(QFile::encodeName(user + "/Flitta.ini").constData(), ReadOnlyFile), 0);
    ASSERT_EQ(chmod(QFile::encodeName(user).constData(), ReadOnlyFolder), 0);
    QString chosen;
    // The user folder is passed directly here, so no HOME or XDG setup is needed. An existing file
    // there wins even though neither place can be written.
    if (!RunUnprivileged([&] { chosen = ChooseSettingsFilePath(program, user); }))
        GTEST_SKIP() << CannotDropCapabilities;
    EXPECT_EQ(chosen, user + "/Flitta.ini");
}

} // namespace
