// The file name proposed for the PDF of a pupil's page: whatever the name holds, the proposal is
// one plain, visible file in the folder it is proposed in.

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
    QTest::newRow("control characters") << "a\tb\nc\rd\x1b"
                                        << "a_b_c_d_.pdf";
    QTest::newRow("nul character") << QString("a") + QChar(0) + "b"
                                   << "a_b.pdf";
    QTest::newRow("reserved elsewhere") << "a:b*c?d\"e<f>g|h"
                                        << "a_b_c_d_e_f_g_h.pdf";
    QTest::newRow("markup") << "<b>太郎</b>"
                            << "_b_太郎__b_.pdf";
    // U+202E turns the following text around on the screen, hiding the real ending.
    QTest::newRow("right-to-left override") << "abc\u202Efdp.exe"
                                            << "abc_fdp.exe.pdf";
    QTest::newRow("zero-width space") << "a\u200Bb"
                                      << "a_b.pdf";
    QTest::newRow("line separator") << "a\u2028b"
                                    << "a_b.pdf";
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
};

QTEST_GUILESS_MAIN(PrintFileNameTest)
#include "print_file_name_test.moc"
