// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/unit1.h"

#include "core/checked.h"
#include "core/fieldcode.h"
#include "core/logtext.h"
#include "desktop/clipboardport.h"
#include "desktop/filedialogport.h"
#include "desktop/liveflags.h"
#include "desktop/logtext.h"
#include "desktop/messageboxes.h"
#include "desktop/settingsfile.h"
#include "desktop/soundcues.h"
#include "desktop/version.h"
#include "desktop/wholefile.h"
#include "ui/bee.h"
#include "ui/browseredition.h"
#include "ui/classresults/classresultswindow.h"
#include "ui/experimentwindow.h"
#include "ui/field.h"
#include "ui/fieldcodewindow.h"
#include "ui/fieldview.h"
#include "ui/flight.h"
#include "ui/formlook.h"
#include "ui/gamestate.h"
#include "ui/logbox.h"
#include "ui/picture.h"
#include "ui/projectorwindow.h"
#include "ui/report/reportwindow.h"
#include "ui/saverun.h"
#include "ui/unit2.h"
#include "ui/unit3.h"
#include "ui/unit5.h"
#include "ui/unit6.h"

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFrame>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QMenuBar>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>

namespace {

QString Caption()
{
    return QStringLiteral("Flitta v") + QLatin1String(ProgramVersionText);
}
constexpr QLatin1String EndOfRunNotice{"End of run.  Click Reset button to run again."};
constexpr char BackgroundPicture[] = "Backgrd.bmp";
constexpr char TitlePicture[] = "Flitta.bmp";

// The window's outer size, frame included; Qt's menu bar lies inside the client area.
constexpr QSize OuterSize(856, 602);
constexpr int DataButtonFontPixels = 17;
// The line the experiment label takes under the field code; the window grows by it while a
// meadow under an experiment is played, and is of its old size under the standard rules.
constexpr int ExperimentLineHeight = 18;

constexpr QLatin1String ResetDescription{"Lay out a new meadow and begin a run"};

// F10 opens the menu bar from the keyboard, as Alt does, for desktops whose style has no Alt
// navigation; the captions keep no access keys.
constexpr QKeyCombination MenuBarKey(Qt::Key_F10);

QLabel *label(QWidget *parent, const QString &text, int left, int top)
{
    auto *result = new QLabel(text, parent);
    result->move(left, top);
    result->adjustSize();
    return result;
}

// One visit as a screen reader speaks it: the log line with each value after its column's
// name, the totals as the labels show them, and after the fifteenth visit the closing
// block without its rule.
QString VisitAnnouncement(const std::string &line, const LogControls &controls, bool costBenefit,
                          const std::vector<std::string> &closing)
{
    const QStringList names = QString::fromStdString(LogHeader(costBenefit)).split(QLatin1Char('\t'));
    const QStringList values = QString::fromStdString(line).split(QLatin1Char('\t'));
    QStringList visit;
    for (qsizetype i = 0; i < values.size(); ++i)
        visit << (i < names.size() ? names[i] + QLatin1Char(' ') + values[i] : values[i]);
    QStringList totals{controls.Label3->text() + QLatin1Char(' ') + controls.Label4->text(),
                       controls.Label1->text() + QLatin1Char(' ') + controls.Label2->text()};
    if (controls.Label6->isEnabled())
        totals << controls.Label5->text() + QLatin1Char(' ') + controls.Label6->text();
    QStringList sentences{visit.join(QStringLiteral(", ")), totals.join(QStringLiteral(", "))};
    for (const std::string &closingLine : closing) {
        const QString text = QString::fromStdString(closingLine).simplified();
        if (!text.isEmpty() && !text.startsWith(QLatin1Char('-')))
            sentences << text;
    }
    return sentences.join(QStringLiteral(". "));
}

// A meadow's picture as a run on it starts, drawn aside from the field: the background, the
// flowers where the layout puts them and the bee at its start, wings folded.
QImage MeadowPicture(const GameState &game, const FieldId &field)
{
    const Meadow meadow = MeadowOf(field);
    QImage picture(FieldSize, FieldSize, QImage::Format_RGB32);
    picture.fill(ColourToRgb(clLime));
    {
        QPainter painter(&picture);
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.drawImage(0, 0, LoadBitmapPicture(BackgroundPicture)->image);
        for (int32_t k = 1; k <= meadow.flowerCount(); ++k) {
            const int32_t species = meadow[k].species;
            if (species >= 1 && species <= SpeciesCount && game.pictures[static_cast<std::size_t>(species - 1)])
                painter.drawImage(meadow[k].x, meadow[k].y, game.pictures[static_cast<std::size_t>(species - 1)]->image);
        }
    }
    for (const BeePixel &pixel : BeeFrameFor(0)) {
        const QPoint at(meadow.beeX + pixel.dx, meadow.beeY + pixel.dy);
        if (picture.rect().contains(at))
            picture.setPixel(at, ColourToRgb(pixel.colour));
    }
    return picture;
}

} // namespace

TForm1::TForm1(GameState &game, const Desktop &desktop, QWidget *parent, FlightPacer *pacer)
    : QMainWindow(parent)
    , m_game(game)
    , m_desktop(desktop)
    , m_flight(new Flight(game, this, pacer))
{
    connect(m_flight, &Flight::landed, this, &TForm1::FlightLanded);
    connect(m_flight, &Flight::failed, this, &TForm1::FlightFailed);
    setWindowTitle(Caption());
    setFont(FormFont());
    createMenu();
    createControls();
    nameControls();
    resize(ClientSizeFor(OuterSize));
    FormCreate();
}

TForm1::~TForm1()
{
    // Windows of their own, made by this one: they go with it, before the game and the
    // desktop they were handed.
    delete ClassResultsForm;
    delete ExperimentForm;
    delete ProjectorForm;
}

void TForm1::createMenu()
{
    QMenuBar *MainMenu1 = menuBar();
    QMenu *Item1 = MainMenu1->addMenu(QStringLiteral("File"));
    Reset1 = Item1->addAction(QStringLiteral("Reset"), this, &TForm1::Reset1Click);
    Item1->addSeparator();
    // The run as a file a class's results can be collated from; there is a run after the first Reset.
    SaveRun1 = Item1->addAction(QStringLiteral("Save Run..."), this, &TForm1::SaveRun1Click);
    SaveRun1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    SaveRun1->setEnabled(false);
    Print1 = Item1->addAction(QStringLiteral("Print"), this, &TForm1::Print1Click);
    Item1->addSeparator();
    Exit1 = Item1->addAction(QStringLiteral("Exit"), this, &TForm1::Exit1Click);
    QMenu *Options1 = MainMenu1->addMenu(QStringLiteral("Options"));
    Sounds1 = Options1->addAction(QStringLiteral("Sounds"), this, &TForm1::Sounds1Click);
    DataDisplay1 = Options1->addAction(QStringLiteral("Data Display"), this, &TForm1::DataDisplay1Click);
    QMenu *Help1 = MainMenu1->addMenu(QStringLiteral("Help"));
    Help2 = Help1->addAction(QStringLiteral("Help"), this, &TForm1::Help2Click);
    BrowserEdition1 = Help1->addAction(QStringLiteral("Flitta in the Browser"), this, &TForm1::BrowserEdition1Click);
    Help1->addSeparator();
    About1 = Help1->addAction(QStringLiteral("About"), this, &TForm1::About1Click);

    // Field codes: the same meadow on every machine of a class.
    QMenu *Meadow1 = new QMenu(QStringLiteral("Meadow"), MainMenu1);
    MainMenu1->insertMenu(Help1->menuAction(), Meadow1);
    PlayFieldCode1 = Meadow1->addAction(QStringLiteral("Play Field Code..."), this, &TForm1::PlayFieldCode1Click);
    PlayFieldCode1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_G));
    Replay1 = Meadow1->addAction(QStringLiteral("Replay This Meadow"), this, &TForm1::Replay1Click);
    Replay1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_R));
    CopyFieldCode1 = Meadow1->addAction(QStringLiteral("Copy Field Code"), this, &TForm1::CopyFieldCode1Click);
    CopyFieldCode1->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C));
    ShowFieldCode1 =
        Meadow1->addAction(QStringLiteral("Show Field Code to the Class"), this, &TForm1::ShowFieldCode1Click);
    ClassResults1 = Meadow1->addAction(QStringLiteral("Class Results..."), this, &TForm1::ClassResults1Click);
    ClassResults1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_L));
    Replay1->setEnabled(false);
    CopyFieldCode1->setEnabled(false);
    ShowFieldCode1->setEnabled(false);
    Meadow1->addSeparator();
    RunReport1 = Meadow1->addAction(QStringLiteral("Run Report"), this, &TForm1::RunReport1Click);
    RunReport1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_T));
    // A report needs a run with a visit: greyed until then.
    RunReport1->setEnabled(false);
    Meadow1->addSeparator();
    // The rules a teacher sets for a meadow, and the ready-made experiments of two conditions.
    Experiment1 = Meadow1->addAction(QStringLiteral("Experiment..."), this, &TForm1::Experiment1Click);
    Experiment1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_E));
    auto *menuKey = new QShortcut(MenuBarKey, this);
    connect(menuKey, &QShortcut::activated, MainMenu1,
            [MainMenu1] { MainMenu1->setActiveAction(MainMenu1->actions().constFirst()); });
}

void TForm1::createControls()
{
    auto *client = new QWidget(this);
    setCentralWidget(client);

    Button3 = PlainButton(client, "Button3", QStringLiteral("Foraging Data"), QRect(24, 16, 265, 33));
    Button3->setFont(FormFont(DataButtonFontPixels, true));
    connect(Button3, &QPushButton::clicked, this, &TForm1::Button3Click);

    RichEdit1 = new QPlainTextEdit(client);
    RichEdit1->setGeometry(24, 56, 265, 361);
    ConfigureLogBox(RichEdit1);

    Panel2 = new QFrame(client);
    Panel2->setFrameStyle(QFrame::Panel | QFrame::Raised);
    Panel2->setGeometry(24, 424, 265, 57);
    Label3 = label(Panel2, QStringLiteral("Total Reward:"), 16, 8);
    Label4 = label(Panel2, QStringLiteral("0"), 105, 8);
    Label5 = label(Panel2, QStringLiteral("Ratio:"), 176, 8);
    Label6 = label(Panel2, QStringLiteral("0"), 216, 8);
    Label1 = label(Panel2, QStringLiteral("Total Cost:"), 16, 32);
    Label2 = label(Panel2, QStringLiteral("0"), 86, 32);

    Button1 = PlainButton(client, "Button1", QStringLiteral("Reset"), QRect(72, 496, 75, 25));
    Button1->setDefault(true);
    connect(Button1, &QPushButton::clicked, this, &TForm1::Button1Click);
    Button2 = PlainButton(client, "Button2", QStringLiteral("Exit"), QRect(168, 496, 75, 25));
    connect(Button2, &QPushButton::clicked, this, &TForm1::Button2Click);

    // The meadow's code, under the buttons, once a meadow is on the field.
    FieldCodeLabel = new QLabel(client);
    FieldCodeLabel->setObjectName(QStringLiteral("FieldCodeLabel"));
    FieldCodeLabel->setGeometry(24, 528, 265, 16);
    FieldCodeLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    FieldCodeLabel->hide();
    // Under it, the experiment of a meadow played under rules of a teacher's choosing.
    ExperimentLabel = new QLabel(client);
    ExperimentLabel->setObjectName(QStringLiteral("ExperimentLabel"));
    // As wide as the log and the field together: the settings make a long line.
    ExperimentLabel->setGeometry(24, 546, 793, 16);
    ExperimentLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    ExperimentLabel->hide();

    FieldCodeForm = new FieldCodeWindow(this);
    FieldCodeForm->setAcceptedHandler([this](const FieldId &field) {
        setPendingField(field);
        StartRun();
    });

    Panel1 = new QFrame(client);
    Panel1->setFrameStyle(QFrame::Box | QFrame::Plain);
    Panel1->setLineWidth(1);
    Panel1->setGeometry(312, 16, 505, 505);
    Panel1->setAutoFillBackground(true);
    QPalette lime = Panel1->palette();
    lime.setColor(QPalette::Window, QColor(ColourToRgb(clLime)));
    Panel1->setPalette(lime);
    Image1 = new FieldView(m_game, Panel1);
    Image1->move(Panel1->contentsRect().topLeft());
    connect(Image1, &FieldView::pressed, this, [this](QPoint point) { FormMouseDown(point.x(), point.y()); });

    // Tab order: the field's frame takes no focus, so Reset comes first.
    Panel1->setFocusPolicy(Qt::NoFocus);
    setTabOrder(Button1, Button2);
    setTabOrder(Button2, RichEdit1);
    setTabOrder(RichEdit1, Button3);
    setTabOrder(Button3, Image1);
    Button1->setFocus();
}

// Names and descriptions for screen readers; buttons and captioned labels already carry
// their captions as names.
void TForm1::nameControls()
{
    RichEdit1->setAccessibleName(QStringLiteral("Run log"));
    RichEdit1->setAccessibleDescription(
        QStringLiteral("One line per visit: visit number, flower, reward, cost and, when shown, the reward/cost ratio"));
    Panel1->setAccessibleName(QStringLiteral("Field"));
    Panel2->setAccessibleName(QStringLiteral("Totals"));
    Label4->setAccessibleDescription(QStringLiteral("Total reward of this run"));
    Label2->setAccessibleDescription(QStringLiteral("Total cost of this run"));
    Label6->setAccessibleDescription(QStringLiteral("Total reward divided by total cost"));
    ExperimentLabel->setAccessibleDescription(QStringLiteral("The experiment this meadow is played under"));
    Button1->setAccessibleDescription(ResetDescription);
    Button2->setAccessibleDescription(QStringLiteral("End the program"));
    Button3->setAccessibleDescription(QStringLiteral("Copy the run log to the clipboard"));
    menuBar()->setAccessibleName(QStringLiteral("Menu bar"));
}

LogControls TForm1::logControls() const
{
    return LogControls{RichEdit1, Label1, Label2, Label3, Label4, Label5, Label6};
}

void TForm1::setWindows(TForm2 *about, TForm3 *help, TForm5 *soundOptions, TForm6 *dataDisplayOptions)
{
    m_about = about;
    m_help = help;
    m_soundOptions = soundOptions;
    m_dataDisplayOptions = dataDisplayOptions;
}

void TForm1::setReportWindow(ReportWindow *report)
{
    m_report = report;
}

void TForm1::makeOwnWindows()
{
    m_makesWindows = true;
    m_ownAbout = std::make_unique<TForm2>(m_desktop);
    m_about = m_ownAbout.get();
}

TForm3 *TForm1::help()
{
    if (!m_help && m_makesWindows) {
        m_ownHelp = std::make_unique<TForm3>();
        m_help = m_ownHelp.get();
    }
    return m_help;
}

TForm5 *TForm1::soundOptions()
{
    if (!m_soundOptions && m_makesWindows) {
        m_ownSoundOptions = std::make_unique<TForm5>(m_desktop);
        m_soundOptions = m_ownSoundOptions.get();
    }
    return m_soundOptions;
}

TForm6 *TForm1::dataDisplayOptions()
{
    if (!m_dataDisplayOptions && m_makesWindows) {
        m_ownDataDisplayOptions = std::make_unique<TForm6>(m_desktop);
        m_dataDisplayOptions = m_ownDataDisplayOptions.get();
    }
    return m_dataDisplayOptions;
}

void TForm1::setPendingField(const FieldId &field)
{
    m_pendingField = field;
}

void TForm1::setPendingFieldSeed(uint32_t seed)
{
    setPendingField(FieldId{seed, Experiment{}});
}

void TForm1::FormCreate()
{
    Guarded(m_desktop.messages, [&] {
        m_game.fieldPicture.LoadFieldPicture(TitlePicture);
        PrepareLogDisplay(logControls(), flags().CostBenefitOption);
        if (flags().DataOptionsDisabled)
            DataDisplay1->setEnabled(false);
        PlayOpeningCue(m_desktop);
    });
}

void TForm1::StartRun()
{
    Guarded(m_desktop.messages, [&] {
        ReReadDisplaySettings(m_desktop.settings);
        m_game.fieldPicture.LoadFieldPicture(BackgroundPicture);
        // A Reset during a flight ends that flight at once; its visit books nothing, and an
        // Exit that waited for the landing takes effect.
        if (m_flight->underWay()) {
            m_flight->EndFlightNow();
            m_visitInFlight.reset();
            if (m_exitRequested)
                QCoreApplication::exit(0);
        }
        // Every run starts from its field seed and rules, so the code alone gives the meadow;
        // a new random meadow is played under the standard rules.
        const FieldId field = m_pendingField ? *m_pendingField : FieldId{m_game.FreshFieldSeed(), Experiment{}};
        m_pendingField.reset();
        GameState &game = m_game;
        game.fieldSeed.reset();
        showFieldCode();
        // The layout and the bee's start, from the seed and the rules alone; then drawn.
        game.run = Run(LayOutMeadow(field, game.generator));
        game.runStarts = CheckedAdd(game.runStarts, 1);
        DrawFlowers(m_game);
        game.beeX = game.meadow().beeX;
        game.beeY = game.meadow().beeY;
        game.WingFrame = 0;
        DrawBee(m_game);
        ResetLog(logControls(), flags().CostBenefitOption);
        ResetTotalsDisplay(logControls(), flags().CostBenefitOption);
        game.fieldSeed = field.seed;
        showFieldCode();
        Image1->newLayout();
        Button1->setAccessibleDescription(ResetDescription);
        Button3->setFocus();
        reportRunStarted();
    });
}

void TForm1::FormMouseDown(int x, int y)
{
    Guarded(m_desktop.messages, [&] {
        if (m_game.run.EndOfRunNoticeDue())
            m_desktop.messages.message(EndOfRunNotice, ApplicationTitle);
        // A press while the bee flies is refused, by the run as by the flight.
        if (m_flight->underWay())
            return;
        const std::optional<VisitRecord> visit = m_game.run.BeginVisit(x, y);
        if (!visit)
            return;
        m_visitInFlight = visit;
        m_lineInFlight = VisitLine(*visit, flags().CostBenefitOption);
        m_flight->FlyTo(visit->targetX, visit->targetY);
    });
}

void TForm1::FlightLanded()
{
    Guarded(m_desktop.messages, [&] {
        if (!m_visitInFlight)
            return;
        const VisitRecord visit = *m_visitInFlight;
        const std::string line = m_lineInFlight;
        m_visitInFlight.reset();
        const Run &booked = m_game.run;
        AppendLogLine(RichEdit1, line);
        ShowTotals(logControls(), booked.TotalReward(), booked.TotalCost(), booked.RewardCostRatio(), flags().CostBenefitOption);
        std::vector<std::string> closing;
        if (visit.runEnded) {
            closing = RunSummaryLines(booked.TotalReward(), booked.TotalCost(), booked.RewardCostRatio(),
                                      flags().DisplaySummaryInfo, flags().CostBenefitOption);
            // A meadow under an experiment names it after the closing block.
            for (std::string &line :
                 ExperimentLines(booked.meadow().rules, booked.TotalReward(), booked.TotalCost(), flags().DisplaySummaryInfo))
                closing.push_back(std::move(line));
            AppendLogLines(RichEdit1, closing);
        }
        const QString announcement = VisitAnnouncement(line, logControls(), flags().CostBenefitOption, closing);
        if (visit.runEnded) {
            // The focus leaves the field here: the Reset button it lands on tells the end.
            Button1->setAccessibleDescription(announcement + QStringLiteral(". ") + ResetDescription);
            Button1->setFocus();
        }
        m_game.run.CompleteVisit();
        Image1->refreshCursorName();
        Image1->announce(announcement);
        PlayRandomCue(m_desktop, m_game.generator);
        if (visit.runEnded)
            PlayEndOfRunCue(m_desktop);
        reportVisitBooked(visit.runEnded);
    });
    // An Exit asked for during the flight takes effect now that the visit is booked.
    if (m_exitRequested)
        QCoreApplication::exit(0);
}

void TForm1::FlightFailed(const QString &message)
{
    // The visit stays counted but is never booked; presses are taken again.
    m_visitInFlight.reset();
    m_game.run.DropVisit();
    m_desktop.messages.error(message);
    if (m_exitRequested)
        QCoreApplication::exit(0);
}

void TForm1::Button1Click()
{
    StartRun();
}

void TForm1::Reset1Click()
{
    StartRun();
}

void TForm1::Button2Click()
{
    requestExit();
}

void TForm1::Exit1Click()
{
    requestExit();
}

void TForm1::Button3Click()
{
    Guarded(m_desktop.messages, [&] { CopyLogToClipboard(RichEdit1, m_desktop.clipboard); });
}

void TForm1::Print1Click()
{
    Guarded(m_desktop.messages, [&] { PrintLog(RichEdit1, this, m_desktop.printer); });
}

void TForm1::Sounds1Click()
{
    Guarded(m_desktop.messages, [&] {
        if (TForm5 *window = soundOptions())
            window->Open();
    });
}

void TForm1::DataDisplay1Click()
{
    Guarded(m_desktop.messages, [&] {
        if (TForm6 *window = dataDisplayOptions())
            window->Open();
    });
}

void TForm1::Help2Click()
{
    Guarded(m_desktop.messages, [&] {
        if (TForm3 *window = help())
            window->ShowOrRaise();
    });
}

void TForm1::BrowserEdition1Click()
{
    Guarded(m_desktop.messages, [&] {
        const QString page = BrowserEditionPage(QCoreApplication::applicationDirPath());
        m_desktop.messages.message(BrowserEditionText(page), ApplicationTitle);
    });
}

void TForm1::About1Click()
{
    Guarded(m_desktop.messages, [&] {
        if (m_about)
            m_about->ShowOrRaise();
    });
}

void TForm1::RunReport1Click()
{
    Guarded(m_desktop.messages, [&] {
        if (m_report)
            m_report->ShowOrRaise();
    });
}

void TForm1::reportRunStarted()
{
    m_meadowPicture = m_game.fieldPicture.image().copy();
    if (const std::optional<FieldId> field = m_game.field(); ProjectorForm && field)
        ProjectorForm->Update(QString::fromStdString(EncodeFieldCode(*field)), m_meadowPicture);
    RunReport1->setEnabled(false);
    if (!m_report && m_makesWindows) {
        m_ownReport = std::make_unique<ReportWindow>(m_desktop, m_game);
        m_report = m_ownReport.get();
    }
    if (m_report)
        m_report->RunStarted();
}

void TForm1::reportVisitBooked(bool runEnded)
{
    RunReport1->setEnabled(true);
    if (m_report)
        m_report->VisitBooked(runEnded);
}

void TForm1::PlayFieldCode1Click()
{
    Guarded(m_desktop.messages, [&] { FieldCodeForm->Open(); });
}

void TForm1::Replay1Click()
{
    Guarded(m_desktop.messages, [&] {
        const std::optional<FieldId> field = m_game.field();
        if (!field)
            return;
        setPendingField(*field);
        StartRun();
    });
}

void TForm1::CopyFieldCode1Click()
{
    Guarded(m_desktop.messages, [&] {
        if (const std::optional<FieldId> field = m_game.field())
            m_desktop.clipboard.setText(QString::fromStdString(EncodeFieldCode(*field)));
    });
}

void TForm1::ShowFieldCode1Click()
{
    Guarded(m_desktop.messages, [&] {
        if (const std::optional<FieldId> field = m_game.field())
            showCodeToTheClass(QString::fromStdString(EncodeFieldCode(*field)), m_meadowPicture);
    });
}

void TForm1::showCodeToTheClass(const QString &code, const QImage &meadow)
{
    if (!ProjectorForm) {
        // A window of its own, not a child of the main window: it may go to the projector's screen.
        ProjectorForm = new ProjectorWindow(m_desktop, nullptr);
        ProjectorForm->setAttribute(Qt::WA_QuitOnClose, false);
    }
    ProjectorForm->Open(code, meadow);
}

void TForm1::SaveRun1Click()
{
    Guarded(m_desktop.messages, [&] {
        const std::optional<FieldId> played = m_game.field();
        if (!played)
            return;
        // Taken now: the run goes on while the dialogs are open.
        const FieldId field = *played;
        const std::vector<int32_t> flowers = m_game.run.route();
        const QString logText = LogText(RichEdit1);
        QString player = RememberedPlayerName(m_desktop.settings);
        if (!m_desktop.fileDialogs.askPlayerName(this, player))
            return;
        const QDateTime now = QDateTime::currentDateTime();
        const QString suggested = QDir(DocumentsFolder()).filePath(RunFileName(player, field, now));
        const QString path = m_desktop.fileDialogs.saveFileName(this, QStringLiteral("Save Run"), suggested,
                                                        QStringLiteral("Run files (*.txt);;All files (*)"));
        if (path.isEmpty())
            return;
        WriteWholeFile(path, RunFileBytes(field, player, now, flowers, logText));
        RememberPlayerName(m_desktop.settings, player);
    });
}

void TForm1::ClassResults1Click()
{
    Guarded(m_desktop.messages, [&] {
        if (!ClassResultsForm) {
            // A window of its own, not a child of the main window: it may stand beside or behind it.
            ClassResultsForm = new ClassResultsWindow(m_desktop, nullptr);
            ClassResultsForm->setAttribute(Qt::WA_QuitOnClose, false);
        }
        ShowOrRaiseWindow(ClassResultsForm);
    });
}

void TForm1::Experiment1Click()
{
    Guarded(m_desktop.messages, [&] {
        if (!ExperimentForm) {
            // A window of its own, like Class Results: a teacher keeps it beside the game.
            ExperimentForm = new ExperimentWindow(m_desktop, m_game, nullptr);
            ExperimentForm->setAttribute(Qt::WA_QuitOnClose, false);
            ExperimentForm->setPlayHandler([this](const FieldId &field) {
                Guarded(m_desktop.messages, [&] {
                    setPendingField(field);
                    StartRun();
                });
            });
            ExperimentForm->setShowHandler([this](const FieldId &field) {
                Guarded(m_desktop.messages, [&] {
                    // The picture of the run on the field when it is that meadow's, else drawn aside.
                    const QImage picture = m_game.field() == field ? m_meadowPicture : MeadowPicture(m_game, field);
                    showCodeToTheClass(QString::fromStdString(EncodeFieldCode(field)), picture);
                });
            });
        }
        ExperimentForm->Open(m_game.field());
    });
}

void TForm1::showFieldCode()
{
    const std::optional<FieldId> field = m_game.field();
    const bool shown = field.has_value();
    if (shown)
        FieldCodeLabel->setText(QStringLiteral("Field code: %1").arg(QString::fromStdString(EncodeFieldCode(*field))));
    FieldCodeLabel->setVisible(shown);
    // Nothing under the standard rules: a game of the standard rules looks as it always has.
    const bool underExperiment = shown && !field->rules.isDefault();
    ExperimentLabel->setText(underExperiment ? QStringLiteral("%1: %2").arg(
                                                   QString::fromStdString(ExperimentName(field->rules)),
                                                   QString::fromStdString(ExperimentSummary(field->rules)))
                                             : QString());
    ExperimentLabel->setToolTip(ExperimentLabel->text());
    ExperimentLabel->setVisible(underExperiment);
    const int room = underExperiment ? ExperimentLineHeight : 0;
    if (room != m_experimentRoom) {
        resize(width(), height() - m_experimentRoom + room);
        m_experimentRoom = room;
    }
    Replay1->setEnabled(shown);
    CopyFieldCode1->setEnabled(shown);
    ShowFieldCode1->setEnabled(shown);
    SaveRun1->setEnabled(shown);
}

// The program ends at once, or, when the bee flies, once it has landed and its visit has
// been booked.
void TForm1::requestExit()
{
    m_exitRequested = true;
    if (!m_flight->underWay())
        QCoreApplication::exit(0);
}

void TForm1::showEvent(QShowEvent *event)
{
    PlaceOnFirstShow(this, m_placed);
    QMainWindow::showEvent(event);
}

void TForm1::closeEvent(QCloseEvent *event)
{
    // The window stays while a flight under way finishes; the program ends after it.
    if (m_flight->underWay())
        event->ignore();
    requestExit();
}

// Enter clicks the focused button, or the default button Reset when no button has focus.
void TForm1::keyPressEvent(QKeyEvent *event)
{
    if (PressFocusedButton(this, event))
        return;
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        Button1->click();
        return;
    }
    QMainWindow::keyPressEvent(event);
}
