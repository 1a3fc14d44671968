// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/formlook.h"

#include <QCheckBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMainWindow>
#include <QPushButton>
#include <QScreen>
#include <QStringList>
#include <QWidget>

// Asks for the families in order, so the first one installed is used; a pixel size, not a point
// size, keeps captions the same number of pixels at any screen resolution, to match the window
// sizes given in pixels.
QFont FormFont(int pixels, bool bold)
{
    QFont font;
    font.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans")});
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

namespace {

// The dynamic property under which each watched widget keeps its left-to-right position; a valid
// value also marks the widget as one to re-place.
constexpr char LeftToRightPlace[] = "flittaLeftToRightPlace";

// Keeps each watched widget at its mirrored place: on the widget's own resize and on its
// parent's.
class MirroredPlaces : public QObject
{
public:
    using QObject::QObject;

    // The left-to-right position is stored once, before any move, so every later mirroring starts
    // from it and not from a mirrored place; each parent gets the filter only once, and the widget
    // is placed at once rather than at the next resize.
    void watch(QWidget *widget)
    {
        widget->setProperty(LeftToRightPlace, widget->pos());
        widget->installEventFilter(this);
        if (!m_parents.contains(widget->parentWidget())) {
            m_parents.append(widget->parentWidget());
            widget->parentWidget()->installEventFilter(this);
        }
        place(widget);
    }

protected:
    // A resize of a watched widget changes where its right edge must sit, and a resize of a
    // watched parent moves the mirror line for all its watched children; false lets every event go
    // on to the widget as usual.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Resize) {
            auto *widget = static_cast<QWidget *>(watched);
            if (widget->property(LeftToRightPlace).isValid())
                place(widget);
            if (m_parents.contains(widget))
                for (QObject *child : widget->children())
                    if (auto *placed = qobject_cast<QWidget *>(child); placed && placed->property(LeftToRightPlace).isValid())
                        place(placed);
        }
        return false;
    }

private:
    // Keeps the gap from the right edge equal to the stored gap from the left: in a parent 400
    // wide, a widget at x 10 and 80 wide goes to 400 - 10 - 80 = 310, and y stays as it was.
    static void place(QWidget *widget)
    {
        const QPoint leftToRight = widget->property(LeftToRightPlace).toPoint();
        widget->move(widget->parentWidget()->width() - leftToRight.x() - widget->width(), leftToRight.y());
    }

    // Parents already filtered, so each one's resizes are watched only once.
    QList<QWidget *> m_parents;
};

// A container whose children stand where the program put them.
bool PlacesByHand(const QWidget *widget)
{
    // A layout places its own children, so such a container counts as placed by layout; the class
    // name must match exactly, so a subclass with any other name counts only when it is a window.
    if (widget->layout() != nullptr)
        return false;
    const QByteArray kind = widget->metaObject()->className();
    return widget->isWindow() || kind == "QWidget" || kind == "QFrame" || kind == "QGroupBox";
}

// Watches the children of a container placed by hand, and goes down into hand-placed children,
// children with a layout (their own children may be placed by hand) and every child of a main
// window; child windows are skipped, as they are placed on their own.
void MirrorChildren(MirroredPlaces *places, QWidget *container)
{
    const bool byHand = PlacesByHand(container);
    for (QObject *object : container->children()) {
        auto *child = qobject_cast<QWidget *>(object);
        if (child == nullptr || child->isWindow())
            continue;
        if (byHand)
            places->watch(child);
        if (PlacesByHand(child) || child->layout() != nullptr || qobject_cast<QMainWindow *>(container))
            MirrorChildren(places, child);
    }
}

} // namespace

void MirrorFixedPlaces(QWidget *window)
{
    // Left to right, no watcher is made and nothing moves.
    if (!QGuiApplication::isRightToLeft())
        return;
    // The watcher is a child of the window, so it is deleted with it.
    MirrorChildren(new MirroredPlaces(window), window);
}

void PlaceOnFirstShow(QWidget *window, bool &placed)
{
    // The flag is set before any work, so later shows leave the window where the player put it.
    if (placed)
        return;
    placed = true;
    MirrorFixedPlaces(window);
    // With no screen at all, the window is mirrored but stays where it is.
    const QScreen *screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    // The window's size is its client size, so the frame is added to centre the outer window: a
    // client of 492 by 466 is 500 by 500 outside and moves 250 left of and 250 above the centre.
    const QSize outer = window->size() + WindowsFrameSize;
    window->move(screen->availableGeometry().center() - QPoint(outer.width() / 2, outer.height() / 2));
}

bool PressFocusedButton(QWidget *window, const QKeyEvent *event)
{
    // Other keys return false so the caller passes them on.
    if (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter)
        return false;
    auto *focused = qobject_cast<QPushButton *>(window->focusWidget());
    if (!focused)
        return false;
    // Same clicked signal as a mouse press, so the button's handlers run unchanged.
    focused->click();
    return true;
}

namespace {

// Watches one secondary window's events; a child of the window, so it lives as long.
class SecondaryWindowKeeper : public QObject
{
public:
    // Parented to the window, so it is deleted with it and nobody keeps a pointer.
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
            // True consumes an Enter that pressed a button; every other key goes on to the window.
            return PressFocusedButton(m_window, static_cast<QKeyEvent *>(event));
        }
        return false;
    }

private:
    QWidget *m_window;
    QWidget *m_focusOnShow;
    // Once per window, so each secondary window is centred only on its first showing.
    bool m_placed = false;
};

} // namespace

void KeepSecondaryWindow(QWidget *window, QWidget *focusOnShow)
{
    // The window owns the keeper; nothing else holds it.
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
    // Without auto-default a focused button never becomes the default one, so Enter does not press
    // it by itself, only through PressFocusedButton.
    button->setAutoDefault(false);
    button->setDefault(false);
    return button;
}

QCheckBox *BoldCheckBox(QWidget *parent, const char *name, const QString &caption, const QRect &place)
{
    auto *box = new QCheckBox(caption, parent);
    box->setObjectName(QLatin1String(name));
    box->setGeometry(place);
    // Starts from the box's own font, so the inherited family and size stay and only the weight
    // changes.
    QFont bold = box->font();
    bold.setBold(true);
    box->setFont(bold);
    return box;
}
