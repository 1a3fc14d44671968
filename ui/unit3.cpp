// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/unit3.h"

#include "ui/formlook.h"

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
constexpr QLatin1String HelpText{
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
    "See legend below for reward listing per flower."};

QLabel *legendImage(QWidget *panel, const char *name, const QString &picture, QPoint at,
                    const QString &accessibleName)
{
    auto *image = new QLabel(panel);
    image->setObjectName(QLatin1String(name));
    image->setGeometry(QRect(at, LegendImageSize));
    // Drawn from the image's corner, neither stretched nor centred.
    image->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    image->setPixmap(QPixmap(picture));
    image->setAccessibleName(accessibleName);
    return image;
}

// Captions are sized to their text, whatever font stands in for the one asked for.
QLabel *legendCaption(QWidget *panel, const char *name, const QString &text, QPoint at)
{
    auto *caption = new QLabel(text, panel);
    caption->setObjectName(QLatin1String(name));
    caption->setFont(FormFont(LegendFontPixels, true));
    caption->move(at);
    caption->adjustSize();
    return caption;
}

} // namespace

TForm3::TForm3(QWidget *parent) : QWidget(parent, Qt::Window)
{
    setWindowTitle(QStringLiteral("Flitta Help"));
    setFont(FormFont(FontPixels));
    setFixedSize(ClientSizeFor(OuterSize));

    // Created in tab order: OK first, then the text.
    Button1 = PlainButton(this, "Button1", QStringLiteral("OK"), Button1Rect);
    connect(Button1, &QPushButton::clicked, this, &TForm3::Button1Click);
    KeepSecondaryWindow(this, Button1);

    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setGeometry(Memo1Rect);
    Memo1->setReadOnly(true);
    // Read-only like a memo: the reader may still move the caret and select.
    Memo1->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    Memo1->setFocusPolicy(Qt::StrongFocus);
    Memo1->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Memo1->setPlainText(HelpText);
    // For screen readers: the text box and the legend have no caption of their own.
    Memo1->setAccessibleName(QStringLiteral("Help text"));
    Button1->setAccessibleDescription(QStringLiteral("Close the Help window"));

    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setGeometry(Panel1Rect);
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Raised);
    QPalette lime = Panel1->palette();
    lime.setColor(QPalette::Window, LegendColour);
    Panel1->setPalette(lime);
    Panel1->setAutoFillBackground(true);
    Panel1->setAccessibleName(QStringLiteral("Legend of the flowers and their rewards"));
    createLegend();
}

// The legend's numbering of its images and captions is not the species numbering of the
// pictures (named after the species): each caption sits beside its own species' picture.
void TForm3::createLegend()
{
    Image1 = legendImage(Panel1, "Image1", QStringLiteral(":/legend/legend1.png"), {16, 16},
                         QStringLiteral("Azalea picture"));
    StaticText1 = legendCaption(Panel1, "StaticText1", QStringLiteral("Azalea - 1"), {56, 16});
    Image6 = legendImage(Panel1, "Image6", QStringLiteral(":/legend/legend2.png"), {16, 56},
                         QStringLiteral("Poppy picture"));
    StaticText6 = legendCaption(Panel1, "StaticText6", QStringLiteral("Poppy - 3"), {56, 56});
    Image3 = legendImage(Panel1, "Image3", QStringLiteral(":/legend/legend3.png"), {16, 96},
                         QStringLiteral("Daisy picture"));
    StaticText3 = legendCaption(Panel1, "StaticText3", QStringLiteral("Daisy - 8"), {56, 96});
    Image5 = legendImage(Panel1, "Image5", QStringLiteral(":/legend/legend4.png"), {304, 16},
                         QStringLiteral("Orchid picture"));
    StaticText5 = legendCaption(Panel1, "StaticText5", QStringLiteral("Orchid - 5"), {344, 16});
    Image4 = legendImage(Panel1, "Image4", QStringLiteral(":/legend/legend5.png"), {304, 56},
                         QStringLiteral("Rose picture"));
    StaticText4 = legendCaption(Panel1, "StaticText4", QStringLiteral("Rose - 7"), {344, 56});
    Image2 = legendImage(Panel1, "Image2", QStringLiteral(":/legend/legend6.png"), {304, 96},
                         QStringLiteral("Camelia picture"));
    StaticText2 = legendCaption(Panel1, "StaticText2", QStringLiteral("Camelia - 10"), {344, 96});
}

void TForm3::Button1Click()
{
    hide();
}

void TForm3::ShowOrRaise()
{
    ShowOrRaiseWindow(this);
}
