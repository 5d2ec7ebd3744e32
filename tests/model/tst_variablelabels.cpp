// The table of each variable's label list and its look-ups, without a device.

#include "VariableLabels.h"
#include "Dictionary.h"

#include <QtTest>

using namespace Labels;

// Texts and values are tested in both directions, then every variable that has a list is run
// through a round trip. The last pair of slots compares these lists with those of the list
// controls, so that the same variable is not described by two different lists.
class TstVariableLabels : public QObject
{
    Q_OBJECT
private slots:
    void textOfValue_data();
    void textOfValue();
    void valueOfText_data();
    void valueOfText();
    void everyAcceptedTextLeadsBackToItself_data();
    void everyAcceptedTextLeadsBackToItself();
    void agreesWithTheConsolesListControls_data();
    void agreesWithTheConsolesListControls();
};

void TstVariableLabels::textOfValue_data()
{
    QTest::addColumn<int>("var");
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("OFORMAT, code equal to its item") << int(Var::OFORMAT) << 12 << "1024x768 4/3";
    QTest::newRow("OFORMAT, code unlike its item") << int(Var::OFORMAT) << 21 << "1280x720 16/9";
    QTest::newRow("IN_TYPE, code unlike its item") << int(Var::IN_TYPE) << 7 << "computer BW";
    // The list holds "H&&V" for display in a control. Text leaving TextOfValue has the pair
    // reduced to one ampersand, and ValueOfText accepts that shorter form.
    QTest::newRow("menu escape shown as one ampersand") << int(Var::IN_TYPE) << 13 << "computer H&V";
    QTest::newRow("ampersand inside a word") << int(Var::IN_USR_FORMAT) << 6 << "SDTV Black&White";
    QTest::newRow("list whose first item is 1") << int(Var::TBAR_ENABLE) << 0 << "Off";
    // A value with no item gives an empty text, whether it lies inside the variable's range or
    // past the end of the list.
    QTest::newRow("in range, no item") << int(Var::ORATE) << 12 << "";
    QTest::newRow("beyond the list") << int(Var::OSETDETECTHDCP) << 3 << "";
}

void TstVariableLabels::textOfValue()
{
    QFETCH(int, var);
    QFETCH(int, value);
    QFETCH(QString, text);
    const TLabelList *list = VariableLabels::ListOfVar(var);
    QVERIFY(list);
    QCOMPARE(VariableLabels::TextOfValue(*list, value), text);
}

void TstVariableLabels::valueOfText_data()
{
    QTest::addColumn<int>("var");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("value"); // -1: refused
    QTest::newRow("OFORMAT, code unlike its item") << int(Var::OFORMAT) << "1280x720 16/9" << 21;
    QTest::newRow("IN_TYPE, code unlike its item") << int(Var::IN_TYPE) << "computer BW" << 7;
    // Outer blanks and case do not matter, but the whole label must be there: "1024x768" without
    // its "4/3" is refused further down.
    QTest::newRow("case and blanks ignored") << int(Var::IN_TYPE) << "  COMPUTER bw " << 7;
    QTest::newRow("ampersand as shown") << int(Var::IN_TYPE) << "computer H&V" << 13;
    QTest::newRow("list whose first item is 1") << int(Var::TBAR_ENABLE) << "On" << 1;
    // When a label occurs more than once the first item wins, here with value 1.
    QTest::newRow("repeated label, first item") << int(Var::TAKEINFO) << "disabled" << 1;
    QTest::newRow("within the variable's range") << int(Var::PCAPTURE_ORIGIN) << "Output 2" << 1;
    // "Recording" is a label of this list, but its value lies outside the range allowed for the
    // variable, so it is refused like an unknown text.
    QTest::newRow("beyond the variable's range") << int(Var::PCAPTURE_ORIGIN) << "Recording" << -1;
    QTest::newRow("label of another list") << int(Var::IN_TYPE) << "HDTV 1080i" << -1;
    QTest::newRow("part of a label") << int(Var::OFORMAT) << "1024x768" << -1;
    QTest::newRow("empty text") << int(Var::OFORMAT) << "" << -1;
}

void TstVariableLabels::valueOfText()
{
    QFETCH(int, var);
    QFETCH(QString, text);
    QFETCH(int, value);
    const TLabelList *list = VariableLabels::ListOfVar(var);
    QVERIFY(list);
    const TVarDescriptor &d = OrviaDictionary[var];
    QCOMPARE(VariableLabels::ValueOfText(*list, text, d.Min, d.Max), value);
}

void TstVariableLabels::everyAcceptedTextLeadsBackToItself_data()
{
    QTest::addColumn<int>("var");
    for (int n = 0; n < OrviaVarCount; ++n) {
        // Variables without a list get no row, which is why the test itself can dereference the
        // result of ListOfVar without checking it.
        if (VariableLabels::ListOfVar(n))
            QTest::newRow(OrviaDictionary[n].Name) << n;
    }
}

// A text listed in the refusal of a set must be one the set takes, and two labels told
// apart only by case would leave one of them unreachable.
void TstVariableLabels::everyAcceptedTextLeadsBackToItself()
{
    QFETCH(int, var);
    const TLabelList &list = *VariableLabels::ListOfVar(var);
    const TVarDescriptor &d = OrviaDictionary[var];
    const QStringList texts = VariableLabels::AcceptedTexts(list, d.Min, d.Max);
    QVERIFY(!texts.isEmpty());
    for (const QString &text : texts) {
        const int value = VariableLabels::ValueOfText(list, text, d.Min, d.Max);
        QVERIFY2(value >= d.Min && value <= d.Max, qPrintable(text));
        // The text is compared, not the item. A label repeated letter for letter still passes,
        // because its first item shows the same text.
        QCOMPARE(VariableLabels::TextOfValue(list, value), text);
    }
}

void TstVariableLabels::agreesWithTheConsolesListControls_data()
{
    QTest::addColumn<int>("var");
    QTest::addColumn<QString>("list");
    // Controls named "<kind>_<VARIABLE>" or "<kind>_<VARIABLE>_Out<n>" show that variable.
    for (const TListControlSetup &setup : ListControlSetups()) {
        const QString control = QString::fromLatin1(setup.control);
        // Cuts the control name after its first underscore: "SmartItems_OFORMAT_Out1" leaves
        // "OFORMAT_Out1", which then matches OFORMAT through the "_Out" test.
        const QString rest = control.mid(control.indexOf(QLatin1Char('_')) + 1);
        for (int n = 0; n < OrviaVarCount; ++n) {
            const QString name = QString::fromLatin1(OrviaDictionary[n].Name);
            // A bare prefix would not do, since one variable's name may begin another's. A control
            // that matches no variable gets no row.
            if (rest == name || rest.startsWith(name + QLatin1String("_Out")))
                QTest::newRow(setup.control) << n << QString::fromLatin1(setup.list->name);
        }
    }
}

void TstVariableLabels::agreesWithTheConsolesListControls()
{
    QFETCH(int, var);
    QFETCH(QString, list);
    const TLabelList *mine = VariableLabels::ListOfVar(var);
    // A variable shown by such a control must have a list here too. Checking this first also keeps
    // the next line from following a null pointer.
    QVERIFY2(mine, "the variable has no list in the client");
    QCOMPARE(QString::fromLatin1(mine->name), list);
}

QTEST_GUILESS_MAIN(TstVariableLabels)
#include "tst_variablelabels.moc"
