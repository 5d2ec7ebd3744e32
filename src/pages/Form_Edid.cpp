/*
 * Shows and changes the EDID format and rate of one input in a modal dialog. The constructor
 * builds both lists from a two-line table and binds them through an index that reads fDIM_INPUT,
 * so a change of input needs only the new number and a refresh, with no rebuilding. SetDIM_INPUT
 * and showEvent both go through Refresh_ComboFormatRate, which renews the title and the lists
 * together.
 */
#include "Form_Edid.h"

#include "BindingWidgets.h"
#include "PageTable.h"
#include "Dictionary.h"
#include "LabelLists.h"
#include "Page_InputLogic.h"
#include "SmartItems.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The input's EDID: "%1" is not used, the index is the input the dialog shows.
const PageTable::TControl EdidTable[] = {
    {.name = "SmartItems_EDID_FORMAT", .place = PageTable::pLine, .variable = Var::EDID_FORMAT,
     .list = &Labels::Tab_EDID_FORMAT},
    {.name = "SmartItems_EDID_RATE", .place = PageTable::pLine, .variable = Var::EDID_RATE,
     .list = &Labels::Tab_EDID_RATE},
};

} // namespace

TForm_Edid::TForm_Edid(DeviceSession &session, QWidget *parent)
    : QDialog(parent, Qt::Tool)
{
    setObjectName(QStringLiteral("Form_Edid"));
    setModal(true);
    fBindings = new TPageBindings(session, this);
    // Hidden, the dialog waits for the end of the EDID request before showing new values.
    fBindings->setShownWhen([this] { return isVisible(); });

    Label_Edid = new QLabel(QStringLiteral("Format                               Rate"), this);
    Label_Edid->setObjectName(QStringLiteral("Label_Edid"));
    auto *lists = new QHBoxLayout;
    PageTable::TBuilt built;
    PageTable::build(*fBindings, EdidTable, Binding::currentIndex([this] { return fDIM_INPUT; }), QString(), this,
                     {lists}, {}, built);
    // The names must match the table's: a name it lacks would give null here.
    SmartItems_EDID_FORMAT = built.get<TSmartItems>("SmartItems_EDID_FORMAT");
    SmartItems_EDID_RATE = built.get<TSmartItems>("SmartItems_EDID_RATE");
    Ok = new QPushButton(QStringLiteral("Ok"), this);
    Ok->setObjectName(QStringLiteral("Ok"));
    connect(Ok, &QPushButton::clicked, this, &QDialog::accept);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Label_Edid);
    layout->addLayout(lists);
    layout->addWidget(Ok, 0, Qt::AlignRight);
    setWindowTitle(InputPage::edidCaption(fDIM_INPUT));
}

void TForm_Edid::SetDIM_INPUT(int edid)
{
    // Stored before the refresh, because the rows and the title read it there.
    fDIM_INPUT = edid;
    Refresh_ComboFormatRate();
}

void TForm_Edid::Refresh_ComboFormatRate()
{
    setWindowTitle(InputPage::edidCaption(fDIM_INPUT));
    fBindings->refresh();
}

void TForm_Edid::showEvent(QShowEvent *event)
{
    // Qt marks a widget visible before it sends the show event, so the isVisible() condition
    // already holds for this refresh.
    Refresh_ComboFormatRate();
    QDialog::showEvent(event);
}
