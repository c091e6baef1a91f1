// What the screen reader is told: the words of the angles, and when the announcer says them.

#include <QCursor>
#include <QElapsedTimer>
#include <QPushButton>
#include <QTest>
#include <cmath>

#include "app/main_window.h"
#include "support/window_driver.h"
#include "support/window_fixture.h"
#include "ui/announcer.h"
#include "ui/board_accessible.h"
#include "ui/spoken_angles.h"

using namespace testing_support;

namespace {

// A pentagon's state with the readout's captions (a leading blank on all but the last and the
// total, as the angle computation writes them).
board::WindowState Pentagon(std::array<const char*, 5> values) {
  board::WindowState s;
  s.vertices.vertexCount = 5;
  for (std::size_t k = 0; k < values.size(); ++k) {
    // Each caption but the fifth gets a leading blank: "98" becomes " 98". The blanks let the
    // tests show that the spoken text carries none of them over.
    s.angles.captions[k] = (k + 1 < values.size() ? " " : "") + std::string(values[k]);
  }
  // Entry 8 is the total, written by hand and not summed. The crossed row's values add up to 422,
  // yet its news must still say 540.
  s.angles.captions[8] = "540";
  return s;
}

}  // namespace

class AnnouncerTest : public QObject, public testing_support::WindowFixture {
  Q_OBJECT

 private:
  QStringList said_;

 private slots:
  void angleNews_data() {
    QTest::addColumn<int>("moved");
    QTest::addColumn<QStringList>("after");
    QTest::addColumn<QString>("news");
    // These values must stay the same as those of `before` in angleNews. The nothing-changed row
    // relies on it, and the other rows' expected texts list just the angles that differ from them.
    const QStringList start{"98", "115", "117", "112", "98"};
    QTest::newRow("the moved vertex and the total first, then the others")
        << 0 << QStringList{"97", "116", "117", "112", "98"} << "∠Ａ 97度 合計 540度 ∠Ｂ 116度";
    QTest::newRow("the moved vertex's angle unchanged: still said first")
        << 2 << QStringList{"98", "114", "117", "113", "98"}
        << "∠Ｃ 117度 合計 540度 ∠Ｂ 114度 ∠Ｄ 113度";
    QTest::newRow("no vertex named: the total, then what changed")
        << -1 << QStringList{"98", "115", "117", "110", "100"} << "合計 540度 ∠Ｄ 110度 ∠Ｅ 100度";
    // Naming a vertex is not enough to be heard. Vertex 2 above is said although its own angle
    // stayed, because others changed; here no angle changed, so the text is empty.
    QTest::newRow("nothing changed: nothing to say") << 1 << start << "";
    QTest::newRow("a negative angle of a crossed polygon")
        << 4 << QStringList{"98", "115", "117", "112", "-20"} << "∠Ｅ -20度 合計 540度";
  }
  void angleNews() {
    QFETCH(int, moved);
    QFETCH(QStringList, after);
    QFETCH(QString, news);
    const auto values = [](const QStringList& v) {
      // The static strings own the characters that `out` points to; a temporary from toStdString
      // would be gone by the end of its statement. The second call overwrites them, which is
      // harmless because Pentagon has already joined them into new strings.
      static std::array<std::string, 5> kept;
      std::array<const char*, 5> out{};
      for (std::size_t k = 0; k < 5; ++k) {
        kept[k] = v[int(k)].toStdString();
        out[k] = kept[k].c_str();
      }
      return Pentagon(out);
    };
    const board::WindowState before = values({"98", "115", "117", "112", "98"});
    const board::WindowState now = values(after);
    QCOMPARE(ui::AngleNews(before, now, moved), news);
  }

  void shapeAndModeNews() {
    board::WindowState before = Pentagon({"98", "115", "117", "112", "98"});
    board::WindowState hexagon = before;
    hexagon.vertices.vertexCount = 6;
    hexagon.angles.captions[8] = "720";
    // The moved vertex 0 is passed but must not be named: once the vertex count differs, the news
    // is that of the shape, the same text ShapeNews gives.
    QCOMPARE(ui::AngleNews(before, hexagon, 0), QString("六角形 合計 720度"));
    QCOMPARE(ui::ShapeNews(hexagon), QString("六角形 合計 720度"));
    board::WindowState ticked = before;
    ticked.modes.angleShown = true;
    ticked.modes.grid = true;
    QCOMPARE(ui::ModeNews(before, ticked), QString("角度を表示 オン 方眼 オン"));
    QCOMPARE(ui::ModeNews(ticked, before), QString("角度を表示 オフ 方眼 オフ"));
  }

  // What an undo or redo names: the step from the board before it to the board after it.
  void stepNews_data() {
    QTest::addColumn<QString>("step");
    QTest::addColumn<QString>("news");
    QTest::newRow("one vertex moved, its angle unchanged") << "Ａ"
                                                           << "頂点Ａの移動 ∠Ａ 98度";
    QTest::newRow("one vertex moved, angles changed")
        << "Ｃ angles"
        << "頂点Ｃの移動 ∠Ｃ 120度 合計 540度 ∠Ｄ 109度";
    QTest::newRow("Ｐ moved") << "Ｐ"
                              << "点Ｐの移動 横 121 縦 80";
    QTest::newRow("two vertices moved: the angles that changed")
        << "ＡＢ angles"
        << "合計 540度 ∠Ｃ 120度 ∠Ｄ 109度";
    QTest::newRow("a view switched") << "grid"
                                     << "方眼 オン";
    QTest::newRow("a vertex moved and the view switched") << "Ａ grid"
                                                          << "頂点Ａの移動 ∠Ａ 98度 方眼 オン";
    QTest::newRow("nothing that is said (a line, the writing)") << ""
                                                                << "";
  }
  void stepNews() {
    QFETCH(QString, step);
    QFETCH(QString, news);
    const board::WindowState before = Pentagon({"98", "115", "117", "112", "98"});
    board::WindowState after = before;
    if (step.contains("angles")) {
      after.angles.captions[2] = " 120";
      after.angles.captions[3] = " 109";
    }
    if (step.contains("Ａ")) after.vertices.vertexX[0] += 1;
    if (step.contains("Ｂ")) after.vertices.vertexY[1] += 1;
    if (step.contains("Ｃ")) after.vertices.vertexX[2] -= 3;
    if (step.contains("Ｐ")) after.pointP = {120.6f, 80.2f, {}};
    if (step.contains("grid")) after.modes.grid = true;
    QCOMPARE(ui::StepNews(before, after), news);
  }

  void init() {
    QVERIFY(OpenWindow(window_));
    said_.clear();
    window_->announcer().setAlwaysOn(true);
  }
  void cleanup() { window_.reset(); }

  // A drag's steps say nothing; the settled angles are said once, a moment after the last.
  void aDragIsSaidOnceItSettles() {
    Press(surface(), {400, 100});
    for (int y = 101; y <= 130; ++y) MoveTo(surface(), {400, y});
    Release(surface(), {400, 130});
    QCOMPARE(window_->accessibility().lastSaid(), QString());
    // The wait runs the event loop, so the announcer's delayed message can come out. It ends at
    // the first text and fails after five seconds.
    QTRY_VERIFY_WITH_TIMEOUT(!window_->accessibility().lastSaid().isEmpty(), 5000);
    const QString said = window_->accessibility().lastSaid();
    QVERIFY2(said.startsWith("∠Ａ ") && said.contains(" 合計 540度"), qPrintable(said));
  }

  // A long drag is said at most about once a second, not for each step.
  void aLongDragIsSaidNowAndThen() {
    int count = 0;
    QString last;
    Press(surface(), {400, 100});
    for (int i = 1; i <= 30; ++i) {
      MoveTo(surface(), {400 + i, 100 + i});
      QTest::qWait(80);
      if (window_->accessibility().lastSaid() != last) {
        last = window_->accessibility().lastSaid();
        ++count;
      }
    }
    Release(surface(), {430, 130});
    qInfo("a drag of 30 steps over %d ms was said %d times while it went on", 30 * 80, count);
    // Thirty waits of 80 ms make at least 2400 ms, so once a second gives two or three messages;
    // the limit of four leaves room for a slow machine. Only a changed text is counted.
    QVERIFY2(count >= 1, "nothing was said during a drag of over two seconds");
    QVERIFY2(count <= 4, "said more than about once a second");
  }

  // Each move of an item by a key is answered, even one that changed no angle as the readout
  // shows it: the vertex and its angle, Ｐ and its place.
  void aKeyMoveAlwaysSaysSomething_data() {
    QTest::addColumn<bool>("auxLines");
    QTest::addColumn<int>("pick");
    QTest::addColumn<QString>("said");
    // One pixel to the right: Ａ's angles stay as the readout rounds them.
    QTest::newRow("Ａ by one pixel") << false << int(Qt::Key_A) << "頂点Ａ 98度";
    QTest::newRow("Ｐ") << true << int(Qt::Key_P) << "点Ｐ 横 #x 縦 #y";
  }
  void aKeyMoveAlwaysSaysSomething() {
    QFETCH(bool, auxLines);
    QFETCH(int, pick);
    QFETCH(QString, said);
    if (auxLines) Click(window().auxLinesButton);
    window_->announcer().flush();
    const auto before = window().state.angles.captions;
    surface()->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(surface(), Qt::Key(pick));
    QTest::keyClick(surface(), Qt::Key_Right);
    QCOMPARE(window().state.angles.captions, before);
    window_->announcer().flush();
    said.replace("#x", QString::number(std::lround(window().state.pointP.x)));
    said.replace("#y", QString::number(std::lround(window().state.pointP.y)));
    QCOMPARE(window_->accessibility().lastSaid(), said);
  }

  // An undo or redo names the step it took back or did again, with the values it left.
  void undoSaysWhatItUndid_data() {
    QTest::addColumn<bool>("large");
    QTest::addColumn<QString>("undone");
    QTest::addColumn<QString>("redone");
    QTest::newRow("a move that changed no angle") << false << "元に戻しました 頂点Ａの移動 ∠Ａ 98度"
                                                  << "やり直しました 頂点Ａの移動 ∠Ａ 98度";
    QTest::newRow("a move that changed three")
        << true << "元に戻しました 頂点Ａの移動 ∠Ａ 98度 合計 540度 ∠Ｂ 115度 ∠Ｅ 98度"
        << "やり直しました 頂点Ａの移動 ∠Ａ #0 合計 540度 ∠Ｂ #1 ∠Ｅ #4";
  }
  void undoSaysWhatItUndid() {
    QFETCH(bool, large);
    QFETCH(QString, undone);
    QFETCH(QString, redone);
    surface()->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(surface(), Qt::Key_A);  // the arrows move only a picked vertex
    QTest::keyClick(surface(), Qt::Key_Right, large ? Qt::ShiftModifier : Qt::NoModifier);
    window_->announcer().flush();
    const auto moved = window().state.angles.captions;
    for (int k = 0; k < 5; ++k) {
      redone.replace('#' + QString::number(k),
                     QString::fromStdString(moved[std::size_t(k)]).trimmed() + "度");
    }
    window_->Undo();
    window_->announcer().flush();
    QCOMPARE(window_->accessibility().lastSaid(), undone);
    window_->Redo();
    window_->announcer().flush();
    QCOMPARE(window_->accessibility().lastSaid(), redone);
  }

  // An undo that comes before the move it takes back was said: what is heard is what the undo
  // left, once; never the values of the move that no longer stands.
  void anUndoRightAfterAMoveSaysTheUndo() {
    surface()->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(surface(), Qt::Key_A);
    window_->announcer().flush();
    const int before = int(window_->accessibility().said().size());
    QTest::keyClick(surface(), Qt::Key_Right, Qt::ShiftModifier);
    const QString movedB =
        "∠Ｂ " + QString::fromStdString(window().state.angles.captions[1]).trimmed();
    QVERIFY(movedB != "∠Ｂ 115");
    window_->Undo();
    QTest::qWait(ui::Announcer::kLongestMs + ui::Announcer::kSettleMs + 200);
    const QStringList said = window_->accessibility().said().mid(before);
    QCOMPARE(said,
             QStringList{"元に戻しました 頂点Ａの移動 ∠Ａ 98度 合計 540度 ∠Ｂ 115度 ∠Ｅ 98度"});
    QVERIFY(!said.join(' ').contains(movedB + "度"));
  }

  // The end of a long drag is said at once, not after another settling time, with the values
  // the drag left.
  void theEndOfADragIsSaidAtOnce() {
    Press(surface(), {400, 100});
    QElapsedTimer dragging;
    dragging.start();
    for (int i = 1; dragging.elapsed() < 1500; ++i) {
      MoveTo(surface(), {400 + i, 100 + 2 * i});
      QTest::qWait(50);
    }
    const int before = int(window_->accessibility().said().size());
    Release(surface(), surface()->mapFromGlobal(QCursor::pos()));
    QElapsedTimer since;
    since.start();
    // The release's news waits the short time after a drag (a coarse timer may add a few ms), not
    // another settling time nor the rest of the once-a-second rule (500 and up to 1000 ms).
    const int waits = window_->announcer().msUntilSaid();
    QVERIFY2(waits >= 0 && waits < ui::Announcer::kSettleMs / 2,
             qPrintable(QString::number(waits)));
    QTRY_VERIFY_WITH_TIMEOUT(window_->accessibility().said().size() > before, 3000);
    qInfo("the end of a 1.5 s drag was said %lld ms after the release", since.elapsed());
    const QString a = QString::fromStdString(window().state.angles.captions[0]).trimmed();
    QVERIFY2(window_->accessibility().lastSaid().startsWith("∠Ａ " + a + "度 合計 540度"),
             qPrintable(window_->accessibility().lastSaid()));
  }

  // Undo says what it took back; a shape choice says the shape and its total.
  void undoAndShapeChoice() {
    QVERIFY(Choose(window().shapeList, "六角形"));
    // Flushing brings out the waiting news at once, so this test needs no timed waits.
    window_->announcer().flush();
    QCOMPARE(window_->accessibility().lastSaid(), QString("六角形 合計 720度"));
    window_->Undo();
    window_->announcer().flush();
    QCOMPARE(window_->accessibility().lastSaid(), QString("元に戻しました 五角形 合計 540度"));
    Click(window().gridButton);
    // Nothing is flushed between the click and the undo, so the grid's "on" is still waiting here.
    // The text expected below holds the undo's news alone.
    window_->Undo();
    window_->announcer().flush();
    QCOMPARE(window_->accessibility().lastSaid(), QString("元に戻しました 方眼 オフ"));
    window_->Redo();
    window_->announcer().flush();
    QCOMPARE(window_->accessibility().lastSaid(), QString("やり直しました 方眼 オン"));
  }
};

QTEST_MAIN(AnnouncerTest)
#include "announcer_test.moc"
