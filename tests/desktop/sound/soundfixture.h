// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "desktop/liveflags.h"
#include "desktop/settingsfile.h"
#include "desktop/soundcues.h"
#include "tests/shared/doubles.h"
#include "tests/shared/game.h"
#include "ui/gamestate.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string>
#include <vector>

// Runs each test in an empty current folder of its own, with the cues going to a
// recorder, all three sound flags on and the generator seeded.
class SoundCueTest : public ::testing::Test
{
protected:
    GameState game;

    void SetUp() override
    {
        ASSERT_TRUE(m_folder.isValid());
        m_previousFolder = QDir::currentPath();
        ASSERT_TRUE(QDir::setCurrent(m_folder.path()));
        game.play.generator().seed(1);
    }

    void TearDown() override
    {
        EXPECT_TRUE(sound.allPathsAbsolute);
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

    LiveFlags &flags() { return services.settings.flags; }

    TestDesktop services;
    RecordingSound &sound = services.sound;
    const Desktop &desktop = services.desktop;

private:
    QTemporaryDir m_folder;
    QString m_previousFolder;
};
