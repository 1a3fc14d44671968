// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/formlook.h"

#include <QCheckBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QScreen>
#include <QStringList>
#include <QWidget>

QFont FormFont(int pixels, bool bold)
{
    QFont font;
    font.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans")});
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

void PlaceOnFirstShow(QWidget *window, bool &placed)
{
    if (placed)
        return;
    placed = true;
    const QScreen *screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QSize outer = window->size() + WindowsFrameSize;
    window->move(screen->availableGeometry().center() - QPoint(outer.width() / 2, outer.height() / 2));
}

bool PressFocusedButton(QWidget *window, const QKeyEvent *event)
{
    if (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter)
        return false;
    auto *focused = qobject_cast<QPushButton *>(window->focusWidget());
    if (!focused)
        return false;
    focused->click();
    return true;
}

namespace {

// Watches one secondary window's events; a child of the window, so it lives as long.
class SecondaryWindowKeeper : public QObject
{
public:
    SecondaryWindowKeeper(QWidget *window, QWidget *focusOnShow)
        : QObject(window), m_window(window), m_focusOnShow(focusOnShow)
    {
        window->installEventFilter(this);
    }

    bool eventFilter(QObject *, QEvent *event) override
    {
        // A show the desktop makes (a window restored) is no showing by the program.
        if (event->type() == QEvent::Show && !event->spontaneous()) {
            PlaceOnFirstShow(m_window, m_placed);
            m_focusOnShow->setFocus();
        } else if (event->type() == QEvent::KeyPress) {
            return PressFocusedButton(m_window, static_cast<QKeyEvent *>(event));
        }
        return false;
    }

private:
    QWidget *m_window;
    QWidget *m_focusOnShow;
    bool m_placed = false;
};

} // namespace

void KeepSecondaryWindow(QWidget *window, QWidget *focusOnShow)
{
    new SecondaryWindowKeeper(window, focusOnShow);
}

void ShowOrRaiseWindow(QWidget *window)
{
    if (window->isVisible()) {
        window->raise();
        window->activateWindow();
    } else {
        window->show();
    }
}

QPushButton *PlainButton(QWidget *parent, const char *name, const QString &caption, const QRect &place)
{
    auto *button = new QPushButton(caption, parent);
    button->setObjectName(QLatin1String(name));
    button->setGeometry(place);
    button->setAutoDefault(false);
    button->setDefault(false);
    return button;
}

QCheckBox *BoldCheckBox(QWidget *parent, const char *name, const QString &caption, const QRect &place)
{
    auto *box = new QCheckBox(caption, parent);
    box->setObjectName(QLatin1String(name));
    box->setGeometry(place);
    QFont bold = box->font();
    bold.setBold(true);
    box->setFont(bold);
    return box;
}
