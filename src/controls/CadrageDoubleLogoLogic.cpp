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
constexpr double RatioTolerance = 0.085;

// A record that ends keeps a small buffer for the next drag, but gives a long one back, so
// a control at rest holds next to nothing.
constexpr std::size_t KeptRecordCapacity = 1024;

double distance(int x1, int y1, int x2, int y2)
{
    return std::hypot(double(x1) - x2, double(y1) - y2);
}

CadrageEdge logoEdge(int logo, int offset)
{
    return CadrageEdge(int(CadrageEdge::LHPOS1x) + 4 * logo + offset);
}

} // namespace

CadrageDoubleLogoLogic::CadrageDoubleLogoLogic()
{
    Gestion_AspectRatio_Fenetre();
    FRedraw = false;
}

int CadrageDoubleLogoLogic::nearest(double x)
{
    return int(std::nearbyint(x));
}

std::optional<QSize> CadrageDoubleLogoLogic::areaFor(int h, int v)
{
    if (h == 0 || v == 0)
        return QSize(255, AreaHeight);
    const double r = double(h) / double(v);
    for (const AreaRow &row : AreaRows)
        if (row.ratio - RatioTolerance < r && r < row.ratio + RatioTolerance)
            return QSize(row.width, AreaHeight);
    return std::nullopt;
}

quint32 CadrageDoubleLogoLogic::toValue(int pixels, int extent)
{
    if (extent <= 0)
        return 0;
    return quint32(nearest(double(std::max(pixels, 0)) * 255.0 / extent));
}

double CadrageDoubleLogoLogic::DposH(int x, int w, int extent)
{
    if (extent == w)
        return 0;
    return double(x) * 255.0 / double(extent - w);
}

bool CadrageDoubleLogoLogic::mismatch(TFORCEMismatchx force, int outputH, int outputV, int pixels, int lines)
{
    if (force != TFORCEMismatchx::_FMIDontCare)
        return force == TFORCEMismatchx::_FMMismatch;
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
    PLHPCAP = toPixels(v, areaW());
    FCap[0].recu = true;
    FCap[0].awaiting = false;
    captureReception(CadrageEdge::LHPCAP);
}

void CadrageDoubleLogoLogic::DISPLAY_LVPCAP(quint32 v)
{
    FLVPCAP = v;
    PLVPCAP = toPixels(v, areaH());
    FCap[1].recu = true;
    FCap[1].awaiting = false;
    captureReception(CadrageEdge::LVPCAP);
}

void CadrageDoubleLogoLogic::DISPLAY_LHSCAP(quint32 v)
{
    FLHSCAP = v;
    PLHSCAP = toPixels(v, areaW());
    FCap[2].recu = true;
    FCap[2].awaiting = false;
    captureReception(CadrageEdge::LHSCAP);
}

void CadrageDoubleLogoLogic::DISPLAY_LVSCAP(quint32 v)
{
    FLVSCAP = v;
    PLVSCAP = toPixels(v, areaH());
    FCap[3].recu = true;
    FCap[3].awaiting = false;
    captureReception(CadrageEdge::LVSCAP);
}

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

void CadrageDoubleLogoLogic::Gestion_PixelLineSiz()
{
    FMismatch1 = mismatch(FFORCEMismatch1, FOHSIZx, FOVSIZx, FPIXELSIZ1, FLINESIZ1);
    FMismatch2 = mismatch(FFORCEMismatch2, FOHSIZx, FOVSIZx, FPIXELSIZ2, FLINESIZ2);
}

void CadrageDoubleLogoLogic::Gestion_AspectRatio_Fenetre()
{
    const std::optional<QSize> row = areaFor(FOHSIZx, FOVSIZx);
    if (row) {
        FArea = *row;
        resizeLogos();
        FRedraw = true;
    } else if (captureMode()) {
        // The capture window is drawn from its own pixels, which stay as they are.
        FRedraw = true;
    }
    // Otherwise no row holds the ratio: the area and what it shows stay as they were.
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

void CadrageDoubleLogoLogic::append(std::vector<quint32> &memo, quint32 v)
{
    if (memo.size() < std::size_t(RecordCapacity))
        memo.push_back(v);
    else
        memo.back() = v;
}

void CadrageDoubleLogoLogic::endRecord(std::vector<quint32> &memo)
{
    if (memo.capacity() > KeptRecordCapacity)
        std::vector<quint32>().swap(memo);
    else
        memo.clear();
}

void CadrageDoubleLogoLogic::captureReception(CadrageEdge e)
{
    Edge &ed = capEdge(e);
    const int n = int(ed.memo.size());
    const int r = ed.reception;
    const bool position = e == CadrageEdge::LHPCAP || e == CadrageEdge::LVPCAP;
    if (n == 0) {
        // nothing outstanding: only the picture changes
    } else if (r >= n) {
        endRecord(ed.memo);
    } else if (ed.recu) {
        capField(e) = ed.memo[size_t(r)];
        ed.reception = position ? nextCapturePosition(r, n) : r + 1;
        ed.recu = false;
        ed.awaiting = true;
        FRedraw = true;
        raise(e, TCadrageDoubleLogoCode::_Moving);
    }
    FRedraw = true;
}

void CadrageDoubleLogoLogic::logoPosition(int logo, bool horizontal, quint32 v)
{
    Logo &L = FLogos[size_t(logo)];
    const size_t d = horizontal ? 0 : 1;
    L.pos[d] = v;
    L.recu[d] = true;
    L.awaiting[d] = false;
    const int n = int(L.memo[0].size());
    const int r = L.reception[d];
    if (n == 0) {
    } else if (r >= n) {
        endRecord(L.memo[0]);
        endRecord(L.memo[1]);
        L.awaiting = {false, false};
    } else if (L.recu[d]) {
        L.pos[d] = L.memo[d][size_t(r)];
        L.reception[d] = nextLogoPosition(r, n);
        L.recu[d] = false;
        L.awaiting[d] = true;
        FRedraw = true;
        raise(logoEdge(logo, int(d)), TCadrageDoubleLogoCode::_Moving);
    }
    FRedraw = true;
}

void CadrageDoubleLogoLogic::logoSize(int logo, bool horizontal, quint32 v)
{
    // Sizes are never dragged, so nothing is ever recorded for them to pace.
    Logo &L = FLogos[size_t(logo)];
    const size_t d = horizontal ? 0 : 1;
    L.size255[d] = v;
    L.sizePixels[d] = quint32(toPixels(v, horizontal ? areaW() : areaH()));
    FRedraw = true;
}

int CadrageDoubleLogoLogic::recordLength(CadrageRecord r) const
{
    if (r == CadrageRecord::Logo1 || r == CadrageRecord::Logo2)
        return int(FLogos[r == CadrageRecord::Logo1 ? 0 : 1].memo[0].size());
    return int(FCap[size_t(r)].memo.size());
}

bool CadrageDoubleLogoLogic::awaitingAnswer(CadrageRecord r) const
{
    if (r == CadrageRecord::Logo1 || r == CadrageRecord::Logo2) {
        const Logo &L = FLogos[r == CadrageRecord::Logo1 ? 0 : 1];
        return !L.memo[0].empty() && (L.awaiting[0] || L.awaiting[1]);
    }
    const Edge &ed = FCap[size_t(r)];
    return !ed.memo.empty() && ed.awaiting;
}

void CadrageDoubleLogoLogic::answerTimeout(CadrageRecord r)
{
    if (r == CadrageRecord::Logo1 || r == CadrageRecord::Logo2) {
        const int logo = r == CadrageRecord::Logo1 ? 0 : 1;
        Logo &L = FLogos[size_t(logo)];
        L.awaiting = {false, false};
        if (L.memo[0].empty())
            return;
        L.pos = {L.memo[0].back(), L.memo[1].back()};
        endRecord(L.memo[0]);
        endRecord(L.memo[1]);
        raise(logoEdge(logo, 0), TCadrageDoubleLogoCode::_Moving);
        raise(logoEdge(logo, 1), TCadrageDoubleLogoCode::_Moving);
        return;
    }
    const CadrageEdge e = CadrageEdge(int(r));
    Edge &ed = capEdge(e);
    ed.awaiting = false;
    if (ed.memo.empty())
        return;
    capField(e) = ed.memo.back();
    endRecord(ed.memo);
    raise(e, TCadrageDoubleLogoCode::_Moving);
}

void CadrageDoubleLogoLogic::ClearRecords()
{
    for (Edge &ed : FCap) {
        std::vector<quint32>().swap(ed.memo);
        ed.reception = 1;
        ed.recu = false;
        ed.awaiting = false;
    }
    for (Logo &L : FLogos) {
        for (auto &memo : L.memo)
            std::vector<quint32>().swap(memo);
        L.reception = {1, 1};
        L.recu = {false, false};
        L.awaiting = {false, false};
    }
}

std::size_t CadrageDoubleLogoLogic::recordBytes() const
{
    std::size_t n = 0;
    for (const Edge &ed : FCap)
        n += ed.memo.capacity();
    for (const Logo &L : FLogos)
        n += L.memo[0].capacity() + L.memo[1].capacity();
    return n * sizeof(quint32);
}

// --- Pointer

bool CadrageDoubleLogoLogic::insideWindow(int X, int Y) const
{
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
            NEW_X = X - PLHPCAP;
            NEW_Y = Y - PLVPCAP;
        }
        return;
    }
    if (FNumLogo != 1 && FNumLogo != 2)
        return;
    const int k = FNumLogo - 1;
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
    Edge &ed = capEdge(e);
    ed.reception = 0;
    append(ed.memo, v);
    capField(e) = v;
    ed.awaiting = true;
}

void CadrageDoubleLogoLogic::captureMove(int X, int Y, bool leftAlone)
{
    const int W = areaW(), H = areaH();
    X = std::clamp(X, 0, W);
    Y = std::clamp(Y, 0, H);
    FLogo1OrLogo2 = TLogo1OrLogo2::_None;
    Edge &left = FCap[0], &top = FCap[1], &width = FCap[2], &height = FCap[3];

    // Where the pointer's handling goes on; every path ends with the move.
    enum class Step { Grips, Width, HeightTest, HeightHeld, CornerTest, Corner, Move };
    Step step = Step::Grips;
    if (down_OE && X > PLHPCAP)
        step = Step::Width;
    else if (down_NS && Y > PLVPCAP)
        step = Step::HeightHeld;
    else if (down_NWSE)
        step = Step::Corner;

    if (step == Step::Grips) {
        if (CLICK) {
            X -= NEW_X;
            Y -= NEW_Y;
        }
        if (distance(X, Y, PLHPCAP, PLVPCAP) < GripDistance
            || (ALL_dir && leftAlone && FCursor == CadrageCursor::SizeAll)) {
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
        if (leftAlone && width.memo.empty() && left.memo.empty()) {
            down_OE = true;
            recordSize(CadrageEdge::LHSCAP, toValue(X - PLHPCAP, W));
            raise(CadrageEdge::LHSCAP, TCadrageDoubleLogoCode::_Moving);
        }
        step = down_OE ? Step::Move : Step::HeightTest;
    }

    if (step == Step::HeightTest || step == Step::HeightHeld) {
        // The bottom band reaches the area's bottom edge.
        const bool bottomBand = step == Step::HeightHeld
            || (PLHPCAP < X && X < PLHPCAP + 0.75 * PLHSCAP && Y >= PLVPCAP + 0.75 * PLVSCAP);
        step = Step::CornerTest;
        if (bottomBand) {
            FCursor = CadrageCursor::SizeNS;
            if (leftAlone && height.memo.empty() && top.memo.empty()) {
                down_NS = true;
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
        if (leftAlone && width.memo.empty() && height.memo.empty() && left.memo.empty() && top.memo.empty()) {
            down_NWSE = true;
            recordSize(CadrageEdge::LHSCAP, toValue(X - PLHPCAP, W));
            recordSize(CadrageEdge::LVSCAP, toValue(Y - PLVPCAP, H));
            raise(CadrageEdge::LHSCAP, TCadrageDoubleLogoCode::_Moving);
            raise(CadrageEdge::LVSCAP, TCadrageDoubleLogoCode::_Moving);
        }
    }

    // The move: the window's top-left corner follows the pointer, positions waiting until
    // no size is outstanding.
    X = std::clamp(X, 0, W);
    Y = std::clamp(Y, 0, H);
    if (!(pointerCursor() && leftAlone && width.memo.empty() && height.memo.empty()))
        return;
    const quint32 x = toValue(X, W);
    const quint32 y = toValue(Y, H);
    if (left.memo.empty() && x != FLHPCAP) {
        left.reception = 0;
        append(left.memo, x);
        FLHPCAP = x;
        left.awaiting = true;
        raise(CadrageEdge::LHPCAP, TCadrageDoubleLogoCode::_Moving);
    }
    if (top.memo.empty() && y != FLVPCAP) {
        top.reception = 0;
        append(top.memo, y);
        FLVPCAP = y;
        top.awaiting = true;
        raise(CadrageEdge::LVPCAP, TCadrageDoubleLogoCode::_Moving);
    }
    // Equal consecutive positions are not recorded.
    if (!left.memo.empty() && x != left.memo.back())
        append(left.memo, x);
    if (!top.memo.empty() && y != top.memo.back())
        append(top.memo, y);
}

CadrageRect CadrageDoubleLogoLogic::logoEdges(int logo) const
{
    const Logo &L = FLogos[size_t(logo)];
    const int w = int(L.sizePixels[0]), h = int(L.sizePixels[1]);
    const double x = PosH(L.pos[0], w, areaW());
    const double y = PosH(L.pos[1], h, areaH());
    return {nearest(x), nearest(y), nearest(x + w), nearest(y + h)};
}

bool CadrageDoubleLogoLogic::PointInCadre(int logo, int X, int Y) const
{
    const CadrageRect r = logoEdges(logo);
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
    if (!leftAlone && onPointer)
        onPointer(FLogo1OrLogo2, X, Y);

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
    const int x = std::clamp(X - L.NEW_X, 0, W);
    const int y = std::clamp(Y - L.NEW_Y, 0, H);
    const quint32 h = quint32(std::clamp(nearest(DposH(x, int(L.sizePixels[0]), W)), 0, 255));
    const quint32 v = quint32(std::clamp(nearest(DposH(y, int(L.sizePixels[1]), H)), 0, 255));
    if (L.memo[0].empty()) {
        L.reception = {0, 0};
        append(L.memo[0], h);
        append(L.memo[1], v);
        L.pos = {h, v};
        L.awaiting = {true, true};
        raise(logoEdge(k, 0), TCadrageDoubleLogoCode::_Moving);
        raise(logoEdge(k, 1), TCadrageDoubleLogoCode::_Moving);
    } else {
        append(L.memo[0], h);
        append(L.memo[1], v);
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
        if (mismatches[k])
            s.texts.append({textAt[k], mismatchTexts[k]});
        else
            s.logos.append({logoEdges(k), pens[k]});
    }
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
