// SPDX-License-Identifier: GPL-3.0-or-later
// flitta-routes: a dispatcher. The first argument names a subcommand; anything else is the
// route table of one field code.
#include "app/routescli/collate.h"
#include "app/routescli/describe.h"
#include "app/routescli/routetable.h"

#include <QCoreApplication>
#include <QFile>
#include <QLocale>
#include <QStringList>

#include <iostream>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("flitta-routes"));
    const QStringList arguments = QCoreApplication::arguments();
    // Subcommands are dispatched here, each to its own file's Run routine.
    if (arguments.value(1) == QStringLiteral("collate")) {
        std::vector<std::string> rest;
        for (const QString &argument : arguments.mid(2))
            rest.push_back(QFile::encodeName(argument).toStdString());
        // The class table follows this machine's regional settings, as the log does.
        return RunCollate(rest, QLocale::system().decimalPoint().toStdString(), std::cin, std::cout, std::cerr);
    }
    if (arguments.value(1) == QStringLiteral("describe")) {
        std::vector<std::string> rest;
        for (const QString &argument : arguments.mid(2))
            rest.push_back(argument.toStdString());
        return RunDescribe(rest, std::cout, std::cerr);
    }
    return RunRouteTable(arguments);
}
