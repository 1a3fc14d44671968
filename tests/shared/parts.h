// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QWidget>

#include <cstdio>
#include <cstdlib>

// A widget or command of a window, found as a screen reader or an end-to-end test finds it:
// by its object name, the described component's name (Button1, Label4, Reset1, ...) or, in
// the windows of our own, its role (CodeEdit, PredictButton, ...). The windows keep their
// parts private. The search stays inside the window: it does not go into the windows it
// owns (the main window's Play Field Code window has an OK button of its own), but it does
// go into its menus. A part that is not there ends the test program with its name, since
// every check after it would fail the same way.
template <class T>
T *Part(const QObject &window, const char *name)
{
    QObjectList level = window.children();
    while (!level.isEmpty()) {
        QObjectList next;
        for (QObject *object : level) {
            if (auto *part = qobject_cast<T *>(object); part != nullptr && object->objectName() == QLatin1String(name))
                return part;
            const auto *widget = qobject_cast<const QWidget *>(object);
            const bool ownWindow = widget != nullptr && (widget->windowType() == Qt::Window || widget->windowType() == Qt::Dialog);
            if (!ownWindow)
                next += object->children();
        }
        level = next;
    }
    std::fprintf(stderr, "%s has no %s named %s\n", window.metaObject()->className(), T::staticMetaObject.className(),
                 name);
    std::abort();
}
