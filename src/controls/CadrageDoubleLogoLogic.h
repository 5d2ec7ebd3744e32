#pragma once

#include "EchoPacer.h"

#include <QList>
#include <QMetaType>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <QtGlobal>

#include <algorithm>
#include <array>
#include <functional>
#include <optional>
#include <vector>

// Scoped, since other controls have enumerators of the same names (_None).
// What the framing control shows: the two capture modes draw the capture window, every
// other mode draws the logo rectangles.
enum class TmodeUtilLogoFrame {
    _Normal,
    _EnregistrementLogoFixe,
    _EnregistrementLogoAnimee,
    _EnregistrementFrame,
    _EraseLogo,
    _EraseFrame
};
enum class TFORCEMismatchx { _FMIDontCare, _FMMismatch, _FMNoMismatch };
enum class TLogo1OrLogo2 { _None, _Logo1, _Logo2 };
enum class TCadrageDoubleLogoCode { _Moving, _EndMove };

Q_DECLARE_METATYPE(TmodeUtilLogoFrame)
Q_DECLARE_METATYPE(TFORCEMismatchx)
Q_DECLARE_METATYPE(TLogo1OrLogo2)
Q_DECLARE_METATYPE(TCadrageDoubleLogoCode)

// The twelve values a change is raised for, in the order of their events. The ordinal is
// also the reception code of the edge.
enum class CadrageEdge {
    LHPCAP,
    LVPCAP,
    LHSCAP,
    LVSCAP,
    LHPOS1x,
    LVPOS1x,
    LHSIZ1x,
    LVSIZ1x,
    LHPOS2x,
    LVPOS2x,
    LHSIZ2x,
    LVSIZ2x
};

// The records paced against the device's answers. The two positions of a logo share one
// record, the way they share one count.
enum class CadrageRecord { CapLeft, CapTop, CapWidth, CapHeight, Logo1, Logo2 };

enum class CadrageCursor { Default, SizeAll, Hand, SizeWE, SizeNS, SizeNWSE };

// A rectangle in paint-area pixels, right and bottom one past its outline, so right - left
// is the drawn width.
struct CadrageRect
{
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    friend bool operator==(const CadrageRect &, const CadrageRect &) = default;
};

// What one redraw paints.
struct CadrageScene
{
    struct Logo
    {
        CadrageRect edges;
        quint32 pen = 0; // 0xRRGGBB
    };
    struct Text
    {
        QPoint at; // top left of the text
        QString text;
    };
    QSize area;
    bool capture = false;
    CadrageRect window;
    QList<CadrageRect> handles; // top-right, middle right, bottom-left, middle bottom, bottom-right
    CadrageRect grip; // the filled circle at the top-left corner
    QList<Logo> logos;
    QList<Text> texts; // drawn bold
};

// The framing control without a window: paint-area size, units, the capture window and
// logo gestures, and the records that pace each edge's changes to the device's answers.
// The widget hands it pointer positions and device values and raises what it reports
// through onChange and onPointer, which run in the order the gestures and answers call
// for (an owner may answer from inside them).
class CadrageDoubleLogoLogic
{
public:
    // Capacity of one record; a full record overwrites its newest entry, so it still ends
    // on the newest value and never grows past this.
    static constexpr int RecordCapacity = 65536;
    static constexpr int AreaHeight = 255;
    // Below this distance from the window's top-left corner (a logo's) the pointer holds
    // the corner grip.
    static constexpr int GripDistance = 7;
    // Within this distance from the window's bottom-right corner a drag sizes both ways.
    static constexpr int CornerDistance = 10;

    CadrageDoubleLogoLogic();

    // --- Units
    // The integer nearest to x, a half going to the even neighbour.
    static int nearest(double x);
    // The paint area for an output picture of h x v pixels: 255 x 255 when either is 0,
    // otherwise the row of the ratio table that holds h / v, or nothing when none does.
    static std::optional<QSize> areaFor(int h, int v);
    // Pixels from a value in 1/255 of an extent of `extent` pixels.
    // Held far inside int, so that edges, rectangles and distances made from it cannot overflow.
    static int toPixels(quint32 v, int extent) { return nearest(std::min(double(v) * extent / 255.0, 1048576.0)); }
    // 1/255 value from a pixel distance; negative distances give 0.
    static quint32 toValue(int pixels, int extent);
    // A logo's left (top) edge in pixels for a position in 1/255 of its free travel.
    static double PosH(quint32 pos, int w, int extent) { return double(pos) * (extent - w) / 255.0; }
    // Back: the position for a left edge at x; 0 when the logo fills the extent.
    static double DposH(int x, int w, int extent);
    // Index of the next entry to raise after raising entry r of a record of n entries:
    // capture positions round the half-way step, logo positions truncate it. A rounded
    // step may jump past the newest entry, which is where the operator let go: it stops
    // on that entry instead, so the window always ends where it was dropped.
    static int nextCapturePosition(int r, int n)
    {
        return std::min(r + nearest((n + 1 - r) / 2.0), std::max(r + 1, n - 1));
    }
    static int nextLogoPosition(int r, int n) { return r + (n + 1 - r) / 2; }
    static bool mismatch(TFORCEMismatchx force, int outputH, int outputV, int pixels, int lines);

    // --- Callbacks, run synchronously
    std::function<void(CadrageEdge, TCadrageDoubleLogoCode)> onChange;
    std::function<void(TLogo1OrLogo2, int, int)> onPointer;

    // --- Properties
    TmodeUtilLogoFrame LMODE() const { return FLMODE; }
    void DISPLAY_LMODE(TmodeUtilLogoFrame mode);
    static bool isCaptureMode(TmodeUtilLogoFrame m)
    {
        return m == TmodeUtilLogoFrame::_EnregistrementLogoFixe || m == TmodeUtilLogoFrame::_EnregistrementLogoAnimee;
    }
    bool captureMode() const { return isCaptureMode(FLMODE); }

    // The device's values of the capture window edges, in 1/255 of the area. Each is the
    // answer to that edge's last change and paces its record.
    void DISPLAY_LHPCAP(quint32 v);
    void DISPLAY_LVPCAP(quint32 v);
    void DISPLAY_LHSCAP(quint32 v);
    void DISPLAY_LVSCAP(quint32 v);
    // Logo positions in 1/255 of the free travel, sizes in 1/255 of the area.
    void DISPLAY_LHPOS1x(quint32 v) { logoPosition(0, true, v); }
    void DISPLAY_LVPOS1x(quint32 v) { logoPosition(0, false, v); }
    void DISPLAY_LHSIZ1x(quint32 v) { logoSize(0, true, v); }
    void DISPLAY_LVSIZ1x(quint32 v) { logoSize(0, false, v); }
    void DISPLAY_LHPOS2x(quint32 v) { logoPosition(1, true, v); }
    void DISPLAY_LVPOS2x(quint32 v) { logoPosition(1, false, v); }
    void DISPLAY_LHSIZ2x(quint32 v) { logoSize(1, true, v); }
    void DISPLAY_LVSIZ2x(quint32 v) { logoSize(1, false, v); }

    // The capture window's values as last reported or raised, 1/255 of the area.
    quint32 LHPCAP() const { return FLHPCAP; }
    quint32 LVPCAP() const { return FLVPCAP; }
    quint32 LHSCAP() const { return FLHSCAP; }
    quint32 LVSCAP() const { return FLVSCAP; }
    // The capture window as drawn, in pixels.
    QRect drawnWindow() const { return QRect(PLHPCAP, PLVPCAP, PLHSCAP, PLVSCAP); }
    // Logo positions (1/255 of the travel) and sizes (pixels).
    quint32 LHPOS1x() const { return FLogos[0].pos[0]; }
    quint32 LVPOS1x() const { return FLogos[0].pos[1]; }
    quint32 LHSIZ1x() const { return FLogos[0].sizePixels[0]; }
    quint32 LVSIZ1x() const { return FLogos[0].sizePixels[1]; }
    quint32 LHPOS2x() const { return FLogos[1].pos[0]; }
    quint32 LVPOS2x() const { return FLogos[1].pos[1]; }
    quint32 LHSIZ2x() const { return FLogos[1].sizePixels[0]; }
    quint32 LVSIZ2x() const { return FLogos[1].sizePixels[1]; }
    // Any edge's value through its property, as the owner reads it inside a change.
    quint32 value(CadrageEdge e) const;

    // The outline colour choice, 0xRRGGBB or one of the two markers below.
    static constexpr quint32 ColorNone = 0x1FFFFFFF;
    static constexpr quint32 ColorDefault = 0x20000000;
    quint32 Color() const { return FColor; }
    void setColor(quint32 c) { FColor = c; }
    bool Logo1() const { return FLogos[0].shown; }
    void setLogo1(bool on);
    bool Logo2() const { return FLogos[1].shown; }
    void setLogo2(bool on);
    int TotalLogoPossible() const { return FTotalLogoPossible; }
    void setTotalLogoPossible(int n) { FTotalLogoPossible = n; }
    int NumLogo() const { return FNumLogo; }
    void setNumLogo(int n) { FNumLogo = n; }
    quint16 PIXELSIZ1() const { return FPIXELSIZ1; }
    void setPIXELSIZ1(quint16 v);
    quint16 LINESIZ1() const { return FLINESIZ1; }
    void setLINESIZ1(quint16 v);
    quint16 PIXELSIZ2() const { return FPIXELSIZ2; }
    void setPIXELSIZ2(quint16 v);
    quint16 LINESIZ2() const { return FLINESIZ2; }
    void setLINESIZ2(quint16 v);
    quint16 OHSIZx() const { return FOHSIZx; }
    void setOHSIZx(quint16 v);
    quint16 OVSIZx() const { return FOVSIZx; }
    void setOVSIZx(quint16 v);
    // The widest the area may be where it is placed (0: as wide as its row says). A wider
    // row is scaled down whole, its ratio kept, so the picture stays true and its place
    // in the window does not grow with the output's format.
    int maxAreaWidth() const { return FMaxAreaWidth; }
    void setMaxAreaWidth(int width);
    // The area of a row within a width limit.
    static QSize fitted(QSize area, int maxWidth);
    TFORCEMismatchx FORCEMismatch1() const { return FFORCEMismatch1; }
    void setFORCEMismatch1(TFORCEMismatchx f);
    TFORCEMismatchx FORCEMismatch2() const { return FFORCEMismatch2; }
    void setFORCEMismatch2(TFORCEMismatchx f);
    bool Mismatch1() const { return FMismatch1; }
    bool Mismatch2() const { return FMismatch2; }
    bool EnabledMouseUp() const { return FEnabledMouseUp; }
    void setEnabledMouseUp(bool on) { FEnabledMouseUp = on; }
    TLogo1OrLogo2 Logo1OrLogo2() const { return FLogo1OrLogo2; }

    QSize area() const { return FArea; }
    CadrageCursor cursor() const { return FCursor; }
    // Set by every change that calls for a redraw; the widget takes it after each call.
    bool takeRedraw()
    {
        const bool r = FRedraw;
        FRedraw = false;
        return r;
    }

    // --- Pointer, in paint-area pixels. leftAlone: the left button and nothing else is
    // down, no key either; idle: no button and no key.
    void PaintBox1MouseDown(int X, int Y, bool leftAlone);
    void PaintBox1MouseMove(int X, int Y, bool leftAlone, bool idle);
    void PaintBox1MouseUp();

    // --- Hit tests on the logos as drawn (index 0 or 1)
    CadrageRect logoEdges(int logo) const;
    bool PointInCadre(int logo, int X, int Y) const;
    bool PointSuperieurGaucheCadre(int logo, int X, int Y) const;

    // --- Pacing
    // Values recorded for the record and not yet finished with.
    int recordLength(CadrageRecord r) const;
    // A raised value of the record has had no answer yet.
    bool awaitingAnswer(CadrageRecord r) const;
    // The record's answer did not come in time: its newest values are raised and the
    // record ends, so one lost answer cannot hold the edge still.
    void answerTimeout(CadrageRecord r);
    // The device is gone: nothing will answer, every record ends without raising.
    void ClearRecords();
    // Bytes the records hold on the heap; nothing at rest.
    std::size_t recordBytes() const;

    CadrageScene scene() const;

private:
    struct Logo
    {
        bool shown = false;
        std::array<quint32, 2> pos{}; // left, top: 1/255 of the free travel
        std::array<quint32, 2> size255{}; // width, height as last given, 1/255 of the area
        std::array<quint32, 2> sizePixels{};
        bool ALL_dir = false;
        bool down_NS = false;
        bool down_OE = false;
        bool down_NWSE = false;
        bool CLICK = false;
        int NEW_X = 0;
        int NEW_Y = 0;
    };

    void raise(CadrageEdge e, TCadrageDoubleLogoCode code)
    {
        if (onChange)
            onChange(e, code);
    }
    int areaW() const { return FArea.width(); }
    int areaH() const { return FArea.height(); }
    // The records: the capture edges' keyed by their CadrageRecord, and the logos' move
    // records, one per position (LogoKeys + logo x 2, + 1 for the top) that start and end
    // together, the way the two positions share one count.
    static constexpr int LogoKeys = 4;
    static int nextEntry(quint64 key, int r, int n);
    bool recording(CadrageRecord r) const { return recordLength(r) > 0; }
    static EchoPacer::Key logoKey(int logo, int d) { return EchoPacer::Key(LogoKeys + 2 * logo + d); }
    quint32 &capField(CadrageEdge e);

    void Gestion_AspectRatio_Fenetre();
    void Gestion_PixelLineSiz();
    void resizeLogos();
    void captureReception(CadrageEdge e);
    void logoPosition(int logo, bool horizontal, quint32 v);
    void logoSize(int logo, bool horizontal, quint32 v);
    void captureMove(int X, int Y, bool leftAlone);
    void logoMove(int X, int Y, bool leftAlone, bool idle);
    void recordSize(CadrageEdge e, quint32 v);
    bool insideWindow(int X, int Y) const;
    bool pointerCursor() const
    {
        return FCursor == CadrageCursor::Default || FCursor == CadrageCursor::SizeAll || FCursor == CadrageCursor::Hand;
    }

    TmodeUtilLogoFrame FLMODE = TmodeUtilLogoFrame::_Normal;
    QSize FArea{255, 255};
    int FMaxAreaWidth = 0;
    quint32 FLHPCAP = 0, FLVPCAP = 0, FLHSCAP = 0, FLVSCAP = 0;
    int PLHPCAP = 0, PLVPCAP = 0, PLHSCAP = 0, PLVSCAP = 0;
    quint32 FColor = 0;
    std::array<Logo, 2> FLogos;
    quint16 FPIXELSIZ1 = 0, FLINESIZ1 = 0, FPIXELSIZ2 = 0, FLINESIZ2 = 0;
    quint16 FOHSIZx = 0, FOVSIZx = 0;
    EchoPacer FRecords;
    bool ALL_dir = false;
    bool down_NS = false;
    bool down_OE = false;
    bool down_NWSE = false;
    bool CLICK = false;
    int NEW_X = 0;
    int NEW_Y = 0;
    int FTotalLogoPossible = 0;
    int FNumLogo = 1;
    bool FMismatch1 = false, FMismatch2 = false;
    TFORCEMismatchx FFORCEMismatch1 = TFORCEMismatchx::_FMIDontCare, FFORCEMismatch2 = TFORCEMismatchx::_FMIDontCare;
    TLogo1OrLogo2 FLogo1OrLogo2 = TLogo1OrLogo2::_None;
    bool FEnabledMouseUp = true;
    CadrageCursor FCursor = CadrageCursor::Default;
    bool FRedraw = false;
};
