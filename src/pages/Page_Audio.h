#pragma once

#include "Binding.h"
#include "DeviceSession.h"
#include "Page_AudioLogic.h"

#include <QHash>
#include <QWidget>

#include <array>

class TDoubleItems;

// The device's audio: mode, master volume, mute and delay of both outputs, level and
// balance of the 14 inputs and the aux input, the embedded channels taken from the two SDI
// inputs with their de-embedder's lock, and the audio input mode.
class TPage_Audio : public QWidget, public SessionPage
{
    Q_OBJECT
public:
    static constexpr int DoubleItemsWidth = 150;

    explicit TPage_Audio(DeviceSession &session, QWidget *parent = nullptr);

    // The captions of the two output columns, which name the outputs as the switcher mode
    // does ("Main (1)" / "Prelist (2)" until told otherwise).
    void SetOutputLabels(const QString &main, const QString &prelist);

    // Adapts the page to the connected model: the input rows it has, its SDI de-embedders
    // and its second output.
    void GestionAffichageFctDEV(int dev);

    // The model capability table the adaptation reads; tests bring a model of their own.
    OutputLogic::TCapability Capability = OutputLogic::ModelCapability();

    TPageBindings &bindings() { return fBindings; }

    // Every control shows the mirror again, without sending.
    void RefreshAll();

    void sessionConnected(int dev) override { GestionAffichageFctDEV(dev); }
    void clearBuffers() override { fBindings.ClearAll(); }

protected:
    void resizeEvent(QResizeEvent *event) override;
    bool event(QEvent *event) override;

private:
    struct Builder;
    friend struct Builder;

    QWidget *named(const QString &name) const { return fControls.value(name); }
    void OrviaVariables1AUDIO_AUTO_DELAYChange();
    void OrviaVariables1AUDIO_DESEMBEND_LOCKEDChange();
    void placeDoubleItems();
    // The input rows, for placing the SDI channel lists beside their rows.
    class QGridLayout *fInputs = nullptr;

    DeviceSession &fSession;
    TComDriverOrvia &fDriver;
    TPageBindings fBindings;
    QHash<QString, QWidget *> fControls;
    std::array<TDoubleItems *, AudioLogic::SdiShownCount> fSdiChannels{};
    int fDev = -1;
};
