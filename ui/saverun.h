// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/experiment.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <cstdint>
#include <vector>

struct Settings;

// Save Run: the current run, complete or not, written as a run file.

// The core's FileNameSafe and RunFileName (core/filename.h) for Qt's texts and times.
QString FileNameSafe(const QString &text);
QString RunFileName(const QString &player, const FieldId &field, const QDateTime &when);
// The run file's bytes for the run's meadow (seed and rules), player, time, presses and log
// text (as the clipboard gives it).
QByteArray RunFileBytes(const FieldId &field, const QString &player, const QDateTime &when,
                        const std::vector<int32_t> &flowers, const QString &logText);
// The name Save Run last took from the player; empty before the first.
QString RememberedPlayerName(const Settings &settings);
// Keeps the name in the settings file when it differs from the one kept; an empty name,
// or one the file cannot hold as typed, is not kept. Throws as IniFile::WriteString does.
void RememberPlayerName(const Settings &settings, const QString &name);
