#pragma once

#include "DeviceSession.h"
#include "LayerGridLogic.h"

#include <QGroupBox>
#include <QObject>
#include <QPointer>
#include <QWidget>

#include <array>
#include <functional>

class QLabel;
class QFrame;
class TSmartItems;
class PresetArea;

// One grid of the block: a layer name per row in the first column, the second column
// hidden under the source selectors. The frame that follows the pointer is kept here and
// drawn with the rest.
class LayerStringGrid : public QWidget
{
    Q_OBJECT
public:
    static constexpr int Width = 145;
    static constexpr int Height = 204;

    explicit LayerStringGrid(QWidget *parent = nullptr);

    QString CellText(int column, int row) const;
    void SetCellText(int column, int row, const QString &text);
    // The highlight frame; an invalid colour draws none.
    void SetFrame(const QRect &frame, const QColor &colour);
    QRect Frame() const { return fFrame; }
    QColor FrameColour() const { return fFrameColour; }

signals:
    void MouseMove(const QPoint &pos);
    void MouseDown(const QPoint &pos);
    void MouseLeft();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    std::array<std::array<QString, LayerGridLogic::RowCount>, 2> fTexts;
    QRect fFrame;
    QColor fFrameColour;
};

// What the block asks of the pages that host it. The image page shows the picked layer's
// input; the Logos/Frames page and the main window's freeze button follow each source
// report. An empty entry is skipped, except the preview pick, which then goes the preset
// windows' way (PresetArea), so the previewed layer is still written.
struct ImagePageEntries
{
    std::function<void(int input)> SetTabSheet_Image_DIM_INPUT;
    std::function<int()> GetTabSheet_Image_DIM_INPUT;
    std::function<int()> GetTabSheet_Image_DIM_PLUG;
    // kind 0 the current preset (red), 1 the next one (green).
    std::function<void(int input, int plug, int kind)> GestionSendIndexSmartItems_INPUTPLUG;
    std::function<void(int layer, int kind)> GestionPreSendIndexSmartItems_INPUTPLUG;
    std::function<void()> GestionReturnInputActif;
    std::function<void(int kind)> GestionRefreshGestionLogo;
    std::function<void()> GestionFreeze;
};

// The layer status block: for the preset on air and the one being prepared, the source of
// each layer, the Preview sources the operator may change, and the picks that tell the
// image page which input to show. It keeps the preset windows' on-air marks in step with
// the reports. Its box is hosted by the Image page (and borrowed by Logos/Frames and
// Keying); the block itself lives as long as the main window.
class LayerGrid : public QObject
{
    Q_OBJECT
public:
    using Grid = LayerGridLogic::Grid;
    using Selector = LayerGridLogic::Selector;

    static constexpr int Width = 298;
    static constexpr int Height = 596;
    static constexpr int GridLeft = 6;
    static constexpr int GridTop[2] = {80, 352};
    // Each area (caption, headings, grid and selectors in their bevel) starts this far
    // above its grid; the Preview area starts where the Main area ends.
    static constexpr int AreaAboveGrid = 64;
    static constexpr int AreaHeight = 272;
    static constexpr int NextAreaTop = GridTop[1] - AreaAboveGrid;
    static constexpr int SelectorLeft = 149;
    static constexpr int SelectorWidth = 140;
    static constexpr int SelectorHeight = 26;
    static constexpr int MaskWidth = 282;

    struct TLayerActif
    {
        bool Actif_Current = false;
        bool Actif_Next = false;
    };

    LayerGrid(DeviceSession &session, PresetArea &presets, QObject *parent = nullptr);
    ~LayerGrid() override;

    // The block's box, without a parent until a page takes it.
    QGroupBox *GroupBox_LayersInput_Image() const { return fBox; }
    void SetImagePageEntries(ImagePageEntries entries) { fEntries = std::move(entries); }

    TSmartItems *SmartItems(Selector s, Grid grid) const { return fSelectors[grid][s]; }
    QFrame *Mask(int row, Grid grid) const { return fMasks[grid][std::size_t(row)]; }
    LayerStringGrid *StringGrid(Grid grid) const { return fGrids[grid]; }
    QLabel *Label_Image_Main_Output1 = nullptr;
    QLabel *Label_Image_Preview_Output2 = nullptr;

    // Row labels and the selectors' lists; once, when the window is made.
    void GestionInitStringGridLayerSmartItems();
    // The inputs and picture memories the model has.
    void GestionAffichageFctDEV(int dev);
    // An input in use is offered to the live selectors of both grids.
    void SetIN_USED(int input, bool used);
    // Rows, labels, captions and operable selectors of a switcher mode, and the preset
    // windows' freeze panels; run after the windows have taken the mode's layout.
    void GestionModeLayerGrid(int mode);
    // The frame and logo items that hold a picture (PFRAMES_VALID, PLOGOS_VALID).
    void GestionCommuneEnableFrameLogo();

    // The steps of a source report, run by the main window in this order.
    void GestionLayerFctPE_INPUTNUM_P_PLUGNUM();
    void GestionReturnInputActif();
    void GestionAffichageButtonPreset();
    void GestionRefreshGestionLogo();
    void GestionFreeze();
    void GestionPickBookkeeping();

    // The operator's actions, also reached from tests.
    void PreviewSelectorClick(Selector s, int item);
    void StringGrid_Layer_CurrentMouseMove(const QPoint &pos) { mouseMove(LayerGridLogic::Current, pos); }
    void StringGrid_Layer_NextMouseMove(const QPoint &pos) { mouseMove(LayerGridLogic::Next, pos); }
    void StringGrid_Layer_CurrentMouseDown(const QPoint &pos) { mouseDown(LayerGridLogic::Current, pos); }
    void StringGrid_Layer_NextMouseDown(const QPoint &pos) { mouseDown(LayerGridLogic::Next, pos); }
    void GestionReInitStringGrid_LayerCadreInfo();

    const TLayerActif &LayerActif(int layer) const { return FLayerActif[std::size_t(layer)]; }
    QRect fOldRect_Current;
    QRect fOldRect_Next;

private:
    void build();
    void mouseMove(Grid grid, const QPoint &pos);
    void mouseDown(Grid grid, const QPoint &pos);
    int source(int slot, int layer) const;
    LayerGridLogic::Sources sources() const;

    DeviceSession &fSession;
    TComDriverOrvia &fDriver;
    PresetArea &fPresets;
    ImagePageEntries fEntries;
    QPointer<QGroupBox> fBox;
    std::array<std::array<TSmartItems *, LayerGridLogic::SelectorCount>, 2> fSelectors{};
    std::array<std::array<QFrame *, LayerGridLogic::RowCount>, 2> fMasks{};
    std::array<LayerStringGrid *, 2> fGrids{};
    std::array<TLayerActif, LayerGridLogic::RowCount> FLayerActif{};
};
