// SPDX-License-Identifier: GPL-3.0-or-later
// flitta-routes: a dispatcher. The first argument names a subcommand; anything else is the
// route table of one field code.
#include "app/routescli/routetable.h"

#include <QCoreApplication>
#include <QStringList>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("flitta-routes"));
    const QStringList arguments = QCoreApplication::arguments();
    // Subcommands are dispatched here, each to its own file's Run routine, e.g.
    // if (arguments.value(1) == "collate") return RunCollate(arguments.mid(2));
    return RunRouteTable(arguments);
}
