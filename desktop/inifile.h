// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// A settings file in the manner of the Windows profile functions: the object only holds
// the file's name; every call reads the file from disk (or rewrites it) and keeps nothing.
// The text rules are those of initext.h.
//
// Names and values are UTF-8 on disk. A value whose bytes are not valid UTF-8 reads with
// replacement characters, but its bytes in the file stay as they are unless that very key
// is written.
//
// Reading never fails: a missing or unreadable file reads as an empty one.
// A write goes to a new file beside the old one that then replaces it in one step, so an
// interrupted write never leaves a damaged file. Only where the folder refuses a new file
// but the file itself may be written is the file rewritten in place. A write that cannot
// be done, or that could lose what the file holds (an existing file that cannot be read),
// throws std::runtime_error("Unable to write to " + the file's full path) and leaves the
// file as it was.
class IniFile
{
public:
    explicit IniFile(QString path);

    // True when the section holds at least one key.
    bool SectionExists(const QString &section) const;
    // True for a whole number other than zero, false for zero, def for a missing key or
    // for a value that is no whole number (core/wholenumber.h).
    bool ReadBool(const QString &section, const QString &key, bool def) const;
    // The key's value; def only when the key is missing (an empty value reads as empty).
    QString ReadString(const QString &section, const QString &key, const QString &def) const;
    // Writes "1" or "0".
    void WriteBool(const QString &section, const QString &key, bool value);
    void WriteString(const QString &section, const QString &key, const QString &value);

    QString fileName() const;

private:
    QString m_path;
};
