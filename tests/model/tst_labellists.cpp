/*
 * Checks the label lists that pair each item of a list control with a device value. An item's
 * position and its value are separate numbers, so the tests go both ways: from a chosen label
 * through its item to the value sent, and from a received value back to an item and its label.
 * Some slots walk the whole table to find repeated names, repeated values or broken ampersands,
 * while others pin single entries. The last slots cover the setups, which name the items to hide
 * or disable by value and so depend on the lists being right.
 */
#include "LabelLists.h"

#include "ComDriverTypesIndexed.h"

#include <QRegularExpression>
#include <QSet>
#include <QSignalSpy>
#include <QTest>

using namespace Labels;

class TstLabelLists : public QObject
{
    Q_OBJECT
private slots:
    void everyListIsParallelAndUnique_data();
    void everyListIsParallelAndUnique();
    void listNamesAreUniqueAndFound();
    void choiceAndEcho_data();
    void choiceAndEcho();
    void permutedListsCoverEveryCode_data();
    void permutedListsCoverEveryCode();
    void unknownValueSelectsNothing();
    void itemOutsideListSendsZeroWithWarning();
    void textsKeptAsWritten_data();
    void textsKeptAsWritten();
    void ampersandsStayDoubled();
    void sharedLabelsAgree();
    void dropTextsFindAnItem_data();
    void dropTextsFindAnItem();
    void setupItemsNamedByValue_data();
    void setupItemsNamedByValue();
    void setupsReferToKnownListsAndValues();
};

void TstLabelLists::everyListIsParallelAndUnique_data()
{
    QTest::addColumn<QString>("name");
    // One row per list, named after it, so that a failure tells at once which list is at fault.
    for (const TLabelList *list : AllLabelLists())
        QTest::newRow(list->name) << QString::fromLatin1(list->name);
}

void TstLabelLists::everyListIsParallelAndUnique()
{
    QFETCH(QString, name);
    const TLabelList *list = FindLabelList(name);
    QVERIFY(list);
    QVERIFY(list->Count() > 0);
    QCOMPARE(list->values.size(), list->labels.size());
    // A received value selects one item; a repeated value would make the other unreachable.
    const QSet<int> distinct(list->values.cbegin(), list->values.cend());
    QCOMPARE(distinct.size(), list->values.size());
    // Going from item to value and back must return the same item. With two items of equal value,
    // at least one of them would fail here.
    for (int item = 0; item < list->Count(); ++item)
        QCOMPARE(ItemOfValue(*list, ValueOfItem(*list, item)), item);
}

void TstLabelLists::listNamesAreUniqueAndFound()
{
    QSet<QString> names;
    for (const TLabelList *list : AllLabelLists()) {
        const QString name = QString::fromLatin1(list->name);
        QVERIFY2(name.startsWith(QLatin1String("Tab_")), list->name);
        QVERIFY2(!names.contains(name), list->name);
        names.insert(name);
        // This compares pointers, so the look-up has to return the very object held in
        // AllLabelLists() and not an equal copy.
        QCOMPARE(FindLabelList(name), list);
    }
    // An unknown name gives a null pointer. The next check shows that the look-up respects case,
    // since Tab_OFORMAT exists but tab_oformat is not found.
    QCOMPARE(FindLabelList(u"Tab_Nothing"), nullptr);
    QCOMPARE(FindLabelList(u"tab_oformat"), nullptr);
}

void TstLabelLists::choiceAndEcho_data()
{
    QTest::addColumn<QString>("list");
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<int>("sent");
    QTest::addColumn<int>("received");
    QTest::addColumn<QString>("selected");

    // Item and value differ here: choosing "848x480 16/9" sends 10, while a received 11 selects
    // "800x600 4/3". Code that used the item position as the value would swap the two formats.
    QTest::newRow("OFORMAT 848x480") << "Tab_OFORMAT" << "848x480 16/9" << 10 << 11 << "800x600 4/3";
    QTest::newRow("OFORMAT 1920x1200") << "Tab_OFORMAT" << "1920x1200 16/10" << 19 << 21 << "1280x720 16/9";
    QTest::newRow("IN_TYPE computer BW") << "Tab_IN_TYPE" << "computer BW" << 7 << 8 << "DVI video RGB";
    QTest::newRow("IN_TYPE SD/ED/HD RGBS TTL") << "Tab_IN_TYPE" << "SD/ED/HD RGBS TTL" << 16 << 13 << "computer H&&V";
    QTest::newRow("TBAR_ENABLE On") << "Tab_OnOff" << "On" << 1 << 0 << "Off";
    QTest::newRow("Grab enable") << "Tab_GrabEnable" << "Color grabber" << 1 << 0 << "Manuel setting";
    QTest::newRow("Soft-edge pattern") << "Tab_OPATTERN_SoftEdge" << "Soft-Edge Centering" << 9 << 8 << "Centering";
    QTest::newRow("Custom colour") << "Tab_OBACKCOLORPREDEF" << "Custom" << 32 << 31 << "White";
    // "Input 8" sends 8, and 9 already belongs to the first DVI input.
    QTest::newRow("Source of input 8") << "Tab_Source" << "Input 8" << 8 << 9 << "Input DVI 1";
}

void TstLabelLists::choiceAndEcho()
{
    QFETCH(QString, list);
    QFETCH(QString, chosen);
    QFETCH(int, sent);
    QFETCH(int, received);
    QFETCH(QString, selected);

    const TLabelList *tab = FindLabelList(list);
    QVERIFY(tab);
    const int item = ItemOfLabel(*tab, chosen);
    // The item has to be checked first, because ValueOfItem answers 0 for an item outside the
    // list, and 0 can also be a real value.
    QVERIFY(item >= 0);
    QCOMPARE(ValueOfItem(*tab, item), sent);

    const int shown = ItemOfValue(*tab, received);
    // A value without an item gives -1, which must not reach labels.at(), where an index outside
    // the list is an error.
    QVERIFY(shown >= 0);
    QCOMPARE(tab->labels.at(shown), selected);
    QCOMPARE(LabelOfValue(*tab, received), selected);
}

void TstLabelLists::permutedListsCoverEveryCode_data()
{
    QTest::addColumn<QString>("list");
    QTest::addColumn<int>("count");
    QTest::newRow("OFORMAT") << "Tab_OFORMAT" << 38;
    QTest::newRow("IN_TYPE") << "Tab_IN_TYPE" << 18;
    QTest::newRow("SIG_FORMAT") << "Tab_SIG_FORMAT" << 43;
}

void TstLabelLists::permutedListsCoverEveryCode()
{
    // The device's codes run 0..count-1 with no gap, so a mistyped code shows up as a
    // missing one.
    QFETCH(QString, list);
    QFETCH(int, count);
    const TLabelList *tab = FindLabelList(list);
    QVERIFY(tab);
    // The exact count matters as much as the loop: with 38 items and codes 0 to 37 all found, no
    // item is left over to carry a stray code or a duplicate.
    QCOMPARE(tab->Count(), count);
    for (int code = 0; code < count; ++code)
        QVERIFY2(ItemOfValue(*tab, code) >= 0, qPrintable(QString::number(code)));
}

void TstLabelLists::unknownValueSelectsNothing()
{
    // OFORMAT has 38 codes starting at 0, so 38 is the first value past the end. It selects
    // nothing and does not fall back to a neighbouring item.
    QCOMPARE(ItemOfValue(Tab_OFORMAT, 38), -1);
    QCOMPARE(LabelOfValue(Tab_OFORMAT, 38), QString());
    QCOMPARE(ItemOfValue(Tab_OnOff, 2), -1);
    QCOMPARE(ItemOfValue(Tab_IN_TYPE, -1), -1);
    // Labels are compared exactly. The stored text ends in a blank, so the same words without that
    // blank find no item.
    QCOMPARE(ItemOfLabel(Tab_ShadowPos, QStringLiteral("Bottom Right")), -1);
}

void TstLabelLists::itemOutsideListSendsZeroWithWarning()
{
    // The spy must exist before the call, since it records only signals emitted after its
    // creation.
    QSignalSpy spy(&TLinkWarnings::instance(), &TLinkWarnings::OnWarning);
    // This also makes the warning compulsory: QTest fails the function if an announced message
    // does not appear.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("ItemIndex out about Tab")));
    // Tab_OnOff has items 0 and 1, so item 2 is one past the end. The result is still a usable 0,
    // and the warning is the sole sign that it was not chosen.
    QCOMPARE(ValueOfItem(Tab_OnOff, 2), 0);
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0).at(0).toString(), QStringLiteral("ItemIndex out about Tab: 0 will be send"));
}

void TstLabelLists::textsKeptAsWritten_data()
{
    QTest::addColumn<QString>("list");
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("label");
    // The blank at the end is part of the label, and trimming the table would break this row.
    QTest::newRow("trailing blank") << "Tab_ShadowPos" << 0 << "Bottom Right ";
    QTest::newRow("empty alert") << "Tab_TempAlert" << 0 << "";
    QTest::newRow("H&&V analog") << "Tab_OSIGTYPEANALOG" << 2 << "RGB H&&V";
    QTest::newRow("H&&V input type") << "Tab_IN_TYPE" << 13 << "computer H&&V";
    QTest::newRow("Black&&White") << "Tab_SIG_FORMAT" << 6 << "SDTV Black&&White";
    QTest::newRow("Storing dots") << "Tab_DeviceState" << 4 << "Storing...";
    QTest::newRow("decimal comma") << "Tab_ASPECT_RATIO_IN" << 1 << "Letter Box 1,78";
    QTest::newRow("last signal format") << "Tab_SIG_FORMAT" << 42 << "1366x768";
    QTest::newRow("last reference") << "Tab_REFREQUEST" << 16 << "Video Out";
    QTest::newRow("last SDI channel") << "Tab_AUDIO_SDI_CHAN" << 15 << "D - Ch. 4";
    QTest::newRow("last picture") << "Tab_PCAPTURE_INDEX" << 16 << "Frame 8";
}

void TstLabelLists::textsKeptAsWritten()
{
    QFETCH(QString, list);
    QFETCH(int, value);
    QFETCH(QString, label);
    const TLabelList *tab = FindLabelList(list);
    QVERIFY(tab);
    QCOMPARE(LabelOfValue(*tab, value), label);
}

void TstLabelLists::ampersandsStayDoubled()
{
    // A single "&" would turn the next letter into a menu shortcut and vanish from the text.
    static const QRegularExpression lone(QStringLiteral("(?<!&)&(&&)*(?!&)"));
    // The pattern matches a run of ampersands of odd length. "H&V" has a run of one and is
    // reported, while "H&&V" has a run of two and passes, because no single ampersand in it stands
    // free of its neighbour.
    for (const TLabelList *list : AllLabelLists()) {
        for (const QString &label : list->labels)
            QVERIFY2(!lone.match(label).hasMatch(), qPrintable(QString::fromLatin1(list->name) + ": " + label));
    }
}

void TstLabelLists::sharedLabelsAgree()
{
    // Lists that extend or index each other must agree item by item.
    QCOMPARE(Tab_Source.labels.mid(1), Tab_Input.labels);
    // The longer list must begin with the whole shorter one, in labels and in values, so that an
    // item number means the same pattern in both. Extra patterns therefore belong at the end.
    QCOMPARE(Tab_OPATTERN_SoftEdge.labels.first(Tab_OPATTERN.Count()), Tab_OPATTERN.labels);
    QCOMPARE(Tab_OPATTERN_SoftEdge.values.first(Tab_OPATTERN.Count()), Tab_OPATTERN.values);
    // The 3G rate list replaces the list while a format is shown, keeping the selected index.
    QCOMPARE(Tab_ORATE_3G.values, Tab_ORATE.values);
    // These four lists are compared by length alone, so adding an entry to one side of a pair
    // calls for one on the other side too.
    QCOMPARE(Tab_REFREQUEST.Count(), Tab_Input.Count() + 3);
    QCOMPARE(Tab_AudioSource.Count(), Tab_Source.Count());
    QCOMPARE(Tab_KeyingLayer.Count(), Tab_LayerName.Count());
    QCOMPARE(Tab_ClosingWay.Count(), Tab_OpeningWay.Count());
}

void TstLabelLists::dropTextsFindAnItem_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("last");
    QTest::newRow("Black") << "Black" << 0 << 0;
    // The same text stands on several items, so a row gives the range in which the found item may
    // lie: items 1 to 3 for "Input 1", but just item 13 for "Input 5".
    QTest::newRow("Input 1") << "Input 1" << 1 << 3;
    QTest::newRow("Input 4") << "Input 4" << 10 << 12;
    QTest::newRow("Input 5") << "Input 5" << 13 << 13;
    QTest::newRow("Input 8") << "Input 8" << 16 << 16;
    QTest::newRow("DVI not droppable") << "Input DVI 1" << -1 << -1;
}

void TstLabelLists::dropTextsFindAnItem()
{
    QFETCH(QString, text);
    QFETCH(int, first);
    QFETCH(int, last);
    const int item = ItemOfLabel(Tab_DragSource, text);
    // For the text that cannot be dropped both bounds are -1, so this line then demands exactly
    // "not found".
    QVERIFY(item >= first && item <= last);
    // The test for i >= 0 ends the loop at once when first is -1. Otherwise every item in the
    // range must bear the text, which shows that the range is not too wide.
    for (int i = first; i >= 0 && i <= last; ++i)
        QCOMPARE(Tab_DragSource.labels.at(i), text);
}

void TstLabelLists::setupItemsNamedByValue_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QStringList>("hidden");
    QTest::addColumn<QStringList>("disabled");

    QStringList customs;
    // Builds "Computer Custom1" to "Computer Custom8", the eight labels that the video-out format
    // control hides and the output 1 control keeps.
    for (int n = 1; n <= 8; ++n)
        customs << QStringLiteral("Computer Custom%1").arg(n);
    QTest::newRow("video-out formats") << "SmartItems_OFORMAT_Out" << customs << QStringList();
    QTest::newRow("output 1 formats") << "SmartItems_OFORMAT_Out1" << QStringList() << QStringList();
    QTest::newRow("video-out patterns") << "SmartItems_OPATTERN_Out"
                                        << QStringList{"Vertical Burst", "Centering"} << QStringList();
    QTest::newRow("output 2 patterns") << "SmartItems_OPATTERN_Out2" << QStringList() << QStringList();
    QTest::newRow("reference mode 1") << "SmartItems_REFMODE_Out1" << QStringList{"Follow Asynch"} << QStringList();
    QTest::newRow("reference mode 2") << "SmartItems_REFMODE_Out2" << QStringList{"Follow Asynch"} << QStringList();
    QTest::newRow("background colour 1") << "SmartItems_OBACKCOLORPREDEF_Out1" << QStringList() << QStringList{"Custom"};
    QTest::newRow("background colour 2") << "SmartItems_OBACKCOLORPREDEF_Out2" << QStringList() << QStringList{"Custom"};
    QTest::newRow("capture origin") << "SmartItems_PCAPTURE_ORIG" << QStringList{"Recording"} << QStringList();
    QTest::newRow("capture index") << "SmartItems_PCAPTURE_INDEX" << QStringList{"No picture"} << QStringList();
    QTest::newRow("keying type") << "SmartItems_KEYING_TYPE"
                                 << QStringList{"Luma + Titling", "Chroma + Titling"} << QStringList();
    QTest::newRow("per-input keying type") << "SmartItems_P_KEYING_TYPE_FTabSheet_Keying_DIM_INPUT"
                                           << QStringList() << QStringList();
    QTest::newRow("SD standard") << "SmartItems_IN_SD_STD"
                                 << QStringList{"PAL N Comb", "NTSC 4 43", "SECAM", "PAL 60"} << QStringList();
    QTest::newRow("sync loss source") << "SmartItems_SYNC_LOSS" << QStringList() << QStringList();
}

void TstLabelLists::setupItemsNamedByValue()
{
    QFETCH(QString, control);
    QFETCH(QStringList, hidden);
    QFETCH(QStringList, disabled);
    const TListControlSetup *setup = FindListControlSetup(control);
    QVERIFY(setup);
    QStringList hiddenLabels, disabledLabels;
    // The setup stores values, so they are first turned into item positions and then into labels.
    // The rows can thus name items in words, and they stay right if a list is reordered.
    for (int item : ItemsOfValues(*setup->list, setup->hiddenValues))
        hiddenLabels << setup->list->labels.at(item);
    for (int item : ItemsOfValues(*setup->list, setup->disabledValues))
        disabledLabels << setup->list->labels.at(item);
    // Only the set of items counts, not the order in which the setup names them, so both sides are
    // sorted before they are compared.
    hiddenLabels.sort();
    hidden.sort();
    disabledLabels.sort();
    disabled.sort();
    QCOMPARE(hiddenLabels, hidden);
    QCOMPARE(disabledLabels, disabled);
}

void TstLabelLists::setupsReferToKnownListsAndValues()
{
    QSet<QString> controls;
    for (const TListControlSetup &setup : ListControlSetups()) {
        const QString control = QString::fromLatin1(setup.control);
        QVERIFY2(!controls.contains(control), setup.control);
        controls.insert(control);
        // The setup must point at a registered list itself, because contains() compares the
        // pointers.
        QVERIFY2(AllLabelLists().contains(setup.list), setup.control);
        // Every named value must exist, or the item it meant stays offered.
        QCOMPARE(ItemsOfValues(*setup.list, setup.hiddenValues).size(), setup.hiddenValues.size());
        QCOMPARE(ItemsOfValues(*setup.list, setup.disabledValues).size(), setup.disabledValues.size());
        // Comparing addresses requires the look-up to return the entry of the shared table. A copy
        // with equal contents would fail.
        QCOMPARE(FindListControlSetup(control), &setup);
    }
    QCOMPARE(FindListControlSetup(u"SmartItems_Nothing"), nullptr);
}

QTEST_GUILESS_MAIN(TstLabelLists)
#include "tst_labellists.moc"
