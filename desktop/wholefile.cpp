// SPDX-License-Identifier: GPL-3.0-or-later
#include "desktop/wholefile.h"

#include <QCoreApplication>
#include <QSaveFile>

#include <stdexcept>

void WriteWholeFile(const QString &path, const QByteArray &bytes)
{
    QSaveFile file(path);
    // Each step runs only if the one before succeeded; a short write counts as failure, and a
    // QSaveFile left uncommitted discards its temporary file, so the old file stays as it was.
    const bool written = file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit();
    if (!written)
        throw std::runtime_error(QCoreApplication::translate("Desktop", "Cannot save %1: %2").arg(path, file.errorString()).toStdString());
}
