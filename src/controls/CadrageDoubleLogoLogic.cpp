/*
 * Turns pointer gestures on a reduced picture of the output into new edge values for a capture
 * window or two logos, and turns the values the device reports into rectangles and texts to draw.
 * A pointer call picks the gesture from the position and from drag flags kept between calls,
 * enters the new value in FRecords and raises it; the DISPLAY_ call that brings the answer lets
 * the next recorded value go. Positions are in 1/255 and pixels derive from FArea, so the area
 * must be known before anything is converted. The capture window is drawn and hit-tested from the
 * pixels of its last DISPLAY_ calls, whereas a logo is placed from its latest position, answered
 * or not.
 */
#include "CadrageDoubleLogoLogic.h"

#include <algorithm>
#include <cmath>

namespace {

// Aspect ratios the paint area knows, and its width for each; the height is always 255.
// A ratio belongs to a row when it lies within RatioTolerance of it.
struct AreaRow
{
    double ratio;
    int width;
};
constexpr AreaRow AreaRows[] = {{1.33, 340}, {1.5, 382}, {1.77, 453}, {3.0, 765}, {0.0, 255}};
// With 0.085 the bands of 1.33 and 1.5 meet at 1.415. A wider tolerance would make them overlap,
// and the earlier row would then win.
constexpr double RatioTolerance = 0.085;

double distance(int x1, int y1, int x2, int y2)
{
    return std::hypot(double(x1) - x2, double(y1) - y2);
}

// Relies on CadrageEdge listing four edges per logo: horizontal position, vertical position, then
// the two sizes. Logo index 1 with offset 1 lies 5 places after LHPOS1x; value() undoes the same
// layout.
CadrageEdge logoEdge(int logo, int offset)
{
    return CadrageEdge(int(CadrageEdge::LHPOS1x) + 4 * logo + offset);
}

} // namespace

CadrageDoubleLogoLogic::CadrageDoubleLogoLogic()
    // The owner raises what the records send, so the pacers send nothing themselves; its
    // timers measure the answers' time.
    : FRecords(PacingRule::record(&CadrageDoubleLogoLogic::nextEntry, RecordCapacity))
{
    // Gives the area its first size, then drops the repaint this asks for, so a new object starts
    // with nothing pending.
    Gestion_AspectRatio_Fenetre();
    FRedraw = false;
}

// nearbyint follows the current rounding mode, by default halves to the even neighbour: 2.5 gives
// 2 and 3.5 gives 4.
int CadrageDoubleLogoLogic::nearest(double x)
{
    return int(std::nearbyint(x));
}

// Returns the first row whose band holds h / v, both bounds excluded. 1920 x 1080 gives 1.778 and
// so 453 x 255; 1920 x 1200 gives 1.6, which falls between the bands of 1.5 and 1.77 and returns
// nothing.
std::optional<QSize> CadrageDoubleLogoLogic::areaFor(int h, int v)
{
    // A zero size has no ratio; a square area stands in and the division by zero is avoided.
    if (h == 0 || v == 0)
        return QSize(255, AreaHeight);
    const double r = double(h) / double(v);
    for (const AreaRow &row : AreaRows)
        if (row.ratio - RatioTolerance < r && r < row.ratio + RatioTolerance)
            return QSize(row.width, AreaHeight);
    return std::nullopt;
}

// Pixels to 1/255 of the extent, e.g. 120 pixels of 340 give 90. Negative pixels count as 0, but
// nothing caps the top, so callers clamp the pointer to the area first.
quint32 CadrageDoubleLogoLogic::toValue(int pixels, int extent)
{
    if (extent <= 0)
        return 0;
    return quint32(nearest(double(std::max(pixels, 0)) * 255.0 / extent));
}

// A logo's position is a share of the room left beside it, not of the whole extent: with an extent
// of 453 and a logo 153 wide, x = 100 gives 100 * 255 / 300 = 85. A logo wider than the extent
// gives a negative result, which logoMove clamps.
double CadrageDoubleLogoLogic::DposH(int x, int w, int extent)
{
    // A logo that fills the extent has no room to move, and the division below would be by zero.
    if (extent == w)
        return 0;
    return double(x) * 255.0 / double(extent - w);
}

bool CadrageDoubleLogoLogic::mismatch(TFORCEMismatchx force, int outputH, int outputV, int pixels, int lines)
{
    // A forced state decides alone, whatever the sizes are; they are compared only under
    // _FMIDontCare.
    if (force != TFORCEMismatchx::_FMIDontCare)
        return force == TFORCEMismatchx::_FMMismatch;
    // One dimension too large is enough: 1920 x 1088 on an output of 1920 x 1080 is a mismatch,
    // while an equal size fits.
    return outputH < pixels || outputV < lines;
}

// --- Properties

void CadrageDoubleLogoLogic::DISPLAY_LMODE(TmodeUtilLogoFrame mode)
{
    FLMODE = mode;
    // Every mode change repaints: the area may keep its size while the picture changes
    // from the capture window to the logos.
    FRedraw = true;
    Gestion_AspectRatio_Fenetre();
}

void CadrageDoubleLogoLogic::DISPLAY_LHPCAP(quint32 v)
{
    FLHPCAP = v;
    // The pixels come from the reported value and are taken before captureReception, which may
    // replace the field with the next value to send. The drawn window and its grips therefore stay
    // where the device says, even when the pointer is ahead.
    PLHPCAP = toPixels(v, areaW());
    captureReception(CadrageEdge::LHPCAP);
}

void CadrageDoubleLogoLogic::DISPLAY_LVPCAP(quint32 v)
{
    FLVPCAP = v;
    PLVPCAP = toPixels(v, areaH());
    captureReception(CadrageEdge::LVPCAP);
}

void CadrageDoubleLogoLogic::DISPLAY_LHSCAP(quint32 v)
{
    FLHSCAP = v;
    PLHSCAP = toPixels(v, areaW());
    captureReception(CadrageEdge::LHSCAP);
}

void CadrageDoubleLogoLogic::DISPLAY_LVSCAP(quint32 v)
{
    FLVSCAP = v;
    PLVSCAP = toPixels(v, areaH());
    captureReception(CadrageEdge::LVSCAP);
}

// Meant for the four capture edges; every other edge ends up at the left position through the
// default.
quint32 &CadrageDoubleLogoLogic::capField(CadrageEdge e)
{
    switch (e) {
    case CadrageEdge::LVPCAP:
        return FLVPCAP;
    case CadrageEdge::LHSCAP:
        return FLHSCAP;
    case CadrageEdge::LVSCAP:
        return FLVSCAP;
    default:
        return FLHPCAP;
    }
}

quint32 CadrageDoubleLogoLogic::value(CadrageEdge e) const
{
    // Edges 0 to 3 are the capture window, then come four per logo. Edge 9 gives (9 - 4) / 4 =
    // logo index 1 and (9 - 4) % 4 = 1, its vertical position. Logo sizes are returned in pixels,
    // not in 1/255.
    const int i = int(e);
    if (i < 4)
        return std::array<quint32, 4>{FLHPCAP, FLVPCAP, FLHSCAP, FLVSCAP}[size_t(i)];
    const Logo &logo = FLogos[size_t((i - 4) / 4)];
    const int k = (i - 4) % 4;
    return k < 2 ? logo.pos[size_t(k)] : logo.sizePixels[size_t(k - 2)];
}

void CadrageDoubleLogoLogic::setLogo1(bool on)
{
    FLogos[0].shown = on;
    FRedraw = true;
}

void CadrageDoubleLogoLogic::setLogo2(bool on)
{
    FLogos[1].shown = on;
    FRedraw = true;
}

void CadrageDoubleLogoLogic::setPIXELSIZ1(quint16 v)
{
    FPIXELSIZ1 = v;
    Gestion_PixelLineSiz();
}

void CadrageDoubleLogoLogic::setLINESIZ1(quint16 v)
{
    FLINESIZ1 = v;
    Gestion_PixelLineSiz();
}

void CadrageDoubleLogoLogic::setPIXELSIZ2(quint16 v)
{
    FPIXELSIZ2 = v;
    Gestion_PixelLineSiz();
}

void CadrageDoubleLogoLogic::setLINESIZ2(quint16 v)
{
    FLINESIZ2 = v;
    Gestion_PixelLineSiz();
}

void CadrageDoubleLogoLogic::setOHSIZx(quint16 v)
{
    // Width and height arrive one at a time, so the ratio can be a passing one. Going from 1920 x
    // 1080 to 1280 x 1024, the width alone gives 1280 / 1080 = 1.185, which no row holds, and the
    // area stays until the height brings 1.25.
    FOHSIZx = v;
    Gestion_PixelLineSiz();
    Gestion_AspectRatio_Fenetre();
}

void CadrageDoubleLogoLogic::setOVSIZx(quint16 v)
{
    FOVSIZx = v;
    Gestion_PixelLineSiz();
    Gestion_AspectRatio_Fenetre();
}

void CadrageDoubleLogoLogic::setFORCEMismatch1(TFORCEMismatchx f)
{
    FFORCEMismatch1 = f;
    Gestion_PixelLineSiz();
}

void CadrageDoubleLogoLogic::setFORCEMismatch2(TFORCEMismatchx f)
{
    FFORCEMismatch2 = f;
    Gestion_PixelLineSiz();
}

// Must run after each change of an output size, logo size or forced state, since scene() reads the
// stored flags and does not compare again.
void CadrageDoubleLogoLogic::Gestion_PixelLineSiz()
{
    FMismatch1 = mismatch(FFORCEMismatch1, FOHSIZx, FOVSIZx, FPIXELSIZ1, FLINESIZ1);
    FMismatch2 = mismatch(FFORCEMismatch2, FOHSIZx, FOVSIZx, FPIXELSIZ2, FLINESIZ2);
}

void CadrageDoubleLogoLogic::Gestion_AspectRatio_Fenetre()
{
    const std::optional<QSize> row = areaFor(FOHSIZx, FOVSIZx);
    if (row) {
        // The area comes first: resizeLogos converts with its width and height.
        FArea = fitted(*row, FMaxAreaWidth);
        resizeLogos();
        FRedraw = true;
    } else if (captureMode()) {
        // The capture window is drawn from its own pixels, which stay as they are.
        FRedraw = true;
    }
    // Otherwise no row holds the ratio: the area and what it shows stay as they were.
}

// Narrows the area to the limit and keeps its proportions: 765 x 255 under a limit of 382 becomes
// 382 x 127. A limit of 0 or less means no limit.
QSize CadrageDoubleLogoLogic::fitted(QSize area, int maxWidth)
{
    if (maxWidth <= 0 || area.width() <= maxWidth)
        return area;
    return QSize(maxWidth, nearest(double(area.height()) * maxWidth / area.width()));
}

void CadrageDoubleLogoLogic::setMaxAreaWidth(int width)
{
    // The fit starts again from the table's row, not from the present area, so raising the limit
    // gives back the size a lower one took away.
    FMaxAreaWidth = width;
    Gestion_AspectRatio_Fenetre();
}

void CadrageDoubleLogoLogic::resizeLogos()
{
    // From the sizes as given, so that changing the area back and forth never compounds
    // the rounding.
    for (Logo &logo : FLogos) {
        logo.sizePixels[0] = quint32(toPixels(logo.size255[0], areaW()));
        logo.sizePixels[1] = quint32(toPixels(logo.size255[1], areaH()));
    }
}

// --- Records

int CadrageDoubleLogoLogic::nextEntry(quint64 key, int r, int n)
{
    // The key order carries meaning: left and top come before CapWidth, the sizes follow, and the
    // logo keys start at LogoKeys.
    if (key >= quint64(LogoKeys))
        return nextLogoPosition(r, n);
    // Sizes are recorded one value at a time.
    return key < quint64(CadrageRecord::CapWidth) ? nextCapturePosition(r, n) : r + 1;
}

void CadrageDoubleLogoLogic::captureReception(CadrageEdge e)
{
    // The field holds the reported value on entry and, if the record has more to send, the next
    // value afterwards, so the getter read inside the change event gives what must go out. Using
    // the edge as key requires CadrageEdge and CadrageRecord to number the capture edges alike.
    if (const std::optional<int> next = FRecords.reported(EchoPacer::Key(e), int(capField(e)))) {
        capField(e) = quint32(*next);
        FRedraw = true;
        raise(e, TCadrageDoubleLogoCode::_Moving);
    }
    FRedraw = true;
}

void CadrageDoubleLogoLogic::logoPosition(int logo, bool horizontal, quint32 v)
{
    Logo &L = FLogos[size_t(logo)];
    const int d = horizontal ? 0 : 1;
    L.pos[size_t(d)] = v;
    const EchoPacer::Key key = logoKey(logo, d);
    // Read before reported(), which can end the record. Afterwards an answer that ended a drag
    // would look like a value that came with no drag running.
    const bool moving = FRecords.onItsWay(key);
    if (const std::optional<int> next = FRecords.reported(key, int(v))) {
        L.pos[size_t(d)] = quint32(*next);
        FRedraw = true;
        raise(logoEdge(logo, d), TCadrageDoubleLogoCode::_Moving);
    } else if (moving) {
        // One position's record ended: the other's ends with it.
        FRecords.end(logoKey(logo, 1 - d));
    }
    FRedraw = true;
}

void CadrageDoubleLogoLogic::logoSize(int logo, bool horizontal, quint32 v)
{
    // Sizes are never dragged, so nothing is ever recorded for them to pace.
    Logo &L = FLogos[size_t(logo)];
    const size_t d = horizontal ? 0 : 1;
    // Both forms are kept: the size as given is what resizeLogos converts again when the area
    // changes, and the pixels serve drawing and hit tests.
    L.size255[d] = v;
    L.sizePixels[d] = quint32(toPixels(v, horizontal ? areaW() : areaH()));
    FRedraw = true;
}

int CadrageDoubleLogoLogic::recordLength(CadrageRecord r) const
{
    // logoMove enters both positions of a logo together, so the horizontal record stands for the
    // pair.
    if (r == CadrageRecord::Logo1 || r == CadrageRecord::Logo2)
        return FRecords.recordLength(logoKey(r == CadrageRecord::Logo1 ? 0 : 1, 0));
    return FRecords.recordLength(EchoPacer::Key(r));
}

bool CadrageDoubleLogoLogic::awaitingAnswer(CadrageRecord r) const
{
    if (r == CadrageRecord::Logo1 || r == CadrageRecord::Logo2) {
        const int logo = r == CadrageRecord::Logo1 ? 0 : 1;
        // The two positions are answered separately, so the logo waits as long as either is
        // outstanding.
        return FRecords.onItsWay(logoKey(logo, 0)) || FRecords.onItsWay(logoKey(logo, 1));
    }
    return FRecords.onItsWay(EchoPacer::Key(r));
}

void CadrageDoubleLogoLogic::answerTimeout(CadrageRecord r)
{
    if (r == CadrageRecord::Logo1 || r == CadrageRecord::Logo2) {
        const int logo = r == CadrageRecord::Logo1 ? 0 : 1;
        Logo &L = FLogos[size_t(logo)];
        // Both records are expired before either result is tested, so an early return cannot leave
        // one of them waiting.
        const std::optional<int> h = FRecords.expire(logoKey(logo, 0));
        const std::optional<int> v = FRecords.expire(logoKey(logo, 1));
        if (!h || !v)
            return;
        // Both positions are stored before the first event, so an owner that reads the pair there
        // gets the new one in full.
        L.pos = {quint32(*h), quint32(*v)};
        raise(logoEdge(logo, 0), TCadrageDoubleLogoCode::_Moving);
        raise(logoEdge(logo, 1), TCadrageDoubleLogoCode::_Moving);
        return;
    }
    // The cast holds only for the capture records, which share their numbers with the edges; the
    // logos have returned above.
    const CadrageEdge e = CadrageEdge(int(r));
    const std::optional<int> newest = FRecords.expire(EchoPacer::Key(r));
    if (!newest)
        return;
    capField(e) = quint32(*newest);
    raise(e, TCadrageDoubleLogoCode::_Moving);
}

void CadrageDoubleLogoLogic::ClearRecords()
{
    // Raises nothing and leaves the values and drag flags alone, so a gesture still held can start
    // new records.
    FRecords.clear();
}

std::size_t CadrageDoubleLogoLogic::recordBytes() const
{
    return FRecords.recordBytes();
}

// --- Pointer

bool CadrageDoubleLogoLogic::insideWindow(int X, int Y) const
{
    // Leaves the last quarter of the width and height to the resize bands: with a left of 100 and
    // a width of 200, X from 101 to 249 is inside and 250 belongs to the right band.
    return PLHPCAP < X && X < PLHPCAP + 0.75 * PLHSCAP && PLVPCAP < Y && Y < PLVPCAP + 0.75 * PLVSCAP;
}

void CadrageDoubleLogoLogic::PaintBox1MouseDown(int X, int Y, bool leftAlone)
{
    X = std::clamp(X, 0, areaW());
    Y = std::clamp(Y, 0, areaH());
    if (!leftAlone)
        return;
    if (captureMode()) {
        if (insideWindow(X, Y)) {
            ALL_dir = true;
            CLICK = true;
            // Remembers where in the window it was seized, so that it does not jump to the
            // pointer: pressed at 130 with the left at 100, the offset is 30, and a pointer at 150
            // later puts the left at 120.
            NEW_X = X - PLHPCAP;
            NEW_Y = Y - PLVPCAP;
        }
        return;
    }
    if (FNumLogo != 1 && FNumLogo != 2)
        return;
    const int k = FNumLogo - 1;
    // The top-left grip reaches outside the rectangle, so it is tested as well. The offset is then
    // negative when the press is left of or above the corner.
    if (PointInCadre(k, X, Y) || PointSuperieurGaucheCadre(k, X, Y)) {
        Logo &L = FLogos[size_t(k)];
        const CadrageRect edges = logoEdges(k);
        L.ALL_dir = true;
        L.CLICK = true;
        L.NEW_X = X - edges.left;
        L.NEW_Y = Y - edges.top;
    }
}

void CadrageDoubleLogoLogic::PaintBox1MouseMove(int X, int Y, bool leftAlone, bool idle)
{
    if (captureMode())
        captureMove(X, Y, leftAlone);
    else
        logoMove(X, Y, leftAlone, idle);
}

void CadrageDoubleLogoLogic::PaintBox1MouseUp()
{
    // The flags are copied and cleared before anything is raised: the gesture is over for an owner
    // that calls back from the event, and also when EnabledMouseUp is off. The records are left
    // alone, so values still waiting go out as answers come. Logo drags raise no _EndMove.
    const bool oe = down_OE, ns = down_NS, nwse = down_NWSE, all = ALL_dir;
    ALL_dir = down_NS = down_OE = down_NWSE = CLICK = false;
    for (Logo &L : FLogos)
        L.ALL_dir = L.down_NS = L.down_OE = L.down_NWSE = L.CLICK = false;
    if (!FEnabledMouseUp)
        return;
    if (oe)
        raise(CadrageEdge::LHSCAP, TCadrageDoubleLogoCode::_EndMove);
    if (ns)
        raise(CadrageEdge::LVSCAP, TCadrageDoubleLogoCode::_EndMove);
    if (nwse) {
        raise(CadrageEdge::LHSCAP, TCadrageDoubleLogoCode::_EndMove);
        raise(CadrageEdge::LVSCAP, TCadrageDoubleLogoCode::_EndMove);
    }
    if (all) {
        raise(CadrageEdge::LHPCAP, TCadrageDoubleLogoCode::_EndMove);
        raise(CadrageEdge::LVPCAP, TCadrageDoubleLogoCode::_EndMove);
    }
}

void CadrageDoubleLogoLogic::recordSize(CadrageEdge e, quint32 v)
{
    // Only ever called with the edge's record empty, so the value starts a record and goes.
    FRecords.move(EchoPacer::Key(e), int(v));
    capField(e) = v;
}

void CadrageDoubleLogoLogic::captureMove(int X, int Y, bool leftAlone)
{
    const int W = areaW(), H = areaH();
    X = std::clamp(X, 0, W);
    Y = std::clamp(Y, 0, H);
    FLogo1OrLogo2 = TLogo1OrLogo2::_None;

    // Where the pointer's handling goes on; every path ends with the move.
    enum class Step { Grips, Width, HeightTest, HeightHeld, CornerTest, Corner, Move };
    // A resize already held skips the hit tests, so the pointer may leave the band without losing
    // it. Width and height are held this way only while the pointer is right of the left edge or
    // below the top edge, which keeps the measured size at one pixel or more.
    Step step = Step::Grips;
    if (down_OE && X > PLHPCAP)
        step = Step::Width;
    else if (down_NS && Y > PLVPCAP)
        step = Step::HeightHeld;
    else if (down_NWSE)
        step = Step::Corner;

    if (step == Step::Grips) {
        // After a press inside the window, X and Y stand for the wanted top-left corner, no longer
        // for the pointer. At the start of the drag they equal the present corner, so the grip
        // test below succeeds at once.
        if (CLICK) {
            X -= NEW_X;
            Y -= NEW_Y;
        }
        if (distance(X, Y, PLHPCAP, PLVPCAP) < GripDistance
            || (ALL_dir && leftAlone && FCursor == CadrageCursor::SizeAll)) {
            // Hovering sets ALL_dir too, so the flag alone proves no drag. The held-drag tests
            // also want the left button and the cursor left by the previous move, which keeps a
            // fast pointer attached once it has outrun the window.
            ALL_dir = true;
            FCursor = CLICK ? CadrageCursor::Hand : CadrageCursor::SizeAll;
            step = Step::Move;
        } else if (insideWindow(X, Y) || (ALL_dir && leftAlone && FCursor == CadrageCursor::Hand)) {
            ALL_dir = true;
            FCursor = CadrageCursor::Hand;
            step = Step::Move;
        } else {
            FCursor = CadrageCursor::Default;
            // The right band reaches the area's right edge.
            const bool rightBand =
                PLVPCAP < Y && Y < PLVPCAP + 0.75 * PLVSCAP && X >= PLHPCAP + 0.75 * PLHSCAP;
            step = rightBand ? Step::Width : Step::HeightTest;
        }
    }

    if (step == Step::Width) {
        FCursor = CadrageCursor::SizeWE;
        // A width waits until no left position is outstanding, and records one value at a
        // time.
        if (leftAlone && !recording(CadrageRecord::CapWidth) && !recording(CadrageRecord::CapLeft)) {
            down_OE = true;
            // Measured from the last reported left edge, which is why an outstanding left blocks
            // it. With the left at 100, X = 220 and an area 340 wide, the width is 120 * 255 / 340
            // = 90. Pointer moves made while a width is outstanding are not recorded; the first
            // one after the answer measures afresh.
            recordSize(CadrageEdge::LHSCAP, toValue(X - PLHPCAP, W));
            raise(CadrageEdge::LHSCAP, TCadrageDoubleLogoCode::_Moving);
        }
        // Without a held width drag the later tests still run, so close to the bottom-right corner
        // the cursor can change to the diagonal one.
        step = down_OE ? Step::Move : Step::HeightTest;
    }

    if (step == Step::HeightTest || step == Step::HeightHeld) {
        // The bottom band reaches the area's bottom edge.
        const bool bottomBand = step == Step::HeightHeld
            || (PLHPCAP < X && X < PLHPCAP + 0.75 * PLHSCAP && Y >= PLVPCAP + 0.75 * PLVSCAP);
        step = Step::CornerTest;
        if (bottomBand) {
            FCursor = CadrageCursor::SizeNS;
            if (leftAlone && !recording(CadrageRecord::CapHeight) && !recording(CadrageRecord::CapTop)) {
                down_NS = true;
                // Recorded before it is raised, so an answer written back from inside the event
                // finds its record.
                recordSize(CadrageEdge::LVSCAP, toValue(Y - PLVPCAP, H));
                raise(CadrageEdge::LVSCAP, TCadrageDoubleLogoCode::_Moving);
            }
            if (down_NS)
                step = Step::Move;
        }
    }

    if (step == Step::CornerTest)
        step = distance(X, Y, PLHPCAP + PLHSCAP, PLVPCAP + PLVSCAP) >= CornerDistance ? Step::Move : Step::Corner;

    if (step == Step::Corner) {
        FCursor = CadrageCursor::SizeNWSE;
        if (leftAlone && !recording(CadrageRecord::CapWidth) && !recording(CadrageRecord::CapHeight)
            && !recording(CadrageRecord::CapLeft) && !recording(CadrageRecord::CapTop)) {
            down_NWSE = true;
            // Both sizes are recorded before either is raised: the first event already reads the
            // new pair. A pointer left of or above the window gives 0, since toValue lifts
            // negative pixels.
            recordSize(CadrageEdge::LHSCAP, toValue(X - PLHPCAP, W));
            recordSize(CadrageEdge::LVSCAP, toValue(Y - PLVPCAP, H));
            raise(CadrageEdge::LHSCAP, TCadrageDoubleLogoCode::_Moving);
            raise(CadrageEdge::LVSCAP, TCadrageDoubleLogoCode::_Moving);
        }
    }

    // The move: the window's top-left corner follows the pointer, positions waiting until
    // no size is outstanding.
    X = std::clamp(X, 0, W);
    // Clamped a second time because the grab offset may have led outside the area: a pointer at 10
    // with an offset of 30 gives -20, which becomes 0.
    Y = std::clamp(Y, 0, H);
    if (!(pointerCursor() && leftAlone && !recording(CadrageRecord::CapWidth) && !recording(CadrageRecord::CapHeight)))
        return;
    const quint32 x = toValue(X, W);
    const quint32 y = toValue(Y, H);
    // With no record running, a position that differs from the current value starts one and goes
    // out at once. An unchanged one is dropped, so a still pointer sends nothing.
    if (!recording(CadrageRecord::CapLeft) && x != FLHPCAP) {
        FRecords.move(EchoPacer::Key(CadrageRecord::CapLeft), int(x));
        FLHPCAP = x;
        raise(CadrageEdge::LHPCAP, TCadrageDoubleLogoCode::_Moving);
    }
    if (!recording(CadrageRecord::CapTop) && y != FLVPCAP) {
        FRecords.move(EchoPacer::Key(CadrageRecord::CapTop), int(y));
        FLVPCAP = y;
        raise(CadrageEdge::LVPCAP, TCadrageDoubleLogoCode::_Moving);
    }
    // Equal consecutive positions are not recorded.
    if (recording(CadrageRecord::CapLeft) && int(x) != FRecords.newest(EchoPacer::Key(CadrageRecord::CapLeft)))
        FRecords.move(EchoPacer::Key(CadrageRecord::CapLeft), int(x));
    // With a record running, the value is only entered; captureReception raises it later, or
    // answerTimeout does if no answer comes.
    if (recording(CadrageRecord::CapTop) && int(y) != FRecords.newest(EchoPacer::Key(CadrageRecord::CapTop)))
        FRecords.move(EchoPacer::Key(CadrageRecord::CapTop), int(y));
}

CadrageRect CadrageDoubleLogoLogic::logoEdges(int logo) const
{
    const Logo &L = FLogos[size_t(logo)];
    const int w = int(L.sizePixels[0]), h = int(L.sizePixels[1]);
    const double x = PosH(L.pos[0], w, areaW());
    const double y = PosH(L.pos[1], h, areaH());
    // Each edge is rounded by itself, so at half a pixel the drawn size can differ from w by one:
    // x = 2.5 and w = 11 give 2 and 14.
    return {nearest(x), nearest(y), nearest(x + w), nearest(y + h)};
}

bool CadrageDoubleLogoLogic::PointInCadre(int logo, int X, int Y) const
{
    const CadrageRect r = logoEdges(logo);
    // The 5 pixels inside the right and bottom edges do not count, so a logo 6 pixels wide or less
    // has no inside and can be seized by its top-left grip alone.
    return r.left < X && X < r.right - 5 && r.top < Y && Y < r.bottom - 5;
}

bool CadrageDoubleLogoLogic::PointSuperieurGaucheCadre(int logo, int X, int Y) const
{
    const CadrageRect r = logoEdges(logo);
    return distance(X, Y, r.left, r.top) < GripDistance;
}

void CadrageDoubleLogoLogic::logoMove(int X, int Y, bool leftAlone, bool idle)
{
    const int W = areaW(), H = areaH();
    X = std::clamp(X, 0, W);
    Y = std::clamp(Y, 0, H);
    FLogo1OrLogo2 = TLogo1OrLogo2::_None;
    // Only a pointer with no drag chooses the logo; otherwise a dragged logo crossing the other
    // would hand the gesture over. Logo 2 is tested last and wins where the two overlap.
    if (idle) {
        if (PointInCadre(0, X, Y) && FLogos[0].shown) {
            FNumLogo = 1;
            FLogo1OrLogo2 = TLogo1OrLogo2::_Logo1;
            FRedraw = true;
        }
        if (PointInCadre(1, X, Y) && FLogos[1].shown) {
            FNumLogo = 2;
            FLogo1OrLogo2 = TLogo1OrLogo2::_Logo2;
            FRedraw = true;
        }
    }
    // Also called with _None, which tells the owner that the pointer has left the logos.
    if (!leftAlone && onPointer)
        onPointer(FLogo1OrLogo2, X, Y);

    // With no logo chosen there is nothing to seize, and the cursor stays as it was.
    if (FNumLogo != 1 && FNumLogo != 2)
        return;
    const int k = FNumLogo - 1;
    Logo &L = FLogos[size_t(k)];
    if (PointSuperieurGaucheCadre(k, X, Y) || (L.ALL_dir && leftAlone && FCursor == CadrageCursor::SizeAll)) {
        L.ALL_dir = true;
        FCursor = L.CLICK ? CadrageCursor::Hand : CadrageCursor::SizeAll;
    } else if (PointInCadre(k, X, Y) || (L.ALL_dir && leftAlone && FCursor == CadrageCursor::Hand)) {
        L.ALL_dir = true;
        FCursor = CadrageCursor::Hand;
    } else {
        FCursor = CadrageCursor::Default;
    }

    if (!(pointerCursor() && leftAlone))
        return;
    // The offset is taken off here and not before the hit tests, which for logos use the pointer
    // itself.
    const int x = std::clamp(X - L.NEW_X, 0, W);
    const int y = std::clamp(Y - L.NEW_Y, 0, H);
    // The clamp stops the logo at the far edge: in an area 453 wide, a logo 153 wide wanted at x =
    // 400 gives 340, cut to 255. It also turns the negative result of a logo wider than the area
    // into 0.
    const quint32 h = quint32(std::clamp(nearest(DposH(x, int(L.sizePixels[0]), W)), 0, 255));
    const quint32 v = quint32(std::clamp(nearest(DposH(y, int(L.sizePixels[1]), H)), 0, 255));
    // The first pair goes out at once; later pairs are only entered and wait for logoPosition to
    // raise them. Both positions are entered in either case, even if just one changed, because the
    // horizontal record answers for the pair here and in recordLength.
    if (!FRecords.queued(logoKey(k, 0))) {
        FRecords.move(logoKey(k, 0), int(h));
        FRecords.move(logoKey(k, 1), int(v));
        L.pos = {h, v};
        raise(logoEdge(k, 0), TCadrageDoubleLogoCode::_Moving);
        raise(logoEdge(k, 1), TCadrageDoubleLogoCode::_Moving);
    } else {
        FRecords.move(logoKey(k, 0), int(h));
        FRecords.move(logoKey(k, 1), int(v));
    }
}

CadrageScene CadrageDoubleLogoLogic::scene() const
{
    CadrageScene s;
    s.area = FArea;
    s.capture = captureMode();
    if (s.capture) {
        const int L = PLHPCAP, T = PLVPCAP, W = PLHSCAP, H = PLVSCAP;
        s.window = {L, T, L + W, T + H};
        const int midV1 = nearest(T + H / 2.0 - 3), midV2 = nearest(T + H / 2.0 + 3);
        const int midH1 = nearest(L + W / 2.0 - 3), midH2 = nearest(L + W / 2.0 + 3);
        // The handles are only drawn. What the pointer seizes is decided by the bands and
        // distances in captureMove, so moving a square here does not move its grip.
        s.handles = {{L + W - 3, T - 3, L + W + 3, T + 3},
                     {L + W - 3, midV1, L + W + 3, midV2},
                     {L - 3, T + H - 3, L + 3, T + H + 3},
                     {midH1, T + H - 3, midH2, T + H + 3},
                     {L + W - 3, T + H - 3, L + W + 3, T + H + 3}};
        s.grip = {L - 3, T - 3, L + 3, T + 3};
        return s;
    }
    // A colour of its own outlines the logos in green and red; black, none or the default
    // leaves both black.
    const bool coloured = FColor != 0 && FColor != ColorNone && FColor != ColorDefault;
    const quint32 pens[2] = {coloured ? 0x008000u : 0u, coloured ? 0xFF0000u : 0u};
    const bool mismatches[2] = {FMismatch1, FMismatch2};
    const QString mismatchTexts[2] = {QStringLiteral("Mismatch logo 1"), QStringLiteral("Mismatch logo 2")};
    const QPoint textAt[2] = {{100, 100}, {100, 156}};
    for (int k = 0; k < 2; ++k) {
        if (!FLogos[size_t(k)].shown)
            continue;
        // A mismatch replaces the outline with its text, so a shown logo yields one or the other.
        if (mismatches[k])
            s.texts.append({textAt[k], mismatchTexts[k]});
        else
            s.logos.append({logoEdges(k), pens[k]});
    }
    // The absence texts appear only when both logos are off; with one shown, nothing is said about
    // the other.
    if (!FLogos[0].shown && !FLogos[1].shown) {
        if (FTotalLogoPossible == 1) {
            s.texts.append({textAt[0], QStringLiteral("No logo")});
        } else {
            s.texts.append({textAt[0], QStringLiteral("No logo 1")});
            s.texts.append({textAt[1], QStringLiteral("No logo 2")});
        }
    }
    return s;
}
