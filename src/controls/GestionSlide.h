#pragma once

#include "GestionSlideLogic.h"

#include <QColor>
#include <QFrame>
#include <QList>
#include <QPointer>
#include <QTabWidget>

class QTimer;
class QToolButton;

// The slide tab strip: it hides a page control, shows one button per page, and opens a
// page by sliding it in, as a panel of the strip's owner, under the strip (beside it for
// a vertical strip). The pages are moved once, on the first opening, onto panels of their
// own that are then only moved and shown.
class TGestionSlide : public QWidget
{
    Q_OBJECT
public:
    enum TLayer { _BringToFront, _SendToBack };
    enum TPosition { _Horizontal, _Vertical };
    // Slides and the buttons' moves run on one tick each: about a screen frame.
    static constexpr int TickInterval = 16;

    explicit TGestionSlide(QWidget *parent);
    ~TGestionSlide() override;

    QFrame::Shape BorderStyle() const { return FBorderStyle; }
    void SetBorderStyle(QFrame::Shape shape);
    QColor Color() const { return FColor; }
    void SetColor(const QColor &colour);
    int SlideTop() const { return FSlideTop; }
    void SetSlideTop(int top) { FSlideTop = top; }
    int SlideLeft() const { return FSlideLeft; }
    void SetSlideLeft(int left) { FSlideLeft = left; }
    QTabWidget *PageControl() const { return FPageControl; }
    void SetPageControl(QTabWidget *pages);
    int Speed() const { return FSpeed; }
    void SetSpeed(int speed) { FSpeed = GestionSlideLogic::StoredSpeed(speed); }
    bool WithClose() const { return fRules.WithClose(); }
    void SetWithClose(bool on) { fRules.SetWithClose(on); }
    bool WithSensThereforeNotWithClose() const { return fRules.WithSensThereforeNotWithClose(); }
    void SetWithSensThereforeNotWithClose(bool on) { fRules.SetWithSensThereforeNotWithClose(on); }
    int Space() const { return FSpace; }
    void SetSpace(int space) { FSpace = space; }
    Qt::ToolButtonStyle Layouts() const { return FLayout; }
    void SetLayouts(Qt::ToolButtonStyle layout);
    int ItemIndex() const { return fRules.ItemIndex(); }
    void SetItemIndex(int index) { GestionSlideCallNumber(index); }
    bool Enlarge() const { return FEnlarge; }
    void SetEnlarge(bool on);
    TLayer Layer() const { return FLayer; }
    void SetLayer(TLayer layer) { FLayer = layer; }
    TPosition Position() const { return FPosition; }
    void SetPosition(TPosition position);
    // False while a slide runs, from its start until after its OnChange.
    bool FinishSlide() const { return FFinishSlide; }

    // index < 0 closes the open page; otherwise a press on the button of page index.
    void GestionSlideCallNumber(int index);
    void CloseForm();
    void SetItemVisible(int index, bool visible);
    bool ItemVisible(int index) const;
    void SetItemEnabled(int index, bool enabled);
    bool ItemEnabled(int index) const;
    void SetItemString(int index, const QString &text);
    QString ItemString(int index) const;
    void SetNumGlyphs(int index, int count);
    int NumGlyphs(int index) const;
    // The panel page index is shown on; the panels are made on the first call.
    QWidget *GetTabForm(int index);
    int Count() const { return int(fItems.size()); }
    QToolButton *Button(int index) const;

    // A slide started and not yet finished.
    bool Running() const { return !FFinishSlide; }
    // Runs the slide and the presses waiting after it to their end, at once: for the pages a
    // program opens, which need not be watched going by.
    void CompleteSlide();
    // Whether every visible button is at its place.
    bool ButtonsPlaced() const;

public slots:
    // One step of the running slide.
    void SlideTimer();
    // One pixel more for each button on its way to its place.
    void LayoutTimer();

signals:
    void OnChange(QObject *Sender);
    void OnMouseDown(QObject *Sender, Qt::MouseButton Button, int Index, Qt::KeyboardModifiers Shift, int X, int Y);
    void OnFinishSlide(QObject *Sender);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Item
    {
        QWidget *page = nullptr;
        QString name;
        QString caption;
        bool visible = true;
        bool enabled = true;
        int numGlyphs = 1;
        QToolButton *button = nullptr;
        QFrame *form = nullptr;
    };

    void SpeedButtonClick(int tag);
    void perform(const GestionSlideLogic::ClickOutcome &outcome);
    void GestionOpenCloseTabForm(int closing, int opening, GestionSlideLogic::TSens sens);
    void CreateForms();
    void finishSlide();
    void showButtonStates();
    void GestionLayout();
    QRect buttonTarget(int visibleRank, int count) const;
    bool validIndex(int index) const { return index >= 0 && index < Count(); }
    void applyFormLook(QFrame *form) const;
    // The button's text from its caption, for the button's width and font now.
    void fitButtonText(int index);

    bool fFormsCreated = false;
    int FSlideTop = 0;
    int FSlideLeft = 0;
    QPointer<QFrame> FForm_Close;
    QPointer<QFrame> FForm_Open;
    QTimer *FTabTimer;
    QTimer *fLayoutTimer;
    QList<Item> fItems;
    QPointer<QTabWidget> FPageControl;
    int FDepartRight = 0;
    GestionSlideLogic::ClickQueue fQueue;
    GestionSlideLogic::ClickRules fRules;
    GestionSlideLogic::SlideMotion fMotion;
    QColor FColor;
    QFrame::Shape FBorderStyle = QFrame::NoFrame;
    quint8 FSpeed = 4;
    int FSpace = 0;
    Qt::ToolButtonStyle FLayout = Qt::ToolButtonTextBesideIcon;
    bool FFirstRun = true;
    bool FEnlarge = true;
    TLayer FLayer = _SendToBack;
    TPosition FPosition = _Vertical;
    bool FFinishSlide = true;
};
