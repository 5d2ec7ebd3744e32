#include "Page_Output.h"

#include "BindingWidgets.h"
#include "ComDriverOrvia.h"
#include "ConsoleCore.h"
#include "Dictionary.h"
#include "EditUpDown.h"
#include "OrviaVariables.h"
#include "Page_OutputLogic.h"
#include "SmartItems.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Binding;
using namespace OutputLogic;

namespace OutputPageBind {

void list(TPageBindings &bindings, int row, TSmartItems *items, std::function<bool(int)> sendValue)
{
    new TItemListBinding(bindings, row, items, items, {std::move(sendValue), false});
}

void directSlider(TPageBindings &bindings, int row, QScrollBar *bar, TEditUpDown *field)
{
    new TSliderPairBinding(bindings, row, bar, field, field, TSliderPairBinding::Unpaced);
}

TEditUpDown *textField(QWidget *parent, const char *name)
{
    auto *f = new TEditUpDown(parent);
    f->setObjectName(QLatin1String(name));
    f->SetAffichageUpDown(false);
    f->SetReadOnly(true);
    return f;
}

TSmartItems *items(QWidget *parent, const char *name, int style, const char *caption)
{
    auto *s = new TSmartItems(parent);
    s->setObjectName(QLatin1String(name));
    s->SetStyleType(TType(style));
    if (caption)
        s->SetCaption(QString::fromUtf8(caption));
    return s;
}

void applySetup(TSmartItems *items)
{
    const Labels::TListControlSetup *setup = Labels::FindListControlSetup(items->objectName());
    if (!setup)
        return;
    for (int v : setup->hiddenValues)
        items->SetItemVisible(Labels::ItemOfValue(*setup->list, v), false);
    for (int v : setup->disabledValues)
        items->SetItemEnabled(Labels::ItemOfValue(*setup->list, v), false);
}

QScrollBar *bar(QWidget *parent, const QString &name, Qt::Orientation orientation)
{
    auto *b = new QScrollBar(orientation, parent);
    b->setObjectName(name);
    return b;
}

TEditUpDown *field(QWidget *parent, const QString &name, double shownMin, double shownMax, TArronditOrFloat rounding)
{
    auto *f = new TEditUpDown(parent);
    f->setObjectName(name);
    f->SetAffichageMin(shownMin);
    f->SetAffichageMax(shownMax);
    f->SetArronditOrFloat(rounding);
    return f;
}

void sliderRow(TPageBindings &bindings, int row, QGridLayout *column, QLabel *caption, QScrollBar *bar,
               TEditUpDown *field, int fieldWidth)
{
    field->setFixedWidth(fieldWidth);
    const int r = column->rowCount();
    column->addWidget(caption, r, 0);
    if (bar->orientation() == Qt::Vertical)
        column->addWidget(bar, r, 1, Qt::AlignHCenter);
    else
        column->addWidget(bar, r, 1);
    column->addWidget(field, r, 2, Qt::AlignVCenter);
    directSlider(bindings, row, bar, field);
}

QGridLayout *settingsColumn(QBoxLayout *columns, int captionWidth, int spacing)
{
    auto *g = new QGridLayout;
    g->setVerticalSpacing(spacing);
    g->setColumnMinimumWidth(0, captionWidth);
    g->setColumnStretch(1, 1);
    columns->addLayout(g, 1);
    return g;
}

void putRow(QGridLayout *column, QWidget *control, QLabel *caption)
{
    const int r = column->rowCount();
    if (caption) {
        column->addWidget(caption, r, 0);
        column->addWidget(control, r, 1, 1, 2);
    } else {
        column->addWidget(control, r, 0, 1, 3);
    }
}

} // namespace OutputPageBind

using namespace OutputPageBind;

namespace {

QLabel *label(QWidget *parent, const QString &name, const QString &text)
{
    auto *l = new QLabel(text, parent);
    l->setObjectName(name);
    return l;
}

} // namespace

TPage_Output::TPage_Output(TComDriverOrvia &driver, TOrviaVariables &variables, QWidget *parent)
    : QWidget(parent)
    , fDriver(driver)
    , fBindings(driver, this)
{
    setObjectName(QStringLiteral("Page_Output"));
    setWindowTitle(tr("Output"));
    auto *layout = new QGridLayout(this);
    for (int o = 0; o < 2; ++o) {
        buildColumn(o);
        layout->addWidget(fCol[std::size_t(o)].box, 0, o);
    }
    fSyncOut = new QCheckBox(tr("Sync. W/Out 1"), this);
    fSyncOut->setObjectName(QStringLiteral("LMDCheckBox_OSYNCOUTOUT"));
    layout->addWidget(fSyncOut, 1, 1);
    layout->setRowStretch(2, 1);
    new TToggleBinding(fBindings, fBindings.addRow({Var::OSYNCOUTPUT, noIndex(), TPattern::Toggle}), fSyncOut,
                       fSyncOut);

    connect(&variables, &TOrviaVariables::OnVarChange, this, &TPage_Output::OnVarChange);
}

void TPage_Output::buildColumn(int o)
{
    Column &c = fCol[std::size_t(o)];
    const QString n = QStringLiteral("_Out%1").arg(o + 1);
    const QByteArray nb = n.toLatin1();
    auto name = [&nb](const char *base) { return QByteArray(base) + nb; };
    auto *box = new QWidget(this);
    c.box = box;
    const TIndexSource idx = fixedIndex({o});

    // Two columns per output, so that both outputs fit the designed window: the signal and
    // its reference on the left, what the picture shows on the right.
    auto *outer = new QVBoxLayout(box);
    outer->setContentsMargins(0, 0, 0, 0);
    c.caption = label(box, QStringLiteral("Label_Output") + n,
                      o == 0 ? tr("Output 1 / Main:") : tr("Output 2 / Preview:"));
    QFont bold = c.caption->font();
    bold.setBold(true);
    c.caption->setFont(bold);
    outer->addWidget(c.caption);
    auto *columns = new QHBoxLayout;
    outer->addLayout(columns, 1);
    QGridLayout *left = settingsColumn(columns, CaptionWidth, 4);
    QGridLayout *right = settingsColumn(columns, CaptionWidth, 4);
    auto listRow = [&](TSmartItems *s, int var, const Labels::TLabelList &l, std::function<bool(int)> f = {}) {
        const int row = fBindings.addRow({var, idx, TPattern::ItemList, TTransform::Direct, &l});
        list(fBindings, row, s, std::move(f));
        applySetup(s);
    };
    auto slider = [&](QScrollBar *&b, TEditUpDown *&f, const char *suffix, const QString &caption, int var,
                      double lo, double hi, TArronditOrFloat r) {
        b = bar(box, QStringLiteral("ScrollBar_") + QLatin1String(suffix) + n);
        f = field(box, QStringLiteral("EditUpDown_") + QLatin1String(suffix) + n, lo, hi, r);
        sliderRow(fBindings, fBindings.addRow({var, idx, TPattern::SliderPair}), right,
                  label(box, QStringLiteral("Label_") + QLatin1String(suffix) + n, caption), b, f, FieldWidth);
    };

    c.formatLabel = label(box, QStringLiteral("Label_Output_Format") + n, tr("Output Format"));
    c.format = items(box, name("SmartItems_OFORMAT").constData(), _ComboBox);
    putRow(left, c.format, c.formatLabel);
    listRow(c.format, Var::OFORMAT, Labels::Tab_OFORMAT, FormatSends);
    c.rateLabel = label(box, QStringLiteral("Label_Output_Rate") + n, tr("Output Rate"));
    c.rate = items(box, name("SmartItems_ORATE").constData(), _ComboBox);
    putRow(left, c.rate, c.rateLabel);
    listRow(c.rate, Var::ORATE, Labels::Tab_ORATE);
    c.analog = items(box, name("SmartItems_OSIGTYPEANALOG").constData(), _CheckBox, "Analog type");
    putRow(left, c.analog);
    listRow(c.analog, Var::OSIGTYPEANALOG, Labels::Tab_OSIGTYPEANALOG);
    c.digital = items(box, name("SmartItems_OSIGTYPEDIGITAL").constData(), _CheckBox, "DVI type");
    putRow(left, c.digital);
    listRow(c.digital, Var::OSIGTYPEDIGITAL, Labels::Tab_OSIGTYPEDIGITAL);
    c.syncPol = items(box, name("SmartItems_OSYNCPOL").constData(), _ComboBox);
    c.syncPol->setToolTip(tr("Sync polarity"));
    putRow(left, c.syncPol);
    listRow(c.syncPol, Var::OSYNCPOL, Labels::Tab_OSYNCPOL);

    auto *black = new QToolButton(box);
    black->setObjectName(QLatin1String(name("SpeedButton_OBLACK")));
    black->setText(tr("Black"));
    black->setCheckable(true);
    c.black = black;
    left->addWidget(black, left->rowCount(), 0);
    new TToggleBinding(fBindings, fBindings.addRow({Var::OBLACK, idx, TPattern::Toggle}), black, black);

    c.followLabel = label(box, QStringLiteral("Label_Follow") + n, tr("Follow"));
    c.refRequest = items(box, name("SmartItems_REFREQUEST").constData(), _ComboBox);
    putRow(left, c.refRequest, c.followLabel);
    listRow(c.refRequest, Var::REFREQUEST, Labels::Tab_REFREQUEST);
    c.modeLabel = label(box, QStringLiteral("Label_Mode") + n, tr("Mode"));
    c.refMode = items(box, name("SmartItems_REFMODE").constData(), _ComboBox);
    putRow(left, c.refMode, c.modeLabel);
    listRow(c.refMode, Var::REFMODE, Labels::Tab_REFMODE);
    // A status text on a row of its own; the tooltip says what it reports.
    auto status = [&](QGridLayout *column, const char *base, const QString &tip) {
        TEditUpDown *f = textField(box, name(base).constData());
        f->setToolTip(tip);
        putRow(column, f);
        return f;
    };
    c.refCurrentRequest = status(left, "EditUpDown_REFCURRENTREQUEST", tr("Reference followed"));
    c.refFormat = status(left, "EditUpDown_REFFORMAT", tr("Format of the reference"));
    c.refFreq = status(left, "EditUpDown_REFFREQ", tr("Rate of the reference"));
    c.refLockStatus = status(left, "EditUpDown_REFLOCKSTATUS", tr("Lock on the reference"));
    if (o == Out2) {
        // Output 2 follows output 1's reference; its own format and frequency say nothing.
        c.refFormat->setVisible(false);
        c.refFreq->setVisible(false);
    }
    left->setRowStretch(left->rowCount(), 1);

    c.pattern = items(box, name("SmartItems_OPATTERN").constData(), _CheckBox, "Test pattern");
    putRow(right, c.pattern);
    listRow(c.pattern, Var::OPATTERN, Labels::Tab_OPATTERN);
    slider(c.gammaBar, c.gamma, "R_GAMMA", tr("Gamma"), Var::R_GAMMA, 0.5, 4.0, _Float);
    c.isHdcp = status(right, "EditUpDown_OISHDCP", tr("HDCP on this output"));
    c.detectHdcp = items(box, name("SmartItems_OSETDETECTHDCP").constData(), _CheckBox, "HDCP Detection");
    putRow(right, c.detectHdcp);
    listRow(c.detectHdcp, Var::OSETDETECTHDCP, Labels::Tab_OSETDETECTHDCP);
    c.backColor = items(box, name("SmartItems_OBACKCOLORPREDEF").constData(), _ComboBox, "BackGround Color");
    putRow(right, c.backColor, label(box, QStringLiteral("Label_OBACKCOLORPREDEF") + n, tr("BackGround")));
    listRow(c.backColor, Var::OBACKCOLORPREDEF, Labels::Tab_OBACKCOLORPREDEF);
    slider(c.hueBar, c.hue, "OBACKCOLORHUE", tr("Hue"), Var::OBACKCOLORHUE, 0, 240, _Vers0);
    slider(c.satBar, c.sat, "OBACKCOLORSAT", tr("Sat."), Var::OBACKCOLORSAT, 0, 240, _Vers0);
    slider(c.lumaBar, c.luma, "OBACKCOLORLUMA", tr("Luma"), Var::OBACKCOLORLUMA, 0, 240, _Vers0);
    right->setRowStretch(right->rowCount(), 1);
}

int TPage_Output::value(int var, int o)
{
    return fDriver.GetVarDim1(o, var);
}

void TPage_Output::OnVarChange(int varNumber)
{
    fBindings.report(varNumber);
    switch (varNumber) {
    case Var::OFORMAT: OrviaVariables1OFORMATChange(); break;
    case Var::ORATE: GestionREFFREQ_Out(); break;
    case Var::REFFREQ: GestionREFFREQ_Out(); break;
    case Var::REFMODE: OrviaVariables1REFMODEChange(); break;
    case Var::OSIGTYPEANALOG: OrviaVariables1OSIGTYPEANALOGChange(); break;
    case Var::REFCURRENTREQUEST: OrviaVariables1REFCURRENTREQUESTChange(); break;
    case Var::REFLOCKSTATUS: OrviaVariables1REFLOCKSTATUSChange(); break;
    case Var::OISHDCP: OrviaVariables1OISHDCPChange(); break;
    case Var::OSYNCOUTPUT: OrviaVariables1OSYNCOUTPUTChange(); break;
    case Var::OUTIL_H:
    case Var::OUTIL_V:
        if (OutputSizeChanged)
            for (int o = 0; o < 2; ++o)
                OutputSizeChanged(o, value(Var::OUTIL_H, o), value(Var::OUTIL_V, o));
        break;
    case Var::OSCREEN_UTIL_H:
    case Var::OSCREEN_UTIL_V:
        if (ScreenSizeChanged)
            ScreenSizeChanged(fDriver.GetVar(Var::OSCREEN_UTIL_H), fDriver.GetVar(Var::OSCREEN_UTIL_V));
        break;
    default: break;
    }
}

void TPage_Output::OrviaVariables1OFORMATChange()
{
    for (int o = 0; o < 2; ++o)
        fCol[std::size_t(o)].refFormat->SetCaption_AffichageUpDownFalse(
            Labels::LabelOfValue(Labels::Tab_OFORMAT, value(Var::OFORMAT, o)));
    GestionSmartItemSmartItems_ORATE_Out();
    GestionSmartItemSmartItems_OSIGTYPEANALOG_Out();
    if (GestionRefreshGestionLogo)
        GestionRefreshGestionLogo();
}

void TPage_Output::GestionSmartItemSmartItems_ORATE_Out()
{
    for (int o = 0; o < 2; ++o) {
        const int f = value(Var::OFORMAT, o);
        for (int r = 0; r < RateCount; ++r)
            fCol[std::size_t(o)].rate->SetItemEnabled(r, RateEnabled(f, r));
    }
}

void TPage_Output::GestionSmartItemSmartItems_OSIGTYPEANALOG_Out()
{
    for (int o = 0; o < 2; ++o) {
        const int f = value(Var::OFORMAT, o);
        for (int t = 0; t < AnalogTypeCount; ++t)
            fCol[std::size_t(o)].analog->SetItemEnabled(t, AnalogTypeEnabled(f, t));
    }
}

void TPage_Output::OrviaVariables1OSIGTYPEANALOGChange()
{
    GestionSyncPolVisible();
}

void TPage_Output::GestionSyncPolVisible()
{
    fCol[0].syncPol->setVisible(value(Var::OSIGTYPEANALOG, Out1) == AnalogTypeHV);
    // Before a model is known output 2 follows the same rule as output 1.
    const bool allowed = fDev < 0 || SyncPolOut2Allowed(fDev, Capability);
    fCol[1].syncPol->setVisible(allowed && value(Var::OSIGTYPEANALOG, Out2) == AnalogTypeHV);
}

void TPage_Output::OrviaVariables1REFMODEChange()
{
    // A genlocked output takes its rate from the reference.
    for (int o = 0; o < 2; ++o) {
        const bool own = value(Var::REFMODE, o) == 0;
        fCol[std::size_t(o)].rate->setEnabled(own);
        fCol[std::size_t(o)].rateLabel->setEnabled(own);
    }
    GestionREFFREQ_Out();
}

void TPage_Output::GestionREFFREQ_Out()
{
    for (int o = 0; o < 2; ++o)
        fCol[std::size_t(o)].refFreq->SetCaption_AffichageUpDownFalse(
            RefFreqText(value(Var::REFMODE, o), value(Var::REFFREQ, o), value(Var::ORATE, o)));
}

void TPage_Output::OrviaVariables1REFCURRENTREQUESTChange()
{
    for (int o = 0; o < 2; ++o)
        fCol[std::size_t(o)].refCurrentRequest->SetCaption_AffichageUpDownFalse(
            Labels::LabelOfValue(Labels::Tab_REFREQUEST, value(Var::REFCURRENTREQUEST, o)));
}

void TPage_Output::OrviaVariables1REFLOCKSTATUSChange()
{
    for (int o = 0; o < 2; ++o)
        fCol[std::size_t(o)].refLockStatus->SetCaption_AffichageUpDownFalse(
            RefLockStatusText(value(Var::REFLOCKSTATUS, o)));
}

void TPage_Output::OrviaVariables1OISHDCPChange()
{
    for (int o = 0; o < 2; ++o)
        fCol[std::size_t(o)].isHdcp->SetCaption_AffichageUpDownFalse(HdcpStatusText(value(Var::OISHDCP, o)));
}

void TPage_Output::OrviaVariables1OSYNCOUTPUTChange()
{
    // Output 2 locked to output 1 has no format, rate or reference of its own.
    const bool own = fDriver.GetVar(Var::OSYNCOUTPUT) == 0;
    Column &c = fCol[1];
    for (QWidget *w : {static_cast<QWidget *>(c.format), static_cast<QWidget *>(c.formatLabel),
                       static_cast<QWidget *>(c.rate), static_cast<QWidget *>(c.rateLabel),
                       static_cast<QWidget *>(c.refRequest), static_cast<QWidget *>(c.followLabel),
                       static_cast<QWidget *>(c.refMode), static_cast<QWidget *>(c.modeLabel)})
        w->setEnabled(own);
}

void TPage_Output::GestionAffichageOutputFormat(int dev)
{
    if (!ConsoleCore::ReturnDevValid(dev))
        return;
    for (int o = 0; o < 2; ++o)
        for (int i = 0; i < Labels::Tab_OFORMAT.Count(); ++i)
            fCol[std::size_t(o)].format->SetItemVisible(i, FormatOffered(o, Labels::Tab_OFORMAT.values[i]));
}

void TPage_Output::GestionAffichageFctDEV(int dev)
{
    GestionAffichageOutputFormat(dev);
    if (!ConsoleCore::ReturnDevValid(dev))
        return;
    fDev = dev;
    const quint16 opt = fDriver.GetVar(Var::OPT);
    for (int o = 0; o < 2; ++o)
        for (int i = 0; i < Labels::Tab_REFREQUEST.Count(); ++i)
            fCol[std::size_t(o)].refRequest->SetItemVisible(i, RefRequestItemVisible(i, dev, opt, Capability));
    const bool second = SecondOutputShown(dev, Capability);
    fCol[1].box->setVisible(second);
    fSyncOut->setVisible(second);
    GestionSyncPolVisible();
}

void TPage_Output::RefreshAll()
{
    fBindings.refresh();
    for (int var : {int(Var::OFORMAT), int(Var::REFMODE), int(Var::OSIGTYPEANALOG), int(Var::REFCURRENTREQUEST),
                    int(Var::REFLOCKSTATUS), int(Var::OISHDCP), int(Var::OSYNCOUTPUT)})
        OnVarChange(var);
}
