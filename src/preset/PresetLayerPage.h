#pragma once

#include "Binding.h"
#include "PageTable.h"

#include <QObject>
#include <QPointer>

#include <map>
#include <string>
#include <vector>

#include <functional>

class CanvasController;
class LayerLimits;
class QCheckBox;
class QTabWidget;
class QToolButton;
class QWidget;
class TSmartItems;

// The "Layer" page of a preset window: the selected layer's position and size, zoom,
// border, transitions, flips, matrix mirror and size templates. Its controls are rows of
// the window's bindings, every one editing [preset][layer] of the window; the locked
// partner of a size follows it through the canvas controller, which also paces the drags
// a bar or a field ends.
class PresetLayerPage : public QObject
{
    Q_OBJECT
public:
    struct Context
    {
        std::function<int()> preset;
        std::function<int()> layer;
        std::function<int()> mode;
        // The transition ways may be asked of the device now.
        std::function<bool()> mayQueryWays;
    };

    PresetLayerPage(TPageBindings &bindings, CanvasController &canvas, Context context, QObject *parent);

    QWidget *TabSheet_Layer = nullptr;
    QTabWidget *PageControl_Layer = nullptr;
    QToolButton *SpeedButton_PE_SIZE_ASP = nullptr;
    QToolButton *SpeedButton_PE_CROP_WIN_SIZE_ASP = nullptr;
    QToolButton *SpeedButton_PE_BORDER_SIZE = nullptr;
    QToolButton *SpeedButton_PE_SMOOTH_MOVE = nullptr;
    QCheckBox *LMDCheckBox_PE_FLIPH = nullptr;
    QCheckBox *LMDCheckBox_PE_FLIPV = nullptr;
    TSmartItems *SmartItems_BORDERSTYLE = nullptr;
    TSmartItems *SmartItems_PE_OPENING_TRANSITION = nullptr;
    TSmartItems *SmartItems_PE_CLOSING_TRANSITION = nullptr;
    // The size template buttons, in the order of LayerLimits::SizeTemplates.
    QList<QToolButton *> sizeTemplates;

    // The position and size bars over the whole range of their variables, before the
    // first limits are known.
    void resetBarRanges();
    // The bars and fields take the limits of the edited layer.
    void applyLimits(const LayerLimits &limits);
    // The lock buttons show the edited layer's locks.
    void showLocks(int layer);
    // The pair's button was pressed: it stays down only if the lock took.
    void lockClicked(QToolButton *button);

    void GestionAffichageFctPE_BORDER_STYLE();
    void GestionEnabledTransitionWay();
    void GestionMATRIX_MIRROR();
    void GestionAffichageTabSheet(int dev);
    void GestionAffichageReglage(int dev);
    // What the model offers on the page.
    void GestionAffichageFctDEV(int dev);
    // Smooth move and the flips, from the mirror.
    void showToggles();
    int flipBits() const;

private:
    // The slider rows' widgets setSliderRowVisible shows or hides, found once.
    std::map<std::string, std::vector<QPointer<QWidget>>> fSliderRows;
    void GestionLayerItems(int dev);
    void setSliderRowVisible(const char *name, bool shown);
    quint16 mirror(int var);

    TPageBindings &fBindings;
    CanvasController &fCanvas;
    Context fContext;
    PageTable::TBuilt fLayerPage;
    QList<QWidget *> fSizeControls;
};
