// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Test doubles and a rig for the main window: the game's own pictures in a fresh current
// folder, a settings file of the test's choosing, and silent, headless, fast seams.

#include "app/startup.h"
#include "core/fieldcode.h"
#include "core/random.h"
#include "desktop/clipboardport.h"
#include "desktop/liveflags.h"
#include "desktop/logtext.h"
#include "desktop/messageboxes.h"
#include "desktop/printport.h"
#include "desktop/settingsfile.h"
#include "desktop/soundcues.h"
#include "tests/shared/doubles.h"
#include "tests/shared/game.h"
#include "tests/shared/parts.h"
#include "ui/bee.h"
#include "ui/field.h"
#include "ui/fieldview.h"
#include "ui/flight.h"
#include "ui/gamestate.h"
#include "ui/logbox.h"
#include "ui/picture.h"
#include "ui/unit1.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPoint>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <memory>
#include <utility>

// The offscreen platform warns about every window operation it does without (raise(),
// size hints); those warnings say nothing about the program and would bury the rest.
inline QtMessageHandler &forwardedMessageHandler()
{
    static QtMessageHandler handler = nullptr;
    return handler;
}

inline void quietOffscreenPlatform()
{
    forwardedMessageHandler() =
        qInstallMessageHandler([](QtMsgType type, const QMessageLogContext &context, const QString &message) {
            if (message.startsWith(QLatin1String("This plugin does not support")))
                return;
            if (forwardedMessageHandler())
                forwardedMessageHandler()(type, context, message);
        });
}

// Paces flights without a clock. A flight begun while the host is automatic is ticked to
// its end at once, before the press that began it returns, so a test sees the visit booked;
// the events that arrive during a flight go into duringWait (before a tick) and afterStep
// (after each tick's step, with the posted events then delivered). A host that is not
// automatic leaves the ticks to the test (tick()).
class SteppingFlightHost : public FlightPacer
{
public:
    void setTimerEnabled(bool on) override
    {
        if (on && !timerOn) {
            ++flightsStarted;
            // A flight begun inside another flight's ticking.
            if (m_depth > 0)
                ++nestedFlights;
        }
        timerOn = on;
        if (on && automatic && m_depth == 0 && flight != nullptr)
            flyToTheEnd();
    }

    // One tick of Timer1 while it runs; false when it is off.
    bool tick()
    {
        if (!timerOn || flight == nullptr)
            return false;
        ++ticks;
        flight->Timer1Timer();
        return true;
    }

    std::function<void()> duringWait;
    std::function<void()> afterStep;
    // Saves a poll of the system per step where thousands of flights run: posted events
    // arrive at once either way.
    bool postedEventsOnlyAfterSteps = false;
    bool automatic = true;
    Flight *flight = nullptr;
    bool timerOn = false;
    int waits = 0; // the waits for a tick of automatic flights, duringWait included
    int ticks = 0;
    int flightsStarted = 0;
    int nestedFlights = 0;

private:
    void flyToTheEnd()
    {
        ++m_depth;
        while (timerOn) {
            ++waits;
            if (duringWait)
                duringWait();
            if (!tick())
                break;
            if (afterStep)
                afterStep();
            if (postedEventsOnlyAfterSteps)
                QCoreApplication::sendPostedEvents();
            else
                QCoreApplication::processEvents();
        }
        --m_depth;
    }

    int m_depth = 0;
};

// The six live flags a test's settings file holds.
using GameFlags = LiveFlags;

inline QByteArray settingsText(const GameFlags &flags)
{
    const auto line = [](const char *key, bool on) { return QByteArray(key) + (on ? "=1\r\n" : "=0\r\n"); };
    return QByteArray("[Main]\r\nVersion=1.4.2\r\n") + line("PlayOpeningSound", flags.PlayOpeningSound)
           + line("PlaySoundAfter15", flags.PlaySoundAfter15) + line("CostBenefitOption", flags.CostBenefitOption)
           + line("DisplaySummaryInfo", flags.DisplaySummaryInfo) + line("PlayRandomSounds", flags.PlayRandomSounds)
           + line("DataOptionsDisabled", flags.DataOptionsDisabled);
}

inline bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// The log box's lines, without their CR LF ends.
inline QStringList logLines(const TForm1 &form)
{
    QStringList lines = LogText(Part<QPlainTextEdit>(form, "RichEdit1")).split(QStringLiteral("\r\n"));
    lines.removeLast(); // after the last line end
    return lines;
}

inline QString text(std::string_view line)
{
    return QString::fromUtf8(line.data(), static_cast<qsizetype>(line.size()));
}

// True when every pixel of the frame's sprite that lies on the field shows its colour at
// the anchor: the bee is drawn there in that frame.
inline bool beeDrawnAt(const GameState &game, int32_t x, int32_t y, int32_t frame)
{
    const QImage &field = game.fieldPicture.image();
    for (const BeePixel &pixel : BeeFrameFor(frame)) {
        const QPoint at(x + pixel.dx, y + pixel.dy);
        if (field.rect().contains(at) && field.pixel(at) != ColourToRgb(pixel.colour))
            return false;
    }
    return true;
}

// Flower i of a grid layout: ten columns and ten rows, 48 pixels apart.
constexpr int GridStep = 48;
constexpr int GridMargin = 10;
constexpr int GridColumns = 10;
inline QPoint gridCorner(int i)
{
    return {GridMargin + GridStep * ((i - 1) % GridColumns), GridMargin + GridStep * ((i - 1) / GridColumns)};
}
// A point well inside flower i's box, off its centre.
inline QPoint gridPress(int i)
{
    return gridCorner(i) + QPoint(15, 17);
}

// Puts the run's flowers on the grid and the bee at its start, and draws the field afresh,
// so that flights have known lengths and costs.
inline void arrangeGrid(GameState &game, QPoint bee)
{
    Meadow meadow = game.meadow();
    for (int32_t i = 1; i <= meadow.flowerCount(); ++i) {
        meadow.flowers[static_cast<std::size_t>(i - 1)].x = gridCorner(i).x();
        meadow.flowers[static_cast<std::size_t>(i - 1)].y = gridCorner(i).y();
    }
    meadow.beeX = bee.x();
    meadow.beeY = bee.y();
    StartRunOn(game, std::move(meadow));
    game.fieldPicture.LoadFieldPicture("Backgrd.bmp");
    DrawFlowers(game);
    DrawBee(game);
}

inline void pressField(TForm1 &form, QPoint point, Qt::MouseButton button = Qt::LeftButton)
{
    QTest::mousePress(Part<FieldView>(form, "Image1"), button, Qt::KeyboardModifiers(), point);
    QTest::mouseRelease(Part<FieldView>(form, "Image1"), button, Qt::KeyboardModifiers(), point);
}

// A maker for WindowMakers that makes the window of these arguments and tells the test
// where it is; the arguments must outlive the main window (a rig's members do).
template <typename Window, typename... Arguments>
std::function<std::unique_ptr<Window>()> MakerOf(Window *&made, Arguments &...arguments)
{
    return [&made, &arguments...] {
        auto window = std::make_unique<Window>(arguments...);
        made = window.get();
        return window;
    };
}

// A fresh current folder holding a copy of the game's pictures and sounds as the build
// made them, with the settings file beside them; the old folder comes back at the end.
class GameFolder
{
public:
    explicit GameFolder(const GameFlags &flags = {})
    {
        m_previousFolder = QDir::currentPath();
        const QDir game(QStringLiteral(FLITTA_GAME_DIR));
        for (const QString &name : game.entryList({QStringLiteral("*.bmp"), QStringLiteral("*.wav")}, QDir::Files))
            QFile::copy(game.filePath(name), m_folder.filePath(name));
        QDir::setCurrent(m_folder.path());
        writeFile(settingsPath(), settingsText(flags));
    }

    ~GameFolder()
    {
        QDir::setCurrent(m_previousFolder);
    }

    GameFolder(const GameFolder &) = delete;
    GameFolder &operator=(const GameFolder &) = delete;

    QString filePath(const QString &name) const { return m_folder.filePath(name); }
    QString settingsPath() const { return filePath(QStringLiteral("Flitta.ini")); }
    bool removeFile(const QString &name) const { return QFile::remove(filePath(name)); }
    bool restoreFile(const QString &name) const
    {
        return QFile::copy(QDir(QStringLiteral(FLITTA_GAME_DIR)).filePath(name), filePath(name));
    }

private:
    QTemporaryDir m_folder;
    QString m_previousFolder;
};

// One program as the tests run it, in a GameFolder, with a fresh game and every desktop
// service a recorder. Start it with start(); it cleans up after itself, so every test
// begins like a fresh program.
class MainWindowRig : public GameFolder
{
public:
    explicit MainWindowRig(const GameFlags &flags = {})
        : GameFolder(flags)
    {
        services.settings.file = settingsPath();
        QLocale::setDefault(QLocale::c());
        // Field seeds come from the seeded generator, so a test's layouts repeat.
        game.seedSource = [this] { return static_cast<uint32_t>(game.play.generator().random(0x7fffffff)); };
    }
    ~MainWindowRig()
    {
        form.reset();
        QLocale::setDefault(QLocale::system());
    }
    MainWindowRig(const MainWindowRig &) = delete;
    MainWindowRig &operator=(const MainWindowRig &) = delete;

    // Start-up as the program's main block runs it, then the main window, shown; the
    // generator is seeded so every run of a test lays out the same field. Started again, it
    // is the program started again in the same folder.
    bool start(uint32_t seed = 1)
    {
        if (!LoadSettingsAndSpecies(game, desktop))
            return false;
        game.play.generator().seed(seed);
        form.reset();
        form = std::make_unique<TForm1>(game, desktop, nullptr, realTimer ? nullptr : &host, windows);
        host.flight = realTimer ? nullptr : &form->flight();
        form->show();
        return true;
    }

    // The rig's own game, handed to the main window and to whatever else a test tries.
    GameState game;
    TestDesktop services;
    RecordingSound &sound = services.sound;
    RecordingMessageBoxes &boxes = services.boxes;
    FakeClipboard &clipboard = services.clipboard;
    CancellingPrintPort &printPort = services.printPort;
    ScriptedFileDialogs &dialogs = services.dialogs;
    Desktop &desktop = services.desktop;
    SteppingFlightHost host;
    // Flights paced by the window's own Timer1 on Qt's loop instead of the host.
    bool realTimer = false;
    // The windows the main window may make, handed in at start(); none unless a test asks.
    WindowMakers windows;
    std::unique_ptr<TForm1> form;
};
