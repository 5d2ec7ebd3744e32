// A preset window on a session on a loopback link: what its button rows, pages and
// glyphs show for a model, a switcher mode, a slot and a selected layer.

#include "CadreLayer_Orvia.h"
#include "DeviceSession.h"
#include "Form_Preset.h"
#include "GestionSlide.h"
#include "LabelLists.h"
#include "SmartItems.h"
#include "common/LoopbackLink.h"

#include <QCheckBox>
#include <QLabel>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

using namespace PresetButtonRows;

namespace {

// Members are built in the order they are declared: the link is handed the session's driver and
// variables, and the window the session, so the session has to come first. They go in reverse, the
// window before the session it refers to. Tests build their own Fixture, so no device report or
// window state carries over from one data row to the next.
struct Fixture
{
    DeviceSession session;
    LoopbackLink link{session.driver(), &session.variables()};
    TForm_Preset w{session};

    // Model dev in mode `mode`, the window editing slot `slot`, its preset editable.
    Fixture(int dev, int mode, int slot)
    {
        // Fixture(74, 1, 1), for example, feeds in "DEV74" and "CM1", each closed by "\r\n",
        // through the link as received text. Model and mode thus reach the session the way a
        // device's reports do.
        receive(QStringLiteral("DEV%1\r\nCM%2\r\n").arg(dev).arg(mode));
        // The dump ends and the load is shown: the window reads that phase from the session.
        receive("#1\r\n#1\r\n#1\r\n");
        // Called directly, because the constructor runs no event loop before it goes on to set up
        // the window.
        session.variables().ReplayTick();
        w.SetDIM_PRESET(slot);
        w.SetPresetEnabled(true, true);
        w.GestionAffichageFctDEV();
        // The mode is set on the window itself as well as reported with CM above, so the tests
        // start in the wanted mode without resting on the window's reaction to that report.
        w.SetSWITCHER_MODE(mode);
    }
    void receive(const QString &text) { link.receiveText(text); }
    QTabWidget *pages() { return w.PageControl_Layer; }
    // The enumerators of LayerPage double as tab indexes, so their order has to match the order of
    // the tabs in PageControl_Layer.
    bool pageShown(LayerPage page) { return pages()->isTabVisible(int(page)); }
    // The picture a glyph slot's button shows, as the index of a list of the set given.
    int listShown(int glyph, GlyphSet set)
    {
        // Cache keys are equal when two icons share the same data. This compares identity, not
        // pixels: it works as long as the window puts the icons from Glyph() on its buttons, and a
        // copy drawn anew would not be found even if it looked the same.
        const qint64 key = w.TabSpeedbutton(glyph)->icon().cacheKey();
        for (GlyphList list : {glNormal, glCurrent, glPreview})
            if (w.Glyph(set, list, glyph).cacheKey() == key)
                return list;
        // None of the three lists of this set holds the button's picture, as when the button wears
        // a picture of the other set. The caller names the set it expects, so a right list from a
        // wrong set fails too.
        return -1;
    }
};

// Collects the left edges in the order of the button tags, not sorted by position, so a comparison
// with an ascending list also proves that the buttons stand in tag order. isHidden() asks whether
// a button itself was hidden and does not need the window to be on screen.
QList<int> shownLefts(TForm_Preset &w)
{
    QList<int> lefts;
    for (int k = 1; k <= 14; ++k)
        if (!w.sourceButton(k)->isHidden())
            lefts << w.sourceButton(k)->x();
    return lefts;
}

} // namespace

// Drives the window through its setters and through text received on the link, then reads back the
// widgets' state. No test waits or runs an event loop: what is checked has to be in place when the
// call returns, and the blink is stepped by hand.
class TstPresetRows : public QObject
{
    Q_OBJECT
private slots:
    void sourceRow_data();
    void sourceRow();
    void inputsInUse();
    void layerRow_data();
    void layerRow();
    void pagesFollowTheLayer();
    void itemsOfTheModel_data();
    void itemsOfTheModel();
    void gridFollowsTheMode_data();
    void gridFollowsTheMode();
    void onAirGlyphs_data();
    void onAirGlyphs();
    void matrixBlink();
    void canvasOptionsOutlastTheMatrixMode_data();
    void canvasOptionsOutlastTheMatrixMode();
    void sourcesShownOncePerBatch_data();
    void sourcesShownOncePerBatch();
};

// Neighbouring buttons share one pixel column, so each left edge is the one before plus width - 1.
// With width 38 the step is 37, eleven buttons end with one at 370, and Black is expected at 370 +
// 38 - 1 = 407. A change of a width therefore needs all the left edges of its row worked out
// again.
void TstPresetRows::sourceRow_data()
{
    QTest::addColumn<int>("dev");
    QTest::addColumn<int>("layer");
    QTest::addColumn<QString>("reports");
    QTest::addColumn<int>("width");
    QTest::addColumn<QList<int>>("lefts");
    QTest::addColumn<QList<int>>("enabled"); // the visible buttons that can be pressed
    // Eleven buttons are shown and eleven can be pressed, so input 8 is hidden on this model, not
    // just disabled, and the buttons after it move up to close the gap.
    QTest::newRow("75 background") << 75 << 2 << QString() << 38
                                   << QList<int>{0, 37, 74, 111, 148, 185, 222, 259, 296, 333, 370}
                                   << QList<int>{1, 2, 3, 4, 5, 6, 7, 9, 10, 11, 12};
    // Model 74 has input 8 as well: twelve buttons, which are narrower (35) to fit nearly the same
    // row. Black lands at 374 + 35 - 1 = 408.
    QTest::newRow("74 PiP1") << 74 << 3 << QString() << 35
                             << QList<int>{0, 34, 68, 102, 136, 170, 204, 238, 272, 306, 340, 374}
                             << QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    // The reported number is a bit mask with the lowest bit for picture 1: 5 is binary 101, so
    // frames 1 and 3 are stored. The other six buttons stay visible but cannot be pressed.
    QTest::newRow("74 frames 1 and 3 stored") << 74 << 0 << QStringLiteral("PF5\r\n") << 52
                                              << QList<int>{0, 51, 102, 153, 204, 255, 306, 357} << QList<int>{1, 3};
    // 64 is bit 6 alone, which is logo 7. Model 75 shows seven logo buttons, so this is also the
    // last one of the row.
    QTest::newRow("75 logo 7 stored") << 75 << 6 << QStringLiteral("PZ64\r\n") << 59
                                      << QList<int>{0, 58, 116, 174, 232, 290, 348} << QList<int>{7};
}

void TstPresetRows::sourceRow()
{
    QFETCH(int, dev);
    QFETCH(int, layer);
    QFETCH(QString, reports);
    QFETCH(int, width);
    QFETCH(QList<int>, lefts);
    QFETCH(QList<int>, enabled);
    Fixture f(dev, 0, 1);
    // The reports go in before the layer is chosen, so the row built for a frame or logo layer
    // already has the stored pictures to go by.
    f.receive(reports);
    f.w.SetDIMLayer(layer);
    QCOMPARE(shownLefts(f.w), lefts);
    QList<int> pressable;
    // All 14 tags are visited, but hidden buttons are skipped before any check: their place, width
    // and enabled state are free. The tags gathered are compared afterwards, so a button that is
    // enabled by mistake fails as surely as one that is missing.
    for (int k = 1; k <= 14; ++k) {
        QAbstractButton *b = f.w.sourceButton(k);
        if (b->isHidden())
            continue;
        QCOMPARE(b->width(), width);
        QCOMPARE(b->y(), TForm_Preset::SourceRowTop);
        if (b->isEnabled())
            pressable << k;
    }
    QCOMPARE(pressable, enabled);
    // Black closes the row on the last shared edge.
    QCOMPARE(f.w.SpeedButton_Black->x(), lefts.last() + width - 1);
    QVERIFY(!f.w.SpeedButton_Black->isHidden());
}

void TstPresetRows::inputsInUse()
{
    Fixture f(74, 0, 1);
    f.w.SetDIMLayer(2);
    // Inputs are counted from 0 here and from 1 on the buttons: index 4 is button 5. An input not
    // in use is greyed out but keeps its place, unlike input 8 on model 75, which is hidden.
    f.w.SetIN_USED(4, false);
    QVERIFY(!f.w.sourceButton(5)->isEnabled());
    QVERIFY(!f.w.sourceButton(5)->isHidden());
    f.w.SetIN_USED(4, true);
    QVERIFY(f.w.sourceButton(5)->isEnabled());
    // A locked preset offers no source at all.
    f.w.SetPresetEnabled(true, false);
    QVERIFY(!f.w.sourceButton(5)->isEnabled());
    // Unlocking alone brings the button back, so the lock must not overwrite what SetIN_USED
    // stored for the input.
    f.w.SetPresetEnabled(true, true);
    QVERIFY(f.w.sourceButton(5)->isEnabled());
}

// Layer buttons share an edge like the source buttons. Six of width 65 put the last at 5 * 64 =
// 320, and seven of width 56 put it at 6 * 55 = 330, so both rows end just before the freeze
// button at 386. A new button or width has to keep that room.
void TstPresetRows::layerRow_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("slot");
    QTest::addColumn<QList<int>>("layers"); // the tags of the visible layer buttons, left to right
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("freezeLeft");
    QTest::addColumn<int>("freezeWidth");
    QTest::addColumn<QString>("frame"); // the picture around the rows
    QTest::addColumn<int>("freezeGlyph");
    QTest::newRow("mixer, main") << 0 << 0 << QList<int>{0, 2, 3, 4, 6, 7} << 65 << 386 << 56
                                 << "Image_CadreBpsMain" << 2;
    QTest::newRow("mixer, preview") << 0 << 1 << QList<int>{0, 2, 3, 4, 6, 7} << 65 << 386 << 56
                                    << "Image_CadreBpsPreview" << 1;
    // The matrix mode shows no layer button, so the width of 0 is not compared with anything, and
    // the freeze button takes the row from the left edge on.
    QTest::newRow("matrix") << 1 << 1 << QList<int>{} << 0 << 0 << 443 << "Image_CadreBpsOutput" << 0;
    QTest::newRow("four windows") << 2 << 1 << QList<int>{0, 2, 3, 4, 5, 6, 7} << 56 << 386 << 56
                                  << "Image_CadreBpsPreview" << 1;
}

void TstPresetRows::layerRow()
{
    QFETCH(int, mode);
    QFETCH(int, slot);
    QFETCH(QList<int>, layers);
    QFETCH(int, width);
    QFETCH(int, freezeLeft);
    QFETCH(int, freezeWidth);
    QFETCH(QString, frame);
    QFETCH(int, freezeGlyph);
    // Through a round of the modes first: the row is rebuilt, not left from before.
    Fixture f(74, mode == 1 ? 2 : 1, slot);
    // This call changes the mode in each data row: the matrix row started in mode 2 and the others
    // in mode 1. Without the change, a row laid out once and never again could pass.
    f.w.SetSWITCHER_MODE(mode);
    QList<int> shown;
    int expectedLeft = 0;
    // The expected left edge moves on only for a button that is shown, so a hidden one must leave
    // no gap. With tag 5 hidden in the mixer mode, tag 6 belongs at 4 * 64 = 256, and in the
    // four-window mode tag 5 itself stands at 4 * 55 = 220.
    for (int tag : TForm_Preset::LayerButtonTags) {
        QAbstractButton *b = f.w.layerButton(tag);
        if (b->isHidden())
            continue;
        shown << tag;
        QCOMPARE(b->geometry(), QRect(expectedLeft, TForm_Preset::LayerRowTop, width, FreezeAllHeight));
        expectedLeft += width - 1;
    }
    QCOMPARE(shown, layers);
    QCOMPARE(f.w.SpeedButton_Freeze_InputActif->geometry(), QRect(freezeLeft, FreezeAllTop, freezeWidth, FreezeAllHeight));
    QVERIFY(!f.w.SpeedButton_Freeze_InputActif->isHidden());
    QCOMPARE(f.w.SpeedButton_Freeze_InputActif->icon().cacheKey(), f.w.ImageList_Freeze(freezeGlyph).cacheKey());
    // Each of the three frames is checked, so the named one must be shown and the other two
    // hidden. A frame left over from the mode before would fail here.
    for (const char *name : {"Image_CadreBpsOutput", "Image_CadreBpsMain", "Image_CadreBpsPreview"})
        QCOMPARE(!f.w.findChild<QLabel *>(QLatin1String(name))->isHidden(), frame == QLatin1String(name));
}

// One walk through layers 3, 6, 0 and 4 on the same window. Each step starts from the page the
// step before left open, so the order of the calls is part of the test.
void TstPresetRows::pagesFollowTheLayer()
{
    Fixture f(74, 0, 1);
    f.w.SetDIMLayer(3);
    // The zoom page is opened on purpose, as it is one that the logo layer chosen next does not
    // have.
    f.pages()->setCurrentIndex(pgZoom);
    // A logo has its position only; the page it had open gives way to the first one left.
    f.w.SetDIMLayer(6);
    QVERIFY(f.pageShown(pgPositionSize));
    QVERIFY(!f.pageShown(pgZoom));
    QVERIFY(!f.pageShown(pgSizeTemplates));
    QCOMPARE(f.pages()->currentIndex(), int(pgPositionSize));
    // ... and keeps its picture's size.
    for (const char *name : {"Label_size", "ScrollBar_PE_SIZE_H", "EditUpDown_PE_SIZE_V", "Label_PE_SIZE_H",
                             "SpeedButton_PE_SIZE_ASP"})
        QVERIFY2(f.w.findChild<QWidget *>(QLatin1String(name))->isHidden(), name);
    // Only the size controls go; the position controls on the same page have to stay for a logo.
    QVERIFY(!f.w.findChild<QWidget *>("ScrollBar_PE_POS_H")->isHidden());
    // A frame has no geometry page: the first page it has is opened.
    f.w.SetDIMLayer(0);
    QCOMPARE(f.pages()->currentIndex(), int(pgTransition));
    f.w.SetDIMLayer(4);
    // The size controls hidden for the logo must come back for a live layer, so hiding them cannot
    // be a one-way step.
    QVERIFY(!f.w.findChild<QWidget *>("ScrollBar_PE_SIZE_H")->isHidden());
    for (LayerPage page : {pgPositionSize, pgZoom, pgBorder, pgTransition, pgOther, pgSizeTemplates})
        QVERIFY(f.pageShown(page));
    QVERIFY(!f.pageShown(pgLayout));
    QVERIFY(!f.pageShown(pgMatrix));
    // Open pages stay open while they are offered.
    QCOMPARE(f.pages()->currentIndex(), int(pgTransition));
}

// input8 is about item 8 in the live layers' lists and picture8 about item 8 in the frame and logo
// lists. Both follow the model (74 has them, 75 does not), while layouts follows the mode and is
// off with four windows.
void TstPresetRows::itemsOfTheModel_data()
{
    QTest::addColumn<int>("dev");
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("input8");
    QTest::addColumn<bool>("picture8");
    QTest::addColumn<bool>("layouts");
    QTest::newRow("74 mixer") << 74 << 0 << true << true << true;
    QTest::newRow("75 mixer") << 75 << 0 << false << false << true;
    QTest::newRow("74 four windows") << 74 << 2 << true << true << false;
}

void TstPresetRows::itemsOfTheModel()
{
    QFETCH(int, dev);
    QFETCH(int, mode);
    QFETCH(bool, input8);
    QFETCH(bool, picture8);
    QFETCH(bool, layouts);
    Fixture f(dev, mode, 1);
    // A background, a PiP, a logo and a frame are chosen in turn on one window. An item hidden for
    // one layer must therefore be offered again, or stay hidden, as the next one asks.
    for (int layer : {2, 3, 6, 0}) {
        f.w.SetDIMLayer(layer);
        QVERIFY(f.w.LMDCheckBox_PE_FLIPH->isHidden());
        QVERIFY(f.w.LMDCheckBox_PE_FLIPV->isHidden());
        QList<int> styles;
        for (int s = 0; s < f.w.SmartItems_BORDERSTYLE->count(); ++s)
            if (f.w.SmartItems_BORDERSTYLE->ItemVisible(s))
                styles << s;
        // The parentheses around the list are needed: the preprocessor would take the comma
        // between its braces for one between macro arguments.
        QCOMPARE(styles, (QList<int>{0, 1})); // "None", "Edge"
        // Pictures open and close without cleaning, circle or stretch; live pictures may clean.
        QCOMPARE(f.w.SmartItems_PE_OPENING_TRANSITION->ItemVisible(1), layer >= 2 && layer <= 5);
        // Of the layers tried, 2 and 3 expect item 1 and 6 and 0 do not. The closing list has to
        // follow the same rule as the opening list.
        QCOMPARE(f.w.SmartItems_PE_CLOSING_TRANSITION->ItemVisible(1), layer >= 2 && layer <= 5);
        for (TSmartItems *list : {f.w.SmartItems_PE_OPENING_TRANSITION, f.w.SmartItems_PE_CLOSING_TRANSITION}) {
            QVERIFY(list->ItemVisible(4));
            QVERIFY(!list->ItemVisible(5));
            QVERIFY(!list->ItemVisible(6));
        }
    }
    QVERIFY(!f.w.SpeedButton_PE_SMOOTH_MOVE->isHidden());
    for (const char *combo : {"SmartItems_LAYERLIVE_Background", "SmartItems_LAYERLIVE_Pip1", "SmartItems_LAYERLIVE_Pip2"})
        QCOMPARE(f.w.findChild<TSmartItems *>(QLatin1String(combo))->ItemVisible(8), input8);
    for (const char *combo : {"SmartItems_LAYERLIVE_Frame1", "SmartItems_LAYERLIVE_Logo1", "SmartItems_LAYERLIVE_Logo2"})
        QCOMPARE(f.w.findChild<TSmartItems *>(QLatin1String(combo))->ItemVisible(8), picture8);
    auto *layout = f.w.findChild<QWidget *>("TabSheet_Layout");
    // The tab is looked up by its page widget, so the test holds if the tabs are put in another
    // order.
    QCOMPARE(f.w.PageControlPreset->isTabVisible(f.w.PageControlPreset->indexOf(layout)), layouts);
    // isHidden() looks at the button alone, so these checks also count in the four-window row,
    // where the whole layout page is not offered.
    QVERIFY(layout->findChild<QWidget *>("SpeedButton_Layout9")->isHidden());
    QVERIFY(layout->findChild<QWidget *>("SpeedButton_Layout10")->isHidden());
    QVERIFY(!layout->findChild<QWidget *>("SpeedButton_Layout14")->isHidden());
}

// A freeze list starts at layer 2. In the mixer, four-window and soft-edge rows there is one
// freeze button for each live row of the grid: three, four and two.
void TstPresetRows::gridFollowsTheMode_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("layer"); // the window's layer
    QTest::addColumn<QStringList>("rows"); // the rows shown, top to bottom
    QTest::addColumn<QString>("outputPicture");
    QTest::addColumn<QList<bool>>("freezes"); // per-layer freeze buttons of layers 2..5
    QTest::newRow("mixer") << 0 << 2
                           << QStringList{"Background Frame", "Background Live", "Pip1", "Pip2", "Logo1", "Logo2"}
                           << QString() << QList<bool>{true, true, true, false};
    QTest::newRow("matrix, output 1") << 1 << 2 << QStringList{"Output 1"} << "Image_Output1"
                                      << QList<bool>{true, false, false, false};
    // Layer 3 is edited here, yet the one freeze button left is still that of layer 2: in the
    // matrix mode it does not move with the output.
    QTest::newRow("matrix, output 2") << 1 << 3 << QStringList{"Output 2"} << "Image_Output2"
                                      << QList<bool>{true, false, false, false};
    QTest::newRow("four windows") << 2 << 2
                                  << QStringList{"Background Frame", "W1", "W2", "W3", "W4", "Logo1", "Logo2"}
                                  << QString() << QList<bool>{true, true, true, true};
    QTest::newRow("soft-edge") << 3 << 2 << QStringList{"Background Frame", "Background Live", "Pip1", "Logo1"}
                               << QString() << QList<bool>{true, true, false, false};
}

void TstPresetRows::gridFollowsTheMode()
{
    QFETCH(int, mode);
    QFETCH(int, layer);
    QFETCH(QStringList, rows);
    QFETCH(QString, outputPicture);
    QFETCH(QList<bool>, freezes);
    Fixture f(74, 2, 1); // from the mode that shows the most rows
    f.w.SetSWITCHER_MODE(mode);
    f.w.SetDIMLayer(layer);
    QStringList shown;
    // Rows are hidden, not removed, so rowCount() stays out of the comparison and the text in
    // column 0 tells which rows are left, from top to bottom.
    for (int row = 0; row < f.w.StringGrid_Layer->rowCount(); ++row)
        if (!f.w.StringGrid_Layer->isRowHidden(row))
            shown << f.w.StringGrid_Layer->item(row, 0)->text();
    QCOMPARE(shown, rows);
    // At most one of the labels is named by a data row. Outside the matrix mode neither is, and
    // both have to be hidden.
    for (QLabel *picture : {f.w.Image_Output1, f.w.Image_Output2})
        QCOMPARE(!picture->isHidden(), picture->objectName() == outputPicture);
    for (QWidget *panel : {f.w.Panel_Preset_Current_Freeze, f.w.Panel_Preset_Next_Freeze}) {
        QList<bool> buttons;
        // Position l - 2 among the panel's tool buttons stands for layer l. This rests on the
        // panel creating its buttons for layers 2 to 5 first and in that order; another tool
        // button created before them would shift the check.
        for (int l = 2; l <= 5; ++l)
            buttons << !panel->findChildren<QToolButton *>()[l - 2]->isHidden();
        QCOMPARE(buttons, freezes);
    }
}

// The glyph column is the slot of the picture, not the layer or input number. In these rows layer
// n has glyph n + 12 (PiP1, layer 3, has 15); inputs 2, 3 and 5 have the glyph one below their
// number, and input 13 has 20.
void TstPresetRows::onAirGlyphs_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("slot");
    QTest::addColumn<QString>("setter"); // "layer" or "input"
    QTest::addColumn<int>("number");     // the layer, or the input (0: none)
    QTest::addColumn<int>("glyph");
    QTest::addColumn<int>("list");
    QTest::addColumn<int>("set");
    QTest::newRow("PiP1 on the main output") << 0 << 0 << "layer" << 3 << 15 << int(glCurrent) << int(gsProject);
    QTest::newRow("PiP1 on the preview") << 0 << 1 << "layer" << 3 << 15 << int(glPreview) << int(gsProject);
    QTest::newRow("W4 on the preview, four windows") << 2 << 1 << "layer" << 5 << 17 << int(glPreview)
                                                     << int(gsFourWindow);
    // In the matrix mode the background stays on its normal glyph although it is set active, while
    // the logo in the next row does light up.
    QTest::newRow("background in the matrix mode") << 1 << 1 << "layer" << 2 << 14 << int(glNormal) << int(gsProject);
    QTest::newRow("logo in the matrix mode") << 1 << 1 << "layer" << 6 << 18 << int(glPreview) << int(gsProject);
    QTest::newRow("input 13 on the main output") << 0 << 0 << "input" << 13 << 20 << int(glCurrent) << int(gsProject);
    QTest::newRow("input 2 on the preview, four windows") << 2 << 1 << "input" << 2 << 1 << int(glPreview)
                                                          << int(gsFourWindow);
    // Setting an input active in the soft-edge mode must leave its glyph alone, so the normal list
    // is what the row expects straight after the call.
    QTest::newRow("soft-edge leaves the inputs") << 3 << 1 << "input" << 2 << 1 << int(glNormal) << int(gsProject);
    // The matrix mode shows the edited layer's inputs: 3 next, 5 current.
    QTest::newRow("matrix, next input") << 1 << 1 << "input" << 0 << 2 << int(glPreview) << int(gsProject);
    // Neither 0 in the row above nor 7 here is the input looked at. Glyphs 2 and 4 belong to
    // inputs 3 and 5, so the pictures must come from the reported sources and not from the number
    // passed in.
    QTest::newRow("matrix, current input") << 1 << 1 << "input" << 7 << 4 << int(glCurrent) << int(gsProject);
}

void TstPresetRows::onAirGlyphs()
{
    QFETCH(int, mode);
    QFETCH(int, slot);
    QFETCH(QString, setter);
    QFETCH(int, number);
    QFETCH(int, glyph);
    QFETCH(int, list);
    QFETCH(int, set);
    Fixture f(74, mode, slot);
    // The numbers are slot, layer and source: on layer 2, slot 1 (next) has source 3 and slot 0
    // (current) has source 5. Layer 2 is then the one edited, so both sources matter to the matrix
    // rows.
    f.receive("IN1,2,3\r\nIN0,2,5\r\n");
    f.w.SetDIMLayer(2);
    if (setter == "layer")
        f.w.SetLayerActif(number, true);
    else
        f.w.SetInputActif(number, true);
    QCOMPARE(f.listShown(glyph, GlyphSet(set)), list);
    // Off air again: the normal glyph, except where the matrix mode shows both presets.
    if (mode != 1 && mode != 3) {
        if (setter == "layer")
            f.w.SetLayerActif(number, false);
        else
            f.w.SetInputActif(number, false);
        QCOMPARE(f.listShown(glyph, GlyphSet(set)), int(glNormal));
    }
}

// The blink is stepped by calling ClignoChange, so the phase is known at each check and nothing
// depends on real time. The first call turns it on, the second off, and so on.
void TstPresetRows::matrixBlink()
{
    Fixture f(74, 1, 1);
    // Layer 3 gets next input 4 and current input 6. They differ, so the next input's glyph has
    // the on-air preview picture in one phase and the normal one in the other.
    f.receive("IN1,3,4\r\nIN0,3,6\r\n");
    f.w.SetDIMLayer(3);
    QVERIFY(f.w.FCligno().isActive());
    QCOMPARE(f.w.FCligno().interval(), 375);
    QList<std::pair<bool, int>> audio;
    // Records each step's phase and the layer passed along, for the comparison after four steps.
    f.w.ClignoAudioCaptions = [&audio](bool on, int layer) { audio << std::pair{on, layer}; };
    const int next = InputGlyph(4);
    f.w.ClignoChange();
    QCOMPARE(f.listShown(next, gsProject), int(glPreview));
    f.w.ClignoChange();
    QCOMPARE(f.listShown(next, gsProject), int(glNormal));
    // The next input already on air rests on its on-air glyph.
    f.receive("IN0,3,4\r\n");
    // Now both slots have source 4. Two steps end in the off phase, where the glyph was normal
    // before; it must now be the current one.
    f.w.ClignoChange();
    f.w.ClignoChange();
    QCOMPARE(f.listShown(next, gsProject), int(glCurrent));
    // The phases still alternate over all four steps, so the report in between did not restart the
    // blink. The layer passed is 9 each time, although layer 3 is the one edited.
    QCOMPARE(audio, (QList<std::pair<bool, int>>{{true, 9}, {false, 9}, {true, 9}, {false, 9}}));
    // Out of the matrix mode nothing blinks.
    f.w.SetSWITCHER_MODE(0);
    QVERIFY(!f.w.FCligno().isActive());
}

void TstPresetRows::canvasOptionsOutlastTheMatrixMode_data()
{
    QTest::addColumn<bool>("throughTheWindow"); // else straight on the canvas, as before
    QTest::newRow("window") << true;
    QTest::newRow("canvas") << false;
}

// The matrix mode turns both options off and leaving it brings them back. The second data row sets
// them on the canvas directly, so a window that restored only what went through SetCanvasOptions
// would fail.
void TstPresetRows::canvasOptionsOutlastTheMatrixMode()
{
    QFETCH(bool, throughTheWindow);
    Fixture f(74, 0, 1);
    if (throughTheWindow) {
        f.w.SetCanvasOptions(true, true);
    } else {
        f.w.CadreLayer1->SetModeAnimation(true);
        f.w.CadreLayer1->SetDeep(true);
    }
    f.w.SetSWITCHER_MODE(1);
    QVERIFY(!f.w.CadreLayer1->ModeAnimation());
    QVERIFY(!f.w.CadreLayer1->Deep());
    f.w.SetSWITCHER_MODE(0);
    QVERIFY(f.w.CadreLayer1->ModeAnimation());
    QVERIFY(f.w.CadreLayer1->Deep());
    // The current preset's canvas stays plain.
    f.w.SetDIM_PRESET(0);
    // The options were never switched off, only the slot changed from 1 to 0, so the canvas has to
    // follow the slot as well as the options.
    QVERIFY(!f.w.CadreLayer1->ModeAnimation());
}

// Slot 1 is the window's. The full burst is 11 slots by 10 layers, 110 lines, and still costs one
// refresh; two reads of slot 1 cost two; slots 0, 2 and 10 cost none.
void TstPresetRows::sourcesShownOncePerBatch_data()
{
    // Each piece is one read of the link; source (layer + slot) % 5 for each element, 0 for none.
    QTest::addColumn<QList<QList<int>>>("pieces"); // the slots each piece reports, every layer
    QTest::addColumn<int>("refreshes");
    QTest::newRow("a whole burst in one read") << QList<QList<int>>{{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}} << 1;
    QTest::newRow("the window's slot over two reads") << QList<QList<int>>{{1}, {1}} << 2;
    QTest::newRow("only other slots") << QList<QList<int>>{{0, 2, 10}} << 0;
}

void TstPresetRows::sourcesShownOncePerBatch()
{
    QFETCH(QList<QList<int>>, pieces);
    QFETCH(int, refreshes);
    Fixture f(74, 0, 1);
    f.w.SetDIMLayer(3);
    // Read after the layer is chosen, so refreshes made while setting up do not count.
    const int before = f.w.sourcesRefreshCount();
    for (const QList<int> &reported : pieces) {
        QByteArray text;
        // Slot 1, layer 3 gives "IN1,3,4", since (3 + 1) % 5 = 4. Layer 4 of that slot gives
        // source 0, which means none, so it is a layer that must not be offered below.
        for (int slot : reported)
            for (int layer = 0; layer < 10; ++layer)
                text += "IN" + QByteArray::number(slot) + ',' + QByteArray::number(layer) + ','
                        + QByteArray::number((layer + slot) % 5) + "\r\n";
        // The whole piece goes in with one call, which makes it one read. One call per line would
        // make each line a batch of its own and change the count.
        f.link.receiveText(text);
    }
    QCOMPARE(f.w.sourcesRefreshCount() - before, refreshes);
    if (refreshes == 0)
        return;
    // The same as one refresh per report would have left: the layers with a source are
    // offered, and the page's tab names the edited layer's source (slot 1, layer 3: 4).
    for (int layer = 0; layer < TForm_Preset::LayerCount; ++layer)
        QCOMPARE(f.w.SmartItems_Layer->ItemEnabled(layer), (layer + 1) % 5 != 0);
    QVERIFY2(f.w.GestionSlide1->ItemString(1).endsWith(QLatin1Char('[') + Labels::Tab_Source.labels.value(4)
                                                       + QLatin1Char(']')),
             qPrintable(f.w.GestionSlide1->ItemString(1)));
}

// The widgets need a full application object, which this macro creates. The class with Q_OBJECT is
// defined in this .cpp, so its moc output has to be included after it.
QTEST_MAIN(TstPresetRows)
#include "tst_presetrows.moc"
