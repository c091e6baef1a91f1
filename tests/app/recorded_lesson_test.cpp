// A recorded lesson replayed through the real window: drags of several vertices in several
// shapes, memo strokes with several pens and both erasers, straight lines in several colours, a
// freed slot, the auxiliary lines and drags of P, the grid, angle and ANGLE, a nonClear trail,
// right clicks, resets and shape choices. After each stage the bitmap, the window's picture and
// the state of every label and control are reduced to hashes and compared with the ones this
// program gave when the lesson was recorded: any change to a pixel or a caption shows here.
//
// Controls are found by their captions and accessible names, as a user finds them. Run with
// TAVELIN_RECORD=1 to print the hashes of every stage instead of failing on the first.

#include <QCheckBox>
#include <QComboBox>
#include <QCryptographicHash>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <memory>

#include "app/main_window.h"
#include "support/window_driver.h"
#include "ui/drawing_surface.h"

using namespace testing_support;

namespace {

// Gives 40 hex digits, short enough to keep as literals in the lesson; a mismatch tells that
// something changed, not what.
QString Hash(const QByteArray& bytes) {
  return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha1).toHex());
}

QString ImageHash(const QImage& image) {
  // One fixed format of four bytes a pixel keeps the source image's own format out of the hash and
  // makes the width * 4 below right.
  const QImage rgb = image.convertToFormat(QImage::Format_ARGB32);
  QByteArray bytes;
  for (int y = 0; y < rgb.height(); ++y) {
    // Copies just the visible pixels of a row, so bytes that pad a row cannot change the hash.
    bytes.append(reinterpret_cast<const char*>(rgb.constScanLine(y)), rgb.width() * 4);
  }
  // The size stays readable beside the hash, so a failure caused by another size is seen at once.
  return Hash(bytes) + QStringLiteral(" %1x%2").arg(rgb.width()).arg(rgb.height());
}

// What a stage must give: the hashes of the bitmap, of the window's picture and of the controls.
struct Expected {
  // The fields stand in the order in which Check prints them, so a recorded line can be pasted as
  // an initializer.
  const char* bitmap;
  const char* window;
  const char* controls;
};

}  // namespace

// One window lives through the whole lesson and each stage starts from what the last one left, so
// changing a step can change the hashes of every later stage.
class RecordedLessonTest : public QObject {
  Q_OBJECT

 private:
  // Filled by init and emptied by cleanup; the helpers below dereference it unchecked and work
  // only in between.
  std::unique_ptr<app::MainWindow> window_;
  // Only the variable's presence counts: TAVELIN_RECORD=0 records too.
  bool recording_ = qEnvironmentVariableIsSet("TAVELIN_RECORD");

  QWidget* board() { return window_->parts().surface; }
  // Reads the live state, so a drag starts where earlier drags left the vertex. The layout's
  // coordinates serve as widget pixels unscaled, which holds only while the window has its own
  // size, 1024x687.
  QPoint Vertex(int i) {
    const auto& v = window_->parts().state.vertices;
    return QPointF(v.vertexX[i], v.vertexY[i]).toPoint();
  }

  // The first match in child order wins. A missing caption ends the program through qFatal, so
  // callers get no null pointer.
  template <typename T>
  T* Find(const QString& caption) {
    for (T* w : window_->findChildren<T*>()) {
      if (w->text() == caption || w->accessibleName() == caption) return w;
    }
    qFatal("no control %s", qPrintable(caption));
  }
  void Button(const char* caption) { Click(Find<QPushButton>(QString::fromUtf8(caption))); }
  void Box(const char* caption) { Click(Find<QCheckBox>(QString::fromUtf8(caption))); }
  void Option(const char* name) { Click(Find<QRadioButton>(QString::fromUtf8(name))); }
  void Shape(const char* text) {
    // Takes the first combo box in the window, as ControlsText does; a second one could be picked
    // instead of the shape list.
    QVERIFY(Choose(window_->findChild<QComboBox*>(), QString::fromUtf8(text)));
  }
  void RightClick(QPoint at) {
    Press(board(), at, Qt::RightButton);
    Release(board(), at, Qt::RightButton);
  }
  void Stroke(QPoint from, QPoint to) { Drag(board(), from, to, 6); }

  // Every label's caption, place and visibility, and every button's state, in a fixed order.
  QString ControlsText() {
    QString text;
    // Positions are relative to the widget's parent. isVisibleTo asks about hiding inside the
    // window, so the answer does not depend on the window itself being shown.
    const auto place = [](const QWidget* w) {
      return QStringLiteral("%1,%2 %3x%4 %5 ")
          .arg(w->x())
          .arg(w->y())
          .arg(w->width())
          .arg(w->height())
          .arg(w->isVisibleTo(w->window()) ? 1 : 0);
    };
    QList<QLabel*> labels = window_->findChildren<QLabel*>();
    // Sorting by place, then text, keeps the order in which labels were created out of the hash.
    // Hidden labels are listed too, marked 0.
    std::stable_sort(labels.begin(), labels.end(), [](const QLabel* a, const QLabel* b) {
      return std::make_tuple(a->y(), a->x(), a->text()) <
             std::make_tuple(b->y(), b->x(), b->text());
    });
    for (const QLabel* l : labels) text += place(l) + l->text() + '\n';
    // Buttons are not sorted: they come in child order, so creating them in another order changes
    // the hash even if the window looks the same.
    for (const QAbstractButton* b : window_->findChildren<QAbstractButton*>()) {
      text += place(b) + b->text() +
              QStringLiteral(" bold %1 checked %2 enabled %3\n")
                  .arg(b->font().bold())
                  .arg(b->isChecked())
                  .arg(b->isEnabled());
    }
    return text + window_->findChild<QComboBox*>()->currentText();
  }

  void Check(const char* stage, const Expected& expected) {
    // Lets pending events, repaints among them, finish before anything is hashed.
    QCoreApplication::processEvents();
    const QString bitmap = ImageHash(window_->parts().surface->bitmap().image());
    const QString picture = ImageHash(window_->grab().toImage());
    const QString controls = Hash(ControlsText().toUtf8());
    if (recording_) {
      qInfo().noquote()
          << QStringLiteral("%1: {\"%2\", \"%3\", \"%4\"}").arg(stage, bitmap, picture, controls);
      return;
    }
    // A mismatch returns from Check at once, so a differing bitmap leaves the picture and controls
    // of that stage uncompared.
    QCOMPARE(bitmap, QString::fromLatin1(expected.bitmap));
    QCOMPARE(picture, QString::fromLatin1(expected.window));
    QCOMPARE(controls, QString::fromLatin1(expected.controls));
  }

 private slots:
  void init() { QVERIFY(OpenWindow(window_)); }
  void cleanup() { window_.reset(); }

  void lessonGivesTheRecordedPixelsAndCaptions() {
    Check("start", {"e503c17e8d4278a209f3fe4e4ebebe3df055183e 846x630",
                    "875025be60a993f496a759a6d064a73231b101e2 1024x687",
                    "41a05d332451cb8c011719972da915f516ef340d"});

    Box("angle");
    Box("ANGLE");
    Drag(board(), Vertex(0), Vertex(0) + QPoint(30, 20));
    Drag(board(), Vertex(2), Vertex(2) + QPoint(-40, 25), 5);
    // Grabs beside the vertex, not on it. The vertex moves by the pointer's distance, from (10,
    // -5) to (-60, -30), that is by (-70, -25).
    Drag(board(), Vertex(4) + QPoint(10, -5), Vertex(4) + QPoint(-60, -30));
    Check("pentagon dragged", {"392d6676b75ba8c0bd2a3ec49141b6e14a71f2fe 846x630",
                               "1d0d5714220581423e4b70e0a10dab31d6bb887e 1024x687",
                               "bd57b643caa2a95972fc130ffb9d1829a0c949bb"});

    Shape("六角形");
    Drag(board(), Vertex(3), Vertex(3) + QPoint(45, 35));
    // Index 5 is the sixth vertex, so the hexagon must be chosen first.
    Drag(board(), Vertex(5), Vertex(5) + QPoint(-20, 50));
    Check("hexagon dragged", {"82fd9efd9380e11ac9a2c65c8f8b0c1b28bc7d95 846x630",
                              "3fc8ac0b749209dee671d4a6819f5f9908a77cbc 1024x687",
                              "caf46af36b4c58ecb7ce05d3a5532e8a6fae1f58"});

    Button("メモ");
    Stroke({100, 560}, {320, 600});
    Option("メモ 太字 青");
    Stroke({120, 620}, {330, 540});
    Option("メモ 太字 紫");
    Stroke({600, 100}, {700, 200});
    Option("メモ 細字 緑");
    Stroke({600, 200}, {720, 110});
    Option("メモ 細字 消しゴム");
    // Runs along y = 580 and crosses both strokes drawn there, the first at x = 210 and the second
    // at x = 225.
    Stroke({90, 580}, {340, 580});
    Option("メモ 太字 消しゴム");
    // Passes over (650, 150), the middle of the purple stroke.
    Stroke({640, 150}, {660, 150});
    MoveTo(board(), {500, 500});
    Check("memo strokes and erasers", {"25275d5bec29aa26193e28d496d9f53e600c6158 846x630",
                                       "3dc4d0254fe4f118d17c9ce9831734aa8b8c4d6c 1024x687",
                                       "0f9d8be7d9fb3324f5ac9ea27e7fdfa9d0aad6c7"});

    Button("直線");
    Option("直線の色 緑");
    Drag(board(), {50, 50}, {780, 580}, 3);
    Option("直線の色 黄");
    Drag(board(), {50, 580}, {780, 60}, 3);
    Drag(board(), {420, 20}, {430, 610}, 3);
    Box("線 2");  // frees the yellow line's slot
    Option("直線の色 赤");
    Drag(board(), {20, 300}, {820, 320}, 3);
    // The bitmap hash equals the last stage's: straight lines show in the window's picture but are
    // not painted into the bitmap.
    Check("straight lines", {"25275d5bec29aa26193e28d496d9f53e600c6158 846x630",
                             "4508c7f2b62d9c083afc90a594b7c001d90deb4f 1024x687",
                             "c5a3a4ad4966870cb26ffb496df6387499f0d0a2"});

    Button("補助線");
    Drag(board(), {400, 350}, {480, 420});
    // Starts where the first drag ended, so it takes hold of P again only if P followed the
    // pointer.
    Drag(board(), {480, 420}, {300, 200}, 7);
    Button("メモ");
    Stroke({700, 500}, {800, 560});
    // The second click leaves memo mode, so that the next stage's drag moves a vertex instead of
    // drawing.
    Button("メモ");
    Check("auxiliary lines and P", {"721a51804d8baf036ea0bb4ac1db512622be6faa 846x630",
                                    "86145f7ea7fbce7aa9d928624e93d55f727d6954 1024x687",
                                    "513cb22d5cb5175e1bf9adbc24dac0b467e5de28"});

    Button("方眼");
    Box("nonClear");
    Drag(board(), Vertex(1), Vertex(1) + QPoint(60, -40), 8);
    Check("grid and a trail", {"582a47fb8e4bdc98238298e1d96de05dfeea8020 846x630",
                               "efdaca6532369f095a968ab8ef28071ccee16c4b 1024x687",
                               "d60307588650afd3107c249e63c0e81c31f29095"});
    RightClick({10, 10});
    // Switched back only after the right click, so the click meets the trail with nonClear still
    // on and the next drag runs without it.
    Box("nonClear");
    Drag(board(), Vertex(0), Vertex(0) + QPoint(-15, 30));
    Check("right click, then a drag", {"28226212cc6645ab156de3ee8871bbb0ef6cf2ac 846x630",
                                       "3f50499f721f8268f86fea41c1d6918f602799c0 1024x687",
                                       "0aba93414bc442119b631d150af3404a37de02f1"});

    Button("初期画面");
    // The bitmap hash is the same as before the reset; only the picture and the controls differ.
    Check("reset", {"28226212cc6645ab156de3ee8871bbb0ef6cf2ac 846x630",
                    "a2a208e424b2d6b52b77d6744276f96eae896608 1024x687",
                    "8c04ead654b728f676ac0a41e831b31be5fcafb0"});

    Shape("三角形");
    Drag(board(), Vertex(1), Vertex(1) + QPoint(25, -70));
    Box("ANGLE");
    Shape("八角形");
    Drag(board(), Vertex(7), Vertex(7) + QPoint(-30, 40));
    Drag(board(), Vertex(4), Vertex(4) + QPoint(50, 10));
    Box("angle");
    // Two clicks bring the box back to where it was, so anything left behind by switching would
    // show in the hashes.
    Box("angle");
    Check("octagon dragged", {"c280f8fcaf22fb542454ec9ee3ac87097ed0c79e 846x630",
                              "0722d9f528d6941294d1359098ef939d8a77a3f8 1024x687",
                              "3b0d5b71d60bf4c367d140e54a1280820a3feff1"});

    Button("直線");
    // Starts lie 100 apart and ends 90, so each line leans differently: 30 to the right for i = 0,
    // upright for i = 3 (330 to 330), 40 to the left for i = 7.
    for (int i = 0; i < 8; ++i) Drag(board(), {30 + 100 * i, 40}, {60 + 90 * i, 600}, 2);
    RightClick({420, 300});
    Check("every slot used", {"c280f8fcaf22fb542454ec9ee3ac87097ed0c79e 846x630",
                              "335bfe0fbe87eb848e7b5af1c7f247bca011fbf0 1024x687",
                              "d0fa9d89cb3a10b1b906408e13e7e1eee521db10"});
  }
};

QTEST_MAIN(RecordedLessonTest)
#include "recorded_lesson_test.moc"
