// SPDX-License-Identifier: GPL-3.0-or-later
// How a cue's bare file name is found, and what happens when it is not.
#include "desktop/sound.h"
#include "tests/desktop/sound/soundfixture.h"

#include <QCoreApplication>
#include <QTemporaryFile>

namespace {

// A file in the program's own folder that is removed again when the test ends.
class ProgramFolderFile
{
public:
    // QTemporaryFile fills in the XXXXXX with a unique suffix when the file is opened, in the
    // executable's folder, and removes the file when the object is destroyed.
    ProgramFolderFile()
        : m_file(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("cueXXXXXX.wav")))
    {
        EXPECT_TRUE(m_file.open());
    }
    // Returns the bare name only, because that is the form in which a cue names its file.
    QString name() const { return QFileInfo(m_file.fileName()).fileName(); }
    // Returns the canonical path, the same form the fixture's here() produces for the current
    // folder.
    std::string path() const { return QFileInfo(m_file.fileName()).canonicalFilePath().toStdString(); }

private:
    QTemporaryFile m_file;
};

} // namespace

TEST_F(SoundCueTest, FileInCurrentFolderIsPlayedWithItsPath)
{
    putFile(QStringLiteral("Tada.wav"));
    PlayCue(sound, "Tada.wav");
    EXPECT_EQ(sound.calls, std::vector<std::string>{here("Tada.wav")});
}

TEST_F(SoundCueTest, FileFoundNowhereGivesTheDefaultSoundInstead)
{
    putFile(QStringLiteral("Tada.wav"));
    // Both a name that matches nothing and an empty name must fall back to the default sound once.
    for (const char *missing : {"Ding.wav", ""}) {
        SCOPED_TRACE(missing);
        sound.calls.clear();
        PlayCue(sound, missing);
        EXPECT_EQ(sound.calls, std::vector<std::string>{RecordingSound::Beep});
    }
}

TEST_F(SoundCueTest, FolderNamedLikeTheCueIsNoFile)
{
    // A directory with the cue's name is not accepted as the cue's file.
    ASSERT_TRUE(QDir::current().mkdir(QStringLiteral("Ding.wav")));
    PlayCue(sound, "Ding.wav");
    EXPECT_EQ(sound.calls, std::vector<std::string>{RecordingSound::Beep});
}

TEST_F(SoundCueTest, ProgramFolderIsSearchedWhenTheCurrentFolderLacksTheFile)
{
    const ProgramFolderFile beside;
    PlayCue(sound, beside.name().toStdString());
    EXPECT_EQ(sound.calls, std::vector<std::string>{beside.path()});
}

TEST_F(SoundCueTest, CurrentFolderWinsOverTheProgramFolder)
{
    const ProgramFolderFile beside;
    // The same bare name now exists in both folders, and the current folder's copy must be the one
    // played.
    putFile(beside.name());
    PlayCue(sound, beside.name().toStdString());
    EXPECT_EQ(sound.calls, std::vector<std::string>{here(beside.name())});
}

TEST_F(SoundCueTest, WithoutAnApplicationObjectTheDesktopsSoundServiceStaysSilent)
{
    // This is the desktop service itself, not the fixture's recorder. The recorder staying empty
    // shows that nothing was routed to it, whether the file exists or not.
    QtSoundService desktopSound;
    putFile(QStringLiteral("Tada.wav"));
    PlayCue(desktopSound, "Tada.wav");
    PlayCue(desktopSound, "Missing.wav");
    EXPECT_TRUE(sound.calls.empty());
}
