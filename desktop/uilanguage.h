// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/language.h"

#include <QString>
#include <QStringList>

#include <vector>

// The desktop's language: which one it speaks, chosen once at start, and the catalogues
// that make it speak it.

// The shipped language a stored choice names by its exact code ("de", "pt_BR"), or nothing
// for a missing, empty or damaged value, so the system's language is used instead.
const Language *StoredLanguage(const QString &stored);

// The language to speak: the stored choice when it names a shipped one, else the first of
// the system's preferred languages (QLocale::uiLanguages) that is shipped, else English.
const Language &ChooseLanguage(const QString &stored, const QStringList &systemLanguages);

// The language choice kept in the settings file (an empty text when none is kept).
QString ReadLanguageChoice(const QString &settingsFile);
// Keeps the player's choice; throws std::runtime_error as IniFile::WriteString does.
void WriteLanguageChoice(const QString &settingsFile, const Language &language);

// Where the game's compiled catalogues (flitta_<code>.qm) lie: "translations" in the
// executable's folder.
QString CatalogueFolder();

// English and every language whose catalogue lies in catalogueFolder, in Languages()'s order:
// the languages the Language choice offers.
std::vector<const Language *> ShippedLanguages(const QString &catalogueFolder);

// Makes the program speak a language from now on: Flitta's catalogue from catalogueFolder
// and Qt's own (its standard buttons, dialogs), the core's texts through the same
// catalogue, the layout direction, and the locale whose decimal separator the log uses
// (the system's own when the language is the system's, so its region's choice holds).
// A missing catalogue leaves those texts in English. Needs the QApplication.
void InstallLanguage(const Language &language, const QString &catalogueFolder);

// The language InstallLanguage last installed (English before any).
const Language &CurrentLanguage();
