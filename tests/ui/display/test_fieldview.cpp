// SPDX-License-Identifier: GPL-3.0-or-later
// The field view: shows the field picture, repaints what changed, reports presses.
#include "tests/shared/game.h"
#include "ui/bee.h"
#include "ui/field.h"
#include "ui/fieldview.h"
#include "ui/gamestate.h"

#include <QApplication>
#include <QPaintEvent>
#include <QSignalSpy>
#include <QTest>

#include <vector>

// Keeps the region of every paint event the view receives.
class PaintWatcher : public QObject
{
public:
    std::vector<QRegion> regions;

protected:
    // Returning the base class's answer lets each paint event go on to the view, so watching does
    // not change what is painted.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            regions.push_back(static_cast<QPaintEvent *>(event)->region());
        return QObject::eventFilter(watched, event);
    }
};

class TestFieldView : public QObject
{
    Q_OBJECT

private slots:
    // Equal minimum and maximum sizes keep layouts from stretching the view, so view pixels and
    // field pixels stay one to one.
    void viewIsFixedAtTheFieldSize()
    {
        GameState game;
        FieldView view(game);
        QCOMPARE(view.size(), QSize(FieldSize, FieldSize));
        QCOMPARE(view.minimumSize(), view.maximumSize());
    }

    // The rows cover each mouse button, a held modifier, and points up to the last pixel (499,
    // 499).
    void pressOfAnyButtonIsReportedInFieldCoordinates_data()
    {
        QTest::addColumn<Qt::MouseButton>("button");
        QTest::addColumn<Qt::KeyboardModifiers>("keys");
        QTest::addColumn<QPoint>("point");
        QTest::newRow("left") << Qt::LeftButton << Qt::KeyboardModifiers() << QPoint(30, 40);
        QTest::newRow("right") << Qt::RightButton << Qt::KeyboardModifiers() << QPoint(1, 1);
        QTest::newRow("middle") << Qt::MiddleButton << Qt::KeyboardModifiers() << QPoint(499, 499);
        QTest::newRow("with shift") << Qt::LeftButton << Qt::KeyboardModifiers(Qt::ShiftModifier) << QPoint(250, 7);
    }

    // A press and release emit pressed exactly once, carrying the press point unchanged: view
    // coordinates are field coordinates.
    void pressOfAnyButtonIsReportedInFieldCoordinates()
    {
        GameState game;
        QFETCH(Qt::MouseButton, button);
        QFETCH(Qt::KeyboardModifiers, keys);
        QFETCH(QPoint, point);
        FieldView view(game);
        QSignalSpy pressed(&view, &FieldView::pressed);
        QTest::mousePress(&view, button, keys, point);
        QTest::mouseRelease(&view, button, keys, point);
        QCOMPARE(pressed.count(), 1);
        QCOMPARE(pressed.at(0).at(0).toPoint(), point);
    }

    void viewShowsTheFieldPicture()
    {
        GameState game;
        FieldView view(game);
        game.fieldPicture.SetPixel(12, 34, clMaroon);
        DrawBee(game.fieldPicture, {200, 200}, 0);
        // grab() renders the view without showing it; converting to RGB32 makes pixels comparable
        // with ColourToRgb. (204, 198) is the bee's offset (4, -2), black in the folded frame.
        const QImage shown = view.grab().toImage().convertToFormat(QImage::Format_RGB32);
        QCOMPARE(shown.size(), QSize(FieldSize, FieldSize));
        QCOMPARE(shown.pixel(12, 34), ColourToRgb(clMaroon));
        QCOMPARE(shown.pixel(204, 198), ColourToRgb(clBlack));
        QCOMPARE(shown.pixel(0, 0), ColourToRgb(clLime));
    }

    void viewRepaintsOnlyWhatChanged()
    {
        GameState game;
        FieldView view(game);
        PaintWatcher watcher;
        view.installEventFilter(&watcher);
        view.show();
        // The first paints after exposure may cover the whole view, so they are awaited and
        // cleared before anything changes; QTRY_VERIFY waits because repaints arrive through the
        // event loop.
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        QTRY_VERIFY(!watcher.regions.empty());

        watcher.regions.clear();
        game.fieldPicture.SetPixel(10, 20, clBlack);
        QTRY_VERIFY(!watcher.regions.empty());
        // A single changed pixel repaints exactly its own 1 by 1 rectangle.
        QCOMPARE(watcher.regions.front().boundingRect(), QRect(10, 20, 1, 1));

        watcher.regions.clear();
        DrawBee(game.fieldPicture, {300, 300}, 1);
        QTRY_VERIFY(!watcher.regions.empty());
        // The spread frame at (300, 300) spans offsets (-1, -2) to (14, 13), the 16 by 16 box from
        // (299, 298); the repaint must stay inside it.
        QVERIFY(QRect(299, 298, 16, 16).contains(watcher.regions.front().boundingRect()));
    }

    // The cursor is an overlay of the view: the picture never changes, and without the
    // focus the view shows the picture pixel for pixel.
    void cursorIsDrawnOverThePictureOnlyWithTheFocus()
    {
        GameState game;
        // Three flowers at (100, 100), (200, 100) and (100, 400) with the bee at (110, 230): the
        // cursor starts on flower 1, Down goes to flower 3 below it and stops there, Home returns
        // to flower 1, and Right goes to flower 2 beside it.
        StartRunOn(game, Meadow{{{100, 100, 3, 8}, {200, 100, 3, 8}, {100, 400, 3, 8}}, 110, 230, {}});
        DrawBee(game);
        const QImage picture = game.fieldPicture.image().copy();
        const auto shown = [](FieldView &v) { return v.grab().toImage().convertToFormat(QImage::Format_RGB32); };

        QWidget window;
        auto *other = new QWidget(&window);
        other->setFocusPolicy(Qt::StrongFocus);
        auto *view = new FieldView(game, &window);
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        // Focus starts on the other widget, so the view is first seen without it.
        other->setFocus();
        view->placeCursorNearBee();
        QCOMPARE(view->cursorFlower(), 1);
        QCOMPARE(shown(*view), picture);

        view->setFocus();
        QVERIFY(view->hasFocus());
        const QImage focused = shown(*view);
        QVERIFY(focused != picture);
        // The frame lies round the flower's box, not on the flower.
        QCOMPARE(focused.copy(100, 100, 31, 31), picture.copy(100, 100, 31, 31));
        QVERIFY(focused.copy(96, 96, 39, 39) != picture.copy(96, 96, 39, 39));
        QCOMPARE(view->accessibleName(), QStringLiteral("Daisy, reward 8, cost 96 from here"));

        QTest::keyClick(view, Qt::Key_Down);
        QCOMPARE(view->cursorFlower(), 3);
        QTest::keyClick(view, Qt::Key_Down);
        QCOMPARE(view->cursorFlower(), 3);
        QTest::keyClick(view, Qt::Key_Home);
        QCOMPARE(view->cursorFlower(), 1);
        QTest::keyClick(view, Qt::Key_Right);
        QCOMPARE(view->cursorFlower(), 2);
        // Moving the cursor never touches the field picture itself.
        QCOMPARE(game.fieldPicture.image(), picture);

        other->setFocus();
        QCOMPARE(shown(*view), picture);
    }

    void enterAndSpacePressTheCursorFlowersCentrePoint()
    {
        GameState game;
        StartRunOn(game, Meadow{{{40, 60, 5, 7}}, 0, 0, {}});
        FieldView view(game);
        QSignalSpy pressed(&view, &FieldView::pressed);
        // Return with no cursor flower sends nothing; once the cursor is set, each of the three
        // keys sends one press at the flower's centre, its corner plus FlowerCentre.
        QTest::keyClick(&view, Qt::Key_Return);
        QCOMPARE(pressed.count(), 0);
        view.setCursorFlower(1);
        for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space})
            QTest::keyClick(&view, key);
        QCOMPARE(pressed.count(), 3);
        for (const QList<QVariant> &press : pressed)
            QCOMPARE(press.at(0).toPoint(), QPoint(40 + FlowerCentre, 60 + FlowerCentre));
    }

    void viewStopsListeningWhenItGoes()
    {
        GameState game;
        {
            FieldView view(game);
        }
        game.fieldPicture.SetPixel(1, 1, clBlack); // would reach a destroyed view if it still listened
        QCOMPARE(game.fieldPicture.image().pixel(1, 1), ColourToRgb(clBlack));
    }
};

// Runs each private slot as a test; a slot ending in _data supplies the rows for the slot of the
// same name.
QTEST_MAIN(TestFieldView)
#include "test_fieldview.moc"
