// SPDX-License-Identifier: GPL-3.0-or-later
#include "desktop/inifile.h"

#include "desktop/initext.h"
#include "core/wholenumber.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace {

// Texts that WriteBool stores. ReadBool accepts any non-zero whole number as true.
constexpr std::string_view TrueText = "1";
constexpr std::string_view FalseText = "0";

// Borrows the array's bytes without copying, so the array must outlive every use of the view.
std::string_view bytesOf(const QByteArray &bytes)
{
    return {bytes.constData(), static_cast<size_t>(bytes.size())};
}

// The file's bytes, or nothing when it exists but cannot be read; a missing file is empty.
std::optional<QByteArray> readFileBytes(const QString &path)
{
    const QFileInfo info(path);
    // A missing file reads as empty, so the first write creates it.
    if (!info.exists())
        return QByteArray();
    // A folder at the path counts as unreadable, so WriteString refuses to replace it.
    if (info.isDir())
        return std::nullopt;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return std::nullopt;
    return bytes;
}

QByteArray readableBytes(const QString &path)
{
    // Readers do not distinguish an unreadable file from a missing one: both read as empty.
    return readFileBytes(path).value_or(QByteArray());
}

std::optional<std::string> readValue(const QString &path, const QString &section, const QString &key)
{
    const QByteArray text = readableBytes(path);
    return ReadIniValue(bytesOf(text), bytesOf(section.toUtf8()), bytesOf(key.toUtf8()));
}

[[noreturn]] void failWrite(const QString &path)
{
    // The message is the translated prefix followed by the file's absolute path.
    throw std::runtime_error(QCoreApplication::translate("Main", "Unable to write to ").toStdString() + QFileInfo(path).absoluteFilePath().toStdString());
}

void saveBytes(const QString &path, const std::string &bytes)
{
    QSaveFile file(path);
    // Only where the folder refuses the new file (EACCES) does QSaveFile write in place.
    file.setDirectWriteFallback(true);
    // Opening fails when the file cannot be created or written, for example in a missing folder.
    if (!file.open(QIODevice::WriteOnly))
        failWrite(path);
    const auto size = static_cast<qint64>(bytes.size());
    // A short write counts as a failure, so the file is not committed.
    if (file.write(bytes.data(), size) != size)
        failWrite(path);
    // A write in place reports a failed final flush only through error(), not commit().
    if (!file.commit() || file.error() != QFileDevice::NoError)
        failWrite(path);
}

} // namespace

IniFile::IniFile(QString path) : m_path(std::move(path)) {}

bool IniFile::SectionExists(const QString &section) const
{
    // The file is read afresh on every call, so changes made by other writers are seen.
    const QByteArray text = readableBytes(m_path);
    return IniSectionHasKey(bytesOf(text), bytesOf(section.toUtf8()));
}

bool IniFile::ReadBool(const QString &section, const QString &key, bool def) const
{
    const std::optional<std::string> value = readValue(m_path, section, key);
    if (!value)
        return def;
    // The value arrives already trimmed and unquoted. "$1" reads true, and "yes" is no whole
    // number, so it yields def.
    const std::optional<int32_t> number = ParseWholeNumber(*value);
    return number ? *number != 0 : def;
}

QString IniFile::ReadString(const QString &section, const QString &key, const QString &def) const
{
    const std::optional<std::string> value = readValue(m_path, section, key);
    return value ? QString::fromUtf8(value->data(), static_cast<qsizetype>(value->size())) : def;
}

void IniFile::WriteBool(const QString &section, const QString &key, bool value)
{
    const std::string_view text = value ? TrueText : FalseText;
    WriteString(section, key, QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size())));
}

void IniFile::WriteString(const QString &section, const QString &key, const QString &value)
{
    // Uses readFileBytes, not readableBytes, so that an unreadable file is told apart from a
    // missing one.
    const std::optional<QByteArray> old = readFileBytes(m_path);
    // Rewriting a file whose content could not be read would throw that content away.
    if (!old)
        failWrite(m_path);
    const std::string updated =
        WriteIniValue(bytesOf(*old), bytesOf(section.toUtf8()), bytesOf(key.toUtf8()), bytesOf(value.toUtf8()));
    // The whole file is rewritten, with only this key's line changed or added.
    saveBytes(m_path, updated);
}

QString IniFile::fileName() const
{
    return m_path;
}
