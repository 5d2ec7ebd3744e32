// The painted controls of the pages as a screen reader finds them: role, name, value and
// the value's text as the page shows it, and a value set through the interface sent as
// the operator's change.

#include "Page_Audio.h"
#include "Page_SoftEdge.h"

#include "AccessibleNames.h"
#include "AudioControlBase.h"
#include "DoubleItems.h"
#include "Merak_Softedge.h"
#include "common/PageFixture.h"

#include <QAccessible>
#include <QtTest>

namespace {

// Looks up the accessible interface of a control and aborts the run with its object name when
// there is none, so callers use the result without a null test. Qt owns the interface; a test must
// not delete it.
QAccessibleInterface *interfaceOf(QObject *o)
{
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(o);
    if (!iface)
        qFatal("no interface for %s", qPrintable(o->objectName()));
    return iface;
}

// A soft-edge page wired to a loopback link instead of a device. The order of the members matters:
// the link takes the driver and variables of the session, the page takes the session and the host,
// and destruction in reverse order removes the page while both still exist.
struct SoftEdgeFixture
{
    DeviceSession session;
    LoopbackLink link{session.driver(), &session.variables()};
    QWidget host;
    std::unique_ptr<TPage_SoftEdge> page;
    SoftEdgeFixture()
    {
        page = std::make_unique<TPage_SoftEdge>(session, &host);
        page->DeviceCode = [] { return 94; };
        page->GestionModeSoftedgeGroups(3);
    }
};

} // namespace

class TstPageAccessible : public QObject
{
    Q_OBJECT
private slots:
    void audioControlReadsAndSets_data();
    void audioControlReadsAndSets();
    void sdiChannelsReadTheirPair();
    void curveReadsAndSetsEachCoordinate_data();
    void curveReadsAndSetsEachCoordinate();
};

// A report carries the variable's letters first and a sent value carries them last: "AV1,128" sets
// index 1 to 128, and setting 255 must send "1,255AV". Variables without an index, such as AB,
// leave out the first number.
void TstPageAccessible::audioControlReadsAndSets_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("report");
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("set");
    QTest::addColumn<QStringList>("sent");

    QTest::newRow("master level") << "AudioLevel_Audio_Master_Volume_Prelist" << "AV1,128" << 128 << "-5dB" << 255
                                  << QStringList{"1,255AV"};
    QTest::newRow("input level muted") << "AudioLevel_Audio_Level_Input_12" << "AL11,0" << 0 << "Mute" << 45
                                       << QStringList{"11,45AL"};
    QTest::newRow("balance") << "AudioBalance_Audio_Balance_Input_1" << "Ab0,30" << 30 << "R 66%" << 60
                             << QStringList{"0,60Ab"};
    // 1000 lies past the end of the balance range, so 90 is what must go out.
    QTest::newRow("above the range: the end") << "AudioBalance_Audio_Balance_Input_Aux" << "AB30" << 30 << "L 66%"
                                              << 1000 << QStringList{"90AB"};
    // The device already reported 32, so setting 32 again must send nothing.
    QTest::newRow("the value held: nothing") << "AudioLevel_Audio_Level_Input_Aux" << "Al32" << 32 << "0dB" << 32
                                             << QStringList{};
}

void TstPageAccessible::audioControlReadsAndSets()
{
    QFETCH(QString, control);
    QFETCH(QString, report);
    QFETCH(int, value);
    QFETCH(QString, text);
    QFETCH(int, set);
    QFETCH(QStringList, sent);
    PageFixture<TPage_Audio> f;
    AccessibleNames::nameTree(f.page.get());
    f.receive(report);
    // Empties the record of sent values, so that the take after the set holds only what the set
    // caused.
    f.take();
    auto *c = f.find<AudioControlBase>(control);
    QAccessibleInterface *iface = interfaceOf(c);
    QCOMPARE(iface->role(), QAccessible::Slider);
    QVERIFY(!iface->text(QAccessible::Name).isEmpty());
    QAccessibleValueInterface *v = iface->valueInterface();
    QVERIFY(v);
    QCOMPARE(v->currentValue().toInt(), value);
    QCOMPARE(iface->text(QAccessible::Value), text);
    // The limits are compared with the control's own, since levels end at 255 and balances at 90.
    QCOMPARE(v->minimumValue().toInt(), c->Min());
    QCOMPARE(v->maximumValue().toInt(), c->Max());
    v->setCurrentValue(set);
    QCOMPARE(f.take(), sent);
    // Only the device's answer moves the control.
    QCOMPARE(c->Position(), value);
}

void TstPageAccessible::sdiChannelsReadTheirPair()
{
    PageFixture<TPage_Audio> f;
    QList<TDoubleItems *> lists = f.page->findChildren<TDoubleItems *>();
    QVERIFY(!lists.isEmpty());
    TDoubleItems *items = lists.first();
    // The pair below needs two different items, so that swapped sides would show in the text.
    QVERIFY(items->count() >= 2);
    items->SetItemIndex_Left(0);
    items->SetItemIndex_Right(1);
    QAccessibleInterface *iface = interfaceOf(items);
    QCOMPARE(iface->role(), QAccessible::List);
    // The name has to be there without a call to nameTree, unlike in the test above.
    QVERIFY(!iface->text(QAccessible::Name).isEmpty());
    QCOMPARE(iface->text(QAccessible::Value),
             QStringLiteral("Left: ") + items->ItemString(0) + QStringLiteral(", right: ") + items->ItemString(1));
}

// Coordinates travel with 32768 added: 26 is reported as 32794, and -50 goes out as 32718.
// Children count X then Y for each point, so child 3 is point 2 Y, sent with the indexes 0,1,1.
void TstPageAccessible::curveReadsAndSetsEachCoordinate_data()
{
    QTest::addColumn<int>("child");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("set");
    QTest::addColumn<QStringList>("sent");

    QTest::newRow("point 1 X") << 0 << "Point 1 X" << 26 << -50 << QStringList{"0,0,0,32718Jp"};
    QTest::newRow("point 2 Y") << 3 << "Point 2 Y" << 232 << 305 << QStringList{"0,1,1,33073Jp"};
    // -500 is held at -50, the lower end, so the message equals that of the first row.
    QTest::newRow("below the range: the end") << 0 << "Point 1 X" << 26 << -500 << QStringList{"0,0,0,32718Jp"};
}

void TstPageAccessible::curveReadsAndSetsEachCoordinate()
{
    QFETCH(int, child);
    QFETCH(QString, name);
    QFETCH(int, value);
    QFETCH(int, set);
    QFETCH(QStringList, sent);
    SoftEdgeFixture f;
    // All four coordinates arrive before anything is read: 26 and 129 for point 1, 128 and 232 for
    // point 2.
    f.link.receive(QStringLiteral("Jp0,0,0,32794\r\nJp0,0,1,32897\r\nJp0,1,0,32896\r\nJp0,1,1,33000"));
    f.link.take();
    QAccessibleInterface *curve = interfaceOf(f.page->Merak_Softedge1);
    QVERIFY(!curve->text(QAccessible::Name).isEmpty());
    QCOMPARE(curve->childCount(), 4);
    // The curve's own text must mention the coordinate too, not just the child that stands for it.
    QVERIFY(curve->text(QAccessible::Value).contains(QString::number(value)));
    QAccessibleInterface *coordinate = curve->child(child);
    // Parent and index are checked in both directions, because a screen reader walks the tree up
    // as well as down.
    QCOMPARE(coordinate->parent(), curve);
    QCOMPARE(curve->indexOfChild(coordinate), child);
    QCOMPARE(coordinate->role(), QAccessible::Slider);
    QCOMPARE(coordinate->text(QAccessible::Name), name);
    QCOMPARE(coordinate->valueInterface()->currentValue().toInt(), value);
    QCOMPARE(coordinate->text(QAccessible::Value), QString::number(value));
    coordinate->valueInterface()->setCurrentValue(set);
    QCOMPARE(f.link.take(), sent);
}

QTEST_MAIN(TstPageAccessible)
#include "tst_page_accessible.moc"
