// SPDX-License-Identifier: GPL-3.0-or-later
// What the five secondary windows share: a separate window created hidden with the
// Windows-style frame and the form font, centred when first shown, the one copy raised when opened
// again, the OK button focused, the title bar's close button hiding, and captions that fit.
#include "tests/ui/windows/windowsfixture.h"
#include "ui/unit2.h"
#include "ui/unit3.h"
#include "ui/unit4.h"
#include "ui/unit5.h"
#include "ui/unit6.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTest>

#include <functional>
#include <type_traits>
#include <memory>

namespace {

// Outer sizes are those of a Windows frame: 4-pixel borders and a 26-pixel caption.
constexpr QSize FrameSize(8, 34);

// Each entry holds what the shared tests need to build one window, open it the way the program
// does, and check its title and outer size.
struct WindowCase
{
    const char *name;
    // Builds the window under the given parent, which may be null. The caller takes ownership
    // through a unique_ptr.
    std::function<QWidget *(QWidget *parent)> make;
    std::function<void(QWidget *)> open;
    QString title;
    // This includes the frame. The expected widget size is outerSize minus FrameSize, so About's
    // 616x558 gives 608x524.
    QSize outerSize;
};

// The desktop the windows are handed: the fixture's, while it lives.
const Desktop *&windowsDesktop()
{
    // This starts null, and init points it at the fixture's desktop before each test. Any form
    // that needs a desktop must therefore be built only after init has run.
    static const Desktop *desktop = nullptr;
    return desktop;
}

template <typename Form>
QWidget *makeWindow(QWidget *parent)
{
    // The constructor is chosen at compile time. A form that can be built from a const Desktop
    // reference and a parent gets the dereferenced fixture desktop, and every other form gets only
    // its parent.
    if constexpr (std::is_constructible_v<Form, const Desktop &, QWidget *>)
        return new Form(*windowsDesktop(), parent);
    else
        return new Form(parent);
}

template <typename Form>
WindowCase showOrRaiseCase(const char *name, const char *title, QSize outer)
{
    // The cast assumes the widget came from this same case's make, which holds because every test
    // opens the window it has just made.
    return {name, makeWindow<Form>,
            [](QWidget *w) { static_cast<Form *>(w)->ShowOrRaise(); }, QString::fromLatin1(title), outer};
}

template <typename Form>
WindowCase optionCase(const char *name, const char *title, QSize outer)
{
    // Same shape as the ShowOrRaise case, but opening goes through the form's Open method.
    return {name, makeWindow<Form>,
            [](QWidget *w) { static_cast<Form *>(w)->Open(); }, QString::fromLatin1(title), outer};
}

// Tests refer to entries by position. Index 2, the speed-control window, is left out of the raise
// and tab-order rows, and the caption test expects no captions at indices 0 and 2.
const WindowCase Windows[] = {
    showOrRaiseCase<TForm2>("About", "About Flitta", {616, 558}),
    showOrRaiseCase<TForm3>("Help", "Flitta Help", {684, 441}),
    // No command opens the speed-control window: plain show stands in for it.
    {"Speed Control", [](QWidget *parent) { return new TForm4(parent); }, [](QWidget *w) { w->show(); },
     QStringLiteral("Flitta - Speed Control"), {265, 233}},
    optionCase<TForm5>("Sound Options", "Flitta - Sound Options", {332, 247}),
    optionCase<TForm6>("Data Display Options", "Flitta - Data Display Options", {377, 280}),
};

// Makes one data row per window, named after it and carrying its index into Windows.
void everyWindow()
{
    QTest::addColumn<int>("index");
    for (int i = 0; i < static_cast<int>(std::size(Windows)); ++i)
        QTest::newRow(Windows[i].name) << i;
}

QPushButton *okButton(QWidget *window)
{
    // findChildren searches the whole tree, so the OK button is found inside panels too. The first
    // push button whose text is exactly OK is returned, or null if there is none.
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
    // The walk starts at the window's successor and stops when the chain wraps back to the window.
    // Only widgets that accept Tab focus and have a non-empty object name are kept, so unnamed
    // helper widgets never appear.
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
    // Both members are rebuilt in init and released in cleanup, so no test sees another test's
    // settings or desktop.
    std::unique_ptr<SettingsFolder> m_settings;
    std::unique_ptr<TestDesktop> m_services;

private slots:
    void init()
    {
        m_settings = std::make_unique<SettingsFolder>();
        // A QVERIFY failure inside init fails the current test before its body runs.
        QVERIFY(m_settings->isValid());
        m_services = std::make_unique<TestDesktop>();
        // Aims the test desktop's settings file into the fresh temporary folder, so every test
        // starts with no settings file.
        m_services->settings.file = m_settings->path();
        windowsDesktop() = &m_services->desktop;
    }

    void cleanup()
    {
        // Objects are released in the reverse of the order they were created in: the services
        // first, then the folder their settings path points into.
        m_services.reset();
        m_settings.reset();
    }

    void createdHiddenAsASeparateWindowOfItsFixedSize_data() { everyWindow(); }
    void createdHiddenAsASeparateWindowOfItsFixedSize()
    {
        QFETCH(int, index);
        const WindowCase &c = Windows[index];
        // The owner is declared before the window, so the unique_ptr deletes the window first and
        // the owner then has no child left to delete. Passing a parent checks that the form is
        // still a top-level window.
        QWidget owner;
        std::unique_ptr<QWidget> window(c.make(&owner));

        QVERIFY(window->isWindow());
        QVERIFY(window->isHidden());
        QCOMPARE(window->windowTitle(), c.title);
        QCOMPARE(window->size(), c.outerSize - FrameSize);
        // Equal minimum and maximum sizes mean the user cannot resize the window.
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
        // The expected position is the centre of the available area minus half the outer size,
        // using integer halves. For the speed-control window (265x233) on a centre of (960,520),
        // that gives (828,404).
        QCOMPARE(window->pos(), centre - QPoint(c.outerSize.width() / 2, c.outerSize.height() / 2));

        const QPoint moved(17, 23);
        // Moving, hiding and reopening must keep (17,23). So centring happens only on the first
        // show, and reopening does not recentre.
        window->move(moved);
        window->hide();
        c.open(window.get());
        QCOMPARE(window->pos(), moved);
    }

    void openingAgainRaisesTheOneWindow_data()
    {
        QTest::addColumn<int>("index");
        // Index 2 is skipped because that window is opened by a plain show rather than by the
        // form's own method.
        for (int i : {0, 1, 3, 4})
            QTest::newRow(Windows[i].name) << i;
    }
    void openingAgainRaisesTheOneWindow()
    {
        QFETCH(int, index);
        const WindowCase &c = Windows[index];
        std::unique_ptr<QWidget> window(c.make(nullptr));
        c.open(window.get());
        // Another window is shown and made active first, so the second open has to bring the form
        // back to the front.
        QWidget other;
        other.show();
        other.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&other));
        // The top-level count is taken after both windows exist. An unchanged count after
        // reopening shows that no second copy was created.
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
            // Every window is paired with Return, Enter and space, giving 15 rows named like
            // "Help, space".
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
        // Clearing here leaves only errors raised while opening and pressing OK to be checked at
        // the end.
        m_services->boxes.errors.clear(); // the About window's picture is not there
        QPushButton *ok = okButton(window.get());
        QVERIFY(ok != nullptr);
        QVERIFY(!ok->isDefault());
        QVERIFY(!ok->autoDefault());

        c.open(window.get());
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        QCOMPARE(QApplication::focusWidget(), ok);

        // The key is sent straight to the focused OK button, and it must hide the window without
        // raising any error box.
        QTest::keyClick(ok, static_cast<Qt::Key>(key));
        QVERIFY(window->isHidden());
        QVERIFY(m_services->boxes.errors.isEmpty());
    }

    void closingWithTheTitleBarOnlyHides_data() { everyWindow(); }
    void closingWithTheTitleBarOnlyHides()
    {
        QFETCH(int, index);
        const WindowCase &c = Windows[index];
        std::unique_ptr<QWidget> window(c.make(nullptr));
        // The guard becomes null if the widget is deleted, which shows whether closing destroyed
        // the window instead of hiding it.
        QPointer<QWidget> watch(window.get());
        c.open(window.get());

        // close() returns true only when the close event is accepted.
        QVERIFY(window->close());
        // Any events queued by the close run here, before the checks look at the window.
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
        // The expected Tab order is given by object name, checked on a window that has never been
        // shown.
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

    // The font that stands in for "MS Sans Serif" must not clip a caption: every check box
    // and every label with text is at least as wide as its text needs.
    void captionsAreNotClipped_data() { everyWindow(); }
    void captionsAreNotClipped()
    {
        QFETCH(int, index);
        std::unique_ptr<QWidget> window(Windows[index].make(nullptr));
        int captions = 0;
        // Only check boxes and labels with non-empty text count as captions. Each caption's
        // preferred width must fit its actual width, and its object name is printed if it does
        // not.
        for (QWidget *widget : window->findChildren<QWidget *>()) {
            auto *label = qobject_cast<QLabel *>(widget);
            const bool caption = qobject_cast<QCheckBox *>(widget) || (label && !label->text().isEmpty());
            if (!caption)
                continue;
            ++captions;
            QVERIFY2(widget->sizeHint().width() <= widget->width(), qPrintable(widget->objectName()));
        }
        // Every window but About and the speed control has captions to check.
        QCOMPARE(captions > 0, index != 0 && index != 2);
    }
};

QTEST_MAIN(WindowFramesTest)
#include "test_windowframes.moc"
