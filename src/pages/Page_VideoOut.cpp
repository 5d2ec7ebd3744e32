#include "Page_VideoOut.h"

#include <QGridLayout>
#include <QHBoxLayout>

#include "BindingWidgets.h"
#include "ComDriverOrvia.h"
#include "ConsoleCore.h"
#include "Dictionary.h"
#include "EditUpDown.h"
#include "OrviaVariables.h"
#include "Page_Output.h"
#include "Page_OutputLogic.h"
#include "SmartItems.h"

#include <QLabel>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Binding;
using namespace OutputLogic;
using namespace OutputPageBind;

TPage_VideoOut::TPage_VideoOut(TComDriverOrvia &driver, TOrviaVariables &variables, QWidget *parent)
    : QWidget(parent)
    , fDriver(driver)
    , fBindings(driver, this)
{
    setObjectName(QStringLiteral("Page_VideoOut"));
    setWindowTitle(tr("Video Out"));
    const TIndexSource idx = fixedIndex({VideoOut});

    // The signal on the left, the picture adjustments on the right.
    auto *columns = new QHBoxLayout(this);
    QGridLayout *left = settingsColumn(columns, CaptionWidth, 6);
    QGridLayout *right = settingsColumn(columns, CaptionWidth, 6);
    columns->setSpacing(24);
    auto caption = [this](const QString &text) { return new QLabel(text, this); };

    // The two hidden twins stand in for the connection choice on other layouts; a choice
    // in any of them sends the same variable.
    fRecordingModeRow = fBindings.addRow(
        {Var::RECORDING_MODE, noIndex(), TPattern::ItemList, TTransform::Direct, &Labels::Tab_RECORDING_MODE});
    fRecordingMode = items(this, "SmartItems_USER_RECORDING_MODE_MI", _ComboBox, "Connection");
    fRecordingModeES = items(this, "SmartItems_USER_RECORDING_MODE_ES", _ComboBox);
    fRecordingModeSM = items(this, "SmartItems_USER_RECORDING_MODE_SM", _ComboBox);
    putRow(left, fRecordingMode, caption(tr("Connection")));
    list(fBindings, fRecordingModeRow, fRecordingMode);
    applySetup(fRecordingMode);
    for (TSmartItems *twin : {fRecordingModeES, fRecordingModeSM}) {
        list(fBindings, fRecordingModeRow, twin);
        twin->setVisible(false);
    }

    auto listRow = [&](TSmartItems *s, int var, const Labels::TLabelList &l, std::function<bool(int)> f = {}) {
        list(fBindings, fBindings.addRow({var, idx, TPattern::ItemList, TTransform::Direct, &l}), s, std::move(f));
        applySetup(s);
    };
    fFormat = items(this, "SmartItems_OFORMAT_Out", _ComboBox);
    putRow(left, fFormat, caption(tr("Output Format")));
    // The video output offers and sends its standard-definition formats too.
    listRow(fFormat, Var::OFORMAT, Labels::Tab_OFORMAT);
    fRate = items(this, "SmartItems_ORATE_Out", _ComboBox);
    putRow(left, fRate, caption(tr("Output Rate")));
    listRow(fRate, Var::ORATE, Labels::Tab_ORATE);
    fRefInput = items(this, "SmartItems_REFINPUT_Out", _ComboBox);
    listRow(fRefInput, Var::REFREQUEST, Labels::Tab_REFREQUEST);
    // The video output always follows the device's own choice of reference.
    fRefInput->SetAllEnabled(false);
    fRefInput->setVisible(false);
    fAnalog = items(this, "SmartItems_OSIGTYPEANALOG_Out", _CheckBox);
    listRow(fAnalog, Var::OSIGTYPEANALOG, Labels::Tab_OSIGTYPEANALOG);
    fAnalog->setVisible(false);
    fDigital = items(this, "SmartItems_OSIGTYPEDIGITAL_Out", _CheckBox);
    listRow(fDigital, Var::OSIGTYPEDIGITAL, Labels::Tab_OSIGTYPEDIGITAL);
    fDigital->setVisible(false);
    fPattern = items(this, "SmartItems_OPATTERN_Out", _CheckBox, "Pattern");
    putRow(left, fPattern);
    listRow(fPattern, Var::OPATTERN, Labels::Tab_OPATTERN);

    auto *black = new QToolButton(this);
    black->setObjectName(QStringLiteral("SpeedButton_OBLACK_Out"));
    black->setText(tr("Black"));
    black->setCheckable(true);
    fBlack = black;
    left->addWidget(black, left->rowCount(), 0);
    new TToggleBinding(fBindings, fBindings.addRow({Var::OBLACK, idx, TPattern::Toggle}), black, black);
    left->setRowStretch(left->rowCount(), 1);

    auto slider = [&](const char *suffix, const QString &text, int var, TIndexSource index, double lo, double hi,
                      TArronditOrFloat r, Qt::Orientation orientation = Qt::Horizontal) {
        QScrollBar *b = bar(this, QStringLiteral("ScrollBar_") + QLatin1String(suffix), orientation);
        if (orientation == Qt::Vertical)
            b->setFixedHeight(VerticalBarHeight);
        TEditUpDown *f = field(this, QStringLiteral("EditUpDown_") + QLatin1String(suffix), lo, hi, r);
        sliderRow(fBindings, fBindings.addRow({var, std::move(index), TPattern::SliderPair}), right, caption(text), b, f,
                  FieldWidth);
    };
    slider("R_GAMMA_Out", tr("Gamma"), Var::R_GAMMA, idx, 0.5, 4.0, _Float);
    slider("R_FLICK", tr("Flicker Filter"), Var::R_FLICK, idx, 0, 7, _Vers0);
    slider("R_SHARPNESS", tr("Sharpness"), Var::R_SHARPNESS, idx, -128, 127, _Vers0);

    fOverscan = items(this, "SmartItems_OIMAGE_OVERSCAN", _CheckBox, "Under/Overscan");
    putRow(right, fOverscan);
    listRow(fOverscan, Var::OIMAGE_OVERSCAN, Labels::Tab_OIMAGE_OVERSCAN);

    slider("RECORDING_IMAGE_ADJUST_POS_H", tr("Position H."), Var::RECORDING_IMAGE_ADJUST_POS_H, noIndex(), -128, 127,
           _Vers0);
    slider("RECORDING_IMAGE_ADJUST_POS_V", tr("Position V."), Var::RECORDING_IMAGE_ADJUST_POS_V, noIndex(), -128, 127,
           _Vers0, Qt::Vertical);
    slider("RECORDING_IMAGE_ADJUST_SIZE_H", tr("Size H."), Var::RECORDING_IMAGE_ADJUST_SIZE_H, noIndex(), -128, 127,
           _Vers0);
    slider("RECORDING_IMAGE_ADJUST_SIZE_V", tr("Size V."), Var::RECORDING_IMAGE_ADJUST_SIZE_V, noIndex(), -128, 127,
           _Vers0, Qt::Vertical);
    right->setRowStretch(right->rowCount(), 1);

    connect(&variables, &TOrviaVariables::OnVarChange, this, &TPage_VideoOut::OnVarChange);
}

void TPage_VideoOut::OnVarChange(int varNumber)
{
    // The rate labels change with the format, so the format goes first: the rate row then
    // selects its item among the right labels.
    if (varNumber == Var::OFORMAT)
        GestionSmartItemSmartItems_ORATE_Out();
    fBindings.report(varNumber);
}

void TPage_VideoOut::GestionSmartItemSmartItems_ORATE_Out()
{
    const int f = fDriver.GetVarDim1(VideoOut, Var::OFORMAT);
    const Labels::TLabelList &labels = RateList(VideoOut, f);
    // Both lists have the same values item for item: only the texts change, so the
    // selection and the enabled states stay where they are.
    for (int r = 0; r < labels.Count() && r < fRate->count(); ++r) {
        fRate->SetItemString(r, labels.labels[r]);
        fRate->SetItemEnabled(r, RateEnabled(f, r));
    }
}

void TPage_VideoOut::GestionAffichageFctDEV(int dev)
{
    if (!ConsoleCore::ReturnDevValid(dev))
        return;
    for (int i = 0; i < Labels::Tab_OFORMAT.Count(); ++i)
        fFormat->SetItemVisible(i, FormatOffered(VideoOut, Labels::Tab_OFORMAT.values[i]));
}

void TPage_VideoOut::GestionSmartItemsRECORDING_MODEChange(int switcherMode)
{
    bool any = false;
    for (int i = 0; i < Labels::Tab_RECORDING_MODE.Count(); ++i)
        any = any || RecordingModeVisible(Labels::Tab_RECORDING_MODE.values[i], switcherMode);
    for (TSmartItems *s : {fRecordingMode, fRecordingModeES, fRecordingModeSM}) {
        for (int i = 0; i < Labels::Tab_RECORDING_MODE.Count(); ++i)
            s->SetItemVisible(i, RecordingModeVisible(Labels::Tab_RECORDING_MODE.values[i], switcherMode));
        // A mode that offers no connection leaves nothing to open.
        s->setEnabled(any);
    }
    // The item of the device's connection may have just become visible.
    fBindings.refreshRow(fRecordingModeRow);
}

void TPage_VideoOut::RefreshAll()
{
    GestionSmartItemSmartItems_ORATE_Out();
    fBindings.refresh();
}
