// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "desktop/messageboxes.h"
#include "desktop/settingsfile.h"
#include "tests/shared/doubles.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// A fresh folder for a settings file "Flitta.ini" (not created).
class SettingsFolder
{
public:
    // The temporary directory is created on construction and removed, with its contents, on
    // destruction. Copying is deleted so that exactly one object owns that folder.
    SettingsFolder() = default;
    SettingsFolder(const SettingsFolder &) = delete;
    SettingsFolder &operator=(const SettingsFolder &) = delete;

    bool isValid() const { return m_dir.isValid(); }
    // Only names the settings file inside the folder and never creates it, so tests can check
    // whether the code under test wrote one.
    QString path() const { return m_dir.filePath(QStringLiteral("Flitta.ini")); }
    QString folder() const { return m_dir.path(); }

private:
    QTemporaryDir m_dir;
};

inline QByteArray readFileBytes(const QString &path)
{
    QFile file(path);
    // A file that cannot be opened yields the marker text rather than empty bytes, so a missing
    // file does not compare equal to an empty one.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

// The file's lines without their line ends.
inline QStringList readFileLines(const QString &path)
{
    // Strips every carriage return and one trailing newline before splitting. For example,
    // "a\r\nb\r\n" becomes "a\nb" and then ["a","b"], while an empty file gives a single empty
    // string.
    QString text = QString::fromUtf8(readFileBytes(path));
    text.remove(QLatin1Char('\r'));
    if (text.endsWith(QLatin1Char('\n')))
        text.chop(1);
    return text.split(QLatin1Char('\n'));
}

inline bool writeFileBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    // WriteOnly truncates any existing file. The result is true only when the file opens and every
    // byte is written.
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}
