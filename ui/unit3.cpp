// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/unit3.h"

#include "ui/formlook.h"

#include <QCoreApplication>
#include <QFrame>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStringList>

namespace {

// The window's outer size, frame included.
constexpr QSize OuterSize(684, 441);
constexpr int FontPixels = 13;
constexpr int LegendFontPixels = 20;
constexpr QRect Memo1Rect(16, 8, 633, 225);
constexpr QRect Panel1Rect(16, 248, 497, 145);
constexpr QRect Button1Rect(544, 288, 89, 41);
constexpr QSize LegendImageSize(33, 33);
constexpr QColor LegendColour(0, 255, 0); // clLime, the field's colour

// The help text: each literal is one line of the box, the empty ones part its paragraphs.
constexpr QLatin1String HelpText{QT_TRANSLATE_NOOP("Help",
    "Click the reset button to bring up the flower screen after starting the program\n"
    "and to reset the program at the end of a run.\n"
    "\n"
    "You can visit up to 15 flowers per run. \n"
    "\n"
    "The point of the program is to maximize reward while minimizing cost  (distance traveled).\n"
    "\n"
    "Click the Foraging Data button to copy the data into the Windows clipboard.\n"
    "This can then be pasted into a spreadsheet such as Excel or a word processor application.\n"
    "\n"
    "See legend below for reward listing per flower.")};

void legendImage(QWidget *panel, const char *name, const QString &picture, QPoint at, const QString &accessibleName)
{
    auto *image = new QLabel(panel);
    image->setObjectName(QLatin1String(name));
    image->setGeometry(QRect(at, LegendImageSize));
    // Drawn from the image's corner, neither stretched nor centred.
    image->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    image->setPixmap(QPixmap(picture));
    image->setAccessibleName(accessibleName);
}

// Captions are sized to their text, whatever font stands in for the one asked for.
void legendCaption(QWidget *panel, const char *name, const QString &text, QPoint at)
{
    auto *caption = new QLabel(text, panel);
    caption->setObjectName(QLatin1String(name));
    caption->setFont(FormFont(LegendFontPixels, true));
    caption->move(at);
    caption->adjustSize();
}

} // namespace

TForm3::TForm3(QWidget *parent) : QWidget(parent, Qt::Window)
{
    setWindowTitle(QCoreApplication::translate("Help", "Flitta Help"));
    setFont(FormFont(FontPixels));
    setFixedSize(ClientSizeFor(OuterSize));

    // Created in tab order: OK first, then the text.
    m_okButton = PlainButton(this, "Button1", QCoreApplication::translate("Help", "OK"), Button1Rect);
    connect(m_okButton, &QPushButton::clicked, this, &TForm3::Button1Click);
    KeepSecondaryWindow(this, m_okButton);

    m_helpText = new QPlainTextEdit(this);
    m_helpText->setObjectName(QStringLiteral("Memo1"));
    m_helpText->setGeometry(Memo1Rect);
    m_helpText->setReadOnly(true);
    // Read-only like a memo: the reader may still move the caret and select.
    m_helpText->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    m_helpText->setFocusPolicy(Qt::StrongFocus);
    m_helpText->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    m_helpText->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_helpText->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_helpText->setPlainText(QCoreApplication::translate("Help", HelpText.data()));
    // For screen readers: the text box and the legend have no caption of their own.
    m_helpText->setAccessibleName(QCoreApplication::translate("Help", "Help text"));
    m_okButton->setAccessibleDescription(QCoreApplication::translate("Help", "Close the Help window"));

    m_legendPanel = new QFrame(this);
    m_legendPanel->setObjectName(QStringLiteral("Panel1"));
    m_legendPanel->setGeometry(Panel1Rect);
    m_legendPanel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    QPalette lime = m_legendPanel->palette();
    lime.setColor(QPalette::Window, LegendColour);
    m_legendPanel->setPalette(lime);
    m_legendPanel->setAutoFillBackground(true);
    m_legendPanel->setAccessibleName(QCoreApplication::translate("Help", "Legend of the flowers and their rewards"));
    createLegend();
}

// The legend's numbering of its images and captions is not the species numbering of the
// pictures (named after the species): each caption sits beside its own species' picture.
void TForm3::createLegend()
{
    legendImage(m_legendPanel, "Image1", QStringLiteral(":/legend/legend1.png"), {16, 16},
                QCoreApplication::translate("Help", "Azalea picture"));
    legendCaption(m_legendPanel, "StaticText1", QCoreApplication::translate("Help", "Azalea - 1"), {56, 16});
    legendImage(m_legendPanel, "Image6", QStringLiteral(":/legend/legend2.png"), {16, 56},
                QCoreApplication::translate("Help", "Poppy picture"));
    legendCaption(m_legendPanel, "StaticText6", QCoreApplication::translate("Help", "Poppy - 3"), {56, 56});
    legendImage(m_legendPanel, "Image3", QStringLiteral(":/legend/legend3.png"), {16, 96},
                QCoreApplication::translate("Help", "Daisy picture"));
    legendCaption(m_legendPanel, "StaticText3", QCoreApplication::translate("Help", "Daisy - 8"), {56, 96});
    legendImage(m_legendPanel, "Image5", QStringLiteral(":/legend/legend4.png"), {304, 16},
                QCoreApplication::translate("Help", "Orchid picture"));
    legendCaption(m_legendPanel, "StaticText5", QCoreApplication::translate("Help", "Orchid - 5"), {344, 16});
    legendImage(m_legendPanel, "Image4", QStringLiteral(":/legend/legend5.png"), {304, 56},
                QCoreApplication::translate("Help", "Rose picture"));
    legendCaption(m_legendPanel, "StaticText4", QCoreApplication::translate("Help", "Rose - 7"), {344, 56});
    legendImage(m_legendPanel, "Image2", QStringLiteral(":/legend/legend6.png"), {304, 96},
                QCoreApplication::translate("Help", "Camelia picture"));
    legendCaption(m_legendPanel, "StaticText2", QCoreApplication::translate("Help", "Camelia - 10"), {344, 96});
}

void TForm3::Button1Click()
{
    hide();
}

void TForm3::ShowOrRaise()
{
    ShowOrRaiseWindow(this);
}
