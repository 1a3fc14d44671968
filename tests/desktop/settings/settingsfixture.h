// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QCoreApplication>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string>
#include <string_view>

// Passes the length explicitly so bytes after an embedded NUL are kept.
inline QByteArray bytes(std::string_view text)
{
    return {text.data(), static_cast<qsizetype>(text.size())};
}

// Gives a marker text instead of failing, so a comparison against the expected content fails with
// something readable.
inline std::string readBytes(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return "<unreadable>";
    return file.readAll().toStdString();
}

// An ASSERT in a void helper returns only from the helper; the calling test goes on.
inline void writeBytes(const QString &path, std::string_view text)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    ASSERT_EQ(file.write(text.data(), static_cast<qint64>(text.size())), static_cast<qint64>(text.size()));
}

// Makes one QCoreApplication for the process on first call. argc and argv are function-local
// statics because Qt needs them to stay valid for the application's lifetime.
inline QCoreApplication &application()
{
    static int argc = 1;
    static char name[] = "settings_tests";
    static char *argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
    return app;
}

// A fresh folder per test and the settings file's path in it (not created).
class SettingsFolderTest : public ::testing::Test
{
protected:
    // QTemporaryDir creates the folder when the fixture is built and removes it with the fixture;
    // a failed creation stops the test.
    void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }
    QString iniPath() const { return m_dir.filePath("Flitta.ini"); }

    QTemporaryDir m_dir;
};
