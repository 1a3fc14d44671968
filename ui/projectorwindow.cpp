// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/projectorwindow.h"

#include "desktop/inifile.h"
#include "desktop/messageboxes.h"
#include "desktop/settingkeys.h"
#include "desktop/settingsfile.h"
#include "ui/formlook.h"

#include <QCoreApplication>
#include <QFont>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include <qrencode.h>

#include <algorithm>
#include <memory>
#include <utility>

namespace {

// Blank modules around the symbol, as readers expect.
constexpr int QuietZone = 4;
// The letters' em as a share of the window's height: DejaVu Sans Mono's capitals and digits
// stand about 0.73 em tall, so they stay above an eighth of the height.
constexpr double CodeEmShare = 0.19;
// A QR code at level M holds at most 2331 bytes; a longer address is refused before that.
constexpr int LongestAddress = 2000;

// This hint is shown in place of a link when no address is stored.
constexpr QLatin1String NoAddressHint{QT_TRANSLATE_NOOP("Projector",
    "The QR code holds the field code only. To make it a link that opens this meadow, "
    "type the address where the class's copy of flitta.html is published below.")};
// This is shown when the link cannot be encoded and the QR code falls back to the bare code.
constexpr QLatin1String TooLongMessage{
    QT_TRANSLATE_NOOP("Projector", "The link is too long for a QR code: the QR code holds the field code only.")};

QString StoredAddress(const Settings &settings)
{
    // The file is opened on each call, so the result reflects the latest write. A missing key
    // gives an empty string.
    return IniFile(settings.file).ReadString(SettingsSection, KeyClassPageAddress.name, QString()).trimmed();
}

} // namespace

QString ClassLinkText(const QString &address, const QString &code)
{
    const QString trimmed = address.trimmed();
    if (trimmed.isEmpty())
        return code;
    // Anything from the first '#' is dropped before the field part is added. For example,
    // "page.html#old" with code "K7" gives "page.html#field=K7". A blank address gives the bare
    // code.
    return trimmed.section(u'#', 0, 0) + QStringLiteral("#field=") + code;
}

QrModules EncodeQr(const QString &text)
{
    const QByteArray bytes = text.toUtf8();
    const std::unique_ptr<QRcode, void (*)(QRcode *)> code(
        QRcode_encodeData(static_cast<int>(bytes.size()), reinterpret_cast<const unsigned char *>(bytes.constData()),
                          0, QR_ECLEVEL_M),
        QRcode_free);
    QrModules modules;
    if (!code)
        return modules;
    modules.size = code->width;
    modules.dark.resize(static_cast<size_t>(code->width) * static_cast<size_t>(code->width));
    for (size_t i = 0; i < modules.dark.size(); ++i)
        modules.dark[i] = (code->data[i] & 1u) != 0;
    return modules;
}

QrView::QrView(QWidget *parent) : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setMinimumSize(120, 120);
}

void QrView::setModules(QrModules modules)
{
    m_modules = std::move(modules);
    update();
}

QSize QrView::sizeHint() const
{
    return {300, 300};
}

void QrView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    if (m_modules.size == 0)
        return;
    // The count includes the quiet zone on both sides. For example, 25 modules plus 8 gives 33; a
    // 300-pixel side gives 9-pixel modules and 297 pixels drawn, centred. The white square also
    // paints the quiet zone.
    const int count = m_modules.size + 2 * QuietZone;
    const int side = std::min(width(), height());
    // At least one pixel per module, even when the widget is narrower than the count.
    const int module = std::max(1, side / count);
    const int drawn = module * count;
    const QPoint origin((width() - drawn) / 2, (height() - drawn) / 2);
    painter.fillRect(QRect(origin, QSize(drawn, drawn)), Qt::white);
    for (int row = 0; row < m_modules.size; ++row) {
        for (int col = 0; col < m_modules.size; ++col) {
            if (m_modules.dark[static_cast<size_t>(row * m_modules.size + col)])
                painter.fillRect(origin.x() + (col + QuietZone) * module, origin.y() + (row + QuietZone) * module,
                                 module, module, Qt::black);
        }
    }
}

MeadowView::MeadowView(QWidget *parent) : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setMinimumSize(120, 120);
}

void MeadowView::setPicture(const QImage &picture)
{
    m_picture = picture;
    update();
}

QSize MeadowView::sizeHint() const
{
    return {300, 300};
}

void MeadowView::paintEvent(QPaintEvent *)
{
    if (m_picture.isNull())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // The picture is scaled to fit while keeping its proportions, and centred; a null picture
    // draws nothing.
    const QSize shown = m_picture.size().scaled(size(), Qt::KeepAspectRatio);
    const QRect target(QPoint((width() - shown.width()) / 2, (height() - shown.height()) / 2), shown);
    painter.drawImage(target, m_picture);
}

// QWidget's destructor hides the window, and the address box's focus-out would then
// call into the part of this window that is already gone.
ProjectorWindow::~ProjectorWindow()
{
    // This removes every connection from the address box to this window, the editingFinished
    // lambda included.
    disconnect(m_addressEdit, nullptr, this, nullptr);
}

ProjectorWindow::ProjectorWindow(const Desktop &desktop, QWidget *parent)
    : QWidget(parent, Qt::Window)
    , m_desktop(desktop)
{
    setObjectName(QStringLiteral("ProjectorForm"));
    setWindowTitle(QCoreApplication::translate("Projector", "Flitta - Field Code for the Class"));
    setAutoFillBackground(true);
    // White ground and black letters, independent of the desktop's colours.
    QPalette colours = palette();
    colours.setColor(QPalette::Window, Qt::white);
    colours.setColor(QPalette::WindowText, Qt::black);
    setPalette(colours);

    m_codeLabel = new QLabel(this);
    m_codeLabel->setObjectName(QStringLiteral("ProjectorCode"));
    m_codeLabel->setAlignment(Qt::AlignCenter);
    m_codeLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    QFont letters(QStringLiteral("DejaVu Sans Mono"));
    letters.setStyleHint(QFont::Monospace);
    letters.setBold(true);
    m_codeLabel->setFont(letters);
    // Its letters follow the window's size (fitCodeLetters), never the other way round.
    m_codeLabel->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);

    m_meadowView = new MeadowView(this);
    m_meadowView->setObjectName(QStringLiteral("ProjectorMeadow"));
    m_qrView = new QrView(this);
    m_qrView->setObjectName(QStringLiteral("ProjectorQr"));

    m_linkLabel = new QLabel(this);
    m_linkLabel->setObjectName(QStringLiteral("ProjectorLink"));
    m_linkLabel->setWordWrap(true);
    // An address too long for one line breaks where it can and is cut where it cannot; the
    // window keeps its size, and the address box and the QR code hold it whole.
    m_linkLabel->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    m_linkLabel->setAlignment(Qt::AlignCenter);
    m_linkLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);

    auto *addressCaption = new QLabel(QCoreApplication::translate("Projector", "Published address of flitta.html:"), this);
    m_addressEdit = new QLineEdit(this);
    m_addressEdit->setObjectName(QStringLiteral("ProjectorAddress"));
    m_addressEdit->setPlaceholderText(QStringLiteral("https://school.example/flitta.html"));
    m_addressEdit->setMaxLength(LongestAddress);
    addressCaption->setBuddy(m_addressEdit);
    m_useAddressButton = new QPushButton(QCoreApplication::translate("Projector", "Use This Address"), this);
    m_useAddressButton->setObjectName(QStringLiteral("ProjectorSaveAddress"));
    // Neither button becomes the default button when it takes focus.
    m_useAddressButton->setAutoDefault(false);
    m_closeButton = new QPushButton(QCoreApplication::translate("Projector", "Close"), this);
    m_closeButton->setObjectName(QStringLiteral("ProjectorClose"));
    m_closeButton->setAutoDefault(false);
    // Return or leaving the box both commit the address. Clicking the button straight after typing
    // can therefore run useAddress twice; the second run finds the address already stored and
    // writes nothing. Guarded shows any write error.
    connect(m_addressEdit, &QLineEdit::editingFinished, this, [this] { Guarded(m_desktop.messages, [&] { useAddress(); }); });
    connect(m_useAddressButton, &QPushButton::clicked, this, [this] { Guarded(m_desktop.messages, [&] { useAddress(); }); });
    connect(m_closeButton, &QPushButton::clicked, this, &QWidget::close);

    auto *pictures = new QHBoxLayout;
    pictures->addWidget(m_meadowView, 1);
    pictures->addWidget(m_qrView, 1);
    auto *setting = new QHBoxLayout;
    setting->addWidget(addressCaption);
    setting->addWidget(m_addressEdit, 1);
    setting->addWidget(m_useAddressButton);
    setting->addSpacing(24);
    setting->addWidget(m_closeButton);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_codeLabel);
    // Only the pictures row stretches; the code, link and setting rows keep their natural heights.
    layout->addLayout(pictures, 1);
    layout->addWidget(m_linkLabel);
    layout->addLayout(setting);

    setMinimumSize(720, 480);
    resize(1024, 720);
}

void ProjectorWindow::Open(const QString &code, const QImage &meadow)
{
    // The box is refilled from the file, so typing that was never committed is dropped.
    m_addressEdit->setText(StoredAddress(m_desktop.settings));
    m_code = code;
    m_meadowView->setPicture(meadow);
    render();
    ShowOrRaiseWindow(this);
}

void ProjectorWindow::Update(const QString &code, const QImage &meadow)
{
    // A hidden window ignores updates; Open renders afresh anyway.
    if (!isVisible())
        return;
    m_code = code;
    m_meadowView->setPicture(meadow);
    render();
}

void ProjectorWindow::render()
{
    m_codeLabel->setText(m_code);
    // A screen reader spells the code out, symbol by symbol.
    const QString spelt = m_code.split(QString(), Qt::SkipEmptyParts).join(u' ');
    m_codeLabel->setAccessibleName(QCoreApplication::translate("Projector", "Field code %1").arg(spelt));
    const QString address = StoredAddress(m_desktop.settings);
    m_qrText = ClassLinkText(address, m_code);
    QrModules modules = EncodeQr(m_qrText);
    // With no stored address, m_qrText is the bare code and the label shows the hint instead of
    // it.
    QString shownLink = address.isEmpty() ? QCoreApplication::translate("Projector", NoAddressHint.data()) : m_qrText;
    // A size of 0 means the link could not be encoded, so the bare code is encoded instead. If
    // even that fails, the view keeps size 0 and draws nothing.
    if (modules.size == 0) {
        m_qrText = m_code;
        modules = EncodeQr(m_qrText);
        shownLink = QCoreApplication::translate("Projector", TooLongMessage.data());
    }
    m_qrView->setModules(std::move(modules));
    m_qrView->setAccessibleName(QCoreApplication::translate("Projector", "QR code: %1").arg(m_qrText));
    m_meadowView->setAccessibleName(QCoreApplication::translate("Projector", "The meadow of field %1").arg(m_code));
    m_linkLabel->setText(shownLink);
    // This runs after the text is set, because the fit depends on the text's width.
    fitCodeLetters();
}

// The address is kept when it differs from the stored one; the key is written only then.
void ProjectorWindow::useAddress()
{
    const QString typed = m_addressEdit->text().trimmed();
    // A WriteString that throws skips the lines below, leaving the box as typed and the display
    // unchanged.
    if (typed != StoredAddress(m_desktop.settings)) {
        IniFile ini(m_desktop.settings.file);
        ini.WriteString(SettingsSection, KeyClassPageAddress.name, typed);
    }
    m_addressEdit->setText(typed);
    render();
}

// As large as the window's height allows, and smaller where the code would not fit its width
// (a code of version 2 has 14 symbols): the letters shrink, the window does not grow.
void ProjectorWindow::fitCodeLetters()
{
    QFont letters = m_codeLabel->font();
    // The starting size comes from the height alone. For a height of 720 that is 720 × 0.19 = 136
    // pixels.
    int pixels = std::max(1, static_cast<int>(height() * CodeEmShare));
    letters.setPixelSize(pixels);
    const QMargins margins = layout()->contentsMargins();
    const int room = width() - margins.left() - margins.right();
    const int advance = QFontMetrics(letters).horizontalAdvance(m_codeLabel->text());
    if (advance > room && room > 0) {
        // The size shrinks in proportion to the width. For example, an advance of 1200 in a room
        // of 1000 gives 136 × 1000 / 1200 = 113 pixels. qint64 keeps the product from overflowing,
        // and the room > 0 test avoids shrinking to nothing.
        pixels = std::max(1, static_cast<int>(static_cast<qint64>(pixels) * room / advance));
        letters.setPixelSize(pixels);
    }
    m_codeLabel->setFont(letters);
}

void ProjectorWindow::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The base handler runs first; the letters are then refitted to the new size.
    fitCodeLetters();
}

void ProjectorWindow::keyPressEvent(QKeyEvent *event)
{
    // Escape closes the window; every other key goes to QWidget.
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}
