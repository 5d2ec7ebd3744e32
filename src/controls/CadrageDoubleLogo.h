#pragma once

#include "CadrageDoubleLogoLogic.h"

#include <QColor>
#include <QTimer>
#include <QWidget>

#include <array>

// An output picture at reduced scale on which the operator places the capture window (in
// the two logo-recording modes) or sees up to two logo rectangles (in the others). The
// control never moves the window itself: a gesture raises the new value of an edge, the
// owner sends it and writes the device's answer back through DISPLAY_..., and each edge
// keeps at most one value on its way to the device, raising what the pointer recorded
// meanwhile as the answers come in.
class TCadrageDoubleLogo : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(bool ShowHint READ ShowHint WRITE SetShowHint)
    Q_PROPERTY(TmodeUtilLogoFrame LMODE READ LMODE WRITE DISPLAY_LMODE)
    Q_PROPERTY(quint32 LHPCAP READ LHPCAP WRITE DISPLAY_LHPCAP)
    Q_PROPERTY(quint32 LVPCAP READ LVPCAP WRITE DISPLAY_LVPCAP)
    Q_PROPERTY(quint32 LHSCAP READ LHSCAP WRITE DISPLAY_LHSCAP)
    Q_PROPERTY(quint32 LVSCAP READ LVSCAP WRITE DISPLAY_LVSCAP)
    Q_PROPERTY(quint32 LHPOS1x READ LHPOS1x WRITE DISPLAY_LHPOS1x)
    Q_PROPERTY(quint32 LVPOS1x READ LVPOS1x WRITE DISPLAY_LVPOS1x)
    Q_PROPERTY(quint32 LHSIZ1x READ LHSIZ1x WRITE DISPLAY_LHSIZ1x)
    Q_PROPERTY(quint32 LVSIZ1x READ LVSIZ1x WRITE DISPLAY_LVSIZ1x)
    Q_PROPERTY(quint32 LHPOS2x READ LHPOS2x WRITE DISPLAY_LHPOS2x)
    Q_PROPERTY(quint32 LVPOS2x READ LVPOS2x WRITE DISPLAY_LVPOS2x)
    Q_PROPERTY(quint32 LHSIZ2x READ LHSIZ2x WRITE DISPLAY_LHSIZ2x)
    Q_PROPERTY(quint32 LVSIZ2x READ LVSIZ2x WRITE DISPLAY_LVSIZ2x)
    Q_PROPERTY(QColor Color READ Color WRITE SetColor)
    Q_PROPERTY(bool Logo1 READ Logo1 WRITE SetLogo1)
    Q_PROPERTY(bool Logo2 READ Logo2 WRITE SetLogo2)
    Q_PROPERTY(int TotalLogoPossible READ TotalLogoPossible WRITE SetTotalLogoPossible)
    Q_PROPERTY(int NumLogo READ NumLogo WRITE SetNumLogo)
    Q_PROPERTY(quint16 PIXELSIZ1 READ PIXELSIZ1 WRITE SetPIXELSIZ1)
    Q_PROPERTY(quint16 LINESIZ1 READ LINESIZ1 WRITE SetLINESIZ1)
    Q_PROPERTY(quint16 PIXELSIZ2 READ PIXELSIZ2 WRITE SetPIXELSIZ2)
    Q_PROPERTY(quint16 LINESIZ2 READ LINESIZ2 WRITE SetLINESIZ2)
    Q_PROPERTY(quint16 OHSIZx READ OHSIZx WRITE SetOHSIZx)
    Q_PROPERTY(quint16 OVSIZx READ OVSIZx WRITE SetOVSIZx)
    Q_PROPERTY(TFORCEMismatchx FORCEMismatch1 READ FORCEMismatch1 WRITE SetFORCEMismatch1)
    Q_PROPERTY(TFORCEMismatchx FORCEMismatch2 READ FORCEMismatch2 WRITE SetFORCEMismatch2)
    Q_PROPERTY(bool EnabledMouseUp READ EnabledMouseUp WRITE SetEnabledMouseUp)

public:
    // How long an edge waits for the device's answer to its last value before it gives up
    // pacing and raises its newest value.
    static constexpr int AnswerTimeoutMs = 500;

    explicit TCadrageDoubleLogo(QWidget *parent = nullptr);
    ~TCadrageDoubleLogo() override;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

    bool ShowHint() const { return Fshowhint; }
    void SetShowHint(bool on);

    TmodeUtilLogoFrame LMODE() const { return FLogic.LMODE(); }
    void DISPLAY_LMODE(TmodeUtilLogoFrame mode);

    // The device's capture window, in 1/255 of the area: write each edge's value whenever
    // it is reported, also while the operator drags, since each is the answer that lets
    // that edge go on.
    void DISPLAY_LHPCAP(quint32 v);
    void DISPLAY_LVPCAP(quint32 v);
    void DISPLAY_LHSCAP(quint32 v);
    void DISPLAY_LVSCAP(quint32 v);
    void DISPLAY_LHPOS1x(quint32 v);
    void DISPLAY_LVPOS1x(quint32 v);
    void DISPLAY_LHSIZ1x(quint32 v);
    void DISPLAY_LVSIZ1x(quint32 v);
    void DISPLAY_LHPOS2x(quint32 v);
    void DISPLAY_LVPOS2x(quint32 v);
    void DISPLAY_LHSIZ2x(quint32 v);
    void DISPLAY_LVSIZ2x(quint32 v);

    // Inside a change event, the new value of that edge in 1/255 of the area (logo sizes
    // in pixels).
    quint32 LHPCAP() const { return FLogic.LHPCAP(); }
    quint32 LVPCAP() const { return FLogic.LVPCAP(); }
    quint32 LHSCAP() const { return FLogic.LHSCAP(); }
    quint32 LVSCAP() const { return FLogic.LVSCAP(); }
    quint32 LHPOS1x() const { return FLogic.LHPOS1x(); }
    quint32 LVPOS1x() const { return FLogic.LVPOS1x(); }
    quint32 LHSIZ1x() const { return FLogic.LHSIZ1x(); }
    quint32 LVSIZ1x() const { return FLogic.LVSIZ1x(); }
    quint32 LHPOS2x() const { return FLogic.LHPOS2x(); }
    quint32 LVPOS2x() const { return FLogic.LVPOS2x(); }
    quint32 LHSIZ2x() const { return FLogic.LHSIZ2x(); }
    quint32 LVSIZ2x() const { return FLogic.LVSIZ2x(); }

    // An invalid colour stands for none.
    QColor Color() const;
    void SetColor(const QColor &c);
    bool Logo1() const { return FLogic.Logo1(); }
    void SetLogo1(bool on);
    bool Logo2() const { return FLogic.Logo2(); }
    void SetLogo2(bool on);
    int TotalLogoPossible() const { return FLogic.TotalLogoPossible(); }
    void SetTotalLogoPossible(int n) { FLogic.setTotalLogoPossible(n); }
    int NumLogo() const { return FLogic.NumLogo(); }
    void SetNumLogo(int n) { FLogic.setNumLogo(n); }
    quint16 PIXELSIZ1() const { return FLogic.PIXELSIZ1(); }
    void SetPIXELSIZ1(quint16 v) { FLogic.setPIXELSIZ1(v); }
    quint16 LINESIZ1() const { return FLogic.LINESIZ1(); }
    void SetLINESIZ1(quint16 v) { FLogic.setLINESIZ1(v); }
    quint16 PIXELSIZ2() const { return FLogic.PIXELSIZ2(); }
    void SetPIXELSIZ2(quint16 v) { FLogic.setPIXELSIZ2(v); }
    quint16 LINESIZ2() const { return FLogic.LINESIZ2(); }
    void SetLINESIZ2(quint16 v) { FLogic.setLINESIZ2(v); }
    quint16 OHSIZx() const { return FLogic.OHSIZx(); }
    void SetOHSIZx(quint16 v);
    quint16 OVSIZx() const { return FLogic.OVSIZx(); }
    void SetOVSIZx(quint16 v);
    int MaxAreaWidth() const { return FLogic.maxAreaWidth(); }
    void SetMaxAreaWidth(int width);
    TFORCEMismatchx FORCEMismatch1() const { return FLogic.FORCEMismatch1(); }
    void SetFORCEMismatch1(TFORCEMismatchx f) { FLogic.setFORCEMismatch1(f); }
    TFORCEMismatchx FORCEMismatch2() const { return FLogic.FORCEMismatch2(); }
    void SetFORCEMismatch2(TFORCEMismatchx f) { FLogic.setFORCEMismatch2(f); }
    bool EnabledMouseUp() const { return FLogic.EnabledMouseUp(); }
    void SetEnabledMouseUp(bool on) { FLogic.setEnabledMouseUp(on); }

    // --- Looking inside, for the owner and the tests
    const CadrageDoubleLogoLogic &logic() const { return FLogic; }
    const QTimer &answerTimer(CadrageRecord r) const { return FAnswerTimers[size_t(r)]; }

signals:
    void OnFLHPCAPChange(TCadrageDoubleLogoCode CadrageDoubleLogoCode);
    void OnFLVPCAPChange(TCadrageDoubleLogoCode CadrageDoubleLogoCode);
    void OnFLHSCAPChange(TCadrageDoubleLogoCode CadrageDoubleLogoCode);
    void OnFLVSCAPChange(TCadrageDoubleLogoCode CadrageDoubleLogoCode);
    void OnFLHPOS1xChange(TCadrageDoubleLogoCode CadrageDoubleLogoCode);
    void OnFLVPOS1xChange(TCadrageDoubleLogoCode CadrageDoubleLogoCode);
    void OnFLHSIZ1xChange(TCadrageDoubleLogoCode CadrageDoubleLogoCode);
    void OnFLVSIZ1xChange(TCadrageDoubleLogoCode CadrageDoubleLogoCode);
    void OnFLHPOS2xChange(TCadrageDoubleLogoCode CadrageDoubleLogoCode);
    void OnFLVPOS2xChange(TCadrageDoubleLogoCode CadrageDoubleLogoCode);
    void OnFLHSIZ2xChange(TCadrageDoubleLogoCode CadrageDoubleLogoCode);
    void OnFLVSIZ2xChange(TCadrageDoubleLogoCode CadrageDoubleLogoCode);
    void OnNoneOrLogo1OrLogo2Change(TLogo1OrLogo2 NoneOrLogo1OrLogo2, int X, int Y);

public slots:
    // The device is gone: every record ends and no edge waits for an answer any more.
    void ClearRecords();
    // The record's answer did not come within AnswerTimeoutMs: its newest value is raised
    // and the record ends. Run by the record's timer.
    void answerTimeout(CadrageRecord record);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void raiseChange(CadrageEdge e, TCadrageDoubleLogoCode code);
    // Takes what the logic asks of the window after a call: size, cursor, timers, repaint.
    void follow();

    CadrageDoubleLogoLogic FLogic;
    bool Fshowhint = false;
    std::array<QTimer, 6> FAnswerTimers; // indexed by CadrageRecord
    CadrageCursor FShownCursor = CadrageCursor::Default;
};
