// What the main window decides without a window: what the strip coming to rest on a page
// asks of the device, where the layer block sits, the caption, the stand-by marking and
// the writes of a projector message.

#include "MainWindowLogic.h"

#include <QTest>

using namespace MainWindowLogic;

// Checks the window's decision functions as plain calls, values in and values out, with no window,
// link or device. Most tests come as a pair: Qt Test runs the slot ending in _data first to fill a
// table, then calls its partner once per row, which fetches the columns by name and compares the
// results. The tests share no state, so they can run in any order. The page test is the one that
// chains two calls, since its answer depends on what the previous call remembered.
class TstMainWindowLogic : public QObject
{
    Q_OBJECT
private slots:
    void pageChange_data();
    void pageChange();
    void layerBlockTop_data();
    void layerBlockTop();
    void caption_data();
    void caption();
    void standByItem();
    void messageWrites_data();
    void messageWrites();
    void dumpCountText_data();
    void dumpCountText();
};

void TstMainWindowLogic::pageChange_data()
{
    // Column types must match the QFETCH types exactly, which is why the page constants are cast
    // to int in the rows.
    QTest::addColumn<int>("before"); // the page open at the last rest, -1 for none
    QTest::addColumn<int>("open");
    QTest::addColumn<int>("pmode"); // -1: PMODE not written
    QTest::addColumn<bool>("reloadDialog");
    QTest::addColumn<bool>("moveBlock");
    QTest::addColumn<bool>("stopGrab");
    QTest::newRow("none to none") << -1 << -1 << -1 << false << false << false;
    QTest::newRow("open logos") << -1 << int(pgLogoFrame) << 2 << false << true << false;
    // Resting on the logo page again repeats the write of 2, so pmode depends on the page now
    // open. The 0 is written only when that page is left.
    QTest::newRow("logos again") << int(pgLogoFrame) << int(pgLogoFrame) << 2 << false << true << false;
    QTest::newRow("logos closed") << int(pgLogoFrame) << -1 << 0 << false << false << false;
    QTest::newRow("logos to image") << int(pgLogoFrame) << int(pgImage) << 0 << false << true << false;
    QTest::newRow("logos to keying") << int(pgLogoFrame) << int(pgKeying) << 0 << false << true << true;
    QTest::newRow("open keying") << int(pgInput) << int(pgKeying) << -1 << false << true << true;
    // Unlike pmode, the grab stop belongs to a change: entering or leaving Keying asks for it,
    // staying there does not. The layer block is still moved.
    QTest::newRow("keying again") << int(pgKeying) << int(pgKeying) << -1 << false << true << false;
    QTest::newRow("keying closed") << int(pgKeying) << -1 << -1 << false << false << true;
    QTest::newRow("keying to connection") << int(pgKeying) << int(pgConnection) << -1 << true << false << true;
    QTest::newRow("open connection") << -1 << int(pgConnection) << -1 << true << false << false;
    QTest::newRow("input to output") << int(pgInput) << int(pgOutput) << -1 << false << false << false;
}

void TstMainWindowLogic::pageChange()
{
    QFETCH(int, before);
    QFETCH(int, open);
    QFETCH(int, pmode);
    QFETCH(bool, reloadDialog);
    QFETCH(bool, moveBlock);
    QFETCH(bool, stopGrab);
    // What the last rest remembered, reached the way the window reaches it.
    const PageMemory memory = PageChangeOf(before, PageMemory{}).memory;
    // The first call's other results are dropped and only its memory is passed on. For "logos to
    // keying" the memory says logos were open, so this call gives pmode 0 together with the block
    // move and the grab stop.
    const PageChange c = PageChangeOf(open, memory);
    // An absent pmode becomes -1 here to match the table, so -1 cannot also stand for a written
    // value.
    QCOMPARE(c.pmode.value_or(-1), pmode);
    QCOMPARE(c.reloadDialog, reloadDialog);
    QCOMPARE(c.moveLayerBlock, moveBlock);
    QCOMPARE(c.stopKeyingGrab, stopGrab);
    // The new memory must describe the page now open alone; a flag left over from the page before
    // would repeat its leaving actions at the next rest.
    QCOMPARE(c.memory.logoFrame, open == pgLogoFrame);
    QCOMPARE(c.memory.connection, open == pgConnection);
    QCOMPARE(c.memory.keying, open == pgKeying);
}

void TstMainWindowLogic::layerBlockTop_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("top");
    QTest::newRow("keying, mixer: the next preset") << int(pgKeying) << 0 << -300;
    QTest::newRow("keying, matrix: the current preset") << int(pgKeying) << 1 << 0;
    // A mode that is not known is placed as in Mixer, showing the next preset.
    QTest::newRow("keying, unknown mode") << int(pgKeying) << 9 << -300;
    QTest::newRow("image: both presets") << int(pgImage) << 0 << 0;
    QTest::newRow("logos: both presets") << int(pgLogoFrame) << 2 << 0;
}

void TstMainWindowLogic::layerBlockTop()
{
    QFETCH(int, page);
    QFETCH(int, mode);
    QFETCH(int, top);
    // The 300 is the height of one preset's part: a top of -300 pushes the first part out of view
    // above, and 0 leaves the block unshifted.
    QCOMPARE(LayerBlockTop(page, mode, 300), top);
}

void TstMainWindowLogic::caption_data()
{
    QTest::addColumn<int>("dev");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("last");
    QTest::addColumn<QString>("modeName");
    QTest::addColumn<QString>("title");
    QTest::newRow("model and mode") << 74 << 1 << "Mixer" << "Matrix" << "Ostrel300 - Matrix";
    QTest::newRow("other model") << 75 << 0 << "" << "Mixer" << "Ostrel200 - Mixer";
    // Mode 7 has no name, so the last name is returned and also used in the title. With no last
    // name, as in the next row, both stay empty.
    QTest::newRow("unknown mode keeps the last") << 74 << 7 << "Tessaview" << "Tessaview" << "Ostrel300 - Tessaview";
    QTest::newRow("unknown mode, none before") << 74 << 7 << "" << "" << "";
    // The mode name is returned even when the title is empty, so it can serve as the last name in
    // a later call.
    QTest::newRow("unknown model: mode kept, no title") << 12 << 3 << "" << "Embedded Softedge" << "";
}

void TstMainWindowLogic::caption()
{
    QFETCH(int, dev);
    QFETCH(int, mode);
    QFETCH(QString, last);
    QFETCH(QString, modeName);
    QFETCH(QString, title);
    const Caption c = CaptionOf(dev, mode, last);
    QCOMPARE(c.modeName, modeName);
    QCOMPARE(c.title, title);
}

void TstMainWindowLogic::standByItem()
{
    // Comparing with a filled optional checks both that there is an answer and which one it is.
    QCOMPARE(StandByItemOfValue(0), std::optional(StandByItem::WakeUp));
    QCOMPARE(StandByItemOfValue(1), std::optional(StandByItem::StandBy));
    // Any other report leaves the marking as it is.
    QVERIFY(!StandByItemOfValue(2));
    QVERIFY(!StandByItemOfValue(-1));
}

void TstMainWindowLogic::messageWrites_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<QVector<int>>("codes");
    QTest::addColumn<QVector<int>>("written"); // the values, element 0 upward
    // The count leaves out the end code, so count 2 writes elements 0 to 2, three values, and the
    // 99 behind them is not sent.
    QTest::newRow("codes and their end") << 2 << QVector<int>{65, 13, 0, 99} << QVector<int>{65, 13, 0};
    QTest::newRow("empty message: the end alone") << 0 << QVector<int>{0, 7} << QVector<int>{0};
    // The list's length is the upper bound: count 5 would ask for six elements, but only the two
    // present are written.
    QTest::newRow("count past the codes") << 5 << QVector<int>{1, 2} << QVector<int>{1, 2};
    QTest::newRow("no codes") << 3 << QVector<int>{} << QVector<int>{};
}

void TstMainWindowLogic::messageWrites()
{
    QFETCH(int, count);
    QFETCH(QVector<int>, codes);
    QFETCH(QVector<int>, written);
    const QVector<std::pair<int, int>> writes = MessageWrites(count, codes);
    // QCOMPARE leaves the test on a mismatch, so the loop below cannot index past the end of the
    // expected list.
    QCOMPARE(writes.size(), written.size());
    for (int i = 0; i < writes.size(); ++i) {
        QCOMPARE(writes[i].first, i);
        QCOMPARE(writes[i].second, written[i]);
    }
}

void TstMainWindowLogic::dumpCountText_data()
{
    QTest::addColumn<qint64>("reported");
    QTest::addColumn<qint64>("asked");
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("text");
    // The qint64 casts are needed because a plain int would not match the column's type.
    QTest::newRow("part-way") << qint64(1240) << qint64(4588) << "C" << "1,240 of 4,588";
    QTest::newRow("nothing yet") << qint64(0) << qint64(4588) << "C" << "0 of 4,588";
    QTest::newRow("under a thousand") << qint64(999) << qint64(1000) << "C" << "999 of 1,000";
    QTest::newRow("millions") << qint64(1234567) << qint64(2000000) << "C" << "1,234,567 of 2,000,000";
    // The reported number is held between 0 and the number asked for: 5000 of 4588 reads as 4,588,
    // and -3 in the next row as 0.
    QTest::newRow("never past the end") << qint64(5000) << qint64(4588) << "C" << "4,588 of 4,588";
    QTest::newRow("never below nothing") << qint64(-3) << qint64(4588) << "C" << "0 of 4,588";
    // The locale's own separator, even where its default leaves it out.
    QTest::newRow("German") << qint64(1240) << qint64(4588) << "de_DE" << "1.240 of 4.588";
}

void TstMainWindowLogic::dumpCountText()
{
    QFETCH(qint64, reported);
    QFETCH(qint64, asked);
    QFETCH(QString, locale);
    QFETCH(QString, text);
    QLocale l(locale);
    // Separators are switched off on purpose, so the expected "1.240" appears only if the function
    // turns them on again itself.
    l.setNumberOptions(QLocale::OmitGroupSeparator);
    QCOMPARE(DumpCountText(reported, asked, l), text);
}

// The guiless main creates only a QCoreApplication, so the test runs without a display; a widget
// could not be created here.
QTEST_GUILESS_MAIN(TstMainWindowLogic)
#include "tst_mainwindowlogic.moc"
