// What a preset window offers per model, mode and layer, without a window.

#include "PresetButtonRows.h"

#include <QtTest>

using namespace PresetButtonRows;

namespace {

QList<bool> visibleOf(const std::array<SourceButton, 14> &row)
{
    QList<bool> v;
    for (const SourceButton &b : row)
        v << b.visible;
    return v;
}

// A button without a place carries a negative left and is dropped here; 0 is a real position, the
// left edge of the row.
QList<int> shownLefts(const RowLayout &row)
{
    QList<int> lefts;
    for (int left : row.lefts)
        if (left >= 0)
            lefts << left;
    return lefts;
}

// Baseline with the inputs in use, the pictures stored and the preset editable, so that model and
// layer alone decide the row. A test then switches off the one condition it is about.
SourceRowInput allUsed(int layer, int dev)
{
    SourceRowInput in;
    in.layer = layer;
    in.dev = dev;
    in.inUsed.fill(true);
    in.framesValid = 0xFFFF;
    in.logosValid = 0xFFFF;
    in.enabledPreset = true;
    return in;
}

} // namespace

// Qt Test runs a slot ending in _data first and then calls the slot of the same name once per row,
// so the pairs must keep matching names, and each QFETCH needs a column of the same name and type.
// The tests pass plain values to free functions and share no state, so their order does not
// matter. A new test is found only if it is declared among the private slots.
class TstPresetButtonRows : public QObject
{
    Q_OBJECT
private slots:
    void sourceRowLayout_data();
    void sourceRowLayout();
    void sourceButtonEnabling_data();
    void sourceButtonEnabling();
    void audioLayerLeavesTheRow();
    void layerRow_data();
    void layerRow();
    void layerGlyph_data();
    void layerGlyph();
    void inputGlyphs_data();
    void inputGlyphs();
    void blink_data();
    void blink();
    void pagesPerLayer_data();
    void pagesPerLayer();
    void itemsPerLayer_data();
    void itemsPerLayer();
    void maskedRows_data();
    void maskedRows();
    void rowCaptions_data();
    void rowCaptions();
};

// The step between buttons is the span divided by their number, rounded, and the width is one
// pixel more. Twelve buttons: 406 / 12 = 33.8, so step 34, width 35 and the end at 12 * 34 = 408.
// Rounding can thus carry the end slightly past the span.
void TstPresetButtonRows::sourceRowLayout_data()
{
    QTest::addColumn<int>("dev");
    QTest::addColumn<int>("layer");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("width");
    QTest::addColumn<QList<int>>("firstLefts");
    QTest::addColumn<int>("blackLeft");
    // 406 / 11 = 36.9: neighbours share an edge, so each starts one pixel before the last ends.
    QTest::newRow("75 live: no input 8, no SDI 3, 4") << 75 << 2 << 11 << 38 << QList<int>{0, 37, 74} << 407;
    QTest::newRow("74 live") << 74 << 3 << 12 << 35 << QList<int>{0, 34, 68} << 408;
    QTest::newRow("74 frames: eight pictures") << 74 << 0 << 8 << 52 << QList<int>{0, 51, 102} << 408;
    QTest::newRow("75 logos: seven pictures") << 75 << 6 << 7 << 59 << QList<int>{0, 58, 116} << 406;
}

void TstPresetButtonRows::sourceRowLayout()
{
    QFETCH(int, dev);
    QFETCH(int, layer);
    QFETCH(int, count);
    QFETCH(int, width);
    QFETCH(QList<int>, firstLefts);
    QFETCH(int, blackLeft);
    const auto row = SourceButtons(allUsed(layer, dev));
    // An empty result must not be dereferenced; QVERIFY returns from the test before *row is
    // reached.
    QVERIFY(row);
    const RowLayout layout = LayoutRow(visibleOf(*row), SourceRowSpan);
    const QList<int> lefts = shownLefts(layout);
    QCOMPARE(lefts.size(), count);
    QCOMPARE(layout.width, width);
    QCOMPARE(lefts.mid(0, 3), firstLefts);
    QCOMPARE(layout.end, blackLeft);
    // The end is the last button's shared edge, not one past it: with 11 buttons the last starts
    // at 370, and 370 + 38 - 1 = 407.
    QCOMPARE(layout.end, lefts.last() + width - 1);
}

void TstPresetButtonRows::sourceButtonEnabling_data()
{
    QTest::addColumn<int>("dev");
    QTest::addColumn<int>("layer");
    QTest::addColumn<int>("button"); // 1..14
    QTest::addColumn<quint16>("valid"); // PFRAMES_VALID or PLOGOS_VALID
    QTest::addColumn<int>("unusedInput"); // 0: all in use
    QTest::addColumn<bool>("editable");
    QTest::addColumn<bool>("visible");
    QTest::addColumn<bool>("enabled");
    // The live rows pass no picture bits, so this button can be enabled only if live layers ignore
    // them.
    QTest::newRow("live input in use") << 74 << 2 << 5 << quint16(0) << 0 << true << true << true;
    QTest::newRow("live input not in use") << 74 << 2 << 5 << quint16(0) << 5 << true << true << false;
    QTest::newRow("live, preset locked") << 74 << 4 << 5 << quint16(0) << 0 << false << true << false;
    QTest::newRow("input 8 missing on 75") << 75 << 3 << 8 << quint16(0) << 0 << true << false << false;
    // Bit button - 1 stands for the picture: 0b100 is frame 3, while 0b011 in the next row stores
    // frames 1 and 2 only.
    QTest::newRow("frame 3 stored") << 74 << 0 << 3 << quint16(0b100) << 0 << true << true << true;
    QTest::newRow("frame 3 empty") << 74 << 0 << 3 << quint16(0b011) << 0 << true << true << false;
    // Bit 7 is set for frame 8, so it is the model that hides the button, not an empty store.
    QTest::newRow("frame 8 beyond 75's pictures") << 75 << 0 << 8 << quint16(0xFF) << 0 << true << false << false;
    QTest::newRow("frames ignore inputs in use") << 74 << 0 << 2 << quint16(0b10) << 2 << true << true << true;
    QTest::newRow("logo 2 stored") << 75 << 7 << 2 << quint16(0b10) << 0 << true << true << true;
    QTest::newRow("logo 2, preset locked") << 75 << 7 << 2 << quint16(0b10) << 0 << false << true << false;
    QTest::newRow("no logo 9") << 74 << 6 << 9 << quint16(0xFFFF) << 0 << true << false << false;
}

void TstPresetButtonRows::sourceButtonEnabling()
{
    QFETCH(int, dev);
    QFETCH(int, layer);
    QFETCH(int, button);
    QFETCH(quint16, valid);
    QFETCH(int, unusedInput);
    QFETCH(bool, editable);
    QFETCH(bool, visible);
    QFETCH(bool, enabled);
    SourceRowInput in = allUsed(layer, dev);
    // Both words get the row's value, so one column serves frame and logo rows alike.
    in.framesValid = in.logosValid = valid;
    // Inputs count from 1 and the array from 0. The guard keeps 0, meaning none, from becoming
    // index -1, which as a size_t would lie far outside the array.
    if (unusedInput > 0)
        in.inUsed[std::size_t(unusedInput - 1)] = false;
    in.enabledPreset = editable;
    const auto row = SourceButtons(in);
    QVERIFY(row);
    const SourceButton b = (*row)[std::size_t(button - 1)];
    QCOMPARE(b.visible, visible);
    // Whether a hidden button could be pressed does not matter.
    if (visible)
        QCOMPARE(b.enabled, enabled);
}

// Two different kinds of nothing: for layer 8 SourceButtons returns no row at all, while LayoutRow
// handed 14 hidden buttons still returns a layout, with width and end 0 although there is no
// button to divide the span by.
void TstPresetButtonRows::audioLayerLeavesTheRow()
{
    QVERIFY(!SourceButtons(allUsed(8, 74)));
    QCOMPARE(LayoutRow(QList<bool>(14, false), SourceRowSpan).width, 0);
    QCOMPARE(LayoutRow(QList<bool>(14, false), SourceRowSpan).end, 0);
}

// The buttons share the space left of "Freeze all", 386 - 1 = 385 pixels. Six of them: 385 / 6 =
// 64.2, so step 64, width 65 and end 384. With W4 there are seven: 385 / 7 = 55, so width 56 and
// end 385.
void TstPresetButtonRows::layerRow_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QList<bool>>("visible"); // frame, live, PiP1, PiP2, W4, Logo1, Logo2
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("freezeLeft");
    QTest::addColumn<int>("freezeWidth");
    QTest::newRow("mixer") << 0 << QList<bool>{true, true, true, true, false, true, true} << 65 << 386 << 56;
    QTest::newRow("matrix: freeze all spans the row") << 1 << QList<bool>(7, false) << 0 << 0 << 443;
    QTest::newRow("four windows") << 2 << QList<bool>{true, true, true, true, true, true, true} << 56 << 386 << 56;
    QTest::newRow("soft-edge") << 3 << QList<bool>{true, true, true, true, false, true, true} << 65 << 386 << 56;
}

void TstPresetButtonRows::layerRow()
{
    QFETCH(int, mode);
    QFETCH(QList<bool>, visible);
    QFETCH(int, width);
    QFETCH(int, freezeLeft);
    QFETCH(int, freezeWidth);
    for (int dev : {74, 75}) {
        const std::array<bool, 7> shown = LayerButtonsVisible(mode, dev);
        QCOMPARE(QList<bool>(shown.begin(), shown.end()), visible);
        const Place freeze = FreezeAllPlace(mode);
        QCOMPARE(freeze.left, freezeLeft);
        QCOMPARE(freeze.width, freezeWidth);
        // The layer buttons end where "Freeze all" begins.
        const RowLayout row = LayoutRow(visible, freeze.left - 1);
        // In the matrix mode freeze.left is 0, so the span passed is -1; with no button visible
        // the width must still come out as 0.
        QCOMPARE(row.width, width);
        if (width > 0)
            QVERIFY(row.end <= freeze.left);
    }
}

// An off-air layer takes the normal list. On air, slot 0 gives the current list and slot 1 the
// preview list, with one exception in this table: the background in the matrix mode stays normal.
void TstPresetButtonRows::layerGlyph_data()
{
    QTest::addColumn<int>("layer");
    QTest::addColumn<bool>("onAir");
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("slot");
    QTest::addColumn<int>("list");
    QTest::newRow("PiP1 on air, main") << 3 << true << 0 << 0 << int(glCurrent);
    QTest::newRow("PiP1 on air, preview") << 3 << true << 0 << 1 << int(glPreview);
    QTest::newRow("PiP1 off air") << 3 << false << 0 << 1 << int(glNormal);
    QTest::newRow("frame on air, four windows") << 0 << true << 2 << 0 << int(glCurrent);
    QTest::newRow("background on air, matrix") << 2 << true << 1 << 1 << int(glNormal);
    QTest::newRow("logo on air, matrix") << 6 << true << 1 << 1 << int(glPreview);
    QTest::newRow("logo 2 on air, matrix, main") << 7 << true << 1 << 0 << int(glCurrent);
}

void TstPresetButtonRows::layerGlyph()
{
    QFETCH(int, layer);
    QFETCH(bool, onAir);
    QFETCH(int, mode);
    QFETCH(int, slot);
    QFETCH(int, list);
    QCOMPARE(int(LayerGlyphList(layer, onAir, mode, slot)), list);
}

using GlyphMap = QMap<int, int>; // glyph slot -> list

// Input 3 has glyph slot 2, but 13 has slot 20 and 0, no input, has slot 12, so a slot is not
// simply the input minus one. Outside the matrix mode the reported input counts and next and
// current stay 0; in the matrix mode next and current decide.
void TstPresetButtonRows::inputGlyphs_data()
{
    QTest::addColumn<int>("input");
    QTest::addColumn<bool>("onAir");
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("slot");
    QTest::addColumn<int>("next");
    QTest::addColumn<int>("current");
    // Glyph slot -> list, as the row shows it once the changes are applied.
    QTest::addColumn<GlyphMap>("expected");
    QTest::newRow("input 3 on air, main") << 3 << true << 0 << 0 << 0 << 0
                                          << QMap<int, int>{{2, glCurrent}, {12, glNormal}};
    QTest::newRow("input 3 on air, preview") << 3 << true << 2 << 1 << 0 << 0
                                             << QMap<int, int>{{2, glPreview}, {12, glNormal}};
    QTest::newRow("input 13 off air") << 13 << false << 0 << 1 << 0 << 0
                                      << QMap<int, int>{{20, glNormal}, {12, glNormal}};
    QTest::newRow("none outside the matrix mode") << 0 << true << 0 << 1 << 0 << 0 << QMap<int, int>{};
    QTest::newRow("soft-edge leaves the row") << 3 << true << 3 << 0 << 0 << 0 << QMap<int, int>{};
    // The matrix mode shows the edited layer's inputs in both presets, whatever was reported.
    QTest::newRow("matrix: next 2, current 5") << 9 << true << 1 << 1 << 2 << 5
                                               << QMap<int, int>{{1, glPreview}, {4, glCurrent}, {8, glNormal}};
    QTest::newRow("matrix: same input, current wins") << 0 << true << 1 << 1 << 4 << 4
                                                      << QMap<int, int>{{3, glCurrent}, {12, glNormal}};
    QTest::newRow("matrix: black in the next preset") << 0 << true << 1 << 1 << 0 << 1
                                                      << QMap<int, int>{{12, glPreview}, {0, glCurrent}};
}

void TstPresetButtonRows::inputGlyphs()
{
    QFETCH(int, input);
    QFETCH(bool, onAir);
    QFETCH(int, mode);
    QFETCH(int, slot);
    QFETCH(int, next);
    QFETCH(int, current);
    QFETCH(GlyphMap, expected);
    // Applies the changes in the order they come: a second change for the same slot overwrites the
    // first, so with next and current both 4, slot 3 ends on whichever list was given last.
    QMap<int, int> shown;
    for (const auto &[glyph, list] : InputGlyphs(input, onAir, mode, slot, next, current, 75))
        shown[glyph] = list;
    // Only the listed slots are checked, so a row may leave others open; a slot that got no change
    // reads -1 and fails.
    for (auto it = expected.begin(); it != expected.end(); ++it)
        QCOMPARE(shown.value(it.key(), -1), it.value());
    // The loop above passes on an empty map whatever came back, so the absence of changes has to
    // be checked separately.
    if (expected.isEmpty())
        QVERIFY(shown.isEmpty());
    if (mode == 1)
        QVERIFY(!shown.contains(InputGlyph(8))); // no input 8 on this model
}

// Only the next input's glyph blinks. In the on phase it shows the preview list; in the off phase
// it falls back to the current list if the same input is on air, otherwise to the normal one.
void TstPresetButtonRows::blink_data()
{
    QTest::addColumn<bool>("phaseOn");
    QTest::addColumn<int>("next");
    QTest::addColumn<int>("current");
    QTest::addColumn<int>("glyph");
    QTest::addColumn<int>("list");
    QTest::newRow("on") << true << 3 << 5 << 2 << int(glPreview);
    QTest::newRow("off, another input on air") << false << 3 << 5 << 2 << int(glNormal);
    QTest::newRow("off, the same input on air") << false << 3 << 3 << 2 << int(glCurrent);
    QTest::newRow("on, black next") << true << 0 << 3 << 12 << int(glPreview);
}

void TstPresetButtonRows::blink()
{
    QFETCH(bool, phaseOn);
    QFETCH(int, next);
    QFETCH(int, current);
    QFETCH(int, glyph);
    QFETCH(int, list);
    const GlyphChanges changes = BlinkGlyphs(phaseOn, next, current);
    // Has to come before changes.first(), and also shows that a blink step leaves the other
    // buttons alone.
    QCOMPARE(changes.size(), 1);
    QCOMPARE(changes.first().first, glyph);
    QCOMPARE(int(changes.first().second), list);
}

void TstPresetButtonRows::pagesPerLayer_data()
{
    QTest::addColumn<int>("layer");
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("dev");
    // Position/Size, Zoom, Border, Transition, Other, Layout, Matrix, Size Templates
    QTest::addColumn<QList<bool>>("shown");
    const bool y = true, n = false;
    QTest::newRow("frame") << 0 << 0 << 74 << QList<bool>{n, n, n, y, y, n, n, n};
    QTest::newRow("background") << 2 << 0 << 74 << QList<bool>{y, y, y, y, y, n, n, y};
    // The background in the matrix mode depends on the model: 74 loses Position/Size, Border and
    // Size Templates, while 75 in the next row keeps the pages it has in the mixer. That exception
    // does not extend to PiP1, which loses them on 75 too.
    QTest::newRow("background, matrix, 74") << 2 << 1 << 74 << QList<bool>{n, y, n, y, y, n, n, n};
    QTest::newRow("background, matrix, 75") << 2 << 1 << 75 << QList<bool>{y, y, y, y, y, n, n, y};
    QTest::newRow("PiP1") << 3 << 0 << 75 << QList<bool>{y, y, y, y, y, n, n, y};
    QTest::newRow("PiP1, matrix") << 3 << 1 << 75 << QList<bool>{n, y, n, y, y, n, n, n};
    QTest::newRow("W4") << 5 << 2 << 74 << QList<bool>{y, y, y, y, y, n, n, y};
    QTest::newRow("logo") << 7 << 0 << 74 << QList<bool>{y, n, n, y, y, n, n, n};
    QTest::newRow("audio") << 8 << 0 << 74 << QList<bool>{y, y, y, y, y, n, y, y};
}

void TstPresetButtonRows::pagesPerLayer()
{
    QFETCH(int, layer);
    QFETCH(int, mode);
    QFETCH(int, dev);
    QFETCH(QList<bool>, shown);
    const auto pages = LayerPagesShown(layer, mode, dev);
    QCOMPARE(QList<bool>(pages.begin(), pages.end()), shown);
}

void TstPresetButtonRows::itemsPerLayer_data()
{
    QTest::addColumn<int>("layer");
    QTest::addColumn<QList<int>>("transitions"); // offered items
    QTest::addColumn<bool>("sizeControls");
    QTest::newRow("frame") << 0 << QList<int>{0, 2, 3, 4} << true;
    QTest::newRow("live") << 3 << QList<int>{0, 1, 2, 3, 4} << true;
    QTest::newRow("logo keeps its picture's size") << 6 << QList<int>{0, 2, 3, 4} << false;
    QTest::newRow("audio") << 9 << QList<int>{0, 1, 2, 3, 4} << true;
}

void TstPresetButtonRows::itemsPerLayer()
{
    QFETCH(int, layer);
    QFETCH(QList<int>, transitions);
    QFETCH(bool, sizeControls);
    for (int dev : {74, 75}) {
        QList<int> offered;
        // Runs to 6, past the last offered item, so that 5 or 6 turning up would fail the
        // comparison.
        for (int t = 0; t <= 6; ++t)
            if (TransitionOffered(t, layer, dev))
                offered << t;
        QCOMPARE(offered, transitions);
        QList<int> styles;
        for (int s = 0; s <= 4; ++s)
            if (BorderStyleOffered(s, dev))
                styles << s;
        // The extra parentheses keep the comma inside the braces from splitting the macro's
        // arguments.
        QCOMPARE(styles, (QList<int>{0, 1})); // "None", "Edge"
        QCOMPARE(FlipsOffered(layer, dev), Flips{});
    }
    // Outside the model loop, as SizeControlsShown takes the layer alone.
    QCOMPARE(SizeControlsShown(layer), sizeControls);
}

void TstPresetButtonRows::maskedRows_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QList<int>>("masked");
    // Frame2 has no control in these windows, whatever the mode.
    QTest::newRow("mixer") << 0 << QList<int>{1, 5};
    QTest::newRow("matrix") << 1 << QList<int>{0, 1, 3, 4, 5, 6, 7};
    // Layer 5 has a row only in this mode, for the fourth window.
    QTest::newRow("four windows") << 2 << QList<int>{1};
    // On top of what the mixer masks, soft-edge drops layers 4 and 7.
    QTest::newRow("soft-edge") << 3 << QList<int>{1, 4, 5, 7};
}

void TstPresetButtonRows::maskedRows()
{
    QFETCH(int, mode);
    QFETCH(QList<int>, masked);
    for (int dev : {74, 75}) {
        QList<int> rows;
        for (int layer = 0; layer < 8; ++layer)
            if (LayerRowMasked(layer, mode, dev))
                rows << layer;
        QCOMPARE(rows, masked);
    }
    QCOMPARE(FreezeButtonsShown(mode)[0], true); // the background can always be frozen
}

// Captions follow the mode even for a row that is masked in it: the mixer still calls row 5
// "Pip3".
void TstPresetButtonRows::rowCaptions_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("editedLayer");
    QTest::addColumn<QStringList>("rows"); // rows 0, 2, 3, 4, 5
    QTest::newRow("mixer") << 0 << 2 << QStringList{"Background Frame", "Background Live", "Pip1", "Pip2", "Pip3"};
    QTest::newRow("four windows") << 2 << 2 << QStringList{"Background Frame", "W1", "W2", "W3", "W4"};
    QTest::newRow("matrix, first background") << 1 << 2 << QStringList{"Background Frame", "Output 1", "Pip1", "Pip2", "Pip3"};
    // The edited layer picks the output named on row 2: layer 2 gives "Output 1", layer 3 "Output
    // 2".
    QTest::newRow("matrix, second background") << 1 << 3 << QStringList{"Background Frame", "Output 2", "Pip1", "Pip2", "Pip3"};
}

// Row 1 is left out of the loop, since maskedRows expects it masked in all four modes.
void TstPresetButtonRows::rowCaptions()
{
    QFETCH(int, mode);
    QFETCH(int, editedLayer);
    QFETCH(QStringList, rows);
    QStringList shown;
    for (int row : {0, 2, 3, 4, 5})
        shown << LayerRowCaption(row, mode, editedLayer);
    QCOMPARE(shown, rows);
}

// Creates no GUI application object, so these tests must stay free of widgets. The moc include
// after it is needed because the Q_OBJECT class is declared in a .cpp file.
QTEST_GUILESS_MAIN(TstPresetButtonRows)
#include "tst_presetbuttonrows.moc"
