// shot_pages: pictures of the console's device pages and the EDID dialog, connected to the
// simulator, for a person to look at. Not a test: it checks nothing.
//   shot_pages <folder>   writes the pages (input.png, output.png, ...), the preset windows
//   and the pages of a PiP and of a logo (preset_pip_border.png, ...), the live column and
//   the modes (take.png, mode_matrix.png, memo_matrix.png, ...) and edid.png there.

#include "Form_Edid.h"
#include "Form_Main.h"
#include "PresetArea.h"
#include "GestionSlide.h"
#include "Form_Preset.h"
#include <QTabWidget>
#include "Form_SavePreset.h"
#include "LiveArea.h"
#include "DoubleItems.h"
#include "Page_Audio.h"
#include "Page_Input.h"
#include "Form_COPPROGRESS_fct_COPKIND.h"
#include "Page_SoftEdge.h"
#include "ModeArea.h"
#include "common/LoadedConsole.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QScrollArea>
#include <QScrollBar>

#include <cstdio>

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
    QDir().mkpath(folder);

    SimProcess sim;
    if (!sim.start({QStringLiteral("--port"), QStringLiteral("0")})) {
        std::fprintf(stderr, "no simulator (set OSTREL_SIM)\n");
        return 1;
    }
    QTemporaryDir dir;
    TForm_Main w;
    StartLoaded(w, sim, dir.path());
    // The video output option, so that its page is offered.
    w.Driver().SetVar(Var::OPT, 4);
    QTest::qWait(300);

    const struct
    {
        int page;
        const char *file;
    } shots[] = {{TForm_Main::pgInput, "input.png"},
                 {TForm_Main::pgOutput, "output.png"},
                 {TForm_Main::pgVideoOut, "videoout.png"},
                 {TForm_Main::pgAudio, "audio.png"}};
    for (const auto &s : shots) {
        w.OpenPage(s.page);
        QTest::qWait(100);
        w.grab().save(QDir(folder).filePath(QLatin1String(s.file)));
    }
    // Output 1 blacked out and the main audio muted: the on state seen at a glance.
    w.Driver().SetVarDim1(0, Var::OBLACK, 1);
    w.Driver().SetVarDim1(0, Var::AUDIO_MUTE, 1);
    QTest::qWait(300);
    for (const auto &[page, file] : {std::pair{int(TForm_Main::pgOutput), "output_black.png"},
                                     std::pair{int(TForm_Main::pgAudio), "audio_mute.png"}}) {
        w.OpenPage(page);
        QTest::qWait(100);
        w.grab().save(QDir(folder).filePath(QLatin1String(file)));
    }
    w.Driver().SetVarDim1(0, Var::OBLACK, 0);
    w.Driver().SetVarDim1(0, Var::AUDIO_MUTE, 0);
    QTest::qWait(300);
    // The Image page for a computer input and for an SDI input, each the source of a
    // picked layer of the next preset.
    // Then an interlaced NTSC composite one, the page's longest column.
    for (const auto &[inType, file] :
         {std::pair{6, "image_computer.png"}, std::pair{12, "image_sdi.png"}, std::pair{0, "image_ntsc.png"}}) {
        w.Driver().SetVarDim1(2, Var::IN_TYPE, quint16(inType));
        if (inType == 0) {
            w.Driver().SetVarDim1(2, Var::SIG_CURRENT_FORMAT, 3);
            w.Driver().SetVarDim1(2, Var::SIG_SCANTYPE, 1);
            w.Driver().SetVarDim1(2, Var::SIG_FREQ_FIELD, 5994);
        }
        w.Driver().SetVarDim2(1, 2, Var::PE_INPUTNUM, 3);
        QTest::qWait(300);
        w.Presets().ValSelected = true;
        w.Presets().Valpreset = 1;
        w.Presets().GestionPreSendIndexSmartItems_INPUTPLUG(2, 1);
        w.OpenPage(TForm_Main::pgImage);
        QTest::qWait(100);
        w.grab().save(QDir(folder).filePath(QLatin1String(file)));
    }
    // Logos/Frames recording a logo with a chroma key, its keying sheet opened; then the
    // device operation window over it, storing.
    // Output 1 in HDTV 1080p: the 16:9 picture widens the framing area.
    w.Driver().SetVarDim1(0, Var::OFORMAT, 7);
    QTest::qWait(300);
    w.OpenPage(TForm_Main::pgLogoFrame);
    w.Driver().SetVar(Var::PMODE, 2);
    w.Driver().SetVar(Var::PCAPTURE_KEYING_TYPE, 2);
    QTest::qWait(300);
    if (auto *open = w.findChild<QToolButton *>(QStringLiteral("SpeedButton_ConfigKeying")); open && !open->isChecked())
        open->click();
    QTest::qWait(100);
    w.grab().save(QDir(folder).filePath(QStringLiteral("logoframe_chroma.png")));
    w.Form_COPPROGRESS_fct_COPKIND()->SetCoKind(4);
    w.Form_COPPROGRESS_fct_COPKIND()->SetCOPPROGRESS(40);
    QTest::qWait(100);
    w.grab().save(QDir(folder).filePath(QStringLiteral("copprogress.png")));
    w.Form_COPPROGRESS_fct_COPKIND()->SetCoKind(0);
    // Keying with the layer status block on its left, the previewed layer keyed.
    w.Driver().SetVar(Var::PREVIEWED_LAYER, 2);
    w.OpenPage(TForm_Main::pgKeying);
    QTest::qWait(300);
    w.grab().save(QDir(folder).filePath(QStringLiteral("keying.png")));
    // No page open: the preset windows.
    w.ClosePage();
    QTest::qWait(200);
    w.grab().save(QDir(folder).filePath(QStringLiteral("presets.png")));
    // The preview's layer page, for its PiP1 and its first logo.
    TForm_Preset *preview = w.Form_Preset_Next();
    for (const auto &[layer, file] : {std::pair{3, "preset_pip"}, std::pair{6, "preset_logo"}}) {
        preview->SetDIMLayer(layer);
        preview->OpenPage(1);
        // Each page of the layer that the layer offers: position, border, transition.
        for (const char *page : {"TabSheet_PositionSize", "TabSheet_Border", "TabSheet_Transition"}) {
            QWidget *sheet = preview->PageControl_Layer->findChild<QWidget *>(QLatin1String(page));
            const int index = preview->PageControl_Layer->indexOf(sheet);
            if (!preview->PageControl_Layer->isTabVisible(index))
                continue;
            preview->PageControl_Layer->setCurrentIndex(index);
            QTest::qWait(100);
            preview->grab().save(QDir(folder).filePath(QStringLiteral("%1_%2.png").arg(QLatin1String(file), QString::fromLatin1(page).mid(9).toLower())));
        }
    }

    TForm_Edid *edid = w.Page_Input()->Form_Edid();
    edid->SetDIM_INPUT(0);
    edid->show();
    QTest::qWait(100);
    edid->grab().save(QDir(folder).filePath(QStringLiteral("edid.png")));
    edid->hide();
    // The preview's strip back to its preset page, caught a few ticks into the slide.
    preview->GestionSlide1->GestionSlideCallNumber(0);
    for (int tick = 0; tick < 4; ++tick)
        preview->GestionSlide1->SlideTimer();
    preview->grab().save(QDir(folder).filePath(QStringLiteral("preset_midslide.png")));
    preview->GestionSlide1->CompleteSlide();
    preview->OpenPage(0);

    // The live column: a take and a copy as the device reports them, the memo dialog.
    auto save = [&folder](QWidget *widget, const char *file) {
        QTest::qWait(100);
        widget->grab().save(QDir(folder).filePath(QLatin1String(file)));
    };
    w.Driver().GetVarData(Var::TAKE).SetValue(TVarArrayGetIndex{}, 1);
    w.Live().OrviaVariables1TAKEChange();
    save(&w, "take.png");
    w.Driver().GetVarData(Var::TAKE).SetValue(TVarArrayGetIndex{}, 0);
    w.Live().OrviaVariables1TAKEChange();
    w.Live().SpeedButton_Preset[1]->click();
    save(w.Live().Form_SavePreset, "memo_mixer.png");
    w.Live().Form_SavePreset->close();
    w.OpenPage(TForm_Main::pgMode);
    save(&w, "mode_mixer.png");
    w.Driver().SetVar(Var::SWITCHER_MODE, 1);
    QTest::qWait(600);
    save(&w, "mode_matrix.png");
    w.OpenPage(TForm_Main::pgImage);
    save(&w, "image_matrix.png");
    w.ClosePage();
    // After the selected layers' blink.
    QTest::qWait(2500);
    save(&w, "presets_matrix.png");
    w.Live().SpeedButton_Preset[1]->click();
    save(w.Live().Form_SavePreset, "memo_matrix.png");
    w.Live().Form_SavePreset->close();
    // The soft-edge groups, on a model forced on them: no accepted device shows them.
    // The simulator's model has no soft-edge mode: the mode is put in the mirror.
    w.Modes().SoftEdge->DeviceCode = [] { return 94; };
    w.Driver().GetVarData(Var::SWITCHER_MODE).SetValue(TVarArrayGetIndex{}, 3);
    w.OrviaVariables1SWITCHER_MODEChange();
    for (int i = 0; i < 40 && w.Modes().IdleTimer().isActive(); ++i)
        w.Modes().IdleEvent();
    w.Modes().SoftEdge->SpeedButton_DefaultCurvesClick();
    QTest::qWait(300);
    w.OpenPage(TForm_Main::pgMode);
    save(&w, "mode_softedge.png");
    w.ClosePage();
    w.Modes().SoftEdge->DeviceCode = [&w] { return int(w.Driver().GetVar(Var::DEV)); };
    w.Driver().GetVarData(Var::SWITCHER_MODE).SetValue(TVarArrayGetIndex{}, 1);
    w.OrviaVariables1SWITCHER_MODEChange();
    w.Driver().SetVar(Var::SWITCHER_MODE, 0);
    QTest::qWait(300);

    // The smaller model: no Mode page, one mode.
    SimProcess sim75;
    if (sim75.start({QStringLiteral("--port"), QStringLiteral("0"), QStringLiteral("--code"), QStringLiteral("75")})) {
        TForm_Main w75;
        StartLoaded(w75, sim75, dir.path());
        w75.OpenPage(TForm_Main::pgAudio);
        save(&w75, "audio_75.png");
        // An SDI channel list opened, as a press opens it.
        // Scrolled down to the SDI rows and their channel lists.
        if (auto *scroll = w75.findChild<QScrollArea *>(QStringLiteral("TabSheet_Audio_Scroll")))
            scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
        save(&w75, "audio_75_sdi.png");
        if (auto *sdi = w75.Page_Audio()->findChild<TDoubleItems *>(QStringLiteral("DoubleItems_AUDIO_SDI1_CHAN"))) {
            QTest::mouseClick(sdi, Qt::LeftButton, Qt::NoModifier, QPoint(sdi->width() / 2, sdi->height() / 2));
            for (int i = 0; i < 40 && sdi->AnimationRunning(); ++i)
                sdi->AnimationTick();
            save(&w75, "audio_sdi_open.png");
        }
        w75.ClosePage();
        save(&w75, "presets_75.png");
    }
    return 0;
}
