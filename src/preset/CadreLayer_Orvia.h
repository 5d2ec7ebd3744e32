#pragma once

#include "CadreLayerGeometry.h"

#include <QColor>
#include <QIcon>
#include <QList>
#include <QPixmap>
#include <QPointer>
#include <QTimer>
#include <QWidget>

// Pointers and references to these two types are enough for this header, so forward declarations
// spare its includers the Qt headers behind them.
class QMenu;
class QPainter;

// Phase of the selection blinking: CTF_True is the phase in which the frame is hidden.
enum tClignoTrueFalse { CTF_True, CTF_False };

// Lets a tTypePRESET travel in a QVariant, which the DIM_PRESET property needs to be read and
// written by name. The macro has to stand at global scope and ahead of the first use of the type's
// metatype, hence its place before the class.
Q_DECLARE_METATYPE(tTypePRESET)

// The layer canvas: one output screen at reduced scale, each layer of a preset a framed
// rectangle, layer 7 on top. The operator selects, moves and resizes layers with the
// mouse, but the canvas never moves a rectangle itself: a gesture becomes values in
// device units raised as ONNotify... signals, and a rectangle moves when the owner writes
// the value the device echoed back.
class tCadreLayer_Orvia : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(tTypePRESET DIM_PRESET READ DIM_PRESET WRITE SetDIM_PRESET)
    Q_PROPERTY(int DIM_LAYER READ DIM_LAYER WRITE SetDIM_LAYER)
    Q_PROPERTY(int OSCREEN_UTIL_H READ OSCREEN_UTIL_H WRITE SetOSCREEN_UTIL_H)
    Q_PROPERTY(int OSCREEN_UTIL_V READ OSCREEN_UTIL_V WRITE SetOSCREEN_UTIL_V)
    Q_PROPERTY(bool ModeAnimation READ ModeAnimation WRITE SetModeAnimation)
    Q_PROPERTY(bool Deep READ Deep WRITE SetDeep)
    Q_PROPERTY(QPixmap Image READ Image WRITE SetImage)
    Q_PROPERTY(QString Caption READ Caption WRITE SetCaption)
    Q_PROPERTY(QString Caption_LAYER_FrameBack READ Caption_LAYER_FrameBack WRITE SetCaption_LAYER_FrameBack)
    Q_PROPERTY(QString Caption_LAYER_A READ Caption_LAYER_A WRITE SetCaption_LAYER_A)
    Q_PROPERTY(QString Caption_LAYER_B READ Caption_LAYER_B WRITE SetCaption_LAYER_B)
    Q_PROPERTY(QString Caption_LAYER_C READ Caption_LAYER_C WRITE SetCaption_LAYER_C)
    Q_PROPERTY(QString Caption_LAYER_D READ Caption_LAYER_D WRITE SetCaption_LAYER_D)
    Q_PROPERTY(QString Caption_LAYER_FrameMask READ Caption_LAYER_FrameMask WRITE SetCaption_LAYER_FrameMask)
    Q_PROPERTY(QString Caption_LAYER_LogoA READ Caption_LAYER_LogoA WRITE SetCaption_LAYER_LogoA)
    Q_PROPERTY(QString Caption_LAYER_LogoB READ Caption_LAYER_LogoB WRITE SetCaption_LAYER_LogoB)
    Q_PROPERTY(QColor Color_LAYER_FrameBack READ Color_LAYER_FrameBack WRITE SetColor_LAYER_FrameBack)
    Q_PROPERTY(QColor Color_LAYER_A READ Color_LAYER_A WRITE SetColor_LAYER_A)
    Q_PROPERTY(QColor Color_LAYER_B READ Color_LAYER_B WRITE SetColor_LAYER_B)
    Q_PROPERTY(QColor Color_LAYER_C READ Color_LAYER_C WRITE SetColor_LAYER_C)
    Q_PROPERTY(QColor Color_LAYER_D READ Color_LAYER_D WRITE SetColor_LAYER_D)
    Q_PROPERTY(QColor Color_LAYER_FrameMask READ Color_LAYER_FrameMask WRITE SetColor_LAYER_FrameMask)
    Q_PROPERTY(QColor Color_LAYER_LogoA READ Color_LAYER_LogoA WRITE SetColor_LAYER_LogoA)
    Q_PROPERTY(QColor Color_LAYER_LogoB READ Color_LAYER_LogoB WRITE SetColor_LAYER_LogoB)
    Q_PROPERTY(bool USED_DIM_LAYER_FrameBack READ USED_DIM_LAYER_FrameBack WRITE SetUSED_DIM_LAYER_FrameBack)
    Q_PROPERTY(bool USED_DIM_LAYER_A READ USED_DIM_LAYER_A WRITE SetUSED_DIM_LAYER_A)
    Q_PROPERTY(bool USED_DIM_LAYER_B READ USED_DIM_LAYER_B WRITE SetUSED_DIM_LAYER_B)
    Q_PROPERTY(bool USED_DIM_LAYER_C READ USED_DIM_LAYER_C WRITE SetUSED_DIM_LAYER_C)
    Q_PROPERTY(bool USED_DIM_LAYER_D READ USED_DIM_LAYER_D WRITE SetUSED_DIM_LAYER_D)
    Q_PROPERTY(bool USED_DIM_LAYER_FrameMask READ USED_DIM_LAYER_FrameMask WRITE SetUSED_DIM_LAYER_FrameMask)
    Q_PROPERTY(bool USED_DIM_LAYER_LogoA READ USED_DIM_LAYER_LogoA WRITE SetUSED_DIM_LAYER_LogoA)
    Q_PROPERTY(bool USED_DIM_LAYER_LogoB READ USED_DIM_LAYER_LogoB WRITE SetUSED_DIM_LAYER_LogoB)
    Q_PROPERTY(bool SIZEABLE_DIM_LAYER_FrameBack READ SIZEABLE_DIM_LAYER_FrameBack WRITE SetSIZEABLE_DIM_LAYER_FrameBack)
    Q_PROPERTY(bool SIZEABLE_DIM_LAYER_A READ SIZEABLE_DIM_LAYER_A WRITE SetSIZEABLE_DIM_LAYER_A)
    Q_PROPERTY(bool SIZEABLE_DIM_LAYER_B READ SIZEABLE_DIM_LAYER_B WRITE SetSIZEABLE_DIM_LAYER_B)
    Q_PROPERTY(bool SIZEABLE_DIM_LAYER_C READ SIZEABLE_DIM_LAYER_C WRITE SetSIZEABLE_DIM_LAYER_C)
    Q_PROPERTY(bool SIZEABLE_DIM_LAYER_D READ SIZEABLE_DIM_LAYER_D WRITE SetSIZEABLE_DIM_LAYER_D)
    Q_PROPERTY(bool SIZEABLE_DIM_LAYER_FrameMask READ SIZEABLE_DIM_LAYER_FrameMask WRITE SetSIZEABLE_DIM_LAYER_FrameMask)
    Q_PROPERTY(bool SIZEABLE_DIM_LAYER_LogoA READ SIZEABLE_DIM_LAYER_LogoA WRITE SetSIZEABLE_DIM_LAYER_LogoA)
    Q_PROPERTY(bool SIZEABLE_DIM_LAYER_LogoB READ SIZEABLE_DIM_LAYER_LogoB WRITE SetSIZEABLE_DIM_LAYER_LogoB)

public:
    static constexpr int BlinkInterval = 400;
    // A 1 ms timer really fires every millisecond here; 16 ms is one frame at 60 Hz and
    // moves the text at the pace it always had on screen.
    static constexpr int SlideInterval = 16;
    // Size in pixels. The form places the canvas at 0, 0 with these two constants, so a new size
    // here has to be checked against the rows and pages the form fits into its own fixed window.
    static constexpr int DesignWidth = 442;
    static constexpr int DesignHeight = 331;

    explicit tCadreLayer_Orvia(QWidget *parent = nullptr);
    ~tCadreLayer_Orvia() override;

    QSize sizeHint() const override;

    // A drawn padlock, for owners that lock the canvas and have no picture of their own.
    static QPixmap padlockPicture();
    // 24-bit colour numbers keep red in the low byte.
    static QColor colourFromBgr(quint32 bgr);
    // The reverse of colourFromBgr(). An orange with red 255, green 128 and blue 0 becomes 255 +
    // 128 * 256 = 33023, where the usual order with red on top would give 16744448.
    static quint32 bgrFromColour(const QColor &c);

    // --- Whole canvas
    tTypePRESET DIM_PRESET() const { return FDIM_PRESET; }
    // Stores the preset and does nothing else. The form sets it again for each of the seven layers
    // it copies in one refresh, so costly work added here would be done seven times over.
    void SetDIM_PRESET(tTypePRESET v) { FDIM_PRESET = v; }
    int DIM_LAYER() const { return FGeometry.DIM_LAYER(); }
    // Selects a layer. The form also uses this while it copies its values: it selects one layer
    // after the other and puts its own selected layer back at the end, so a selection made here
    // can be a passing one.
    void SetDIM_LAYER(int layer);
    int OSCREEN_UTIL_H() const { return FGeometry.OSCREEN_UTIL_H(); }
    // Width of the output screen in device units, which the rectangles are scaled against. The
    // height has its own setter, and both have to be given for the scale to fit the screen.
    void SetOSCREEN_UTIL_H(int v);
    int OSCREEN_UTIL_V() const { return FGeometry.OSCREEN_UTIL_V(); }
    void SetOSCREEN_UTIL_V(int v);
    bool ModeAnimation() const { return FModeAnimation; }
    // Stores the flag and nothing more: no timer is started or stopped here, so the change shows
    // when the flag is next read.
    void SetModeAnimation(bool on) { FModeAnimation = on; }
    bool Deep() const { return FDeep; }
    void SetDeep(bool on);
    QPixmap Image() const { return FImage; }
    // A null pixmap stands for no picture. The form relies on this: it sets the padlock while its
    // preset is locked and an empty QPixmap once it is enabled.
    void SetImage(const QPixmap &picture);
    // Gives back the title that was set, which is not always what the panel shows: the text on
    // view is kept apart in FPanelText, so the title is not lost while the layer list scrolls.
    QString Caption() const { return FOldCaption; }
    void SetCaption(const QString &s);
    // Returned by value. A QList shares its data until one side changes it, so the copy is cheap
    // and the caller cannot alter the canvas's own list.
    QList<QIcon> ImageList() const { return FCustomImageList; }
    void SetImageList(const QList<QIcon> &images) { FCustomImageList = images; }

    // Number of layers under the pointer at the last move; the owner resets it when the
    // mode changes.
    int FNmbrLayerMax() const { return FGeometry.FNmbrLayerMax(); }
    // Matters for the title as well: the form writes the caption only while the count is zero or
    // less, so a count left from an earlier mode would keep an old caption up.
    void ResetNmbrLayerMax() { FGeometry.clearHover(); }

    // --- Per layer (index = layer 0..7)
    int PE_INPUT(int layer) const { return FGeometry.layer(layer).PE_INPUT; }
    // Zero means that the layer has no source. The source number is not one of the CadreValue
    // quantities, so it has a setter of its own and does not pass through setValue().
    void SetPE_INPUT(int layer, int v);
    // Positions, sizes and their limits share one pair of calls and are told apart by CadreValue;
    // a further quantity needs an enumerator there and two lines here. For a position 32768 is the
    // zero point: the form gives a layer 400 wide on a screen 1920 wide the limits 32768 - 400 =
    // 32368 and 32768 + 1920 = 34688.
    int PE_POS_H(int layer) const { return FGeometry.value(layer, CadreValue::PE_POS_H); }
    void SetPE_POS_H(int layer, int v) { setValue(layer, CadreValue::PE_POS_H, v); }
    int PE_POS_V(int layer) const { return FGeometry.value(layer, CadreValue::PE_POS_V); }
    void SetPE_POS_V(int layer, int v) { setValue(layer, CadreValue::PE_POS_V, v); }
    int PE_SIZE_H(int layer) const { return FGeometry.value(layer, CadreValue::PE_SIZE_H); }
    void SetPE_SIZE_H(int layer, int v) { setValue(layer, CadreValue::PE_SIZE_H, v); }
    int PE_SIZE_V(int layer) const { return FGeometry.value(layer, CadreValue::PE_SIZE_V); }
    void SetPE_SIZE_V(int layer, int v) { setValue(layer, CadreValue::PE_SIZE_V, v); }
    // The form writes a layer's limits before its position and size, so the range is in place when
    // the values that belong to it arrive.
    int PE_POS_HMin(int layer) const { return FGeometry.value(layer, CadreValue::PE_POS_HMin); }
    void SetPE_POS_HMin(int layer, int v) { setValue(layer, CadreValue::PE_POS_HMin, v); }
    int PE_POS_HMax(int layer) const { return FGeometry.value(layer, CadreValue::PE_POS_HMax); }
    void SetPE_POS_HMax(int layer, int v) { setValue(layer, CadreValue::PE_POS_HMax, v); }
    int PE_POS_VMin(int layer) const { return FGeometry.value(layer, CadreValue::PE_POS_VMin); }
    void SetPE_POS_VMin(int layer, int v) { setValue(layer, CadreValue::PE_POS_VMin, v); }
    int PE_POS_VMax(int layer) const { return FGeometry.value(layer, CadreValue::PE_POS_VMax); }
    void SetPE_POS_VMax(int layer, int v) { setValue(layer, CadreValue::PE_POS_VMax, v); }
    int PE_SIZE_HMin(int layer) const { return FGeometry.value(layer, CadreValue::PE_SIZE_HMin); }
    void SetPE_SIZE_HMin(int layer, int v) { setValue(layer, CadreValue::PE_SIZE_HMin, v); }
    int PE_SIZE_HMax(int layer) const { return FGeometry.value(layer, CadreValue::PE_SIZE_HMax); }
    void SetPE_SIZE_HMax(int layer, int v) { setValue(layer, CadreValue::PE_SIZE_HMax, v); }
    int PE_SIZE_VMin(int layer) const { return FGeometry.value(layer, CadreValue::PE_SIZE_VMin); }
    void SetPE_SIZE_VMin(int layer, int v) { setValue(layer, CadreValue::PE_SIZE_VMin, v); }
    int PE_SIZE_VMax(int layer) const { return FGeometry.value(layer, CadreValue::PE_SIZE_VMax); }
    void SetPE_SIZE_VMax(int layer, int v) { setValue(layer, CadreValue::PE_SIZE_VMax, v); }

    QString layerCaption(int layer) const { return FGeometry.layer(layer).TabText; }
    void setLayerCaption(int layer, const QString &caption);
    // Colours are stored as 24-bit numbers with red low, while a Qt property wants a QColor.
    // Converting on each read leaves one stored number and no second copy to keep in step.
    QColor layerColour(int layer) const { return colourFromBgr(FGeometry.layer(layer).TabColorCadre); }
    void setLayerColour(int layer, const QColor &colour);
    bool layerUsed(int layer) const { return FGeometry.layer(layer).USED; }
    void setLayerUsed(int layer, bool used);
    bool layerSizeable(int layer) const { return FGeometry.layer(layer).SIZEABLE; }
    void setLayerSizeable(int layer, bool sizeable);

// Q_PROPERTY wants functions named after each layer, while the code works with indexes. The macro
// writes eight functions for a layer, and they do no more than pass the index on: with the suffix
// LogoA and the index 6, USED_DIM_LAYER_LogoA() returns layerUsed(6).
#define OSTREL_CADRE_LAYER_ACCESSORS(Suffix, Layer)                                                                    \
    QString Caption_LAYER_##Suffix() const { return layerCaption(Layer); }                                             \
    void SetCaption_LAYER_##Suffix(const QString &s) { setLayerCaption(Layer, s); }                                    \
    QColor Color_LAYER_##Suffix() const { return layerColour(Layer); }                                                 \
    void SetColor_LAYER_##Suffix(const QColor &c) { setLayerColour(Layer, c); }                                        \
    bool USED_DIM_LAYER_##Suffix() const { return layerUsed(Layer); }                                                  \
    void SetUSED_DIM_LAYER_##Suffix(bool b) { setLayerUsed(Layer, b); }                                                \
    bool SIZEABLE_DIM_LAYER_##Suffix() const { return layerSizeable(Layer); }                                          \
    void SetSIZEABLE_DIM_LAYER_##Suffix(bool b) { setLayerSizeable(Layer, b); }
    // The numbers have to agree with the suffixes. Two of them swapped would still compile, and
    // one layer's caption, colour and flags would go to another.
    OSTREL_CADRE_LAYER_ACCESSORS(FrameBack, 0)
    OSTREL_CADRE_LAYER_ACCESSORS(A, 1)
    OSTREL_CADRE_LAYER_ACCESSORS(B, 2)
    OSTREL_CADRE_LAYER_ACCESSORS(C, 3)
    OSTREL_CADRE_LAYER_ACCESSORS(D, 4)
    OSTREL_CADRE_LAYER_ACCESSORS(FrameMask, 5)
    OSTREL_CADRE_LAYER_ACCESSORS(LogoA, 6)
    OSTREL_CADRE_LAYER_ACCESSORS(LogoB, 7)
#undef OSTREL_CADRE_LAYER_ACCESSORS

    // --- Looking inside, for the owner and the tests
    const CadreLayerGeometry &Geometry() const { return FGeometry; }
    const QTimer &blinkTimer() const { return FTimer; }
    const QTimer &slideTimer() const { return FTimerSlide; }
    tClignoTrueFalse blinkPhase() const { return FClignoTrueFalse; }
    int slideX() const { return FslideX; }
    QString runningText() const { return FTextALignerDeHint; }
    // The layers the pop-up menu offers since the last press, topmost first.
    QList<int> popupLayers() const { return FPopupLayers; }
    int indexPopupOfLayerActif() const { return FIndexPopupOfLayerActif; }
    // While a move snaps: the guide lines drawn, in canvas pixels.
    std::optional<int> guideX() const { return FGuideX; }
    std::optional<int> guideY() const { return FGuideY; }
    // While a drag lasts: the held layer's place and size in output pixels, by the pointer.
    QString dragReadout() const { return FReadout; }

signals:
    void OnDIMLAYERMouseDown();
    void ONNotifyPE_POS_HEvent(int ValPE_POS_H, int ValDIMLAYER);
    void ONNotifyPE_POS_VEvent(int ValPE_POS_V, int ValDIMLAYER);
    void ONNotifyPE_SIZE_HEvent(int ValPE_SIZE_H, int ValDIMLAYER);
    void ONNotifyPE_SIZE_VEvent(int ValPE_SIZE_V, int ValDIMLAYER);
    // The button let go of whatever it held: a drag's last move has been raised.
    void dragReleased();

public slots:
    // One tick of the selection blinking.
    void blinkTick();
    // One tick of the scrolling layer list.
    void slideTick();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void setValue(int layer, CadreValue which, int v);
    void selectionChanged();
    void raise(const QList<CadreDragEvent> &events);
    void applyCursor(CadreZone zone);
    void buildPopupMenu(QPoint p);
    void openPopupMenu(const QPoint &globalPos);
    QColor panelColour() const;
    QFont slideFont() const;
    bool frameHidden(int layer) const;
    using Captions = std::array<std::optional<QPoint>, CadreLayerGeometry::LayerCount>;
    void paintLayer(QPainter &painter, int layer, const Captions &captions);

    // Holds the values, limits, captions, colours and flags of the layers along with the selection
    // and the hover count. The getters above read it at each call, so no copy of them is kept in
    // the widget.
    CadreLayerGeometry FGeometry;
    tTypePRESET FDIM_PRESET = TL_DIM_PRESET_Current;
    bool FModeAnimation = false;
    bool FDeep = false;
    QPixmap FImage;
    QString FOldCaption;
    QString FPanelText; // what the panel shows in its middle: the title, or nothing while the list scrolls
    QList<QIcon> FCustomImageList;

    // Plain members without a parent: both timers live exactly as long as the canvas and are
    // stopped when it is destroyed.
    QTimer FTimer; // selection blinking
    int old_clign = 0;
    tClignoTrueFalse FClignoTrueFalse = CTF_False;
    bool FRequestEndCligno = true;

    QTimer FTimerSlide; // scrolling layer list
    QString FTextALignerDeHint;
    QString FOLDTextALignerDeHint;
    int FslideX = 0;

    // Drag feedback, painted from here: where a move snapped, and the read-out by the pointer.
    std::optional<int> FGuideX;
    std::optional<int> FGuideY;
    QString FReadout;
    QPoint FReadoutAt;
    void updateReadout();
    void endDragFeedback();

    // A guarded pointer: it becomes null by itself when the menu is deleted, whoever deletes it,
    // so a test for null is enough before it is used.
    QPointer<QMenu> FPopupMenu;
    QList<int> FPopupLayers;
    int FIndexPopupOfLayerActif = 0;
};
