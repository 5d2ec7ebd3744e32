#include "PageHost.h"

#include "Form_COPPROGRESS_fct_COPKIND.h"
#include "GestionSlide.h"
#include "LayerGrid.h"
#include "Page_Audio.h"
#include "Page_Control.h"
#include "Page_Image.h"
#include "Page_Input.h"
#include "Page_Keying.h"
#include "Page_LogoFrame.h"
#include "Page_Output.h"
#include "Page_VideoOut.h"
#include "PresetArea.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QStyle>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

using namespace MainWindowLogic;

PageHost::PageHost(DeviceSession &session, QWidget *body, QWidget *connection, QObject *parent)
    : QObject(parent)
    , fSession(session)
    , fDriver(session.driver())
    , fBody(body)
{
    // The pages, behind the strip that opens them one at a time under itself.
    PageControl_Main = new QTabWidget(body);
    PageControl_Main->setObjectName(QStringLiteral("PageControl_Main"));
    PageControl_Main->setGeometry(0, SlideHeight, SlideWidth, body->height() - SlideHeight);
    for (int p = 0; p < PageCount; ++p) {
        QWidget *sheet = makePage(p, QString::fromLatin1(PageCaptions[p]), connection);
        fPages[std::size_t(p)] = sheet;
        PageControl_Main->addTab(sheet, QString::fromLatin1(PageCaptions[p]));
    }
    GestionSlide_Main = new TGestionSlide(body);
    GestionSlide_Main->setObjectName(QStringLiteral("GestionSlide_Main"));
    GestionSlide_Main->setGeometry(0, 0, SlideWidth, SlideHeight);
    GestionSlide_Main->SetSlideTop(SlideHeight);
    GestionSlide_Main->SetSlideLeft(0);
    GestionSlide_Main->SetSpeed(1);
    GestionSlide_Main->SetWithClose(true);
    GestionSlide_Main->SetLayer(TGestionSlide::_BringToFront);
    GestionSlide_Main->SetPosition(TGestionSlide::_Horizontal);
    GestionSlide_Main->SetPageControl(PageControl_Main);
}

QWidget *PageHost::makePage(int page, const QString &caption, QWidget *connection)
{
    auto *sheet = new QWidget;
    sheet->setObjectName(QString::fromLatin1(PageNames[page]));
    // An open page hides the live column and the preset windows under it entirely.
    sheet->setAutoFillBackground(true);
    auto *layout = new QVBoxLayout(sheet);
    auto *top = new QHBoxLayout;
    auto *title = new QLabel(QStringLiteral("<b>%1</b>").arg(caption), sheet);
    top->addWidget(title);
    top->addStretch();
    // The close picture of every page closes the open page.
    auto *close = new QToolButton(sheet);
    close->setObjectName(page == 0 ? QStringLiteral("Image_Close") : QStringLiteral("Image_Close_%1").arg(page));
    close->setIcon(fBody->style()->standardIcon(QStyle::SP_TitleBarCloseButton));
    close->setToolTip(QStringLiteral("Exit"));
    close->setAccessibleName(QStringLiteral("Exit"));
    close->setAutoRaise(true);
    top->addWidget(close);
    CloseButtons[std::size_t(page)] = close;
    layout->addLayout(top);
    if (page == pgConnection) {
        auto *host = new QHBoxLayout;
        host->addWidget(connection);
        host->addStretch();
        layout->addLayout(host);
    } else {
        auto *note = new QLabel(QStringLiteral("The %1 settings are not available in this version of the console.")
                                    .arg(caption),
                                sheet);
        note->setObjectName(QStringLiteral("Label_NotAvailable"));
        note->setEnabled(false);
        layout->addWidget(note);
    }
    layout->addStretch();
    return sheet;
}

void PageHost::hostPage(int page, QWidget *content)
{
    QWidget *sheet = fPages[std::size_t(page)];
    delete sheet->findChild<QLabel *>(QStringLiteral("Label_NotAvailable"));
    auto *layout = static_cast<QVBoxLayout *>(sheet->layout());
    // In place of the stretch that closed the empty page.
    delete layout->takeAt(layout->count() - 1);
    // A page taller than the window scrolls rather than squeezing its controls.
    auto *scroll = new QScrollArea(sheet);
    scroll->setObjectName(sheet->objectName() + QStringLiteral("_Scroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidget(content);
    layout->addWidget(scroll, 1);
}

void PageHost::GestionInitComposant(PresetArea &presets, LayerGrid &grid, QWidget *window)
{
    fPage_Input = new TPage_Input(fSession);
    hostPage(pgInput, fPage_Input);
    fPage_Output = new TPage_Output(fSession);
    hostPage(pgOutput, fPage_Output);
    fPage_VideoOut = new TPage_VideoOut(fSession);
    hostPage(pgVideoOut, fPage_VideoOut);
    fPage_Audio = new TPage_Audio(fSession);
    hostPage(pgAudio, fPage_Audio);
    fPage_Image = new TPage_Image(fSession);
    hostPage(pgImage, fPage_Image);
    GestionInitImagePage(presets, grid);
    fPage_Keying = new TPage_Keying(fSession);
    hostPage(pgKeying, fPage_Keying);
    fPage_LogoFrame = new TPage_LogoFrame(fSession);
    hostPage(pgLogoFrame, fPage_LogoFrame);
    connect(fPage_LogoFrame, &TPage_LogoFrame::ValidFlagsChanged, &grid, [&grid] { grid.GestionCommuneEnableFrameLogo(); });
    // The device back in its normal mode ends the logo recording the page stood for.
    connect(fPage_LogoFrame, &TPage_LogoFrame::CloseRequested, this, [this] {
        if (OpenPageIndex() == pgLogoFrame)
            GestionCloseGestionSlide();
    });
    fPage_Output->GestionRefreshGestionLogo = [this] { fPage_LogoFrame->GestionRefreshGestionLogo(0); };
    fPage_Output->OutputSizeChanged = [this, &presets](int o, int w, int h) {
        presets.OutputSizeChanged(o, w, h);
        if (o == 0)
            fPage_LogoFrame->OutputSizeChanged(w, h);
    };
    fForm_COPPROGRESS_fct_COPKIND = new TForm_COPPROGRESS_fct_COPKIND(fSession, window);
    fPage_Control = new TPage_Control(fSession);
    hostPage(pgControl, fPage_Control);
    fPage_Output->ScreenSizeChanged = [&presets](int w, int h) { presets.ScreenSizeChanged(w, h); };
}

void PageHost::GestionInitImagePage(PresetArea &presets, LayerGrid &grid)
{
    TPage_Image::TPick &pick = fPage_Image->Pick;
    PresetArea *p = &presets;
    pick.ValSelected = [p] { return p->ValSelected; };
    pick.SetValSelected = [p](bool on) { p->ValSelected = on; };
    pick.Valpreset = [p] { return p->Valpreset; };
    pick.DIM_LAYER = [p] { return p->fDIM_LAYER; };
    pick.WritePreviewedLayer = [p](int layer) { p->WritePreviewedLayer(layer); };
    presets.ShowLayerInput = [this](int layer, int slot) {
        if (slot == 1)
            fPage_Image->GestionPreSendIndexSmartItems_INPUTPLUG(layer, 1);
        else
            fPage_Image->PickCurrentLayer(layer);
    };
    // The layer status block lives on the Image page and picks its input through it.
    QGroupBox *block = grid.GroupBox_LayersInput_Image();
    block->setParent(fPage_Image->LayerBlockHost());
    block->move(0, 0);
    block->show();
    TPage_Image *page = fPage_Image;
    ImagePageEntries entries;
    entries.SetTabSheet_Image_DIM_INPUT = [page](int input) { page->SetTabSheet_Image_DIM_INPUT(input); };
    entries.GetTabSheet_Image_DIM_INPUT = [page] { return page->GetTabSheet_Image_DIM_INPUT(); };
    entries.GetTabSheet_Image_DIM_PLUG = [page] { return page->GetTabSheet_Image_DIM_PLUG(); };
    entries.GestionSendIndexSmartItems_INPUTPLUG = [page](int input, int plug, int kind) {
        page->GestionSendIndexSmartItems_INPUTPLUG(input, plug, kind);
    };
    entries.GestionPreSendIndexSmartItems_INPUTPLUG = [page](int layer, int kind) {
        page->GestionPreSendIndexSmartItems_INPUTPLUG(layer, kind);
    };
    entries.GestionReturnInputActif = [page] { page->GestionReturnInputActif(); };
    // The Logos/Frames page is made after this one.
    entries.GestionRefreshGestionLogo = [this](int part) {
        if (fPage_LogoFrame)
            fPage_LogoFrame->GestionRefreshGestionLogo(part);
    };
    entries.GestionFreeze = [this] {
        if (fPage_LogoFrame)
            fPage_LogoFrame->GestionFreeze();
    };
    grid.SetImagePageEntries(entries);
    // A new signal type may change what the page offers, or take the picked layer's input.
    connect(fPage_Input, &TPage_Input::InputTypesChanged, fPage_Image, [this] {
        fPage_Image->GestionAffichageControl();
        fPage_Image->GestionRefreshStatusSmartItems_INPUTPLUG();
    });
}

// ---- the strip

void PageHost::OpenPage(int page)
{
    if (page < 0 || page >= PageCount || page == OpenPageIndex())
        return;
    if (LeavingPage)
        LeavingPage();
    GestionSlide_Main->GestionSlideCallNumber(page);
}

void PageHost::ClosePage()
{
    GestionCloseGestionSlide();
}

int PageHost::OpenPageIndex() const
{
    return GestionSlide_Main->ItemIndex();
}

bool PageHost::PageTabVisible(int page) const
{
    return GestionSlide_Main->ItemVisible(page);
}

void PageHost::closeHiddenPage()
{
    if (OpenPageIndex() >= 0 && !PageTabVisible(OpenPageIndex()))
        ClosePage();
}

void PageHost::raiseOpenPage()
{
    if (QWidget *page = GestionSlide_Main->GetTabForm(OpenPageIndex()))
        page->raise();
    GestionSlide_Main->raise();
}

void PageHost::Image_CloseClick()
{
    GestionCloseGestionSlide();
}

void PageHost::GestionCloseGestionSlide()
{
    GestionSlide_Main->SetWithClose(true);
    GestionSlide_Main->GestionSlideCallNumber(GestionSlide_Main->ItemIndex());
}

void PageHost::GestionSlide_MainMouseDown(QObject *, Qt::MouseButton, int index, Qt::KeyboardModifiers, int, int)
{
    // A press on the open page's button closes it; any other takes the strip's order.
    if (index == GestionSlide_Main->ItemIndex() && !GestionSlide_Main->Running())
        GestionSlide_Main->SetWithClose(true);
    else
        GestionSlide_Main->SetWithSensThereforeNotWithClose(true);
    if (LeavingPage)
        LeavingPage();
}

void PageHost::GestionSlide_MainChange(QObject *)
{
    const int open = OpenPageIndex();
    // Every page, the Connection page too, covers the T-bar the shot window stands by.
    if (PageOpenChanged)
        PageOpenChanged(open >= 0);
    fenceCoveredControls(open >= 0);
    const PageChange change = PageChangeOf(open, fOld);
    // Opening a page tells the device which page is up: no value the operator chose, but it
    // still leaves through the session, as a gesture of its own named for what it is.
    if (change.pmode) {
        const OperatorChanges::Gesture gesture(fSession.changes(), QStringLiteral("Open page"));
        fSession.changes().send(Var::PMODE, quint16(*change.pmode));
    }
    if (change.reloadDialog && ConnectionPageOpened)
        ConnectionPageOpened();
    if (change.moveLayerBlock)
        GestionMoveLayerBlock(open);
    if (change.stopKeyingGrab) {
        const OperatorChanges::Gesture gesture(fSession.changes(), QStringLiteral("Leave keying page"));
        fSession.changes().send(Var::IN_KEYING_GRAB_ENABLE, 0);
    }
    fOld = change.memory;
}

void PageHost::GestionMoveLayerBlock(int page)
{
    // The block goes to the place each page keeps for it, left of the page's own controls.
    QWidget *host = nullptr;
    if (page == pgImage)
        host = fPage_Image ? fPage_Image->LayerBlockHost() : nullptr;
    else if (page == pgKeying)
        host = fPage_Keying ? fPage_Keying->LayerBlockArea() : nullptr;
    else if (page == pgLogoFrame)
        host = fPage_LogoFrame ? fPage_LogoFrame->LayerBlockArea() : nullptr;
    if (!host || !LayerBlock)
        return;
    QWidget *block = LayerBlock();
    if (block->parentWidget() != host) {
        block->setParent(host);
        block->show();
    }
    // Keying works on one preset, so only that preset's grid goes there: the current one
    // in Matrix, where each output keys its own preset, the next one otherwise. The page
    // keeps one area's height for it, and the other area stays out of sight.
    if (page == pgKeying)
        host->setFixedHeight(LayerGrid::NextAreaTop);
    block->move(0, LayerBlockTop(page, fDriver.GetVar(Var::SWITCHER_MODE), LayerGrid::NextAreaTop));
}

void PageHost::fenceCoveredControls(bool covered)
{
    if (covered == fCovered)
        return;
    fCovered = covered;
    if (!covered) {
        for (const auto &[w, policy] : fFenced)
            if (w)
                w->setFocusPolicy(policy);
        fFenced.clear();
        return;
    }
    // The live column, the preset windows and the layer grids lie under the page: seen
    // by nobody, they would still take the focus one Tab at a time.
    QWidget *focus = fBody->window()->focusWidget();
    bool focusCovered = false;
    std::vector<QWidget *> above{PageControl_Main, GestionSlide_Main};
    for (int p = 0; p < PageCount; ++p)
        if (QWidget *form = GestionSlide_Main->GetTabForm(p))
            above.push_back(form);
    const auto onTop = [&above](QWidget *w) {
        return std::any_of(above.begin(), above.end(), [w](QWidget *a) { return a == w || a->isAncestorOf(w); });
    };
    for (QWidget *w : fBody->findChildren<QWidget *>()) {
        if (w->focusPolicy() == Qt::NoFocus || onTop(w))
            continue;
        fFenced.emplace_back(w, w->focusPolicy());
        w->setFocusPolicy(Qt::NoFocus);
        focusCovered = focusCovered || w == focus;
    }
    if (focusCovered)
        if (QToolButton *close = CloseButtons[std::size_t(OpenPageIndex())])
            close->setFocus(Qt::TabFocusReason);
}
