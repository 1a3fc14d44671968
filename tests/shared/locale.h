// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLocale>

#include <string_view>

// The program reads the decimal separator from Qt's default locale, which is the system's
// unless set: a test picks a locale whose decimal point is "." or ",", and puts the
// system's back when it is done.
inline void UseDecimalSeparator(std::string_view separator)
{
    QLocale::setDefault(separator == "," ? QLocale(QLocale::German, QLocale::Germany) : QLocale::c());
}

inline void UseRegionalDecimalSeparator()
{
    QLocale::setDefault(QLocale::system());
}
