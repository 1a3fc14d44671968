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
#include "desktop/uilanguage.h"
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
#include <QActionGroup>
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

#include <algorithm>

namespace {

QString Caption()
{
    return QCoreApplication::translate("Main", "Flitta v") + QLatin1String(ProgramVersionText);
}
constexpr QLatin1String EndOfRunNotice{QT_TRANSLATE_NOOP("Main", "End of run.  Click Reset button to run again.")};
constexpr char BackgroundPicture[] = "Backgrd.bmp";
constexpr char TitlePicture[] = "Flitta.bmp";

// The window's outer size, frame included; Qt's menu bar lies inside the client area.
constexpr QSize OuterSize(856, 602);
constexpr int DataButtonFontPixels = 17;
// The line the experiment label takes under the field code; the window grows by it while a
// meadow under an experiment is played, and is of its old size under the standard rules.
constexpr int ExperimentLineHeight = 18;

constexpr QLatin1String ResetDescription{QT_TRANSLATE_NOOP("Main", "Lay out a new meadow and begin a run")};
// A caption the core words, such as the totals' captions before their values.
QString CaptionText(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// F10 opens the menu bar from the keyboard, as Alt does, for desktops whose style has no Alt
// navigation; the captions keep no access keys.
constexpr QKeyCombination MenuBarKey(Qt::Key_F10);

QLabel *label(QWidget *parent, const char *name, const QString &text, int left, int top)
{
    auto *result = new QLabel(text, parent);
    result->setObjectName(QLatin1String(name));
    result->move(left, top);
    result->adjustSize();
    return result;
}

// A total's number at its described place, or just after its caption where a translated
// caption reaches past that place.
int ValueLeft(const QLabel *caption, int described)
{
    constexpr int Gap = 4;
    return std::max(described, caption->x() + caption->width() + Gap);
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

WindowMakers OwnWindows(GameState &game, const Desktop &desktop)
{
    return {
        [desktop] { return std::make_unique<TForm2>(desktop); },
        [] { return std::make_unique<TForm3>(); },
        [desktop] { return std::make_unique<TForm5>(desktop); },
        [desktop] { return std::make_unique<TForm6>(desktop); },
        [desktop, &game] { return std::make_unique<ReportWindow>(desktop, game); },
    };
}

TForm1::TForm1(GameState &game, const Desktop &desktop, QWidget *parent, FlightPacer *pacer, WindowMakers windows)
    : QMainWindow(parent)
    , m_game(game)
    , m_desktop(desktop)
    , m_makers(std::move(windows))
    , m_flight(new Flight(game, this, pacer))
{
    connect(m_flight, &Flight::landed, this, &TForm1::FlightLanded);
    connect(m_flight, &Flight::failed, this, &TForm1::FlightFailed);
    setWindowTitle(Caption());
    setFont(FormFont());
    createMenu();
    createControls();
    connectBookingParts();
    nameControls();
    resize(ClientSizeFor(OuterSize));
    FormCreate();
    if (m_makers.about)
        m_about = m_makers.about();
}

// The windows go with their members, before the game and the desktop they were handed.
TForm1::~TForm1() = default;

void TForm1::createMenu()
{
    // Each command is named as its routine (Reset1, Print1, ...) for tests and screen readers.
    const auto command = [this](QMenu *menu, const char *name, const QString &caption, void (TForm1::*click)(),
                                QKeySequence shortcut = {}) {
        QAction *action = menu->addAction(caption, this, click);
        action->setObjectName(QLatin1String(name));
        action->setShortcut(shortcut);
        return action;
    };
    QMenuBar *MainMenu1 = menuBar();
    QMenu *Item1 = MainMenu1->addMenu(QCoreApplication::translate("Main", "File"));
    command(Item1, "Reset1", QCoreApplication::translate("Main", "Reset"), &TForm1::Reset1Click);
    Item1->addSeparator();
    // The run as a file a class's results can be collated from; there is a run after the first Reset.
    m_saveRunAction = command(Item1, "SaveRun1", QCoreApplication::translate("Main", "Save Run..."), &TForm1::SaveRun1Click,
                              QKeySequence(Qt::CTRL | Qt::Key_S));
    m_saveRunAction->setEnabled(false);
    command(Item1, "Print1", QCoreApplication::translate("Main", "Print"), &TForm1::Print1Click);
    Item1->addSeparator();
    command(Item1, "Exit1", QCoreApplication::translate("Main", "Exit"), &TForm1::Exit1Click);
    QMenu *Options1 = MainMenu1->addMenu(QCoreApplication::translate("Main", "Options"));
    command(Options1, "Sounds1", QCoreApplication::translate("Main", "Sounds"), &TForm1::Sounds1Click);
    m_dataDisplayAction = command(Options1, "DataDisplay1", QCoreApplication::translate("Main", "Data Display"), &TForm1::DataDisplay1Click);
    // Each shipped language under the name its speakers give it; the one spoken now is checked.
    QMenu *Language1 = Options1->addMenu(QCoreApplication::translate("Main", "Language"));
    Language1->menuAction()->setObjectName(QStringLiteral("Language1"));
    auto *languages = new QActionGroup(Language1);
    for (const Language *language : ShippedLanguages(CatalogueFolder())) {
        QAction *choice = Language1->addAction(QString::fromUtf8(language->nativeName.data(),
                                                                 static_cast<qsizetype>(language->nativeName.size())));
        choice->setObjectName(QStringLiteral("Language_") + QString::fromUtf8(language->code.data(),
                                                                             static_cast<qsizetype>(language->code.size())));
        choice->setCheckable(true);
        choice->setChecked(language == &CurrentLanguage());
        choice->setActionGroup(languages);
        connect(choice, &QAction::triggered, this, [this, language] { LanguageChosen(*language); });
    }
    QMenu *Help1 = MainMenu1->addMenu(QCoreApplication::translate("Main", "Help"));
    command(Help1, "Help2", QCoreApplication::translate("Main", "Help"), &TForm1::Help2Click);
    command(Help1, "BrowserEdition1", QCoreApplication::translate("Main", "Flitta in the Browser"), &TForm1::BrowserEdition1Click);
    Help1->addSeparator();
    command(Help1, "About1", QCoreApplication::translate("Main", "About"), &TForm1::About1Click);

    // Field codes: the same meadow on every machine of a class.
    QMenu *Meadow1 = new QMenu(QCoreApplication::translate("Main", "Meadow"), MainMenu1);
    MainMenu1->insertMenu(Help1->menuAction(), Meadow1);
    command(Meadow1, "PlayFieldCode1", QCoreApplication::translate("Main", "Play Field Code..."), &TForm1::PlayFieldCode1Click,
            QKeySequence(Qt::CTRL | Qt::Key_G));
    m_replayAction = command(Meadow1, "Replay1", QCoreApplication::translate("Main", "Replay This Meadow"), &TForm1::Replay1Click,
                             QKeySequence(Qt::CTRL | Qt::Key_R));
    m_copyFieldCodeAction = command(Meadow1, "CopyFieldCode1", QCoreApplication::translate("Main", "Copy Field Code"),
                                    &TForm1::CopyFieldCode1Click, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C));
    m_showFieldCodeAction = command(Meadow1, "ShowFieldCode1", QCoreApplication::translate("Main", "Show Field Code to the Class"),
                                    &TForm1::ShowFieldCode1Click);
    command(Meadow1, "ClassResults1", QCoreApplication::translate("Main", "Class Results..."), &TForm1::ClassResults1Click,
            QKeySequence(Qt::CTRL | Qt::Key_L));
    m_replayAction->setEnabled(false);
    m_copyFieldCodeAction->setEnabled(false);
    m_showFieldCodeAction->setEnabled(false);
    Meadow1->addSeparator();
    m_runReportAction = command(Meadow1, "RunReport1", QCoreApplication::translate("Main", "Run Report"), &TForm1::RunReport1Click,
                                QKeySequence(Qt::CTRL | Qt::Key_T));
    // A report needs a run with a visit: greyed until then.
    m_runReportAction->setEnabled(false);
    Meadow1->addSeparator();
    // The rules a teacher sets for a meadow, and the ready-made experiments of two conditions.
    command(Meadow1, "Experiment1", QCoreApplication::translate("Main", "Experiment..."), &TForm1::Experiment1Click,
            QKeySequence(Qt::CTRL | Qt::Key_E));
    auto *menuKey = new QShortcut(MenuBarKey, this);
    connect(menuKey, &QShortcut::activated, MainMenu1,
            [MainMenu1] { MainMenu1->setActiveAction(MainMenu1->actions().constFirst()); });
}

void TForm1::createControls()
{
    auto *client = new QWidget(this);
    setCentralWidget(client);

    m_dataButton = PlainButton(client, "Button3", QCoreApplication::translate("Main", "Foraging Data"), QRect(24, 16, 265, 33));
    m_dataButton->setFont(FormFont(DataButtonFontPixels, true));
    connect(m_dataButton, &QPushButton::clicked, this, &TForm1::Button3Click);

    m_logBox = new QPlainTextEdit(client);
    m_logBox->setObjectName(QStringLiteral("RichEdit1"));
    m_logBox->setGeometry(24, 56, 265, 361);
    ConfigureLogBox(m_logBox);

    m_totalsPanel = new QFrame(client);
    m_totalsPanel->setObjectName(QStringLiteral("Panel2"));
    m_totalsPanel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    m_totalsPanel->setGeometry(24, 424, 265, 57);
    const QLabel *rewardCaption = label(m_totalsPanel, "Label3", CaptionText(Translate("Main", TotalRewardCaption.data())), 16, 8);
    m_rewardValue = label(m_totalsPanel, "Label4", QStringLiteral("0"), ValueLeft(rewardCaption, 105), 8);
    m_ratioCaption = label(m_totalsPanel, "Label5", CaptionText(Translate("Main", RatioCaption.data())), 176, 8);
    m_ratioValue = label(m_totalsPanel, "Label6", QStringLiteral("0"), ValueLeft(m_ratioCaption, 216), 8);
    const QLabel *costCaption = label(m_totalsPanel, "Label1", CaptionText(Translate("Main", TotalCostCaption.data())), 16, 32);
    m_costValue = label(m_totalsPanel, "Label2", QStringLiteral("0"), ValueLeft(costCaption, 86), 32);

    m_resetButton = PlainButton(client, "Button1", QCoreApplication::translate("Main", "Reset"), QRect(72, 496, 75, 25));
    m_resetButton->setDefault(true);
    connect(m_resetButton, &QPushButton::clicked, this, &TForm1::Button1Click);
    m_exitButton = PlainButton(client, "Button2", QCoreApplication::translate("Main", "Exit"), QRect(168, 496, 75, 25));
    connect(m_exitButton, &QPushButton::clicked, this, &TForm1::Button2Click);

    // The meadow's code, under the buttons, once a meadow is on the field.
    m_fieldCodeLabel = new QLabel(client);
    m_fieldCodeLabel->setObjectName(QStringLiteral("FieldCodeLabel"));
    m_fieldCodeLabel->setGeometry(24, 528, 265, 16);
    m_fieldCodeLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_fieldCodeLabel->hide();
    // Under it, the experiment of a meadow played under rules of a teacher's choosing.
    m_experimentLabel = new QLabel(client);
    m_experimentLabel->setObjectName(QStringLiteral("ExperimentLabel"));
    // As wide as the log and the field together: the settings make a long line.
    m_experimentLabel->setGeometry(24, 546, 793, 16);
    m_experimentLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_experimentLabel->hide();

    m_fieldFrame = new QFrame(client);
    m_fieldFrame->setObjectName(QStringLiteral("Panel1"));
    m_fieldFrame->setFrameStyle(QFrame::Box | QFrame::Plain);
    m_fieldFrame->setLineWidth(1);
    m_fieldFrame->setGeometry(312, 16, 505, 505);
    m_fieldFrame->setAutoFillBackground(true);
    QPalette lime = m_fieldFrame->palette();
    lime.setColor(QPalette::Window, QColor(ColourToRgb(clLime)));
    m_fieldFrame->setPalette(lime);
    m_fieldView = new FieldView(m_game, m_fieldFrame);
    m_fieldView->setObjectName(QStringLiteral("Image1"));
    m_fieldView->move(m_fieldFrame->contentsRect().topLeft());
    connect(m_fieldView, &FieldView::pressed, this, [this](QPoint point) { FormMouseDown(point.x(), point.y()); });

    // Tab order: the field's frame takes no focus, so Reset comes first.
    m_fieldFrame->setFocusPolicy(Qt::NoFocus);
    setTabOrder(m_resetButton, m_exitButton);
    setTabOrder(m_exitButton, m_logBox);
    setTabOrder(m_logBox, m_dataButton);
    setTabOrder(m_dataButton, m_fieldView);
    m_resetButton->setFocus();
}

// Names and descriptions for screen readers; buttons and captioned labels already carry
// their captions as names.
void TForm1::nameControls()
{
    m_logBox->setAccessibleName(QCoreApplication::translate("Main", "Run log"));
    m_logBox->setAccessibleDescription(
        QCoreApplication::translate("Main", "One line per visit: visit number, flower, reward, cost and, when shown, the reward/cost ratio"));
    m_fieldFrame->setAccessibleName(QCoreApplication::translate("Main", "Field"));
    m_totalsPanel->setAccessibleName(QCoreApplication::translate("Main", "Totals"));
    m_rewardValue->setAccessibleDescription(QCoreApplication::translate("Main", "Total reward of this run"));
    m_costValue->setAccessibleDescription(QCoreApplication::translate("Main", "Total cost of this run"));
    m_ratioValue->setAccessibleDescription(QCoreApplication::translate("Main", "Total reward divided by total cost"));
    m_experimentLabel->setAccessibleDescription(QCoreApplication::translate("Main", "The experiment this meadow is played under"));
    m_resetButton->setAccessibleDescription(QCoreApplication::translate("Main", ResetDescription.data()));
    m_exitButton->setAccessibleDescription(QCoreApplication::translate("Main", "End the program"));
    m_dataButton->setAccessibleDescription(QCoreApplication::translate("Main", "Copy the run log to the clipboard"));
    menuBar()->setAccessibleName(QCoreApplication::translate("Main", "Menu bar"));
}

LogControls TForm1::logControls() const
{
    return LogControls{m_logBox, m_costValue, m_rewardValue, m_ratioCaption, m_ratioValue};
}

TForm3 *TForm1::help()
{
    if (!m_help && m_makers.help)
        m_help = m_makers.help();
    return m_help.get();
}

TForm5 *TForm1::soundOptions()
{
    if (!m_soundOptions && m_makers.soundOptions)
        m_soundOptions = m_makers.soundOptions();
    return m_soundOptions.get();
}

TForm6 *TForm1::dataDisplayOptions()
{
    if (!m_dataDisplayOptions && m_makers.dataDisplayOptions)
        m_dataDisplayOptions = m_makers.dataDisplayOptions();
    return m_dataDisplayOptions.get();
}

void TForm1::setPendingField(const FieldId &field)
{
    m_pendingField = field;
}

void TForm1::FormCreate()
{
    Guarded(m_desktop.messages, [&] {
        m_game.fieldPicture.LoadFieldPicture(TitlePicture);
        PrepareLogDisplay(logControls(), flags().CostBenefitOption);
        if (flags().DataOptionsDisabled)
            m_dataDisplayAction->setEnabled(false);
        PlayOpeningCue(m_desktop);
    });
}

void TForm1::StartRun()
{
    Guarded(m_desktop.messages, [&] {
        ReReadDisplaySettings(m_desktop.settings);
        m_game.fieldPicture.LoadFieldPicture(BackgroundPicture);
        // A Reset during a flight ends that flight at once (the new run drops its visit), and
        // an Exit that waited for the landing takes effect.
        if (m_game.play.Flying()) {
            m_flight->Stop();
            if (m_exitRequested)
                QCoreApplication::exit(0);
        }
        // Every run starts from its field seed and rules, so the code alone gives the meadow;
        // a new random meadow is played under the standard rules.
        const FieldId field = m_pendingField ? *m_pendingField : FieldId{m_game.FreshFieldSeed(), Experiment{}};
        m_pendingField.reset();
        GameState &game = m_game;
        // The layout and the bee's start, from the seed and the rules alone; then drawn.
        game.play.Start(field);
        showFieldCode();
        game.runStarts = CheckedAdd(game.runStarts, 1);
        DrawFlowers(m_game);
        DrawBee(m_game);
        ResetLog(logControls(), flags().CostBenefitOption);
        ResetTotalsDisplay(logControls(), flags().CostBenefitOption);
        m_fieldView->newLayout();
        m_resetButton->setAccessibleDescription(QCoreApplication::translate("Main", ResetDescription.data()));
        m_dataButton->setFocus();
        reportRunStarted();
    });
}

// Connected in the order that matters: the totals are up before the field's announcement,
// the focus is on Reset before the screen reader hears the visit, the cues follow the texts.
void TForm1::connectBookingParts()
{
    connect(this, &TForm1::visitBooked, this, [this](const Booking &booking) { ShowBooking(logControls(), booking); });
    connect(this, &TForm1::visitBooked, m_resetButton, [this](const Booking &booking) {
        if (!booking.visit.runEnded)
            return;
        // The focus leaves the field here: the Reset button it lands on tells the end.
        m_resetButton->setAccessibleDescription(
            QCoreApplication::translate("Main", "%1. %2", "the screen reader's line after a visit: what it said, then a closing line")
                .arg(QString::fromStdString(booking.announcement), QCoreApplication::translate("Main", ResetDescription.data())));
        m_resetButton->setFocus();
    });
    connect(this, &TForm1::visitBooked, m_fieldView,
            [this](const Booking &booking) { m_fieldView->visitBooked(QString::fromStdString(booking.announcement)); });
    connect(this, &TForm1::visitBooked, this, [this](const Booking &booking) { PlayBookingCues(m_desktop, booking); });
    connect(this, &TForm1::visitBooked, this,
            [this](const Booking &booking) { reportVisitBooked(booking.visit.runEnded); });
}

void TForm1::FormMouseDown(int x, int y)
{
    Guarded(m_desktop.messages, [&] {
        if (m_game.play.EndOfRunNoticeDue())
            m_desktop.messages.message(QCoreApplication::translate("Main", EndOfRunNotice.data()), ApplicationTitle);
        if (m_game.play.Press(x, y, PlayOptionsOf(flags())))
            m_flight->Show();
    });
}

void TForm1::FlightLanded()
{
    Guarded(m_desktop.messages, [&] {
        const std::optional<Booking> booking = m_game.play.Land(PlayOptionsOf(flags()));
        if (!booking)
            return;
        emit visitBooked(*booking);
    });
    // An Exit asked for during the flight takes effect now that the visit is booked.
    if (m_exitRequested)
        QCoreApplication::exit(0);
}

void TForm1::FlightFailed(const QString &message)
{
    // The visit stays counted but is never booked; presses are taken again.
    m_game.play.Abandon();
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
    Guarded(m_desktop.messages, [&] { CopyLogToClipboard(m_logBox, m_desktop.clipboard); });
}

void TForm1::Print1Click()
{
    Guarded(m_desktop.messages, [&] { PrintLog(m_logBox, this, m_desktop.printer); });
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

void TForm1::LanguageChosen(const Language &language)
{
    Guarded(m_desktop.messages, [&] {
        WriteLanguageChoice(m_desktop.settings.file, language);
        if (&language != &CurrentLanguage())
            m_desktop.messages.message(
                QCoreApplication::translate("Main", "Flitta speaks the chosen language from its next start."),
                ApplicationTitle);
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
    if (const std::optional<FieldId> field = m_game.field(); m_projectorWindow && field)
        m_projectorWindow->Update(QString::fromStdString(EncodeFieldCode(*field)), m_meadowPicture);
    m_runReportAction->setEnabled(false);
    if (!m_report && m_makers.report)
        m_report = m_makers.report();
    if (m_report)
        m_report->RunStarted();
}

void TForm1::reportVisitBooked(bool runEnded)
{
    m_runReportAction->setEnabled(true);
    if (m_report)
        m_report->VisitBooked(runEnded);
}

void TForm1::PlayFieldCode1Click()
{
    Guarded(m_desktop.messages, [&] {
        if (m_fieldCodeWindow == nullptr) {
            m_fieldCodeWindow = std::make_unique<FieldCodeWindow>(this);
            m_fieldCodeWindow->setAcceptedHandler([this](const FieldId &field) {
                setPendingField(field);
                StartRun();
            });
        }
        m_fieldCodeWindow->Open();
    });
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
    if (!m_projectorWindow) {
        // A window of its own, not a child of the main window: it may go to the projector's screen.
        m_projectorWindow = std::make_unique<ProjectorWindow>(m_desktop, nullptr);
        m_projectorWindow->setAttribute(Qt::WA_QuitOnClose, false);
    }
    m_projectorWindow->Open(code, meadow);
}

void TForm1::SaveRun1Click()
{
    Guarded(m_desktop.messages, [&] {
        const std::optional<FieldId> played = m_game.field();
        if (!played)
            return;
        // Taken now: the run goes on while the dialogs are open.
        const FieldId field = *played;
        const std::vector<int32_t> flowers = m_game.run().route();
        const QString logText = LogText(m_logBox);
        QString player = RememberedPlayerName(m_desktop.settings);
        if (!m_desktop.fileDialogs.askPlayerName(this, player))
            return;
        const QDateTime now = QDateTime::currentDateTime();
        const QString suggested = QDir(DocumentsFolder()).filePath(RunFileName(player, field, now));
        const QString path = m_desktop.fileDialogs.saveFileName(this, QCoreApplication::translate("Main", "Save Run"), suggested,
                                                        QCoreApplication::translate("Desktop", "Run files (*.txt);;All files (*)"));
        if (path.isEmpty())
            return;
        WriteWholeFile(path, RunFileBytes(field, player, now, flowers, logText));
        RememberPlayerName(m_desktop.settings, player);
    });
}

void TForm1::ClassResults1Click()
{
    Guarded(m_desktop.messages, [&] {
        if (!m_classResultsWindow) {
            // A window of its own, not a child of the main window: it may stand beside or behind it.
            m_classResultsWindow = std::make_unique<ClassResultsWindow>(m_desktop, nullptr);
            m_classResultsWindow->setAttribute(Qt::WA_QuitOnClose, false);
        }
        ShowOrRaiseWindow(m_classResultsWindow.get());
    });
}

void TForm1::Experiment1Click()
{
    Guarded(m_desktop.messages, [&] {
        if (!m_experimentWindow) {
            // A window of its own, like Class Results: a teacher keeps it beside the game.
            m_experimentWindow = std::make_unique<ExperimentWindow>(m_desktop, m_game, nullptr);
            m_experimentWindow->setAttribute(Qt::WA_QuitOnClose, false);
            m_experimentWindow->setPlayHandler([this](const FieldId &field) {
                Guarded(m_desktop.messages, [&] {
                    setPendingField(field);
                    StartRun();
                });
            });
            m_experimentWindow->setShowHandler([this](const FieldId &field) {
                Guarded(m_desktop.messages, [&] {
                    // The picture of the run on the field when it is that meadow's, else drawn aside.
                    const QImage picture = m_game.field() == field ? m_meadowPicture : MeadowPicture(m_game, field);
                    showCodeToTheClass(QString::fromStdString(EncodeFieldCode(field)), picture);
                });
            });
        }
        m_experimentWindow->Open(m_game.field());
    });
}

void TForm1::showFieldCode()
{
    const std::optional<FieldId> field = m_game.field();
    const bool shown = field.has_value();
    if (shown)
        m_fieldCodeLabel->setText(QCoreApplication::translate("Main", "Field code: %1").arg(QString::fromStdString(EncodeFieldCode(*field))));
    m_fieldCodeLabel->setVisible(shown);
    // Nothing under the standard rules: a game of the standard rules looks as it always has.
    const bool underExperiment = shown && !field->rules.isDefault();
    m_experimentLabel->setText(underExperiment ? QCoreApplication::translate("Main", "%1: %2", "the experiment's name, then its settings").arg(
                                                   QString::fromStdString(ExperimentName(field->rules)),
                                                   QString::fromStdString(ExperimentSummary(field->rules)))
                                             : QString());
    m_experimentLabel->setToolTip(m_experimentLabel->text());
    m_experimentLabel->setVisible(underExperiment);
    const int room = underExperiment ? ExperimentLineHeight : 0;
    if (room != m_experimentRoom) {
        resize(width(), height() - m_experimentRoom + room);
        m_experimentRoom = room;
    }
    m_replayAction->setEnabled(shown);
    m_copyFieldCodeAction->setEnabled(shown);
    m_showFieldCodeAction->setEnabled(shown);
    m_saveRunAction->setEnabled(shown);
}

// The program ends at once, or, when the bee flies, once it has landed and its visit has
// been booked.
void TForm1::requestExit()
{
    m_exitRequested = true;
    if (!m_game.play.Flying())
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
    if (m_game.play.Flying())
        event->ignore();
    requestExit();
}

// Enter clicks the focused button, or the default button Reset when no button has focus.
void TForm1::keyPressEvent(QKeyEvent *event)
{
    if (PressFocusedButton(this, event))
        return;
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        m_resetButton->click();
        return;
    }
    QMainWindow::keyPressEvent(event);
}
