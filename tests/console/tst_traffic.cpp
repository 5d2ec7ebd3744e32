// The console's Traffic window shows device text as the command-line client does:
// escaped, and a warning quoting only the start of a long line.

#include "Form_Traffic.h"
#include "TerminalText.h"

#include <QtTest>

class TstTraffic : public QObject
{
    Q_OBJECT
private slots:
    void deviceTextIsEscaped();
};

void TstTraffic::deviceTextIsEscaped()
{
    TForm_Traffic traffic;
    traffic.show();
    QVERIFY(traffic.Recording());
    traffic.AddReceived(QString::fromLatin1(QByteArray("DEV74\x1b]0;x\x07\0tail", 16)));
    traffic.AddSent(QStringLiteral("1#"));
    const QString longLine = QStringLiteral("Rejected line: ") + QString(1000, QLatin1Char('A'));
    traffic.AddWarning(longLine);
    const QStringList lines = traffic.Text().split(QLatin1Char('\n'));
    QCOMPARE(lines.size(), 3);
    QVERIFY2(lines[0].endsWith(QStringLiteral("< DEV74\\x1b]0;x\\x07\\x00tail")), qPrintable(lines[0]));
    QVERIFY2(lines[1].endsWith(QStringLiteral("> 1#")), qPrintable(lines[1]));
    QVERIFY2(lines[2].endsWith(QStringLiteral("! ") + longLine.left(TerminalText::MaxQuoted)
                               + QStringLiteral("... (815 more characters)")),
             qPrintable(lines[2]));
}

QTEST_MAIN(TstTraffic)
#include "tst_traffic.moc"
