// The pupil's name as it is shown, printed and saved: what the cleaning removes and keeps, and the
// file name proposed for the PDF of the page: whatever the name holds, the proposal is one plain,
// visible file in the folder it is proposed in.

#include <QTest>

#include "ui/printing.h"

namespace {

QString Repeat(const QString& piece, int times) {
  QString s;
  for (int i = 0; i < times; ++i) s += piece;
  return s;
}

}  // namespace

class PrintFileNameTest : public QObject {
  Q_OBJECT

 private slots:
  void proposal_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("expected");

    QTest::newRow("plain name") << "山田 太郎"
                                << "山田 太郎.pdf";
    QTest::newRow("latin and digits") << "Ann-Marie 2"
                                      << "Ann-Marie 2.pdf";
    QTest::newRow("blanks only") << "   "
                                 << "印刷.pdf";
    QTest::newRow("ideographic blanks only") << "\u3000\u3000"
                                             << "印刷.pdf";
    QTest::newRow("blanks around") << "  花子 "
                                   << "花子.pdf";
    QTest::newRow("slashes") << "a/b/c"
                             << "a_b_c.pdf";
    QTest::newRow("absolute path") << "/etc/passwd"
                                   << "_etc_passwd.pdf";
    QTest::newRow("backslashes") << "C:\\Users\\x"
                                 << "C__Users_x.pdf";
    QTest::newRow("parent folder") << ".."
                                   << "印刷.pdf";
    QTest::newRow("climbing path") << "../../x"
                                   << "_._x.pdf";
    QTest::newRow("hidden name") << ".bashrc"
                                 << "bashrc.pdf";
    QTest::newRow("many leading dots") << "...名前"
                                       << "名前.pdf";
    QTest::newRow("dot run inside") << "a..b...c"
                                    << "a.b.c.pdf";
    QTest::newRow("trailing dots") << "名前.."
                                   << "名前.pdf";
    // Removed, or a blank for a line break, before the name becomes a file name.
    QTest::newRow("control characters") << "a\tb\nc\rd\x1b"
                                        << "ab c d.pdf";
    QTest::newRow("nul character") << QString("a") + QChar(0) + "b"
                                   << "ab.pdf";
    QTest::newRow("reserved elsewhere") << "a:b*c?d\"e<f>g|h"
                                        << "a_b_c_d_e_f_g_h.pdf";
    QTest::newRow("markup") << "<b>太郎</b>"
                            << "_b_太郎__b_.pdf";
    // U+202E turns the following text around on the screen, hiding the real ending.
    QTest::newRow("right-to-left override") << "abc\u202Efdp.exe"
                                            << "abcfdp.exe.pdf";
    QTest::newRow("zero-width space") << "a\u200Bb"
                                      << "a_b.pdf";
    QTest::newRow("line separator") << "a\u2028b"
                                    << "a b.pdf";
    QTest::newRow("lone surrogate") << QString("a") + QChar(0xD800) + "b"
                                    << "a_b.pdf";
    QTest::newRow("emoji kept whole") << "😀太郎"
                                      << "😀太郎.pdf";
    QTest::newRow("100 latin letters kept") << Repeat("x", 100) << Repeat("x", 100) + ".pdf";
    QTest::newRow("300 latin letters cut to 100") << Repeat("x", 300) << Repeat("x", 100) + ".pdf";
    // Three UTF-8 bytes each: 66 of them are 198 bytes, a 67th would pass 200.
    QTest::newRow("long Japanese cut by bytes") << Repeat("名", 90) << Repeat("名", 66) + ".pdf";
    // Four bytes each, and two UTF-16 units: the cut never splits a pair.
    QTest::newRow("long emoji cut whole") << Repeat("😀", 60) << Repeat("😀", 50) + ".pdf";
    QTest::newRow("cut leaves no trailing blank")
        << Repeat("x", 99) + " yyy" << Repeat("x", 99) + ".pdf";
  }

  void proposal() {
    QFETCH(QString, name);
    QFETCH(QString, expected);
    const QString proposed = ui::PdfFileNameFor(name);
    QCOMPARE(proposed, expected);

    // Whatever the row, the proposal is one visible file name of a size every system takes.
    QVERIFY(!proposed.contains('/') && !proposed.contains('\\'));
    QVERIFY(!proposed.startsWith('.'));
    QVERIFY(!proposed.contains(".."));
    QVERIFY(proposed.toUtf8().size() <= 255);
    for (QChar c : proposed) {
      QVERIFY2(c.category() != QChar::Other_Control && c.category() != QChar::Other_Format,
               qPrintable(QString("U+%1 left in").arg(c.unicode(), 4, 16, QChar('0'))));
    }
    QVERIFY(proposed.isValidUtf16());
  }

  // The cleaning, and the file name that follows it.
  void cleaning_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("cleaned");
    QTest::addColumn<QString>("file");
    const QChar nul(0);

    QTest::newRow("plain") << "山田太郎"
                           << "山田太郎"
                           << "山田太郎.pdf";
    QTest::newRow("CR") << "山田\r太郎"
                        << "山田 太郎"
                        << "山田 太郎.pdf";
    QTest::newRow("LF") << "山田\n太郎"
                        << "山田 太郎"
                        << "山田 太郎.pdf";
    QTest::newRow("CRLF is one break") << "山田\r\n太郎"
                                       << "山田 太郎"
                                       << "山田 太郎.pdf";
    QTest::newRow("two CRLF") << "a\r\n\r\nb"
                              << "a  b"
                              << "a  b.pdf";
    QTest::newRow("LF CR is two breaks") << "a\n\rb"
                                         << "a  b"
                                         << "a  b.pdf";
    QTest::newRow("break at the end") << "花子\r\n"
                                      << "花子 "
                                      << "花子.pdf";
    QTest::newRow("VT FF NEL") << "a\vb\fc\u0085d"
                               << "a b c d"
                               << "a b c d.pdf";
    QTest::newRow("line and paragraph separators") << "a\u2028b\u2029c"
                                                   << "a b c"
                                                   << "a b c.pdf";
    QTest::newRow("tab") << "山田\t太郎"
                         << "山田太郎"
                         << "山田太郎.pdf";
    QTest::newRow("NUL") << QString("山田") + nul + "太郎"
                         << "山田太郎"
                         << "山田太郎.pdf";
    QTest::newRow("U+0007") << "山田\u0007太郎"
                            << "山田太郎"
                            << "山田太郎.pdf";
    QTest::newRow("ESC DEL and C1 controls") << "a\x1b[31mb\x7f\u009bc"
                                             << "a[31mbc"
                                             << "a[31mbc.pdf";
    QTest::newRow("U+202E") << "abc\u202Efdp.exe"
                            << "abcfdp.exe"
                            << "abcfdp.exe.pdf";
    QTest::newRow("U+202A..U+202D") << "a\u202Ab\u202Bc\u202Cd\u202De"
                                    << "abcde"
                                    << "abcde.pdf";
    QTest::newRow("U+2066") << "\u2066太郎"
                            << "太郎"
                            << "太郎.pdf";
    QTest::newRow("U+2069") << "太郎\u2069"
                            << "太郎"
                            << "太郎.pdf";
    QTest::newRow("U+2067 U+2068") << "a\u2067b\u2068c"
                                   << "abc"
                                   << "abc.pdf";
    // Not named for removal: a joiner inside an emoji and the directional marks stay on screen
    // (the file name replaces what it cannot hold, as for any name).
    QTest::newRow("joiner and marks kept") << "👩\u200D💻\u200E"
                                           << "👩\u200D💻\u200E"
                                           << "👩_💻_.pdf";
    QTest::newRow("pair outside the BMP kept") << "𠮷野"
                                               << "𠮷野"
                                               << "𠮷野.pdf";
    QTest::newRow("blanks") << "   "
                            << "   "
                            << "印刷.pdf";
    QTest::newRow("only controls") << QString("\t") + nul + "\u0007\u202E\u2066\u2069"
                                   << ""
                                   << "印刷.pdf";
    QTest::newRow("only line breaks") << "\r\n\n"
                                      << "  "
                                      << "印刷.pdf";
    QTest::newRow("empty") << ""
                           << ""
                           << "印刷.pdf";
  }

  void cleaning() {
    QFETCH(QString, typed);
    QFETCH(QString, cleaned);
    QFETCH(QString, file);
    const QString got = ui::CleanName(typed);
    QCOMPARE(got, cleaned);
    QCOMPARE(ui::PdfFileNameFor(typed), file);

    // Cleaning twice changes nothing, and the file name is that of the cleaned name.
    QCOMPARE(ui::CleanName(got), got);
    QCOMPARE(ui::PdfFileNameFor(got), file);
    for (QChar c : got) {
      const char16_t u = c.unicode();
      QVERIFY2(c.category() != QChar::Other_Control && !(u >= 0x202A && u <= 0x202E) &&
                   !(u >= 0x2066 && u <= 0x2069) && u != 0x2028 && u != 0x2029,
               qPrintable(QString("U+%1 left in").arg(int(u), 4, 16, QChar('0'))));
    }
    QVERIFY(got.isValidUtf16());
  }
};

QTEST_GUILESS_MAIN(PrintFileNameTest)
#include "print_file_name_test.moc"
