// SPDX-License-Identifier: GPL-3.0-or-later
// Under a catalogue that brackets every text it is asked for, every text the program shows
// (captions, menus, labels, buttons, tooltips, accessible names, headers, the log) must be
// bracketed: an English word outside brackets is a text that never reached the catalogue.
#include "tests/ui/mainwindow/mainwindowfixture.h"
#include "tests/shared/parts.h"

#include "core/logtext.h"
#include "desktop/uilanguage.h"
#include "ui/experimentwindow.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QTranslator>

#include <set>

namespace {

// Every text, Qt's own included, comes back as ⟦text⟧.
class BracketingCatalogue : public QTranslator
{
public:
    QString translate(const char *, const char *source, const char *, int) const override
    {
        return QStringLiteral("⟦") + QString::fromUtf8(source) + QStringLiteral("⟧");
    }
    bool isEmpty() const override { return false; }
};

// What of a shown text lies outside the brackets and reads as words: two letters in a row.
// Numbers, separators and signs are no words; names no language translates are allowed.
QString LeftInEnglish(const QString &text)
{
    static const QRegularExpression bracketed(QStringLiteral("⟦[^⟦⟧]*⟧"));
    static const QRegularExpression word(QStringLiteral("\\p{L}{2,}"));
    QString outside = text;
    // Innermost first: a translated text may hold translated texts.
    for (qsizetype before = -1; before != outside.size();) {
        before = outside.size();
        outside.remove(bracketed);
    }
    // Data, not words: the program's name, field codes ("2000-001T") and the languages' own names.
    static const QRegularExpression data(QStringLiteral("\\bFlitta\\b|\\b[0-9A-Z]{4}-[0-9A-Z]{3,}\\b"));
    outside.remove(data);
    for (const Language &language : Languages())
        outside.remove(QString::fromUtf8(language.nativeName.data(), static_cast<qsizetype>(language.nativeName.size())));
    return word.match(outside).hasMatch() ? outside.trimmed() : QString();
}

// Until the core words its own texts through Translate (the log's header tells), the places
// that show the core's words as they come are left out; from then on they are checked too.
bool CoreWordsItsTexts()
{
    return QString::fromStdString(LogHeader(true)).startsWith(QStringLiteral("⟦"));
}

bool ShowsTheCoresWords(const QString &where)
{
    static const QRegularExpression places(QStringLiteral(
        "^(ExperimentList cell|QuestionLabel|TheoryLabel|NameLabel|FirstCondition|SecondCondition|"
        "[A-Za-z]+Box accessible name|QLabel|Image1 accessible (name|description)|Label[135]|ProofLabel|RichEdit1|"
        "(Table|QHeaderView) header)$"));
    return places.match(where).hasMatch();
}

void Collect(std::set<QString> &left, const QString &where, const QString &text)
{
    static const bool coreWords = CoreWordsItsTexts();
    if (!coreWords && ShowsTheCoresWords(where))
        return;
    if (const QString rest = LeftInEnglish(text); !rest.isEmpty())
        left.insert(where + QStringLiteral(": ") + text.left(120));
}

void CollectMenu(std::set<QString> &left, const QMenu *menu)
{
    Collect(left, QStringLiteral("menu"), menu->title());
    for (const QAction *action : menu->actions()) {
        Collect(left, QStringLiteral("menu item"), action->text());
        if (action->menu())
            CollectMenu(left, action->menu());
    }
}

void CollectModel(std::set<QString> &left, const QString &where, const QAbstractItemModel *model)
{
    if (model == nullptr)
        return;
    for (int c = 0; c < model->columnCount(); ++c)
        Collect(left, where + QStringLiteral(" header"), model->headerData(c, Qt::Horizontal).toString());
    for (int r = 0; r < model->rowCount(); ++r)
        for (int c = 0; c < model->columnCount(); ++c)
            Collect(left, where + QStringLiteral(" cell"), model->index(r, c).data().toString());
}

// Every text of a window and of each widget inside it, where a person sees or hears it.
void CollectWindow(std::set<QString> &left, const QWidget *window)
{
    QList<const QWidget *> widgets{window};
    for (const QWidget *child : window->findChildren<QWidget *>())
        widgets.append(child);
    for (const QWidget *widget : widgets) {
        const QString name = widget->objectName().isEmpty() ? QString::fromLatin1(widget->metaObject()->className())
                                                           : widget->objectName();
        if (widget->isWindow())
            Collect(left, name + QStringLiteral(" caption"), widget->windowTitle());
        Collect(left, name + QStringLiteral(" tooltip"), widget->toolTip());
        Collect(left, name + QStringLiteral(" accessible name"), widget->accessibleName());
        Collect(left, name + QStringLiteral(" accessible description"), widget->accessibleDescription());
        if (const auto *label = qobject_cast<const QLabel *>(widget))
            Collect(left, name, label->text());
        if (const auto *button = qobject_cast<const QAbstractButton *>(widget))
            Collect(left, name, button->text());
        if (const auto *group = qobject_cast<const QGroupBox *>(widget))
            Collect(left, name, group->title());
        if (const auto *edit = qobject_cast<const QPlainTextEdit *>(widget))
            Collect(left, name, edit->toPlainText()), Collect(left, name, edit->placeholderText());
        if (const auto *edit = qobject_cast<const QTextEdit *>(widget))
            Collect(left, name, edit->toPlainText());
        if (const auto *tabs = qobject_cast<const QTabWidget *>(widget))
            for (int i = 0; i < tabs->count(); ++i)
                Collect(left, name + QStringLiteral(" tab"), tabs->tabText(i));
        if (const auto *view = qobject_cast<const QAbstractItemView *>(widget))
            CollectModel(left, name, view->model());
        if (const auto *menuBar = qobject_cast<const QMenuBar *>(widget))
            for (const QAction *action : menuBar->actions())
                if (action->menu())
                    CollectMenu(left, action->menu());
    }
}

} // namespace

class PseudoLanguageTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        quietOffscreenPlatform();
        // A language with no catalogue of its own, so only the bracketing one answers.
        InstallLanguage(*StoredLanguage(QStringLiteral("de")), m_noCatalogues.path());
        QCoreApplication::installTranslator(&m_catalogue);
    }
    void cleanupTestCase()
    {
        QCoreApplication::removeTranslator(&m_catalogue);
        InstallLanguage(Languages().front(), m_noCatalogues.path());
    }
    void everyWindowShowsOnlyTranslatedText();

private:
    BracketingCatalogue m_catalogue;
    QTemporaryDir m_noCatalogues;
};

void PseudoLanguageTest::everyWindowShowsOnlyTranslatedText()
{
    MainWindowRig rig;
    rig.windows = OwnWindows(rig.game, rig.desktop);
    QVERIFY(rig.start());
    TForm1 &form = *rig.form;
    std::set<QString> left;
    CollectWindow(left, &form);

    // A run with visits, so the log, the totals and the report have their texts.
    Part<QAction>(form, "Reset1")->trigger();
    for (int k = 1; k <= 3; ++k)
        pressField(form, QPoint(rig.game.meadow()[k].x + 15, rig.game.meadow()[k].y + 15));
    for (const char *command : {"Help2", "About1", "Sounds1", "DataDisplay1", "PlayFieldCode1", "ShowFieldCode1",
                                "ClassResults1", "Experiment1", "RunReport1"})
        Part<QAction>(form, command)->trigger();
    // The Experiment window with a ready-made experiment chosen, and its lesson plan.
    for (QWidget *window : QApplication::topLevelWidgets())
        if (auto *experiment = qobject_cast<ExperimentWindow *>(window)) {
            // Each ready-made experiment (the gamble's among them) brings its own texts and settings.
            auto *list = Part<QListWidget>(*experiment, "ExperimentList");
            for (int row = list->count() - 1; row >= 0; --row) {
                list->setCurrentRow(row);
                QCoreApplication::processEvents();
                CollectWindow(left, experiment);
            }
            if (auto *plan = Part<QAbstractButton>(*experiment, "LessonPlanButton"); plan->isEnabled())
                plan->click();
        }
    QCoreApplication::processEvents();

    int windows = 0;
    for (const QWidget *window : QApplication::topLevelWidgets())
        if (window->isVisible()) {
            ++windows;
            CollectWindow(left, window);
        }
    for (const QString &message : rig.boxes.messages)
        Collect(left, QStringLiteral("message box"), message);
    for (const QString &error : rig.boxes.errors)
        Collect(left, QStringLiteral("error box"), error);
    // The main window and every window the commands opened are looked at.
    QVERIFY2(windows >= 10, qPrintable(QString::number(windows)));

    // Each one on a line of its own: a failure's message is cut short.
    for (const QString &text : left)
        qWarning("left in English: %s", qPrintable(QString(text).replace(u'\n', QStringLiteral("\\n"))));
    QVERIFY2(left.empty(), qPrintable(QStringLiteral("%1 texts left in English").arg(left.size())));
}

QTEST_MAIN(PseudoLanguageTest)
#include "test_pseudolanguage.moc"
