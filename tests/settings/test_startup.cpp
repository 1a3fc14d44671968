// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/random.h"
#include "settings/liveflags.h"
#include "settings/settingsfile.h"
#include "tests/settings/settingsfixture.h"
#include "tests/settings/unprivileged.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <array>
#include <string>
#include <vector>

namespace {

// Seven keys with CRLF ends, Version first; the flag keys come in a different order from the Flags
// struct.
constexpr std::string_view FirstStartFile = "[Main]\r\n"
                                            "Version=1.4.2\r\n"
                                            "PlayOpeningSound=1\r\n"
                                            "PlaySoundAfter15=1\r\n"
                                            "CostBenefitOption=1\r\n"
                                            "DisplaySummaryInfo=1\r\n"
                                            "PlayRandomSounds=1\r\n"
                                            "DataOptionsDisabled=0\r\n";

// A snapshot of the six live flag globals, compared whole through the defaulted equality.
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

// Lets a failing EXPECT_EQ print each flag by its key name.
std::ostream &operator<<(std::ostream &out, const Flags &f)
{
    return out << "PlayOpeningSound " << f.playOpeningSound << ", PlaySoundAfter15 " << f.playSoundAfter15
               << ", PlayRandomSounds " << f.playRandomSounds << ", CostBenefitOption " << f.costBenefitOption
               << ", DisplaySummaryInfo " << f.displaySummaryInfo << ", DataOptionsDisabled "
               << f.dataOptionsDisabled;
}

Flags liveFlags()
{
    return {PlayOpeningSound, PlaySoundAfter15, PlayRandomSounds, CostBenefitOption, DisplaySummaryInfo,
            DataOptionsDisabled};
}

void setLiveFlags(const Flags &f)
{
    PlayOpeningSound = f.playOpeningSound;
    PlaySoundAfter15 = f.playSoundAfter15;
    PlayRandomSounds = f.playRandomSounds;
    CostBenefitOption = f.costBenefitOption;
    DisplaySummaryInfo = f.displaySummaryInfo;
    DataOptionsDisabled = f.dataOptionsDisabled;
}

// Every flag true except DataOptionsDisabled, matching the 1s and the single 0 in FirstStartFile.
constexpr Flags FirstStartFlags{true, true, true, true, true, false};
// The opposite of every default, so that a flag start-up forgets to set shows.
constexpr Flags StaleFlags{false, false, false, false, false, true};

constexpr const char *CannotDropCapabilities = "this process cannot give up its file capabilities";
// Read-only for owner, group and others.
constexpr mode_t ReadOnlyFile = 0444;

// Points the settings file at the fixture folder and makes every flag stale, so each test sees
// only what the load sets; TearDown's empty path brings back the default place beside the
// executable.
class StartupLoad : public SettingsFolderTest
{
protected:
    void SetUp() override
    {
        SettingsFolderTest::SetUp();
        SetSettingsFilePath(iniPath());
        setLiveFlags(StaleFlags);
    }
    void TearDown() override { SetSettingsFilePath(QString()); }

    // Runs the start-up load, counting the notices and keeping the errors it shows.
    void load()
    {
        // The first callback is the first-start notice; it records whether the file already
        // existed, to prove the notice comes before any write. The second collects error messages.
        LoadSettings({[this] {
                          ++m_notices;
                          m_fileExistedAtNotice = QFileInfo::exists(iniPath());
                      },
                      [this](const std::string &message) { m_errors.push_back(message); }});
    }

    int m_notices = 0;
    bool m_fileExistedAtNotice = false;
    std::vector<std::string> m_errors;
};

TEST_F(StartupLoad, FirstStartShowsTheNoticeThenWritesTheSevenKeysInOrder)
{
    load();
    EXPECT_EQ(m_notices, 1);
    EXPECT_FALSE(m_fileExistedAtNotice) << "the notice comes before any write";
    EXPECT_EQ(readBytes(iniPath()), FirstStartFile);
    EXPECT_EQ(liveFlags(), FirstStartFlags);
    EXPECT_TRUE(m_errors.empty());
}

// The first load makes the file; the second, on a hand-edited copy, must give no new notice
// (m_notices stays 1) and change only Version.
TEST_F(StartupLoad, SecondStartShowsNoNoticeAndRewritesOnlyVersion)
{
    load();
    ASSERT_EQ(readBytes(iniPath()), FirstStartFile);
    writeBytes(iniPath(), "[Main]\r\n"
                          "Version=1.0\r\n"
                          "PlayOpeningSound=1\r\n"
                          "PlaySoundAfter15=1\r\n"
                          "CostBenefitOption=1\r\n"
                          "DisplaySummaryInfo=1\r\n"
                          "PlayRandomSounds=0\r\n"
                          "DataOptionsDisabled=0\r\n");
    // Restale the flags so the second load must set each one itself.
    setLiveFlags(StaleFlags);

    load();
    EXPECT_EQ(m_notices, 1);
    EXPECT_EQ(readBytes(iniPath()), "[Main]\r\n"
                                    "Version=1.4.2\r\n"
                                    "PlayOpeningSound=1\r\n"
                                    "PlaySoundAfter15=1\r\n"
                                    "CostBenefitOption=1\r\n"
                                    "DisplaySummaryInfo=1\r\n"
                                    "PlayRandomSounds=0\r\n"
                                    "DataOptionsDisabled=0\r\n");
    EXPECT_EQ(liveFlags(), (Flags{true, true, false, true, true, false}));
}

// A Version key alone is enough not to count as a first start: no notice, default flags, and only
// Version rewritten.
TEST_F(StartupLoad, ASectionWithOnlyVersionGivesDefaultsAndGetsNoOtherKey)
{
    writeBytes(iniPath(), "[Main]\r\nVersion=0.1\r\n");
    load();
    EXPECT_EQ(m_notices, 0);
    EXPECT_EQ(liveFlags(), FirstStartFlags);
    EXPECT_EQ(readBytes(iniPath()), "[Main]\r\nVersion=1.4.2\r\n");
}

// A section holding only a comment counts as a first start; the keys go straight after the header,
// matched case-blind as [main], with the file's own LF ends, and the other section is left as it
// was.
TEST_F(StartupLoad, AnEmptySectionCountsAsAFirstStart)
{
    writeBytes(iniPath(), "[main]\n; nothing yet\n\n[Other]\nX=1\n");
    load();
    EXPECT_EQ(m_notices, 1);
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

// Names match case-blind in section and key, blanks around "=" are taken, $0 reads as 0 and -1 as
// true; values that are no whole number fall back to defaults, and Version is appended at the end
// of the section before its blank line.
TEST_F(StartupLoad, FlagsFollowTheFileWithCaseBlindNamesAndTheWholeNumberRule)
{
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
    EXPECT_EQ(m_notices, 0);
    // CostBenefitOption "yes" and DataOptionsDisabled "true" are no whole numbers: defaults.
    // DisplaySummaryInfo lies in another section: default.
    EXPECT_EQ(liveFlags(), (Flags{false, false, true, true, true, false}));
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
    writeBytes(iniPath(), "[Main]\r\nDataOptionsDisabled=1\r\n");
    load();
    EXPECT_TRUE(DataOptionsDisabled);
}

TEST_F(StartupLoad, StartSeedsTheGenerator)
{
    Generator().seed(1);
    Random(10);
    Random(10);
    load();
    // Two draws after seed(1), then a draw count of 0, shows the load seeds the generator anew.
    EXPECT_EQ(Generator().draws(), 0u);
}

TEST_F(StartupLoad, AFirstStartThatCannotWriteReportsOnceAndGoesOnWithFirstStartValues)
{
    // The folder does not exist, so no write can succeed.
    const QString unwritable = m_dir.filePath("missing-folder/Flitta.ini");
    SetSettingsFilePath(unwritable);
    load();
    EXPECT_EQ(m_notices, 1);
    EXPECT_EQ(m_errors, std::vector<std::string>{"Unable to write to " + unwritable.toStdString()});
    EXPECT_EQ(liveFlags(), FirstStartFlags);
    EXPECT_FALSE(QFileInfo::exists(unwritable));
}

TEST_F(StartupLoad, AWriteProtectedFileReportsTheErrorAndTheFlagsStillComeFromTheFile)
{
    const std::string before = "[Main]\r\nVersion=1.0\r\nPlayRandomSounds=0\r\nDataOptionsDisabled=1\r\n";
    writeBytes(iniPath(), before);
    ASSERT_EQ(chmod(QFile::encodeName(iniPath()).constData(), ReadOnlyFile), 0);
    // Runs the load without capabilities that would let it write past the read-only mode; if they
    // cannot be dropped the test is skipped.
    const bool ran = RunUnprivileged([this] { load(); });
    if (!ran)
        GTEST_SKIP() << CannotDropCapabilities;
    EXPECT_EQ(m_notices, 0);
    EXPECT_EQ(m_errors, std::vector<std::string>{"Unable to write to " + iniPath().toStdString()});
    // PlayRandomSounds=0 and DataOptionsDisabled=1 come from the file; the rest are defaults.
    EXPECT_EQ(liveFlags(), (Flags{true, true, false, true, true, true}));
    EXPECT_EQ(readBytes(iniPath()), before);
}

TEST_F(StartupLoad, StartUpWithoutPromptsStillSetsEveryFlag)
{
    SetSettingsFilePath(m_dir.filePath("missing-folder/Flitta.ini"));
    // With no callbacks the failing write reports nothing, yet every flag is set.
    LoadSettings({});
    EXPECT_EQ(liveFlags(), FirstStartFlags);
}

// ---- Reset re-read -------------------------------------------------------------------

TEST_F(StartupLoad, ResetReReadsOnlyTheTwoDisplayFlags)
{
    writeBytes(iniPath(), "[Main]\r\nCostBenefitOption=0\r\nPlayRandomSounds=1\r\n");
    ReReadDisplaySettings();
    // Only CostBenefitOption (0 in the file) and DisplaySummaryInfo (absent, so true) change;
    // PlayRandomSounds=1 in the file is ignored and the other flags keep their stale values.
    EXPECT_EQ(liveFlags(), (Flags{false, false, false, false, true, true}));
}

TEST_F(StartupLoad, ResetWithoutAFileGivesTrueAndCreatesNothing)
{
    ReReadDisplaySettings();
    EXPECT_TRUE(CostBenefitOption);
    EXPECT_TRUE(DisplaySummaryInfo);
    EXPECT_FALSE(QFileInfo::exists(iniPath()));
}

// ---- The file's place ----------------------------------------------------------------

TEST(SettingsFilePlace, TheFileLiesBesideTheExecutableWhateverTheCurrentFolder)
{
    // QCoreApplication::applicationDirPath needs an application object, so application() is called
    // first.
    application();
    const QString besideExecutable = QCoreApplication::applicationDirPath() + "/Flitta.ini";
    EXPECT_EQ(SettingsFilePath(), besideExecutable);

    QTemporaryDir elsewhere;
    const QString previous = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(elsewhere.path()));
    const QString fromElsewhere = SettingsFilePath();
    // The current folder is restored before the check, so a failure cannot leave it changed for
    // later tests.
    QDir::setCurrent(previous);
    EXPECT_EQ(fromElsewhere, besideExecutable);

    SetSettingsFilePath("/tmp/other.ini");
    EXPECT_EQ(SettingsFilePath(), "/tmp/other.ini");
    // An empty path drops the override and brings back the place beside the executable.
    SetSettingsFilePath(QString());
    EXPECT_EQ(SettingsFilePath(), besideExecutable);
}

} // namespace
