#pragma once

#include "DeviceSession.h"
#include "MainWindowLogic.h"

#include <QObject>
#include <QPointer>

#include <array>
#include <functional>
#include <utility>
#include <vector>

class QTabWidget;
class QToolButton;
class QWidget;
class LayerGrid;
class PresetArea;
class TForm_COPPROGRESS_fct_COPKIND;
class TGestionSlide;
class TPage_Audio;
class TPage_Control;
class TPage_Image;
class TPage_Input;
class TPage_Keying;
class TPage_LogoFrame;
class TPage_Output;
class TPage_VideoOut;

// The pages of device settings behind the strip that opens them one at a time: the
// sheets, the pages on them and what they ask of each other, what opening and leaving a
// page asks of the device, and the layer status block that goes with the open page.
class PageHost : public QObject
{
    Q_OBJECT
public:
    static constexpr int SlideWidth = 1008;
    static constexpr int SlideHeight = 29;

    // body: the main window's body, which the strip and the sheets cover; connection: the
    // connection dialog, shown on the Connection page.
    PageHost(DeviceSession &session, QWidget *body, QWidget *connection, QObject *parent = nullptr);

    QTabWidget *PageControl_Main = nullptr;
    TGestionSlide *GestionSlide_Main = nullptr;
    // The close pictures of the pages; [0] is Image_Close, the Connection page's.
    std::array<QToolButton *, MainWindowLogic::PageCount> CloseButtons{};
    QToolButton *Image_Close() const { return CloseButtons[0]; }

    // Before the strip moves at a program's or the operator's request.
    std::function<void()> LeavingPage;
    // After the strip came to rest: on the Connection page, or with a page open or none.
    std::function<void()> ConnectionPageOpened;
    std::function<void(bool open)> PageOpenChanged;
    // The layer status block, which goes onto the page that takes it.
    std::function<QWidget *()> LayerBlock;

    // Puts a page's contents on its sheet, in place of the note that it is missing.
    void hostPage(int page, QWidget *content);
    // Makes the device settings pages and wires them to each other, to the preset
    // windows and to the layer grids, and the device operation window over window.
    void GestionInitComposant(PresetArea &presets, LayerGrid &grid, QWidget *window);
    TForm_COPPROGRESS_fct_COPKIND *Form_COPPROGRESS_fct_COPKIND() const { return fForm_COPPROGRESS_fct_COPKIND; }

    TPage_Input *Page_Input() const { return fPage_Input; }
    TPage_Output *Page_Output() const { return fPage_Output; }
    TPage_VideoOut *Page_VideoOut() const { return fPage_VideoOut; }
    TPage_Audio *Page_Audio() const { return fPage_Audio; }
    TPage_Image *Page_Image() const { return fPage_Image; }
    TPage_Keying *Page_Keying() const { return fPage_Keying; }
    TPage_LogoFrame *Page_LogoFrame() const { return fPage_LogoFrame; }
    TPage_Control *Page_Control() const { return fPage_Control; }

    void OpenPage(int page);
    void ClosePage();
    int OpenPageIndex() const;
    bool PageTabVisible(int page) const;
    // Closes the open page when the model no longer offers it.
    void closeHiddenPage();
    // The open page above whatever came to the front of the body since.
    void raiseOpenPage();
    void Image_CloseClick();
    void GestionCloseGestionSlide();
    void GestionSlide_MainMouseDown(QObject *sender, Qt::MouseButton button, int index, Qt::KeyboardModifiers shift,
                                    int x, int y);
    void GestionSlide_MainChange(QObject *sender);
    // The layer status block shared by the Image, Logos/Frames and Keying pages goes onto
    // whichever of them opens.
    void GestionMoveLayerBlock(int page);

    // Tab walks the open page and the strip only: what the page covers takes no focus.
    void fenceCoveredControls(bool covered);

private:
    QWidget *makePage(int page, const QString &caption, QWidget *connection);
    void GestionInitImagePage(PresetArea &presets, LayerGrid &grid);

    DeviceSession &fSession;
    TComDriverOrvia &fDriver;
    QWidget *fBody;
    std::array<QWidget *, MainWindowLogic::PageCount> fPages{};
    MainWindowLogic::PageMemory fOld; // the pages open when the last slide finished
    TPage_Input *fPage_Input = nullptr;
    TPage_Output *fPage_Output = nullptr;
    TPage_VideoOut *fPage_VideoOut = nullptr;
    TPage_Audio *fPage_Audio = nullptr;
    TPage_Image *fPage_Image = nullptr;
    TPage_Keying *fPage_Keying = nullptr;
    TPage_LogoFrame *fPage_LogoFrame = nullptr;
    TPage_Control *fPage_Control = nullptr;
    TForm_COPPROGRESS_fct_COPKIND *fForm_COPPROGRESS_fct_COPKIND = nullptr;
    bool fCovered = false;
    std::vector<std::pair<QPointer<QWidget>, Qt::FocusPolicy>> fFenced;
};
