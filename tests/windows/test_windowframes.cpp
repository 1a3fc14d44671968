// SPDX-License-Identifier: GPL-3.0-or-later
// What the five secondary windows share: a separate window created hidden with the
// described frame and font, centred when first shown, the one copy raised when opened
// again, the OK button focused, the title bar's close button hiding. And where their
// controls sit.
#include "app/unit2.h"
#include "app/unit3.h"
#include "app/unit4.h"
#include "settings/unit5.h"
#include "settings/unit6.h"
#include "tests/windows/windowsfixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTest>

#include <functional>
#include <memory>

namespace {

// Outer sizes are those of a Windows frame: 4-pixel borders and a 26-pixel caption.
constexpr QSize FrameSize(8, 34);

// Each entry holds what the shared tests need to build and open one window and the title and outer
// size to expect.
struct WindowCase
{
    const char *name;
    std::function<QWidget *(QWidget *parent)> make;
    std::function<void(QWidget *)> open;
    QString title;
    QSize outerSize;
};

template <typename Form>
WindowCase showOrRaiseCase(const char *name, const char *title, QSize outer)
{
    // Every form here is built from its parent alone, and the cast in open relies on the widget
    // coming from this make.
    return {name, [](QWidget *parent) { return new Form(parent); },
            [](QWidget *w) { static_cast<Form *>(w)->ShowOrRaise(); }, QString::fromLatin1(title), outer};
}

template <typename Form>
WindowCase optionCase(const char *name, const char *title, QSize outer)
{
    return {name, [](QWidget *parent) { return new Form(parent); },
            [](QWidget *w) { static_cast<Form *>(w)->Open(); }, QString::fromLatin1(title), outer};
}

// Tests address entries by position. The speed-control window at index 2 is skipped in the raise
// and tab-order rows and has no positions listed.
const WindowCase Windows[] = {
    showOrRaiseCase<TForm2>("About", "About Flitta", {616, 558}),
    showOrRaiseCase<TForm3>("Help", "Flitta Help", {684, 441}),
    // No command opens the speed-control window: plain show stands in for it.
    {"Speed Control", [](QWidget *parent) { return new TForm4(parent); }, [](QWidget *w) { w->show(); },
     QStringLiteral("Flitta - Speed Control"), {265, 233}},
    optionCase<TForm5>("Sound Options", "Flitta - Sound Options", {332, 247}),
    optionCase<TForm6>("Data Display Options", "Flitta - Data Display Options", {377, 280}),
};

// Makes one data row per window, named after it and carrying its index.
void everyWindow()
{
    QTest::addColumn<int>("index");
    for (int i = 0; i < static_cast<int>(std::size(Windows)); ++i)
        QTest::newRow(Windows[i].name) << i;
}

QPushButton *okButton(QWidget *window)
{
    // Searches all descendants and returns the first push button whose text is exactly OK, or null
    // if there is none.
    for (QPushButton *button : window->findChildren<QPushButton *>()) {
        if (button->text() == QStringLiteral("OK"))
            return button;
    }
    return nullptr;
}

// The widgets the Tab key visits, in order, starting from the window.
QStringList tabChain(QWidget *window)
{
    QStringList names;
    // The walk runs from the window's successor until the chain wraps back to the window. It keeps
    // only named widgets that accept Tab focus.
    for (QWidget *w = window->nextInFocusChain(); w != window; w = w->nextInFocusChain()) {
        if ((w->focusPolicy() & Qt::TabFocus) && !w->objectName().isEmpty())
            names << w->objectName();
    }
    return names;
}

} // namespace

class WindowFramesTest : public QObject
{
    Q_OBJECT

private:
    // Both members are recreated in init and released in cleanup, so each test gets a fresh folder
    // and its own error recorder.
    std::unique_ptr<SettingsFolder> m_settings;
    std::unique_ptr<RecordingMessageBoxes> m_boxes;

private slots:
    void init()
    {
        m_settings = std::make_unique<SettingsFolder>();
        QVERIFY(m_settings->isValid());
        // The recorder is made after the folder has been checked, so a test whose temporary folder
        // failed never gets one.
        m_boxes = std::make_unique<RecordingMessageBoxes>();
    }

    void cleanup()
    {
        // Objects are released in the reverse of the order they were created in.
        m_boxes.reset();
        m_settings.reset();
    }

    void createdHiddenAsASeparateWindowOfTheDescribedSize_data() { everyWindow(); }
    void createdHiddenAsASeparateWindowOfTheDescribedSize()
    {
        QFETCH(int, index);
        const WindowCase &c = Windows[index];
        // The owner outlives the unique_ptr, so the window is deleted before the owner could
        // delete it as a child. The parent also checks that the form stays a separate window.
        QWidget owner;
        std::unique_ptr<QWidget> window(c.make(&owner));

        QVERIFY(window->isWindow());
        QVERIFY(window->isHidden());
        QCOMPARE(window->windowTitle(), c.title);
        QCOMPARE(window->size(), c.outerSize - FrameSize);
        // Equal minimum and maximum sizes make the window impossible to resize.
        QCOMPARE(window->minimumSize(), window->maximumSize());
        QCOMPARE(window->font().family(), QStringLiteral("MS Sans Serif"));
        QCOMPARE(window->font().pixelSize(), 13);
        QCOMPARE(window->font().bold(), false);
    }

    void centredWhenFirstShownAndKeptInPlaceAfterwards_data() { everyWindow(); }
    void centredWhenFirstShownAndKeptInPlaceAfterwards()
    {
        QFETCH(int, index);
        const WindowCase &c = Windows[index];
        std::unique_ptr<QWidget> window(c.make(nullptr));

        c.open(window.get());
        const QPoint centre = QGuiApplication::primaryScreen()->availableGeometry().center();
        // The expected position is the available area's centre minus the integer half of the outer
        // size. For Help (684x441) on a centre of (960,520), that gives (618,300).
        QCOMPARE(window->pos(), centre - QPoint(c.outerSize.width() / 2, c.outerSize.height() / 2));

        const QPoint moved(17, 23);
        // After a move, hide and reopen the window must stay at (17,23), which shows that only the
        // first show centres it.
        window->move(moved);
        window->hide();
        c.open(window.get());
        QCOMPARE(window->pos(), moved);
    }

    void openingAgainRaisesTheOneWindow_data()
    {
        QTest::addColumn<int>("index");
        // Index 2 is left out because that window is opened with a plain show.
        for (int i : {0, 1, 3, 4})
            QTest::newRow(Windows[i].name) << i;
    }
    void openingAgainRaisesTheOneWindow()
    {
        QFETCH(int, index);
        const WindowCase &c = Windows[index];
        std::unique_ptr<QWidget> window(c.make(nullptr));
        c.open(window.get());
        // Making another window active first means the second open must actually bring the form
        // forward.
        QWidget other;
        other.show();
        other.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&other));
        // Counted once both windows exist. The same count after the second open shows that no new
        // window was made.
        const qsizetype windowCount = QApplication::topLevelWidgets().size();

        c.open(window.get());

        QVERIFY(window->isVisible());
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        QCOMPARE(QApplication::topLevelWidgets().size(), windowCount);
    }

    // Enter or space then closes the window; there is no default button to catch Enter
    // elsewhere.
    void okButtonHasTheFocusWhenShownAndEnterOrSpacePressesIt_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("key");
        for (int i = 0; i < static_cast<int>(std::size(Windows)); ++i) {
            // The five windows times three keys give 15 rows, named like "About, Enter".
            for (const auto &[keyName, key] :
                 {std::pair{"Return", Qt::Key_Return}, {"Enter", Qt::Key_Enter}, {"space", Qt::Key_Space}})
                QTest::addRow("%s, %s", Windows[i].name, keyName) << i << static_cast<int>(key);
        }
    }
    void okButtonHasTheFocusWhenShownAndEnterOrSpacePressesIt()
    {
        QFETCH(int, index);
        QFETCH(int, key);
        const WindowCase &c = Windows[index];
        std::unique_ptr<QWidget> window(c.make(nullptr));
        // Clearing here means only errors raised while opening and pressing OK are checked at the
        // end.
        m_boxes->errors.clear(); // the About window's picture is not there
        QPushButton *ok = okButton(window.get());
        QVERIFY(ok != nullptr);
        QVERIFY(!ok->isDefault());
        QVERIFY(!ok->autoDefault());

        c.open(window.get());
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        QCOMPARE(QApplication::focusWidget(), ok);

        // The key goes directly to the focused button, which must hide the window without any
        // error box.
        QTest::keyClick(ok, static_cast<Qt::Key>(key));
        QVERIFY(window->isHidden());
        QVERIFY(m_boxes->errors.isEmpty());
    }

    void closingWithTheTitleBarOnlyHides_data() { everyWindow(); }
    void closingWithTheTitleBarOnlyHides()
    {
        QFETCH(int, index);
        const WindowCase &c = Windows[index];
        std::unique_ptr<QWidget> window(c.make(nullptr));
        // The guard turns null if the widget is deleted, which separates hiding from destroying.
        QPointer<QWidget> watch(window.get());
        c.open(window.get());

        // close() returns true only when the window accepts its close event.
        QVERIFY(window->close());
        // Runs whatever the close queued before the checks, so a delayed deletion would show up in
        // the guard.
        QCoreApplication::processEvents();

        QVERIFY(!watch.isNull());
        QVERIFY(window->isHidden());
        c.open(window.get());
        QVERIFY(window->isVisible());
    }

    void tabOrderFollowsTheDesign_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QStringList>("order");
        // The names are expected in Tab order, checked on a window that has not been shown.
        QTest::newRow("About") << 0 << QStringList{"Button1"};
        QTest::newRow("Help") << 1 << QStringList{"Button1", "Memo1"};
        QTest::newRow("Sound Options") << 3
                                       << QStringList{"CheckBox1", "CheckBox2", "CheckBox3", "Button1", "Button2"};
        QTest::newRow("Data Display Options") << 4 << QStringList{"CheckBox1", "CheckBox2", "Button1", "Button2"};
    }
    void tabOrderFollowsTheDesign()
    {
        QFETCH(int, index);
        QFETCH(QStringList, order);
        std::unique_ptr<QWidget> window(Windows[index].make(nullptr));
        QCOMPARE(tabChain(window.get()), order);
    }

    // Positions relative to the client area, the check boxes and the legend relative to
    // their panel; a width of -1 is a caption sized to its text.
    void componentsSitWhereDescribed_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("component");
        QTest::addColumn<QRect>("rect");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("bold");
        // Adds one row named by window and component, for example "Help StaticText1", carrying the
        // index, object name, rectangle, expected text and boldness.
        const auto row = [](int index, const char *component, QRect rect, const char *text, bool bold) {
            QTest::addRow("%s %s", Windows[index].name, component)
                << index << QString::fromLatin1(component) << rect << QString::fromLatin1(text) << bold;
        };
        row(0, "Image1", {8, 8, 500, 500}, "", false);
        row(0, "Button1", {520, 248, 65, 25}, "OK", false);
        row(1, "Memo1", {16, 8, 633, 225}, "", false);
        row(1, "Panel1", {16, 248, 497, 145}, "", false);
        row(1, "Button1", {544, 288, 89, 41}, "OK", false);
        row(1, "Image1", {16, 16, 33, 33}, "", false);
        // The -1 width makes only the top-left corner count, so the height of 0 in these caption
        // rows is never compared.
        row(1, "StaticText1", {56, 16, -1, 0}, "Azalea - 1", true);
        row(1, "Image6", {16, 56, 33, 33}, "", false);
        row(1, "StaticText6", {56, 56, -1, 0}, "Poppy - 3", true);
        row(1, "Image3", {16, 96, 33, 33}, "", false);
        row(1, "StaticText3", {56, 96, -1, 0}, "Daisy - 8", true);
        row(1, "Image5", {304, 16, 33, 33}, "", false);
        row(1, "StaticText5", {344, 16, -1, 0}, "Orchid - 5", true);
        row(1, "Image4", {304, 56, 33, 33}, "", false);
        row(1, "StaticText4", {344, 56, -1, 0}, "Rose - 7", true);
        row(1, "Image2", {304, 96, 33, 33}, "", false);
        row(1, "StaticText2", {344, 96, -1, 0}, "Camelia - 10", true);
        // Check boxes are placed relative to this panel. Sound Options' CheckBox1 at (24,16)
        // therefore sits at (32,24) in the client area.
        row(3, "Panel1", {8, 8, 297, 129}, "", false);
        row(3, "CheckBox1", {24, 16, 225, 17}, "Play sound on startup", true);
        row(3, "CheckBox2", {24, 56, 225, 17}, "Play sound on 15th flower visit", true);
        row(3, "CheckBox3", {24, 96, 249, 17}, "Random sounds on flower visit", true);
        row(3, "Button1", {64, 160, 75, 33}, "Cancel", false);
        row(3, "Button2", {176, 160, 75, 33}, "OK", false);
        row(4, "Panel1", {8, 8, 345, 145}, "", false);
        row(4, "CheckBox1", {16, 40, 289, 17}, "Display  reward/cost ratio information", true);
        row(4, "CheckBox2", {16, 88, 281, 17}, "Display summary information", true);
        row(4, "Label1", {10, 168, 340, 16}, "Changes do not go into effect until program reset or restart", false);
        row(4, "Button1", {96, 200, 75, 33}, "Cancel", false);
        row(4, "Button2", {192, 200, 75, 33}, "OK", false);
    }
    void componentsSitWhereDescribed()
    {
        QFETCH(int, index);
        QFETCH(QString, component);
        QFETCH(QRect, rect);
        QFETCH(QString, text);
        QFETCH(bool, bold);
        std::unique_ptr<QWidget> window(Windows[index].make(nullptr));
        // The search by object name is recursive. It must match exactly one widget, so a missing
        // or repeated name fails here.
        const auto found = window->findChildren<QWidget *>(component);
        QCOMPARE(found.size(), 1);
        QWidget *widget = found.first();

        // A negative width compares only the position. Any other width compares the full geometry
        // against the widget's parent.
        if (rect.width() < 0)
            QCOMPARE(widget->pos(), rect.topLeft());
        else
            QCOMPARE(widget->geometry(), rect);
        // The font that stands in for "MS Sans Serif" must not clip a caption.
        if (qobject_cast<QCheckBox *>(widget) || (qobject_cast<QLabel *>(widget) && !text.isEmpty()))
            QVERIFY2(widget->sizeHint().width() <= widget->width(), qPrintable(text));
        // QAbstractButton covers both push buttons and check boxes. Widgets that are neither
        // buttons nor labels skip the text comparison.
        if (auto *button = qobject_cast<QAbstractButton *>(widget))
            QCOMPARE(button->text(), text);
        else if (auto *label = qobject_cast<QLabel *>(widget))
            QCOMPARE(label->text(), text);
        // Boldness is compared for every row, so captions listed as bold, like the Help panel's
        // names, must use a bold font.
        QCOMPARE(widget->font().bold(), bold);
    }
};

QTEST_MAIN(WindowFramesTest)
#include "test_windowframes.moc"
