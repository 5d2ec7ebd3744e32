// The layer status block beside the two preset windows, on a session whose link is never
// opened: what each mode shows, what the Preview selectors and the layer picks send, the
// frame under the pointer, and the on-air marks the windows are given. One case runs the
// whole window against the simulator.

#include "Form_Main.h"
#include "Form_Preset.h"
#include "LayerGrid.h"
#include "common/LoopbackLink.h"
#include "PresetArea.h"
#include "SmartItems.h"
#include "common/FastConsole.h"
#include "common/ServedDevice.h"

#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

using namespace LayerGridLogic;

namespace {

// The layer block with its session, preset area and loopback link, without the main window. A case
// feeds reports through receive(), makes the calls the main window would make after them, and then
// reads the widgets, the lines in sent and the calls in pageCalls. The references main and preview
// name the two preset windows the area owns.
struct Fixture
{
    // Members are built in the order they are declared and destroyed in reverse. The area needs
    // the session and body, and the grid needs the area, so the order has to stay.
    DeviceSession session;
    QWidget body;
    PresetArea area{session, &body};
    LayerGrid grid{session, area};
    TForm_Preset &main = *area.Form_Preset();
    TForm_Preset &preview = *area.Form_Preset_Next();
    LoopbackLink link{session.driver(), &body};
    // Another name for the link's own list: clearing it here clears it there.
    QStringList &sent = link.sent;
    // What the block asks of the image page, in order and written as text, so that one list
    // comparison covers both the calls and their arguments.
    QStringList pageCalls;

    Fixture()
    {
        grid.GestionInitStringGridLayerSmartItems();
        // Stands in for the image page. The input set is remembered and handed back, the plug is a
        // constant 1, and the two calls that would change the page are logged instead.
        ImagePageEntries e;
        e.SetTabSheet_Image_DIM_INPUT = [this](int input) {
            fInput = input;
            pageCalls << QStringLiteral("input %1").arg(input);
        };
        e.GetTabSheet_Image_DIM_INPUT = [this] { return fInput; };
        e.GetTabSheet_Image_DIM_PLUG = [] { return 1; };
        e.GestionSendIndexSmartItems_INPUTPLUG = [this](int input, int plug, int kind) {
            pageCalls << QStringLiteral("line %1 %2 %3").arg(input).arg(plug).arg(kind);
        };
        grid.SetImagePageEntries(e);
    }
    // Text exactly as it comes over the link.
    void receive(const QString &text) { link.receiveText(text); }
    // Device 74 in Mixer mode: a background and a PiP in both slots, layer 2 previewed.
    void load(int dev = 74)
    {
        receive(QStringLiteral("DEV%1\r\nCM0\r\nNC2\r\n").arg(dev));
        // The fields are preset, layer and source, with preset 0 current and 1 next. The current
        // preset thus holds source 1 on layer 2 and source 2 on layer 3, and the next one sources
        // 3 and 4.
        receive("IN0,2,1\r\nIN0,3,2\r\nIN1,2,3\r\nIN1,3,4\r\n");
        receive("#1\r\n#1\r\n#1\r\n"); // the dump ends and the load is shown
        // Plays the load's replay by hand, with no need to wait for a timer.
        session.variables().ReplayTick();
        area.loadFinished();
        grid.GestionAffichageFctDEV(dev);
        applyMode(0);
        // Forgets what the load itself sent, so that a case sees its own writes.
        sent.clear();
    }
    // The main window's part of a mode change that reaches the windows and the block.
    void applyMode(int mode)
    {
        receive(QStringLiteral("CM%1\r\n").arg(mode));
        // The layout is dereferenced right here, so a case may pass only a mode that has one;
        // those in this test use 0 to 3.
        area.ApplyModeLayout(*LiveSwitching::LayoutOfMode(mode), QStringLiteral("Mode"));
        grid.GestionModeLayerGrid(mode);
        area.SetSWITCHER_MODE(mode);
    }
    TSmartItems *items(Selector s, Grid g) { return grid.SmartItems(s, g); }
    QStringList writes()
    {
        // A write is numbers parted by commas with the mnemonic behind them, as in "1,3,3IN" or
        // "3NC". Lines of another shape, such as those starting with letters, are left out.
        static const QRegularExpression write(QStringLiteral("^\\d+(,\\d+)*[A-Za-z]+$"));
        const QStringList s = sent.filter(write);
        // Reading the writes also empties the list, so a second call returns just what was sent in
        // between.
        sent.clear();
        return s;
    }
    QPoint centre(int row) const { return CellRect(0, row).center(); }

private:
    int fInput = 1;
};

} // namespace

// The cases take the block from its construction through its layout per mode, the items of its
// selectors, the writes they send and the picks made with the mouse, to the marks it puts on the
// preset windows. All but the last drive a Fixture by hand or call the layout and bookkeeping
// functions directly; the last checks that the real window makes the same calls in the right
// order.
class TstLayerGrid : public QObject
{
    Q_OBJECT
private slots:
    void builtAsTabled();
    void rowsAndCaptionsPerMode_data();
    void rowsAndCaptionsPerMode();
    void selectorItems_data();
    void selectorItems();
    void previewSelectorWrites_data();
    void previewSelectorWrites();
    void picks_data();
    void picks();
    void hoverFrame_data();
    void hoverFrame();
    void pickBookkeeping_data();
    void pickBookkeeping();
    void reportOfAnotherChoiceClearsThePick();
    void frameSelectorShowsFrameMemories_data();
    void frameSelectorShowsFrameMemories();
    void windowsBackgroundBoxes_data();
    void windowsBackgroundBoxes();
    void onAirMarks_data();
    void onAirMarks();
    void previewedLayerReport_data();
    void previewedLayerReport();
    void wholeWindowAgainstTheSimulator();
};

void TstLayerGrid::builtAsTabled()
{
    Fixture f;
    QGroupBox *box = f.grid.GroupBox_LayersInput_Image();
    QCOMPARE(box->objectName(), QStringLiteral("GroupBox_LayersInput_Image"));
    QCOMPARE(box->size(), QSize(298, 596));
    // The box has no parent that would delete it until it is placed in a window. Its lifetime is
    // tied to the LayerGrid, as the end of this case checks.
    QVERIFY(!box->parent());
    auto *pip1 = box->findChild<TSmartItems *>("SmartItems_LAYERLIVE_Pip1_Next");
    QVERIFY(pip1);
    // Pip1 is row 3 of the Next grid, which starts at 352 with rows 25 apart: 352 + 1 + 75 puts
    // the selector at 428.
    QCOMPARE(pip1->geometry(), QRect(149, 352 + 1 + 3 * 25, 140, 26));
    // Nine selectors in each of the two grids.
    QCOMPARE(box->findChildren<TSmartItems *>().size(), 18);
    QVERIFY(box->findChild<QFrame *>("Panel_Mask_LAYERLIVE_Pip2_Current"));
    auto *cache = box->findChild<QFrame *>("Panel_CacheTemppo_Next");
    QVERIFY(cache);
    // Covers the row with index 7, at 352 + 175 = 527.
    QCOMPARE(cache->geometry(), QRect(6, 352 + 7 * 25, 282, 27));
    auto *currentGrid = box->findChild<LayerStringGrid *>("StringGrid_Layer_Current");
    QVERIFY(currentGrid);
    QCOMPARE(currentGrid->geometry(), QRect(6, 80, 145, 204));
    // The block's box goes with the block's owner.
    QPointer<QGroupBox> guard(box);
    {
        DeviceSession session;
        QWidget body;
        PresetArea area(session, &body);
        // Made on the heap so that it can be deleted while its session and area are still alive.
        // The QPointer turns null when the box is destroyed, which shows that the block took it
        // along.
        auto *owned = new LayerGrid(session, area);
        guard = owned->GroupBox_LayersInput_Image();
        delete owned;
    }
    QVERIFY(guard.isNull());
}

void TstLayerGrid::rowsAndCaptionsPerMode_data()
{
    QTest::addColumn<int>("dev");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("covered"); // one character per row, x covered
    QTest::addColumn<QStringList>("labels"); // rows 2, 3, 4
    QTest::newRow("Mixer on 74") << 74 << 0 << "xx...xxx"
                                 << QStringList{"Background Live", "Pip1", "Pip2"};
    // Matrix renames rows 2 and 3 and covers row 4, which keeps its text "Pip2" under the mask.
    QTest::newRow("Matrix on 74") << 74 << 1 << "xx..xxxx"
                                  << QStringList{"Output 1", "Output 2", "Pip2"};
    QTest::newRow("Mixer on 75") << 75 << 0 << "xx...xxx"
                                 << QStringList{"Background Live", "Pip1", "Pip2"};
}

void TstLayerGrid::rowsAndCaptionsPerMode()
{
    QFETCH(int, dev);
    QFETCH(int, mode);
    QFETCH(QString, covered);
    QFETCH(QStringList, labels);
    Fixture f;
    f.load(dev);
    // Through Matrix and back, so nothing of the first layout is left over.
    f.applyMode(1 - mode);
    f.applyMode(mode);
    for (Grid g : {Current, Next}) {
        // The box is never shown here, so isVisible() would be false for all masks; isHidden()
        // tells whether a mask itself has been hidden.
        for (int row = 0; row < RowCount; ++row)
            QCOMPARE(!f.grid.Mask(row, g)->isHidden(), covered[row] == u'x');
        for (int row = 2; row <= 4; ++row)
            QCOMPARE(f.grid.StringGrid(g)->CellText(0, row), labels[row - 2]);
        QCOMPARE(f.grid.StringGrid(g)->CellText(0, 1), QStringLiteral("Background Frame"));
    }
    QCOMPARE(f.grid.Label_Image_Main_Output1->text(), QStringLiteral("Main"));
    QCOMPARE(f.grid.Label_Image_Preview_Output2->text(), QStringLiteral("Preview"));
    // Sources are chosen in the Next grid. The selectors of the Current grid just show what is on
    // air, and the mask row cannot be chosen even in Next.
    QVERIFY(f.items(Background, Next)->AllEnabled());
    QVERIFY(f.items(Pip1, Next)->AllEnabled());
    QVERIFY(!f.items(Background, Current)->AllEnabled());
    QVERIFY(!f.items(Pip1, Current)->AllEnabled());
    QVERIFY(!f.items(MaskFrame, Next)->AllEnabled());
    // Each window's freeze buttons are those of the preset it edits.
    QCOMPARE(f.main.Panel_Preset_Current_Freeze->isHidden(), mode == 1);
    // In Matrix the main window edits another output and loses the current preset's buttons, while
    // the preview window keeps those of the next preset in both modes.
    QVERIFY(!f.preview.Panel_Preset_Next_Freeze->isHidden());

    // Without a model yet, the PiP rows are covered; a mode beyond the known ones leaves
    // the block as it is.
    QVERIFY(LayoutOfGrid(0, 0)->covered[3]);
    QVERIFY(LayoutOfGrid(0, 0)->covered[4]);
    // There is no layout for mode 4, and the empty result is what tells the caller to change
    // nothing.
    QVERIFY(!LayoutOfGrid(4, 74));
}

void TstLayerGrid::selectorItems_data()
{
    QTest::addColumn<int>("dev");
    QTest::addColumn<int>("selector");
    // Position in the selector's list, not a source number, although the two agree for live
    // inputs: item 0 is None and item 3 is Input 3.
    QTest::addColumn<int>("item");
    QTest::addColumn<bool>("visible");
    QTest::newRow("input 8 on 74") << 74 << int(Pip1) << 8 << true;
    QTest::newRow("input 8 on 75") << 75 << int(Pip1) << 8 << false;
    QTest::newRow("SDI 3, which neither model has") << 74 << int(Pip3) << 13 << false;
    QTest::newRow("SDI 2") << 75 << int(Background) << 12 << true;
    QTest::newRow("an input in a picture selector") << 74 << int(BackGroundFrame) << 3 << false;
    QTest::newRow("the logos of the frame list") << 74 << int(Frame1) << 1 << false;
    // In the frame list the logos come first and frame n sits at item n + 8, so frame 8 is item 16
    // and frame 7 is item 15.
    QTest::newRow("frame 8 on 74") << 74 << int(Frame1) << 16 << true;
    QTest::newRow("frame 8 on 75") << 75 << int(Frame1) << 16 << false;
    QTest::newRow("frame 7 on 75") << 75 << int(Frame1) << 15 << true;
}

void TstLayerGrid::selectorItems()
{
    QFETCH(int, dev);
    QFETCH(int, selector);
    QFETCH(int, item);
    QFETCH(bool, visible);
    Fixture f;
    f.load(dev);
    for (Grid g : {Current, Next})
        QCOMPARE(f.items(Selector(selector), g)->ItemVisible(item), visible);

    // An input out of use cannot be chosen for a live layer, in either grid.
    f.grid.SetIN_USED(2, false);
    // SetIN_USED() counts inputs from 0 and the list from 1, with None at 0, so input index 2 is
    // item 3. Item 4 is checked as a neighbour that must stay enabled.
    for (Grid g : {Current, Next}) {
        for (Selector s : {Background, Pip1, Pip2, Pip3}) {
            QVERIFY(!f.items(s, g)->ItemEnabled(3));
            QVERIFY(f.items(s, g)->ItemEnabled(4));
        }
        // The same item number in a picture selector does not stand for a live input, so it is
        // left alone.
        QVERIFY(f.items(BackGroundFrame, g)->ItemEnabled(3));
    }
    f.grid.SetIN_USED(2, true);
    QVERIFY(f.items(Pip2, Next)->ItemEnabled(3));

    // The frame items follow the stored frames, the logo items the stored logos.
    f.receive("PF5\r\nPZ2\r\n");
    // Both reports are bit masks. 5 is binary 101, so frames 1 and 3 are stored, which are items 9
    // and 11, and item 10 is disabled. 2 is binary 10, so logo 2 is stored and logo 1 is not.
    f.grid.GestionCommuneEnableFrameLogo();
    for (Grid g : {Current, Next}) {
        QCOMPARE(f.items(Frame1, g)->ItemEnabled(9), true);
        QCOMPARE(f.items(Frame1, g)->ItemEnabled(10), false);
        QCOMPARE(f.items(Frame1, g)->ItemEnabled(11), true);
        QCOMPARE(f.items(Logo1, g)->ItemEnabled(1), false);
        QCOMPARE(f.items(Logo2, g)->ItemEnabled(2), true);
    }
}

void TstLayerGrid::previewSelectorWrites_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("selector");
    QTest::addColumn<int>("item");
    QTest::addColumn<QString>("write");
    QTest::addColumn<int>("selectedLayer");
    QTest::newRow("Input 3 in Pip1, Mixer") << 0 << int(Pip1) << 3 << "1,3,3IN" << 3;
    // The write is the same as in Mixer, but the preview window goes to layer 2, the one that
    // belongs to its output, and not to the layer of the row.
    QTest::newRow("Input 3 in Pip1, Matrix") << 1 << int(Pip1) << 3 << "1,3,3IN" << 2;
    // Choosing None is a write too: source 0 empties the layer.
    QTest::newRow("None in Background") << 0 << int(Background) << 0 << "1,2,0IN" << 2;
    QTest::newRow("DVI 1 in Pip2") << 0 << int(Pip2) << 9 << "1,4,9IN" << 4;
}

void TstLayerGrid::previewSelectorWrites()
{
    QFETCH(int, mode);
    QFETCH(int, selector);
    QFETCH(int, item);
    QFETCH(QString, write);
    QFETCH(int, selectedLayer);
    Fixture f;
    f.load();
    f.applyMode(mode);
    // Puts the loaded sources into the selectors first, so the positions remembered below are real
    // ones and a change to them would show.
    f.grid.GestionLayerFctPE_INPUTNUM_P_PLUGNUM();
    // Layer 6 is not expected by any row, so the layer found afterwards must have been set by the
    // choice.
    f.preview.SetDIMLayer(6);
    TSmartItems *box = f.items(Selector(selector), Next);
    const int before = box->ItemIndex();
    const int onAir = f.items(Selector(selector), Current)->ItemIndex();
    f.sent.clear();

    box->CallEventItemIndex(item);
    // Filtered to source writes, since a choice may also send the layer to preview.
    const QStringList w = f.writes().filter(QStringLiteral("IN"));
    QCOMPARE(w, QStringList{write});
    QCOMPARE(f.preview.DIM_LAYER(), selectedLayer);
    // The three flags mark the pick as made in this window, as standing, and as belonging to the
    // next preset. The bookkeeping reads them when the device's report comes back.
    QCOMPARE(f.area.JusteMe, 1);
    QVERIFY(f.area.ValSelected);
    QCOMPARE(f.area.Valpreset, 1);
    // The box shows the choice only once the device has reported it.
    QCOMPARE(box->ItemIndex(), before);
    // Turns the write into the report a device would answer with: "1,3,3IN" loses its mnemonic,
    // splits into 1, 3 and 3, and returns as "IN1,3,3".
    const QStringList parts = write.chopped(2).split(u',');
    f.receive(QStringLiteral("IN%1,%2,%3\r\n").arg(parts[0], parts[1], parts[2]));
    f.grid.GestionLayerFctPE_INPUTNUM_P_PLUGNUM();
    QCOMPARE(box->ItemIndex(), item);
    // A choice for the next preset must not move the selector that shows what is on air.
    QCOMPARE(f.items(Selector(selector), Current)->ItemIndex(), onAir);
}

void TstLayerGrid::picks_data()
{
    QTest::addColumn<int>("grid");
    QTest::addColumn<int>("row");
    QTest::addColumn<QStringList>("writes");
    QTest::addColumn<QStringList>("pageCalls");
    QTest::addColumn<bool>("selected");
    QTest::addColumn<int>("valpreset");
    // The fixture's sources: both presets have layers 2 and 3; layer 2 is previewed.
    QTest::newRow("Main row without source") << int(Current) << 4 << QStringList{} << QStringList{} << false << 0;
    QTest::newRow("Preview row without source") << int(Next) << 5 << QStringList{} << QStringList{} << false << 1;
    // Layer 2 is already the previewed one, so nothing is sent, yet the row still counts as
    // picked.
    QTest::newRow("Preview row already previewed") << int(Next) << 2 << QStringList{} << QStringList{} << true << 1;
    // Row numbers are layer numbers: row 3 asks the device to preview layer 3.
    QTest::newRow("another Preview row") << int(Next) << 3 << QStringList{"3NC"} << QStringList{} << true << 1;
    // Row 3 of Main holds source 2. The image page counts inputs from 0, so it is called with 1,
    // then with plug 1 and kind 0. The previewed layer is not changed from the Main grid.
    QTest::newRow("Main row with input 2") << int(Current) << 3 << QStringList{}
                                           << QStringList{"input 1", "line 1 1 0"} << true << 0;
}

void TstLayerGrid::picks()
{
    QFETCH(int, grid);
    QFETCH(int, row);
    QFETCH(QStringList, writes);
    QFETCH(QStringList, pageCalls);
    QFETCH(bool, selected);
    QFETCH(int, valpreset);
    Fixture f;
    f.load();
    // Starts from the opposite of the expected preset, and from layer 7, which is not a row under
    // test, so that a value which should change and one which should stay can be told apart.
    f.area.Valpreset = 1 - valpreset;
    f.area.fDIM_LAYER = 7;
    QTest::mousePress(f.grid.StringGrid(Grid(grid)), Qt::LeftButton, Qt::NoModifier, f.centre(row));
    QCOMPARE(f.writes(), writes);
    QCOMPARE(f.pageCalls, pageCalls);
    QCOMPARE(f.area.ValSelected, selected);
    QCOMPARE(f.area.Valpreset, valpreset);
    QCOMPARE(f.area.fDIM_LAYER, selected ? row : 7);
}

void TstLayerGrid::hoverFrame_data()
{
    QTest::addColumn<int>("grid");
    QTest::addColumn<int>("row");
    // An invalid colour stands for no frame at all.
    QTest::addColumn<QColor>("colour");
    QTest::addColumn<int>("valpreset");
    QTest::newRow("Main row with source") << int(Current) << 2 << QColor(255, 0, 0) << 0;
    QTest::newRow("Preview row with source") << int(Next) << 3 << QColor(0, 128, 0) << 1;
    // A row without a source leaves the preset as it was, which is the 0 set just before the move,
    // while the Preview row with a source sets 1.
    QTest::newRow("Preview row without source") << int(Next) << 6 << QColor() << 0;
}

void TstLayerGrid::hoverFrame()
{
    QFETCH(int, grid);
    QFETCH(int, row);
    QFETCH(QColor, colour);
    QFETCH(int, valpreset);
    Fixture f;
    f.load();
    LayerStringGrid *view = f.grid.StringGrid(Grid(grid));
    LayerStringGrid *other = f.grid.StringGrid(Grid(1 - grid));
    // A frame left in the other grid goes when the pointer moves here.
    (grid == Current ? f.grid.StringGrid_Layer_NextMouseMove(f.centre(2))
                     : f.grid.StringGrid_Layer_CurrentMouseMove(f.centre(2)));
    // Makes sure there is a frame to remove; without it the check on the other grid below would
    // prove nothing.
    QVERIFY(other->FrameColour().isValid());
    // Undoes what the preparing move did to the preset, so that the value read later comes from
    // the move under test.
    f.area.Valpreset = 0;

    const QPoint p = f.centre(row);
    grid == Current ? f.grid.StringGrid_Layer_CurrentMouseMove(p) : f.grid.StringGrid_Layer_NextMouseMove(p);
    // The frame runs one pixel inside the cell on each side.
    const QRect inside = CellRect(0, row).adjusted(1, 1, -1, -1);
    QCOMPARE(grid == Current ? f.grid.fOldRect_Current : f.grid.fOldRect_Next, inside);
    QCOMPARE(view->Frame(), inside);
    QCOMPARE(view->FrameColour(), colour);
    QVERIFY(!other->FrameColour().isValid());
    QCOMPARE(view->cursor().shape(), colour.isValid() ? Qt::PointingHandCursor : Qt::ArrowCursor);
    QCOMPARE(f.area.Valpreset, valpreset);
    // What is painted: the frame's corner in its colour, the cell's corner untouched.
    const QImage image = view->grab().toImage();
    const QColor base = view->palette().color(QPalette::Base);
    QCOMPARE(image.pixelColor(inside.topLeft()), colour.isValid() ? colour : base);
    QCOMPARE(image.pixelColor(inside.bottomRight()), colour.isValid() ? colour : base);
    // This pixel lies just outside the frame, so it shows the plain background whether a frame is
    // drawn or not.
    QCOMPARE(image.pixelColor(CellRect(0, row).topLeft()), base);
}

void TstLayerGrid::pickBookkeeping_data()
{
    QTest::addColumn<bool>("justeMe");
    QTest::addColumn<bool>("selected");
    QTest::addColumn<bool>("selectedAfter");
    QTest::newRow("after this window's own choice") << true << true << true;
    QTest::newRow("a pick, then another's report") << false << true << false;
    QTest::newRow("a choice without a pick") << true << false << false;
    QTest::newRow("nothing") << false << false << false;
}

void TstLayerGrid::pickBookkeeping()
{
    QFETCH(bool, justeMe);
    QFETCH(bool, selected);
    QFETCH(bool, selectedAfter);
    // The pick survives a source report only if it stood and the report answers a choice made in
    // this window; otherwise both flags drop, even where just one was set. The preset, given as 1,
    // comes back unchanged.
    const PickFlags after = AfterSourceReport({justeMe, selected, 1});
    QCOMPARE(after.ValSelected, selectedAfter);
    QCOMPARE(after.JusteMe, selectedAfter);
    QCOMPARE(after.Valpreset, 1);
}

void TstLayerGrid::reportOfAnotherChoiceClearsThePick()
{
    Fixture f;
    f.load();
    // A source chosen here: its report keeps the pick.
    f.items(Pip1, Next)->CallEventItemIndex(5);
    f.receive("IN1,3,5\r\n");
    // Called by the case because there is no main window here to do it after a report.
    f.grid.GestionPickBookkeeping();
    QVERIFY(f.area.ValSelected);
    // A layer picked with the mouse, then a source changed elsewhere.
    Fixture g;
    // A second fixture, since the first one still carries the flags of its own choice.
    g.load();
    QTest::mousePress(g.grid.StringGrid(Current), Qt::LeftButton, Qt::NoModifier, g.centre(3));
    QVERIFY(g.area.ValSelected);
    g.receive("IN0,3,6\r\n");
    g.grid.GestionPickBookkeeping();
    QVERIFY(!g.area.ValSelected);
    // The report did not come from a choice made here, so no claim to one may be left for the next
    // report.
    QCOMPARE(g.area.JusteMe, 0);
}

void TstLayerGrid::frameSelectorShowsFrameMemories_data()
{
    QTest::addColumn<int>("source");
    QTest::addColumn<QString>("shown");
    QTest::newRow("none") << 0 << "No picture";
    QTest::newRow("frame 3") << 3 << "Frame 3";
    QTest::newRow("frame 8") << 8 << "Frame 8";
    // There are eight frames, so source 9 matches no entry and the selector keeps what it showed
    // before, which the case has set to frame 2.
    QTest::newRow("beyond the frames") << 9 << "Frame 2";
}

void TstLayerGrid::frameSelectorShowsFrameMemories()
{
    QFETCH(int, source);
    QFETCH(QString, shown);
    Fixture f;
    f.load();
    // Layer 0 holds the background frame. Frame 2 is shown first, so that a selector left
    // unchanged can be told from one set to "No picture".
    f.receive("IN1,0,2\r\n");
    f.grid.GestionLayerFctPE_INPUTNUM_P_PLUGNUM();
    f.receive(QStringLiteral("IN1,0,%1\r\n").arg(source));
    f.grid.GestionLayerFctPE_INPUTNUM_P_PLUGNUM();
    TSmartItems *frame = f.items(Frame1, Next);
    // Compares the text rather than the position, because frames are offset in the list: frame 3
    // is item 11.
    QCOMPARE(frame->ItemString(frame->ItemIndex()), shown);
}

void TstLayerGrid::windowsBackgroundBoxes_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("mainShows");
    QTest::addColumn<int>("previewShows");

    // Sources: [0][2] 1, [0][3] 2, [1][2] 3, [1][3] 4 (the fixture's load).
    QTest::newRow("Mixer: each window its own preset's background") << 0 << 1 << 3;
    // Matrix: the current window edits output 2, the background of layer 3 of the next
    // preset; the next window output 1, layer 2.
    QTest::newRow("Matrix: each window its output's background") << 1 << 4 << 3;
}

void TstLayerGrid::windowsBackgroundBoxes()
{
    QFETCH(int, mode);
    QFETCH(int, mainShows);
    QFETCH(int, previewShows);
    Fixture f;
    f.load();
    f.applyMode(mode);
    // Finds the background selector that belongs to the preset window itself, not the one in the
    // layer block.
    const auto shown = [](TForm_Preset &w) {
        return w.findChild<TSmartItems *>(QStringLiteral("SmartItems_LAYERLIVE_Background"))->ItemIndex();
    };
    QCOMPARE(shown(f.main), mainShows);
    QCOMPARE(shown(f.preview), previewShows);
    // A report of the other output's background leaves each box alone; its own moves it.
    f.receive(mode == 1 ? "IN1,2,7\r\n" : "IN0,3,7\r\n");
    QCOMPARE(shown(f.main), mainShows);
    // The main window's own background is layer 3 of the next preset in Matrix and layer 2 of the
    // current one in Mixer, so the report differs by mode while the result is 8 in both.
    f.receive(mode == 1 ? "IN1,3,8\r\n" : "IN0,2,8\r\n");
    QCOMPARE(shown(f.main), 8);
}

void TstLayerGrid::onAirMarks_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("reports");
    // Per window: the layers and inputs marked on air; -1 ends a list.
    QTest::addColumn<QList<int>>("currentLayers");
    QTest::addColumn<QList<int>>("currentInputs");
    QTest::addColumn<QList<int>>("nextLayers");
    QTest::addColumn<QList<int>>("nextInputs");
    // Layer 1 of the current preset carries source 4. In Mixer that marks the input but no layer,
    // which is why 4 is among the inputs while the layers stop at 2 and 3.
    const QString sources = QStringLiteral("IN0,2,1\r\nIN0,3,2\r\nIN0,1,4\r\nIN1,2,3\r\nIN1,3,6\r\nIN1,7,14\r\n");
    QTest::newRow("Mixer") << 0 << sources << QList<int>{2, 3} << QList<int>{1, 2, 4} << QList<int>{2, 3, 7}
                           << QList<int>{3, 6, 14};
    QTest::newRow("Tessaview") << 2 << sources << QList<int>{2, 3} << QList<int>{1, 2, 4} << QList<int>{2, 3, 7}
                               << QList<int>{3, 6, 14};
    // Each window marks the one source of its output; a layer mark is not touched.
    QTest::newRow("Matrix") << 1 << sources << QList<int>{} << QList<int>{4} << QList<int>{} << QList<int>{6};
    // In Matrix the current window takes its mark from layer 1 of preset 0 and the next window
    // from layer 3 of preset 1. With the former at source 0, it is the None entry that gets
    // marked.
    QTest::newRow("Matrix, nothing on output 2")
        << 1 << QStringLiteral("IN0,1,0\r\nIN1,3,6\r\n") << QList<int>{} << QList<int>{0} << QList<int>{}
        << QList<int>{6};
    // This mode marks nothing, although the same sources are reported.
    QTest::newRow("Embedded Softedge") << 3 << sources << QList<int>{} << QList<int>{} << QList<int>{}
                                       << QList<int>{};
}

void TstLayerGrid::onAirMarks()
{
    QFETCH(int, mode);
    QFETCH(QString, reports);
    QFETCH(QList<int>, currentLayers);
    QFETCH(QList<int>, currentInputs);
    QFETCH(QList<int>, nextLayers);
    QFETCH(QList<int>, nextInputs);
    Fixture f;
    f.load();
    // Nothing on air to begin with.
    f.receive("IN0,2,0\r\nIN0,3,0\r\nIN1,2,0\r\nIN1,3,0\r\n");
    f.applyMode(0);
    // Refreshes the marks once in Mixer with all four loaded sources at 0. Matrix leaves layer
    // marks as they are, so marks left over from the load would spoil its rows.
    f.grid.GestionAffichageButtonPreset();
    f.applyMode(mode);
    f.receive(reports);
    f.grid.GestionAffichageButtonPreset();
    // Layer 1 is left out, although the reports give it a source.
    for (int layer : {0, 2, 3, 4, 5, 6, 7}) {
        QCOMPARE(f.main.LayerActif(layer), currentLayers.contains(layer));
        QCOMPARE(f.preview.LayerActif(layer), nextLayers.contains(layer));
        // The block keeps its own record of the layer marks, which has to agree with what it gave
        // the two windows.
        QCOMPARE(f.grid.LayerActif(layer).Actif_Current, currentLayers.contains(layer));
        QCOMPARE(f.grid.LayerActif(layer).Actif_Next, nextLayers.contains(layer));
    }
    // Goes through all positions from 0 to 14, so a mark too many fails as surely as a missing
    // one. The number is printed because the row's name alone would not tell which input is wrong.
    for (int input = 0; input <= 14; ++input) {
        QVERIFY2(f.main.InputActif(input) == currentInputs.contains(input), qPrintable(QString::number(input)));
        QVERIFY2(f.preview.InputActif(input) == nextInputs.contains(input), qPrintable(QString::number(input)));
    }
}

void TstLayerGrid::previewedLayerReport_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("currentLayer");
    QTest::addColumn<int>("nextLayer");
    QTest::newRow("Mixer: both windows take it") << 0 << 5 << 5;
    // The report names layer 5, but in Matrix the current window stays on layer 3 and the next one
    // on layer 2, the layers of their outputs.
    QTest::newRow("Matrix: each keeps its output's layer") << 1 << 3 << 2;
}

void TstLayerGrid::previewedLayerReport()
{
    QFETCH(int, mode);
    QFETCH(int, currentLayer);
    QFETCH(int, nextLayer);
    Fixture f;
    f.load();
    f.applyMode(mode);
    f.receive("NC5\r\n");
    // Called directly, in place of the signal the main window would pass on.
    f.area.OrviaVariables1PREVIEWED_LAYERChange();
    QCOMPARE(f.main.DIM_LAYER(), currentLayer);
    QCOMPARE(f.preview.DIM_LAYER(), nextLayer);
}

void TstLayerGrid::wholeWindowAgainstTheSimulator()
{
    ServedDevice sim;
    QVERIFY(sim.start());
    FastConsole c;
    TForm_Main &w = c.w;
    LayerGrid &grid = w.Grid();
    // Reports of the sources during the load are held back from the block.
    QList<int> shownDuringLoad;
    connect(&w.OrviaVariables1(), &TOrviaVariables::OnVarHandled, this, [&](int n) {
        // Looks at the Next grid's Pip1 selector each time a source report has been handled before
        // the load is finished.
        if (n == Var::PE_INPUTNUM
            && w.OrviaVariables1().READ_INFO_STATUS_Connection() != TOrviaVariables::_RemoteControlSoftware_LoadFinish)
            shownDuringLoad << grid.SmartItems(Pip1, Next)->ItemIndex();
    });
    QVERIFY(c.startLoaded(sim.port()));
    // Needed because all_of() is true for an empty list: without it the next check would pass even
    // if no source had been reported.
    QVERIFY(!shownDuringLoad.isEmpty());
    // -1 means no item is selected, so the block has not been filled from a partly loaded session.
    QVERIFY(std::all_of(shownDuringLoad.begin(), shownDuringLoad.end(), [](int i) { return i == -1; }));
    // The end of the load shows them: input 2 in the current PiP, input 4 in the next one.
    QCOMPARE(grid.SmartItems(Pip1, Current)->ItemIndex(), 2);
    QCOMPARE(grid.SmartItems(Pip1, Next)->ItemIndex(), 4);
    QVERIFY(w.Form_Preset()->InputActif(2));
    QVERIFY(!w.Form_Preset()->InputActif(5));

    // A Preview choice reaches the device and comes back into its box; the pick stays.
    grid.SmartItems(Pip1, Next)->CallEventItemIndex(5);
    // The box changes after a round trip to the simulator, hence the wait. The flags and marks
    // that depend on the same report are then read at once.
    QTRY_COMPARE(grid.SmartItems(Pip1, Next)->ItemIndex(), 5);
    QVERIFY(w.Presets().ValSelected);
    QVERIFY(w.Form_Preset_Next()->InputActif(5));

    // A change made elsewhere reaches the Main grid and the current window's marks.
    sim.set(Var::PE_INPUTNUM, {0, 3}, 6);
    // The change is for layer 3 of the current preset. Input 6 takes the place of input 2 there,
    // so the old mark has to go as the new one appears.
    QTRY_COMPARE(grid.SmartItems(Pip1, Current)->ItemIndex(), 6);
    QVERIFY(w.Form_Preset()->InputActif(6));
    QVERIFY(!w.Form_Preset()->InputActif(2));
}

QTEST_MAIN(TstLayerGrid)
#include "tst_layergrid.moc"
