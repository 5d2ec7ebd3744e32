#include "Form_Edid.h"

#include "BindingWidgets.h"
#include "ClassComDriverIndexed.h"
#include "Dictionary.h"
#include "LabelLists.h"
#include "Page_InputLogic.h"
#include "SmartItems.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TForm_Edid::TForm_Edid(TClassComDriverIndexed &driver, QWidget *parent)
    : QDialog(parent, Qt::Tool)
    , fDriver(driver)
{
    setObjectName(QStringLiteral("Form_Edid"));
    setModal(true);
    fBindings = new TPageBindings(driver, this);
    const Binding::TIndexSource current = Binding::currentIndex([this] { return fDIM_INPUT; });

    Label_Edid = new QLabel(QStringLiteral("Format                               Rate"), this);
    Label_Edid->setObjectName(QStringLiteral("Label_Edid"));
    SmartItems_EDID_FORMAT = new TSmartItems(this);
    SmartItems_EDID_FORMAT->setObjectName(QStringLiteral("SmartItems_EDID_FORMAT"));
    SmartItems_EDID_FORMAT->SetStyleType(_ComboBox);
    SmartItems_EDID_RATE = new TSmartItems(this);
    SmartItems_EDID_RATE->setObjectName(QStringLiteral("SmartItems_EDID_RATE"));
    SmartItems_EDID_RATE->SetStyleType(_ComboBox);
    Ok = new QPushButton(QStringLiteral("Ok"), this);
    Ok->setObjectName(QStringLiteral("Ok"));
    connect(Ok, &QPushButton::clicked, this, &QDialog::accept);

    new TItemListBinding(*fBindings,
                         fBindings->addRow({Var::EDID_FORMAT, current, Binding::TPattern::ItemList,
                                            Binding::TTransform::Direct, &Labels::Tab_EDID_FORMAT}),
                         SmartItems_EDID_FORMAT);
    new TItemListBinding(*fBindings,
                         fBindings->addRow({Var::EDID_RATE, current, Binding::TPattern::ItemList,
                                            Binding::TTransform::Direct, &Labels::Tab_EDID_RATE}),
                         SmartItems_EDID_RATE);

    auto *lists = new QHBoxLayout;
    lists->addWidget(SmartItems_EDID_FORMAT);
    lists->addWidget(SmartItems_EDID_RATE);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Label_Edid);
    layout->addLayout(lists);
    layout->addWidget(Ok, 0, Qt::AlignRight);
    setWindowTitle(InputPage::edidCaption(fDIM_INPUT));
}

void TForm_Edid::SetDIM_INPUT(int edid)
{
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
    Refresh_ComboFormatRate();
    QDialog::showEvent(event);
}
