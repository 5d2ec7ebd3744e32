/*
 * Builds the page for two outputs from one control table and keeps its controls in step with the
 * connected model and the device's values. The constructor instantiates the table once per output,
 * then registers rules that run when a variable changes and adjust which items and controls are
 * enabled or visible. Choices come from the OutputLogic functions; the methods here read the
 * values they need through fDriver and apply the answers to the widgets. A model change enters
 * through GestionAffichageFctDEV, which stores the model in fDev for the later sync polarity rule.
 * A switcher mode change enters through SwitcherModeChanged, which replays the enabling rules in a
 * fixed order.
 */
#include "Page_Output.h"

#include "BindingWidgets.h"
#include "DeviceModel.h"
#include "Dictionary.h"
#include "EditUpDown.h"
#include "SmartItems.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

using namespace Binding;
using namespace OutputLogic;
using namespace PageTable;

namespace {

// Indexes into the list of two column layouts the constructor hands to build. The order here must
// match the order {left, right} given there.
enum { Left, Right };

// These formatters turn the values of a read-only text row into its text. v[0] is the row's own
// variable, and any variables listed under .reads follow in their listed order.
QString refRequestText(const std::vector<int> &v) { return Labels::LabelOfValue(Labels::Tab_REFREQUEST, v[0]); }
QString formatText(const std::vector<int> &v) { return Labels::LabelOfValue(Labels::Tab_OFORMAT, v[0]); }
// The row is bound to REFMODE and also reads REFFREQ and ORATE, so v holds exactly the mode,
// frequency and rate that RefFreqText takes, in that order. Reordering .reads in the table would
// swap the frequency and the rate without a compile error.
QString refFreqText(const std::vector<int> &v) { return RefFreqText(v[0], v[1], v[2]); }
QString lockText(const std::vector<int> &v) { return RefLockStatusText(v[0]); }
QString hdcpText(const std::vector<int> &v) { return HdcpStatusText(v[0]); }

// One output; "%1" is "_Out1" or "_Out2". The signal and its reference on the left, what
// the picture shows on the right, so that both outputs fit the designed window.
const TControl OutputTable[] = {
    {.name = "SmartItems_OFORMAT%1", .caption = "Output Format", .captionName = "Label_Output_Format%1", .area = Left,
     .variable = Var::OFORMAT, .list = &Labels::Tab_OFORMAT, .sends = FormatSends},
    {.name = "SmartItems_ORATE%1", .caption = "Output Rate", .captionName = "Label_Output_Rate%1", .area = Left,
     .variable = Var::ORATE, .list = &Labels::Tab_ORATE},
    {.name = "SmartItems_OSIGTYPEANALOG%1", .area = Left, .place = pWide, .variable = Var::OSIGTYPEANALOG,
     .kind = kCheckList, .list = &Labels::Tab_OSIGTYPEANALOG, .title = "Analog type"},
    {.name = "SmartItems_OSIGTYPEDIGITAL%1", .area = Left, .place = pWide, .variable = Var::OSIGTYPEDIGITAL,
     .kind = kCheckList, .list = &Labels::Tab_OSIGTYPEDIGITAL, .title = "DVI type"},
    {.name = "SmartItems_OSYNCPOL%1", .caption = "Sync polarity", .captionName = "Label_OSYNCPOL%1", .area = Left,
     .variable = Var::OSYNCPOL,
     .list = &Labels::Tab_OSYNCPOL, .tooltip = "Sync polarity"},
    {.name = "SpeedButton_OBLACK%1", .caption = "Black", .area = Left, .place = pCorner, .variable = Var::OBLACK,
     .kind = kToolToggle, .alert = true},
    {.name = "SmartItems_REFREQUEST%1", .caption = "Follow", .captionName = "Label_Follow%1", .area = Left,
     .variable = Var::REFREQUEST, .list = &Labels::Tab_REFREQUEST},
    {.name = "SmartItems_REFMODE%1", .caption = "Mode", .captionName = "Label_Mode%1", .area = Left,
     .variable = Var::REFMODE, .list = &Labels::Tab_REFMODE},
    {.name = "EditUpDown_REFCURRENTREQUEST%1", .caption = "Reference", .captionName = "Label_REFCURRENTREQUEST%1",
     .area = Left, .variable = Var::REFCURRENTREQUEST,
     .kind = kText, .tooltip = "Reference followed", .format = refRequestText},
    {.name = "EditUpDown_REFFORMAT%1", .caption = "Ref. format", .captionName = "Label_REFFORMAT%1", .area = Left,
     .variable = Var::OFORMAT, .kind = kText,
     .tooltip = "Format of the reference", .format = formatText},
    {.name = "EditUpDown_REFFREQ%1", .caption = "Ref. rate", .captionName = "Label_REFFREQ%1", .area = Left,
     .variable = Var::REFMODE, .kind = kText,
     .tooltip = "Rate of the reference", .format = refFreqText, .reads = {Var::REFFREQ, Var::ORATE}},
    {.name = "EditUpDown_REFLOCKSTATUS%1", .caption = "Lock", .captionName = "Label_REFLOCKSTATUS%1", .area = Left,
     .variable = Var::REFLOCKSTATUS,
     .kind = kText, .tooltip = "Lock on the reference", .format = lockText},

    {.name = "SmartItems_OPATTERN%1", .area = Right, .place = pWide, .variable = Var::OPATTERN, .kind = kCheckList,
     .list = &Labels::Tab_OPATTERN, .title = "Test pattern"},
    {.name = "R_GAMMA%1", .caption = "Gamma", .area = Right, .place = pSlider, .variable = Var::R_GAMMA,
     .kind = kSlider, .shownMin = 0.5, .shownMax = 4.0, .rounding = _Float},
    {.name = "EditUpDown_OISHDCP%1", .caption = "HDCP", .captionName = "Label_OISHDCP%1", .area = Right,
     .variable = Var::OISHDCP, .kind = kText,
     .tooltip = "HDCP on this output", .format = hdcpText},
    {.name = "SmartItems_OSETDETECTHDCP%1", .area = Right, .place = pWide, .variable = Var::OSETDETECTHDCP,
     .kind = kCheckList, .list = &Labels::Tab_OSETDETECTHDCP, .title = "HDCP Detection"},
    {.name = "SmartItems_OBACKCOLORPREDEF%1", .caption = "BackGround", .captionName = "Label_OBACKCOLORPREDEF%1",
     .area = Right, .variable = Var::OBACKCOLORPREDEF, .list = &Labels::Tab_OBACKCOLORPREDEF,
     .title = "BackGround Color"},
    {.name = "OBACKCOLORHUE%1", .caption = "Hue", .area = Right, .place = pSlider, .variable = Var::OBACKCOLORHUE,
     .kind = kSlider, .shownMin = 0, .shownMax = 240},
    {.name = "OBACKCOLORSAT%1", .caption = "Sat.", .area = Right, .place = pSlider, .variable = Var::OBACKCOLORSAT,
     .kind = kSlider, .shownMin = 0, .shownMax = 240},
    {.name = "OBACKCOLORLUMA%1", .caption = "Luma", .area = Right, .place = pSlider, .variable = Var::OBACKCOLORLUMA,
     .kind = kSlider, .shownMin = 0, .shownMax = 240},
};

} // namespace

// Controls come first, then the rules that look them up, then the registration with the session.
// The rules and sessionConnected use fCol, fBox and fSyncOut without testing them, so those have
// to be filled before either can run.
TPage_Output::TPage_Output(DeviceSession &session, QWidget *parent)
    : QWidget(parent)
    , fSession(session)
    , fDriver(session.driver())
    , fBindings(session, this)
{
    setObjectName(QStringLiteral("Page_Output"));
    setWindowTitle(tr("Output"));
    auto *layout = new QGridLayout(this);
    for (int o = 0; o < 2; ++o) {
        // Elements count from 0 but names count from 1: o = 0 gives "_Out1" and o = 1 gives
        // "_Out2".
        const QString n = QStringLiteral("_Out%1").arg(o + 1);
        auto *box = new QWidget(this);
        // Kept so that GestionAffichageFctDEV can hide the whole of output 2 in one call on a
        // model without it.
        fBox[std::size_t(o)] = box;
        auto *outer = new QVBoxLayout(box);
        outer->setContentsMargins(0, 0, 0, 0);
        auto *caption = new QLabel(o == 0 ? tr("Output 1 / Main:") : tr("Output 2 / Preview:"), box);
        caption->setObjectName(QStringLiteral("Label_Output") + n);
        QFont bold = caption->font();
        bold.setBold(true);
        caption->setFont(bold);
        outer->addWidget(caption);
        auto *columns = new QHBoxLayout;
        outer->addLayout(columns, 1);
        QGridLayout *left = settingsColumn(columns, CaptionWidth, 4);
        QGridLayout *right = settingsColumn(columns, CaptionWidth, 4);
        // The same table serves both outputs: fixedIndex ties the rows to element o, and n fills
        // the "%1" of the names. Lookups in fCol[o] afterwards use the table's own spelling with
        // "%1" still in it, so the output is chosen by the array index and not by the name.
        build(fBindings, OutputTable, fixedIndex({o}), n, box, {left, right}, {}, fCol[std::size_t(o)]);
        // The row just past the last one takes the spare height, which keeps the controls packed
        // at the top of both columns.
        left->setRowStretch(left->rowCount(), 1);
        right->setRowStretch(right->rowCount(), 1);
        layout->addWidget(box, 0, o);
    }
    // Output 2 follows output 1's reference; its own format and frequency say nothing.
    for (const char *name : {"EditUpDown_REFFORMAT%1", "Label_REFFORMAT%1", "EditUpDown_REFFREQ%1", "Label_REFFREQ%1"})
        control(Out2, name)->setVisible(false);

    // Sits under output 2's box, in column 1. It is a child of the page and not of that box, so
    // hiding the box does not hide it.
    fSyncOut = new QCheckBox(tr("Sync. W/Out 1"), this);
    fSyncOut->setObjectName(QStringLiteral("LMDCheckBox_OSYNCOUTOUT"));
    layout->addWidget(fSyncOut, 1, 1);
    layout->setRowStretch(2, 1);
    new TToggleBinding(fBindings, fBindings.addRow({Var::OSYNCOUTPUT, noIndex(), TPattern::Toggle}), fSyncOut,
                       fSyncOut);

    // A format decides which rates and analog types can be chosen, so both lists are worked out
    // again. The seam is tested first because calling an empty std::function throws.
    fBindings.addRule({Var::OFORMAT}, [this] {
        GestionSmartItemSmartItems_ORATE_Out();
        GestionSmartItemSmartItems_OSIGTYPEANALOG_Out();
        if (GestionRefreshGestionLogo)
            GestionRefreshGestionLogo();
    });
    fBindings.addRule({Var::OSIGTYPEANALOG}, [this] { GestionSyncPolVisible(); });
    fBindings.addRule({Var::REFMODE}, [this] { OrviaVariables1REFMODEChange(); });
    fBindings.addRule({Var::OSYNCOUTPUT}, [this] { OrviaVariables1OSYNCOUTPUTChange(); });
    // The rule does not say which output changed, so the receiver is told the sizes of both and
    // must accept a repeat of a size it already has.
    fBindings.addRule({Var::OUTIL_H, Var::OUTIL_V}, [this] {
        if (OutputSizeChanged)
            for (int o = 0; o < 2; ++o)
                OutputSizeChanged(o, value(Var::OUTIL_H, o), value(Var::OUTIL_V, o));
    });
    // The screen size is one pair of values for the whole device, hence GetVar without an output
    // index.
    fBindings.addRule({Var::OSCREEN_UTIL_H, Var::OSCREEN_UTIL_V}, [this] {
        if (ScreenSizeChanged)
            ScreenSizeChanged(fDriver.GetVar(Var::OSCREEN_UTIL_H), fDriver.GetVar(Var::OSCREEN_UTIL_V));
    });
    // The reference lists offer the video output only with the option.
    fBindings.addRule({Var::OPT}, [this] {
        // OPT can change after the model adaptation has run, and it decides whether the video
        // output is offered as a reference. The adaptation is therefore repeated, but only while a
        // device is connected.
        if (fDriver.Connected())
            GestionAffichageFctDEV(fDriver.GetVar(Var::DEV));
    });
    session.registerPage(this, this);
}

// GetVarDim1 takes the element first and the variable second, the reverse of this helper. Both are
// plain ints, so a swap would compile.
int TPage_Output::value(int var, int o)
{
    return fDriver.GetVarDim1(o, var);
}

// The item index is itself the rate value, so r goes straight to RateEnabled. A format outside
// 0..37 leaves all eleven rates disabled. Only the items change here; the selected rate is not
// touched.
void TPage_Output::GestionSmartItemSmartItems_ORATE_Out()
{
    for (int o = 0; o < 2; ++o) {
        const int f = value(Var::OFORMAT, o);
        auto *rate = fCol[std::size_t(o)].get<TSmartItems>("SmartItems_ORATE%1");
        for (int r = 0; r < RateCount; ++r)
            rate->SetItemEnabled(r, RateEnabled(f, r));
    }
}

// Works like the rate list, with the analog type value as item index. It does not move the
// selection when the selected type becomes disabled.
void TPage_Output::GestionSmartItemSmartItems_OSIGTYPEANALOG_Out()
{
    for (int o = 0; o < 2; ++o) {
        const int f = value(Var::OFORMAT, o);
        auto *analog = fCol[std::size_t(o)].get<TSmartItems>("SmartItems_OSIGTYPEANALOG%1");
        for (int t = 0; t < AnalogTypeCount; ++t)
            analog->SetItemEnabled(t, AnalogTypeEnabled(f, t));
    }
}

// A polarity can be chosen only when the analog type is AnalogTypeHV, and on output 2 only if the
// model allows it too. With type 2 on both outputs and a model that refuses, output 1 shows the
// control and output 2 hides it. It runs on a change of analog type and again when the model
// becomes known.
void TPage_Output::GestionSyncPolVisible()
{
    // Before a model is known output 2 follows the same rule as output 1.
    const bool allowed = fDev < 0 || SyncPolOut2Allowed(fDev, Capability);
    for (int o = 0; o < 2; ++o) {
        const bool shown = (o == Out1 || allowed) && value(Var::OSIGTYPEANALOG, o) == AnalogTypeHV;
        control(o, "SmartItems_OSYNCPOL%1")->setVisible(shown);
        control(o, "Label_OSYNCPOL%1")->setVisible(shown);
    }
}

// REFMODE 0 means the output runs on its own clock, and any other value greys the rate list with
// its caption. The two outputs are judged separately.
void TPage_Output::OrviaVariables1REFMODEChange()
{
    // A genlocked output takes its rate from the reference.
    for (int o = 0; o < 2; ++o) {
        const bool own = value(Var::REFMODE, o) == 0;
        control(o, "SmartItems_ORATE%1")->setEnabled(own);
        control(o, "Label_Output_Rate%1")->setEnabled(own);
    }
}

void TPage_Output::OrviaVariables1OSYNCOUTPUTChange()
{
    // Output 2 locked to output 1 has no format, rate or reference of its own.
    const bool own = fDriver.GetVar(Var::OSYNCOUTPUT) == 0;
    for (const char *name : {"SmartItems_OFORMAT%1", "Label_Output_Format%1", "SmartItems_ORATE%1",
                             "Label_Output_Rate%1", "SmartItems_REFREQUEST%1", "Label_Follow%1",
                             "SmartItems_REFMODE%1", "Label_Mode%1"})
        control(Out2, name)->setEnabled(own);
}

void TPage_Output::GestionAffichageOutputFormat(int dev)
{
    // An invalid model code leaves the lists as they were. The code serves only as this gate,
    // since FormatOffered decides by output and format alone.
    if (!DeviceModel::ReturnDevValid(dev))
        return;
    for (int o = 0; o < 2; ++o) {
        auto *format = fCol[std::size_t(o)].get<TSmartItems>("SmartItems_OFORMAT%1");
        // The item's position need not equal its format value, so the value is looked up in the
        // label list before asking FormatOffered.
        for (int i = 0; i < Labels::Tab_OFORMAT.Count(); ++i)
            format->SetItemVisible(i, FormatOffered(o, Labels::Tab_OFORMAT.values[i]));
    }
}

// Formats are adapted first, by a method with its own validity test. An invalid code then returns
// before fDev is written, so the page keeps the last valid model.
void TPage_Output::GestionAffichageFctDEV(int dev)
{
    GestionAffichageOutputFormat(dev);
    if (!DeviceModel::ReturnDevValid(dev))
        return;
    // Remembered because GestionSyncPolVisible also runs from the analog type rule, which carries
    // no model code. It must be set before the call at the end of this method.
    fDev = dev;
    const quint16 opt = fDriver.GetVar(Var::OPT);
    for (int o = 0; o < 2; ++o) {
        auto *refRequest = fCol[std::size_t(o)].get<TSmartItems>("SmartItems_REFREQUEST%1");
        for (int i = 0; i < Labels::Tab_REFREQUEST.Count(); ++i)
            refRequest->SetItemVisible(i, RefRequestItemVisible(i, dev, opt, Capability));
    }
    const bool second = SecondOutputShown(dev, Capability);
    fBox[1]->setVisible(second);
    fSyncOut->setVisible(second);
    GestionSyncPolVisible();
}

// Starts by giving output 2's format and rate back, then lets the two rules take away what still
// applies. Without that first step a control disabled under the previous mode could stay disabled.
void TPage_Output::SwitcherModeChanged()
{
    for (const char *name : {"SmartItems_OFORMAT%1", "Label_Output_Format%1", "SmartItems_ORATE%1", "Label_Output_Rate%1"})
        control(Out2, name)->setEnabled(true);
    // The lock to output 1 last: it overrides what a reference allows.
    OrviaVariables1REFMODEChange();
    OrviaVariables1OSYNCOUTPUTChange();
    // None of these sizes has a control on this page. The refresh is there for the rules that pass
    // them on, whose receivers may treat the same size differently in the new mode.
    for (int var : {Var::OUTIL_H, Var::OUTIL_V, Var::OSCREEN_UTIL_H, Var::OSCREEN_UTIL_V})
        fBindings.refreshVariable(var);
}

void TPage_Output::RefreshAll()
{
    fBindings.refresh();
}
