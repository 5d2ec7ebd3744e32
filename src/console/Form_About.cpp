/*
 * Lays out the About window: icon and title, software version, device version, checksums and a
 * status log. The constructor builds the widgets with placeholder texts, and setters later replace
 * them with what the caller passes. Checksum values are formatted by Hex4, while the revision and
 * per-card values are kept in fields. VersionText, DeviceVersionText and StatusText read the
 * widgets themselves, so they return what is shown at that moment.
 */
#include "Form_About.h"

#include "ConsoleCore.h"

#include <QApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QStyle>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

TForm_About::TForm_About(QWidget *parent)
    : QDialog(parent, Qt::Tool)
    , fVERK(CardCount, QVector<quint16>(256, 0))
{
    setObjectName(QStringLiteral("Form_About"));
    setWindowTitle(QStringLiteral("About"));

    auto *layout = new QVBoxLayout(this);
    auto *head = new QHBoxLayout;
    layout->addLayout(head);
    Image_About = new QLabel(this);
    Image_About->setObjectName(QStringLiteral("Image_About"));
    // The application's own icon where the program has set one, else the platform's.
    QIcon icon = QApplication::windowIcon();
    // An icon that was never set yields a null pixmap, which is how its absence is noticed.
    if (icon.pixmap(64, 64).isNull())
        icon = style()->standardIcon(QStyle::SP_ComputerIcon);
    Image_About->setFixedSize(64, 64);
    Image_About->setScaledContents(true);
    Image_About->setPixmap(icon.pixmap(64, 64));
    Image_About->setToolTip(ConsoleCore::ProductName());
    Image_About->setAccessibleName(ConsoleCore::ProductName());
    head->addWidget(Image_About);
    // Markup is used here because both parts are the program's own fixed texts; the labels filled
    // later are set to plain text, so no string passed in is read as markup.
    auto *title = new QLabel(QStringLiteral("<b>%1</b><br>%2").arg(ConsoleCore::ProductName(), ConsoleCore::FileDescription()), this);
    head->addWidget(title, 1);

    // Each call adds a titled box below the earlier ones, so the order of the calls is the order
    // on screen. The returned layout already belongs to its box.
    auto group = [&](const QString &caption) {
        auto *g = new QGroupBox(caption, this);
        layout->addWidget(g);
        return new QVBoxLayout(g);
    };
    Label_Version = new QLabel(QStringLiteral("Version : ?.?.?.?"), this);
    Label_Version->setObjectName(QStringLiteral("Label_Version"));
    Label_Version->setTextFormat(Qt::PlainText);
    group(QStringLiteral("SoftWare"))->addWidget(Label_Version);

    label_verupd = new QLabel(QStringLiteral("Version : ?.?"), this);
    label_verupd->setObjectName(QStringLiteral("label_verupd"));
    label_verupd->setTextFormat(Qt::PlainText);
    group(QStringLiteral("Device"))->addWidget(label_verupd);

    auto *sums = group(QStringLiteral("Checksums"));
    auto *row = new QHBoxLayout;
    for (int i = 0; i < 4; ++i) {
        Label_VERI[i] = new QLabel(QStringLiteral("I%1 = ...").arg(i + 1), this);
        Label_VERI[i]->setObjectName(QStringLiteral("Label_VERI%1").arg(i + 1));
        Label_VERI[i]->setTextFormat(Qt::PlainText);
        row->addWidget(Label_VERI[i]);
    }
    Label_Opt = new QLabel(QStringLiteral("O = ..."), this);
    Label_Opt->setObjectName(QStringLiteral("Label_Opt"));
    Label_Opt->setTextFormat(Qt::PlainText);
    row->addWidget(Label_Opt);
    sums->addLayout(row);
    fCards = new QTabWidget(this);
    fCards->setObjectName(QStringLiteral("PageControl_Cards"));
    // The order matters: HideRfPage finds its page by index, and RF is the seventh page, at index
    // 6.
    for (const char *card : {"M", "I1", "I2", "S", "O", "V", "RF"}) {
        auto *grid = new QTableWidget(0, 2, fCards);
        grid->horizontalHeader()->hide();
        grid->verticalHeader()->hide();
        fCards->addTab(grid, QString::fromLatin1(card));
    }
    fCards->setMaximumHeight(90);
    sums->addWidget(fCards);

    Label_test_code = new QPlainTextEdit(this);
    Label_test_code->setObjectName(QStringLiteral("Label_test_code"));
    Label_test_code->setReadOnly(true);
    // Past 1000 lines the oldest are dropped, so a long session does not grow the log without
    // limit.
    Label_test_code->setMaximumBlockCount(1000);
    Label_test_code->setMaximumHeight(80);
    group(QStringLiteral("Status"))->addWidget(Label_test_code);
    // Comes last because the size is worked out from the contents added above.
    adjustSize();
}

void TForm_About::SetSoftwareVersion(const QString &text)
{
    Label_Version->setText(text);
}

void TForm_About::SetDeviceVersion(const QString &text)
{
    label_verupd->setText(text);
}

// The array counts from 0 and the captions from 1, so this value goes to element 0. 0x00AF turns
// "I1 = ..." into "I1 = 00AF".
void TForm_About::SetVERI1(quint16 value)
{
    Label_VERI[0]->setText(QStringLiteral("I1 = ") + ConsoleCore::Hex4(value));
}

void TForm_About::SetVERI2(quint16 value)
{
    Label_VERI[1]->setText(QStringLiteral("I2 = ") + ConsoleCore::Hex4(value));
}

void TForm_About::SetVERI3(quint16 value)
{
    Label_VERI[2]->setText(QStringLiteral("I3 = ") + ConsoleCore::Hex4(value));
}

void TForm_About::SetVERI4(quint16 value)
{
    Label_VERI[3]->setText(QStringLiteral("I4 = ") + ConsoleCore::Hex4(value));
}

void TForm_About::SetOPT(int card, quint16 value)
{
    FOPT = value;
    // FDIM_CARD is shared with SetREV and SetVERK and holds the card of whichever stored a value
    // last.
    FDIM_CARD = card;
    Label_Opt->setText(QStringLiteral("O= ") + ConsoleCore::Hex4(value));
}

void TForm_About::SetREV(int card, quint16 value)
{
    FREV = value;
    FDIM_CARD = card;
}

void TForm_About::SetVERK(int card, int component, quint16 value)
{
    // Indexes outside the table return before anything is written, so a rejected value leaves
    // FDIM_CARD and FDIM_COMPONENT as they were.
    if (card < 0 || card >= CardCount || component < 0 || component >= 256)
        return;
    fVERK[card][component] = value;
    FDIM_CARD = card;
    FDIM_COMPONENT = component;
}

void TForm_About::AddStatusLine(const QString &line)
{
    Label_test_code->appendPlainText(line);
}

void TForm_About::HideRfPage()
{
    // Hiding a tab does not shift the indexes of the others. CardCount serves as the index only
    // while it equals the number of pages the constructor places before RF.
    fCards->setTabVisible(CardCount, false);
}

QString TForm_About::VersionText() const
{
    return Label_Version->text();
}

QString TForm_About::DeviceVersionText() const
{
    return label_verupd->text();
}

QString TForm_About::StatusText() const
{
    return Label_test_code->toPlainText();
}
