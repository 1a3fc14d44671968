// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>

// Writes the whole file or nothing, through a temporary file that replaces the old one in
// one step. Throws std::runtime_error naming the file and the reason.
void WriteWholeFile(const QString &path, const QByteArray &bytes);
