#include "Page_VideoOut.h"

#include "DeviceModel.h"
#include "Dictionary.h"
#include "EditUpDown.h"
#include "Page_OutputLogic.h"
#include "SmartItems.h"

#include <QGridLayout>
#include <QHBoxLayout>

using namespace Binding;
using namespace OutputLogic;
using namespace PageTable;

namespace {

enum { Left, Right };

// The signal on the left, the picture adjustments on the right. The two hidden twins of
// the connection choice stand in for it on other layouts; a choice in any of them sends
// the same variable.
const TControl VideoOutTable[] = {
    {.name = "SmartItems_USER_RECORDING_MODE_MI", .caption = "Connection", .captionName = "Label_USER_RECORDING_MODE", .area = Left,
     .variable = Var::RECORDING_MODE, .index = ixNone, .list = &Labels::Tab_RECORDING_MODE, .title = "Connection"},
    {.name = "SmartItems_USER_RECORDING_MODE_ES", .variable = Var::RECORDING_MODE, .index = ixNone,
     .list = &Labels::Tab_RECORDING_MODE, .hidden = true},
    {.name = "SmartItems_USER_RECORDING_MODE_SM", .variable = Var::RECORDING_MODE, .index = ixNone,
     .list = &Labels::Tab_RECORDING_MODE, .hidden = true},
    // The video output offers and sends its standard-definition formats too.
    {.name = "SmartItems_OFORMAT_Out", .caption = "Output Format", .area = Left, .variable = Var::OFORMAT,
     .list = &Labels::Tab_OFORMAT},
    {.name = "SmartItems_ORATE_Out", .caption = "Output Rate", .area = Left, .variable = Var::ORATE,
     .list = &Labels::Tab_ORATE},
    // The video output always follows the device's own choice of reference.
    {.name = "SmartItems_REFINPUT_Out", .variable = Var::REFREQUEST, .list = &Labels::Tab_REFREQUEST, .hidden = true},
    {.name = "SmartItems_OSIGTYPEANALOG_Out", .variable = Var::OSIGTYPEANALOG, .kind = kCheckList,
     .list = &Labels::Tab_OSIGTYPEANALOG, .hidden = true},
    {.name = "SmartItems_OSIGTYPEDIGITAL_Out", .variable = Var::OSIGTYPEDIGITAL, .kind = kCheckList,
     .list = &Labels::Tab_OSIGTYPEDIGITAL, .hidden = true},
    {.name = "SmartItems_OPATTERN_Out", .area = Left, .place = pWide, .variable = Var::OPATTERN, .kind = kCheckList,
     .list = &Labels::Tab_OPATTERN, .title = "Pattern"},
    {.name = "SpeedButton_OBLACK_Out", .caption = "Black", .area = Left, .place = pCorner, .variable = Var::OBLACK,
     .kind = kToolToggle, .alert = true},

    {.name = "R_GAMMA_Out", .caption = "Gamma", .area = Right, .place = pSlider, .variable = Var::R_GAMMA,
     .kind = kSlider, .shownMin = 0.5, .shownMax = 4.0, .rounding = _Float},
    {.name = "R_FLICK", .caption = "Flicker Filter", .area = Right, .place = pSlider, .variable = Var::R_FLICK,
     .kind = kSlider, .shownMin = 0, .shownMax = 7},
    {.name = "R_SHARPNESS", .caption = "Sharpness", .area = Right, .place = pSlider, .variable = Var::R_SHARPNESS,
     .kind = kSlider, .shownMin = -128, .shownMax = 127},
    {.name = "SmartItems_OIMAGE_OVERSCAN", .area = Right, .place = pWide, .variable = Var::OIMAGE_OVERSCAN,
     .kind = kCheckList, .list = &Labels::Tab_OIMAGE_OVERSCAN, .title = "Under/Overscan"},
    {.name = "RECORDING_IMAGE_ADJUST_POS_H", .caption = "Position H.", .area = Right, .place = pSlider,
     .variable = Var::RECORDING_IMAGE_ADJUST_POS_H, .index = ixNone, .kind = kSlider, .shownMin = -128,
     .shownMax = 127},
    {.name = "RECORDING_IMAGE_ADJUST_POS_V", .caption = "Position V.", .area = Right, .place = pSlider,
     .variable = Var::RECORDING_IMAGE_ADJUST_POS_V, .index = ixNone, .kind = kVSlider, .shownMin = -128,
     .shownMax = 127},
    {.name = "RECORDING_IMAGE_ADJUST_SIZE_H", .caption = "Size H.", .area = Right, .place = pSlider,
     .variable = Var::RECORDING_IMAGE_ADJUST_SIZE_H, .index = ixNone, .kind = kSlider, .shownMin = -128,
     .shownMax = 127},
    {.name = "RECORDING_IMAGE_ADJUST_SIZE_V", .caption = "Size V.", .area = Right, .place = pSlider,
     .variable = Var::RECORDING_IMAGE_ADJUST_SIZE_V, .index = ixNone, .kind = kVSlider, .shownMin = -128,
     .shownMax = 127},
};

} // namespace

TPage_VideoOut::TPage_VideoOut(DeviceSession &session, QWidget *parent)
    : QWidget(parent)
    , fDriver(session.driver())
    , fBindings(session, this)
{
    setObjectName(QStringLiteral("Page_VideoOut"));
    setWindowTitle(tr("Video Out"));

    auto *columns = new QHBoxLayout(this);
    QGridLayout *left = settingsColumn(columns, CaptionWidth, 6);
    QGridLayout *right = settingsColumn(columns, CaptionWidth, 6);
    columns->setSpacing(24);
    build(fBindings, VideoOutTable, fixedIndex({VideoOut}), QString(), this, {left, right}, {70, 64}, fBuilt);
    items("SmartItems_REFINPUT_Out")->SetAllEnabled(false);
    left->setRowStretch(left->rowCount(), 1);
    right->setRowStretch(right->rowCount(), 1);

    // The rate labels change with the format; rules run before the rows show, so the rate
    // row then selects its item among the right labels.
    fBindings.addRule({Var::OFORMAT}, [this] {
        GestionSmartItemSmartItems_ORATE_Out();
        GestionSmartItemSmartItems_OSIGTYPEANALOG_Out();
    });
    session.registerPage(this, this);
}

TSmartItems *TPage_VideoOut::items(const char *name) const
{
    return fBuilt.get<TSmartItems>(name);
}

void TPage_VideoOut::GestionSmartItemSmartItems_ORATE_Out()
{
    const int f = fDriver.GetVarDim1(VideoOut, Var::OFORMAT);
    const Labels::TLabelList &labels = RateList(VideoOut, f);
    TSmartItems *rate = items("SmartItems_ORATE_Out");
    // Both lists have the same values item for item: only the texts change, so the
    // selection and the enabled states stay where they are.
    for (int r = 0; r < labels.Count() && r < rate->count(); ++r) {
        rate->SetItemString(r, labels.labels[r]);
        rate->SetItemEnabled(r, RateEnabled(f, r));
    }
}

void TPage_VideoOut::GestionSmartItemSmartItems_OSIGTYPEANALOG_Out()
{
    // Hidden, but it offers what output 1 and 2's lists offer for the same format.
    const int f = fDriver.GetVarDim1(VideoOut, Var::OFORMAT);
    TSmartItems *analog = items("SmartItems_OSIGTYPEANALOG_Out");
    for (int t = 0; t < AnalogTypeCount; ++t)
        analog->SetItemEnabled(t, AnalogTypeEnabled(f, t));
}

void TPage_VideoOut::GestionAffichageFctDEV(int dev)
{
    if (!DeviceModel::ReturnDevValid(dev))
        return;
    TSmartItems *format = items("SmartItems_OFORMAT_Out");
    for (int i = 0; i < Labels::Tab_OFORMAT.Count(); ++i)
        format->SetItemVisible(i, FormatOffered(VideoOut, Labels::Tab_OFORMAT.values[i]));
}

void TPage_VideoOut::GestionSmartItemsRECORDING_MODEChange(int switcherMode)
{
    bool any = false;
    for (int i = 0; i < Labels::Tab_RECORDING_MODE.Count(); ++i)
        any = any || RecordingModeVisible(Labels::Tab_RECORDING_MODE.values[i], switcherMode);
    for (const char *name :
         {"SmartItems_USER_RECORDING_MODE_MI", "SmartItems_USER_RECORDING_MODE_ES", "SmartItems_USER_RECORDING_MODE_SM"}) {
        TSmartItems *s = items(name);
        for (int i = 0; i < Labels::Tab_RECORDING_MODE.Count(); ++i)
            s->SetItemVisible(i, RecordingModeVisible(Labels::Tab_RECORDING_MODE.values[i], switcherMode));
        // A mode that offers no connection leaves nothing to open.
        s->setEnabled(any);
    }
    // The item of the device's connection may have just become visible.
    for (const char *name :
         {"SmartItems_USER_RECORDING_MODE_MI", "SmartItems_USER_RECORDING_MODE_ES", "SmartItems_USER_RECORDING_MODE_SM"})
        fBindings.refreshRow(fBuilt.row(name));
}

void TPage_VideoOut::SetRecordingShown(bool shown)
{
    fBuilt.widget("Label_USER_RECORDING_MODE")->setVisible(shown);
    items("SmartItems_USER_RECORDING_MODE_MI")->setVisible(shown);
}

void TPage_VideoOut::RefreshAll()
{
    fBindings.refresh();
}
