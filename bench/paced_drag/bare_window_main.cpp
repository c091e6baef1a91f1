// The bare window of the start and memory figures: what a Qt Widgets program showing the same
// controls as the program's first screen costs to start and to keep. Its window has the program's
// size, colours and style, and the same buttons, shape list, check boxes, options and labels with
// the same captions in the same faces and sizes; where the drawing surface is, a white widget
// holds the vertex letters as plain labels. It draws nothing itself, keeps no bitmap, loads no
// translation and no icon, and does nothing when clicked.
//
// Usage: paced_drag_bare_window

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFont>
#include <QLabel>
#include <QPalette>
#include <QPushButton>
#include <QRadioButton>
#include <QStringList>
#include <QWidget>
#include <array>
#include <cmath>

namespace {

constexpr QSize kWindowSize(1024, 687);
constexpr QRect kSurfaceArea(8, 48, 846, 630);
const QColor kWindowGreen(192, 255, 192);

enum class Face { Gothic, Mincho };

// The program's choice of face: the MS faces where installed, else IPA's proportional ones, at a
// size in points for a 96-dpi screen set in pixels.
QFont Japanese(Face face, double points, bool bold = false) {
  QFont font;
  font.setFamilies(face == Face::Gothic
                       ? QStringList{"ＭＳ Ｐゴシック", "MS PGothic", "IPAPGothic", "IPAGothic"}
                       : QStringList{"ＭＳ Ｐ明朝", "MS PMincho", "IPAPMincho", "IPAMincho"});
  font.setPixelSize(static_cast<int>(std::lround(points * 96.0 / 72.0)));
  font.setBold(bold);
  return font;
}

void Colour(QWidget* w, QColor text, QColor background, bool fill = true) {
  QPalette pal = w->palette();
  pal.setColor(QPalette::WindowText, text);
  pal.setColor(QPalette::Window, background);
  w->setPalette(pal);
  w->setAutoFillBackground(fill);
}

QLabel* Label(QWidget* parent, const char* caption, const QFont& font, QColor text, QColor back,
              bool fill = true) {
  auto* label = new QLabel(QString::fromUtf8(caption), parent);
  label->setFont(font);
  label->setTextFormat(Qt::PlainText);
  Colour(label, text, back, fill);
  return label;
}

struct Button {
  const char* caption;
  QRect place;
};
const std::array<Button, 7> kButtons{{
    {"直線", {224, 8, 57, 33}},
    {"メモ", {544, 8, 57, 33}},
    {"初期画面", {928, 8, 81, 33}},
    {"補助線", {864, 64, 65, 33}},
    {"方眼", {944, 64, 65, 33}},
    {"印刷", {944, 592, 65, 33}},
    {"終了", {920, 640, 89, 33}},
}};

struct Option {
  const char* caption;
  QRect place;
};
const std::array<Option, 17> kOptions{{
    {"赤", {640, 24, 57, 17}},
    {"黄", {680, 24, 57, 17}},
    {"青", {720, 24, 57, 17}},
    {"消しゴム", {840, 24, 65, 17}},
    {"赤", {640, 8, 57, 17}},
    {"黄", {680, 8, 57, 17}},
    {"青", {720, 8, 57, 17}},
    {"消しゴム", {840, 8, 65, 17}},
    {"緑", {760, 24, 57, 17}},
    {"紫", {800, 24, 41, 17}},
    {"緑", {760, 8, 57, 17}},
    {"紫", {800, 8, 41, 17}},
    {"赤", {312, 8, 33, 17}},
    {"緑", {432, 8, 33, 17}},
    {"青", {392, 8, 33, 17}},
    {"黒", {472, 8, 33, 17}},
    {"黄", {352, 8, 33, 17}},
}};

constexpr std::size_t kBlackOption = 15;

struct Box {
  const char* caption;
  QRect place;
};
const std::array<Box, 11> kBoxes{{
    {"1", {288, 24, 25, 17}},
    {"2", {320, 24, 25, 17}},
    {"3", {352, 24, 25, 17}},
    {"4", {384, 24, 25, 17}},
    {"5", {416, 24, 25, 17}},
    {"6", {448, 24, 25, 17}},
    {"7", {480, 24, 25, 17}},
    {"8", {512, 24, 25, 17}},
    {"angle", {880, 536, 57, 25}},
    {"ANGLE", {952, 536, 65, 25}},
    {"nonClear", {880, 568, 73, 25}},
}};

struct Row {
  const char* name;
  QPoint namePlace;
  QColor nameColour;
  int valueTop;
};
const std::array<Row, 9> kReadout{{
    {"∠Ａ", {864, 160}, QColor(192, 192, 0), 152},
    {"∠Ｂ", {864, 200}, QColor(255, 0, 255), 192},
    {"∠Ｃ", {864, 240}, QColor(255, 0, 0), 232},
    {"∠Ｄ", {864, 280}, QColor(0, 192, 192), 272},
    {"∠Ｅ", {864, 320}, QColor(0, 128, 0), 312},
    {"∠Ｆ", {864, 360}, QColor(0, 0, 255), 352},
    {"∠Ｇ", {864, 400}, QColor(128, 128, 128), 392},
    {"∠Ｈ", {864, 440}, QColor(192, 192, 192), 432},
    {"合計", {864, 496}, QColor(0, 0, 0), 488},
}};

// The letters of the startup pentagon near its vertices; the rest are hidden, as at the start.
struct Letter {
  const char* caption;
  QPoint place;
  bool shown;
};
const std::array<Letter, 9> kLetters{{
    {"Ａ", {360, 68}, true},
    {"Ｂ", {152, 356}, true},
    {"Ｃ", {228, 506}, true},
    {"D", {542, 508}, true},
    {"Ｅ", {642, 218}, true},
    {"Ｆ", {0, 0}, false},
    {"Ｇ", {0, 0}, false},
    {"Ｈ", {0, 0}, false},
    {"Ｐ", {0, 0}, false},
}};

}  // namespace

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  QWidget window;
  window.setWindowTitle(QStringLiteral("Paced drag bare window"));
  window.resize(kWindowSize);
  window.setFont(Japanese(Face::Gothic, 9));
  Colour(&window, Qt::black, kWindowGreen);
  window.setStyleSheet(QStringLiteral("QCheckBox, QRadioButton { spacing: 2px; }"));

  for (const Button& b : kButtons) {
    auto* button = new QPushButton(QString::fromUtf8(b.caption), &window);
    button->setFont(Japanese(Face::Gothic, 12));
    button->setFocusPolicy(Qt::NoFocus);
    button->setGeometry(b.place);
  }
  auto* shapes = new QComboBox(&window);
  shapes->setFont(Japanese(Face::Gothic, 18));
  for (const char* name : {"三角形", "四角形", "五角形", "六角形", "七角形", "八角形"}) {
    shapes->addItem(QString::fromUtf8(name));
  }
  shapes->setCurrentIndex(2);
  shapes->setGeometry(880, 112, 129, 32);
  for (const Box& b : kBoxes) {
    auto* box = new QCheckBox(QString::fromUtf8(b.caption), &window);
    box->setFocusPolicy(Qt::NoFocus);
    box->setGeometry(b.place);
  }
  // At the start the options are greyed, the black line colour selected.
  for (std::size_t i = 0; i < kOptions.size(); ++i) {
    auto* option = new QRadioButton(QString::fromUtf8(kOptions[i].caption), &window);
    option->setFocusPolicy(Qt::NoFocus);
    option->setGeometry(kOptions[i].place);
    option->setChecked(i == kBlackOption);
    option->setEnabled(false);
  }

  QLabel* title = Label(&window, "多角形の内角", Japanese(Face::Gothic, 21.75, true),
                        QColor(0, 255, 0), QColor(0, 128, 0));
  title->move(8, 8);
  title->adjustSize();
  for (const auto& [caption, top] : {std::pair{"太字", 10}, std::pair{"細字", 27}}) {
    QLabel* label = Label(&window, caption, window.font(), Qt::black, kWindowGreen);
    label->move(608, top);
    label->adjustSize();
  }
  // The readout's rows, hidden until a shape's angles are shown.
  for (std::size_t k = 0; k < kReadout.size(); ++k) {
    const Row& row = kReadout[k];
    const bool total = k + 1 == kReadout.size();
    QLabel* name = Label(&window, row.name, Japanese(Face::Gothic, total ? 20.25 : 21.75),
                         row.nameColour, kWindowGreen, false);
    name->move(row.namePlace);
    name->adjustSize();
    QLabel* value =
        Label(&window, "33", Japanese(Face::Gothic, 36), Qt::black, kWindowGreen, false);
    value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    value->setGeometry(960, row.valueTop, 48, 48);
    QLabel* degree =
        Label(&window, "°", Japanese(Face::Gothic, 18, true), Qt::black, kWindowGreen, false);
    degree->setContentsMargins(0, 3, 3, 0);
    degree->move(1008, (total ? 496 : row.valueTop) - 3);
    degree->adjustSize();
    for (QLabel* label : {name, value, degree}) label->hide();
  }

  auto* surface = new QWidget(&window);
  surface->setGeometry(kSurfaceArea);
  Colour(surface, Qt::black, Qt::white);
  for (const Letter& l : kLetters) {
    QLabel* letter =
        Label(surface, l.caption, Japanese(Face::Mincho, 21.75, true), Qt::black, Qt::white);
    letter->move(l.place);
    letter->adjustSize();
    letter->setVisible(l.shown);
  }

  window.show();
  return application.exec();
}
