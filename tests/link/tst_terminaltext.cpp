/*
 * Checks how text is made printable: control characters, lone surrogates and a direction override
 * turn into visible escapes, ordinary letters stay, and long text is cut with a note of what is
 * left out. One test function runs over the rows, where a limit of -1 means no cut.
 */
#include "TerminalText.h"

#include <QTest>

class TstTerminalText : public QObject
{
    Q_OBJECT
private slots:
    void printable_data();
    void printable();
};

void TstTerminalText::printable_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("maxChars");
    QTest::addColumn<QString>("shown");
    QTest::newRow("plain") << "OFORMAT0,12" << -1 << "OFORMAT0,12";
    QTest::newRow("escape sequence and bell") << "\x1b]0;x\x07" << -1 << "\\x1b]0;x\\x07";
    // The length of 6 is given because the text would otherwise end at the NUL, right after the a.
    QTest::newRow("NUL, CR, LF, tab") << QString::fromLatin1("a\0b\r\n\t", 6) << -1 << "a\\x00b\\x0d\\x0a\\x09";
    QTest::newRow("DEL and the C1 range") << QString::fromLatin1("\x7f\x80\x9b\x9f") << -1 << "\\x7f\\x80\\x9b\\x9f";
    QTest::newRow("Latin-1 letters stay") << QString::fromLatin1("caf\xe9 \xa0") << -1 << QString::fromLatin1("caf\xe9 \xa0");
    // Doubling keeps a typed backslash apart from an escape: a real ESC shows as \x1b, the four
    // typed characters as \\x1b.
    QTest::newRow("backslash doubled") << "\\x1b" << -1 << "\\\\x1b";
    QTest::newRow("direction override") << QString(QChar(0x202E)) + "abc" << -1 << "\\u202eabc";
    QTest::newRow("letter beyond the BMP") << QString::fromUcs4(U"\U0001D400") << -1 << QString::fromUcs4(U"\U0001D400");
    QTest::newRow("lone surrogate") << QString(QChar(0xD800)) << -1 << "\\ud800";
    QTest::newRow("cut") << "abcdef" << 4 << "abcd... (2 more characters)";
    QTest::newRow("cut counts characters, not escapes") << "\x1b\x1b\x1b" << 2 << "\\x1b\\x1b... (1 more characters)";
    QTest::newRow("exactly the limit") << "abcd" << 4 << "abcd";
    QTest::newRow("empty") << "" << 0 << "";
}

void TstTerminalText::printable()
{
    QFETCH(QString, text);
    QFETCH(int, maxChars);
    QFETCH(QString, shown);
    QCOMPARE(TerminalText::Printable(text, maxChars), shown);
}

QTEST_APPLESS_MAIN(TstTerminalText)
#include "tst_terminaltext.moc"
