// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/soundcues.h"
#include "model/random.h"
#include "settings/liveflags.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string>
#include <vector>

// Records what the cues ask for instead of making a noise: the canonical path of every
// file played, and "beep" for the default sound.
class RecordingSound : public SoundService
{
public:
    void play(const QString &filePath) override
    {
        const QFileInfo file(filePath);
        EXPECT_TRUE(file.isAbsolute()) << filePath.toStdString();
        calls.push_back(file.canonicalFilePath().toStdString());
    }
    void beep() override { calls.emplace_back(Beep); }

    static constexpr char Beep[] = "beep";
    std::vector<std::string> calls;
};

// Runs each test in an empty current folder of its own, with the recorder installed, all
// three sound flags on and the generator seeded.
class SoundCueTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_folder.isValid());
        m_previousFolder = QDir::currentPath();
        ASSERT_TRUE(QDir::setCurrent(m_folder.path()));
        SetSoundService(&sound);
        PlayOpeningSound = true;
        PlayRandomSounds = true;
        PlaySoundAfter15 = true;
        Generator().seed(1);
    }

    void TearDown() override
    {
        SetSoundService(nullptr);
        QDir::setCurrent(m_previousFolder);
    }

    // Puts a (content-free) file of that name into the current folder.
    void putFile(const QString &name) const
    {
        QFile file(QDir(m_folder.path()).filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }

    void putAllCueFiles() const
    {
        putFile(QString::fromLatin1(OpeningCueFile));
        putFile(QString::fromLatin1(EndOfRunCueFile));
        for (int n = 1; n <= RandomCueCount; ++n)
            putFile(QString::fromLatin1(RandomCues[n]));
    }

    // The path a file of the current folder is played with.
    std::string here(const QString &name) const
    {
        return QFileInfo(QDir(m_folder.path()).filePath(name)).canonicalFilePath().toStdString();
    }
    std::string here(const char *name) const { return here(QString::fromLatin1(name)); }

    RecordingSound sound;

private:
    QTemporaryDir m_folder;
    QString m_previousFolder;
};
