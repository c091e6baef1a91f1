// The fixed layout of the main window: every control at its place, in window pixels.

#include <QAbstractButton>
#include <QCheckBox>
#include <QLabel>
#include <QPalette>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <array>

#include "app/fonts.h"
#include "app/main_window.h"
#include "app/scaling.h"
#include "tools/memo_pen.h"
#include "tools/straight_line.h"
#include "ui/drawing_surface.h"
#include "ui/proof_panel.h"
#include "ui/readout_panel.h"
#include "ui/shape_list.h"

namespace app {
namespace {

const QColor kWindowGreen(192, 255, 192);

struct Place {
  int left, top, width, height;
};

void Put(QWidget* w, Place p) {
  w->setGeometry(p.left, p.top, p.width, p.height);
}

void SetColours(QWidget* w, QColor text, QColor background) {
  QPalette pal = w->palette();
  pal.setColor(QPalette::WindowText, text);
  pal.setColor(QPalette::Window, background);
  w->setPalette(pal);
  w->setAutoFillBackground(true);
}

// Each control's objectName is its name in the original window design, for tracing.
struct ButtonRow {
  QPushButton* ui::Window::*button;
  const char* windowName;
  const char* caption;
  Place place;
};

const std::array<ButtonRow, 7> kButtons{{
    {&ui::Window::lineButton, "Command5", "直線", {224, 8, 57, 33}},
    {&ui::Window::memoButton, "Command3", "メモ", {544, 8, 57, 33}},
    {&ui::Window::resetButton, "Command1", "初期画面", {928, 8, 81, 33}},
    {&ui::Window::auxLinesButton, "Command7", "補助線", {864, 64, 65, 33}},
    {&ui::Window::gridButton, "Command4", "方眼", {944, 64, 65, 33}},
    {&ui::Window::printButton, "Command6", "印刷", {944, 592, 65, 33}},
    {&ui::Window::quitButton, "Command2", "終了", {920, 640, 89, 33}},
}};

// Where each option goes, in the order of the tools' tables (tools::kPens, tools::kLineColours).
// Pens: the thick row on top, the thin row below.
const std::array<Place, tools::kPens.size()> kPenPlaces{{
    {640, 24, 57, 17},
    {680, 24, 57, 17},
    {720, 24, 57, 17},
    {840, 24, 65, 17},
    {640, 8, 57, 17},
    {680, 8, 57, 17},
    {720, 8, 57, 17},
    {840, 8, 65, 17},
    {760, 24, 57, 17},
    {800, 24, 41, 17},
    {760, 8, 57, 17},
    {800, 8, 41, 17},
}};

const std::array<Place, tools::kLineColours.size()> kLineColourPlaces{{
    {312, 8, 33, 17},
    {432, 8, 33, 17},
    {392, 8, 33, 17},
    {472, 8, 33, 17},
    {352, 8, 33, 17},
}};

struct ReadoutRow {
  const char* name;
  Place namePlace;
  QColor nameColour;
  // The same hue darker, for the projector view: at least 4.5 : 1 against the panel's green.
  QColor projectorColour;
  int valueTop;
  int degreeTop;
};

const std::array<ReadoutRow, std::tuple_size_v<decltype(ui::Readout::rows)>> kReadout{{
    {"∠Ａ", {864, 160, 50, 29}, QColor(192, 192, 0), QColor(105, 105, 0), 152, 152},
    {"∠Ｂ", {864, 200, 52, 29}, QColor(255, 0, 255), QColor(181, 0, 181), 192, 192},
    {"∠Ｃ", {864, 240, 51, 29}, QColor(255, 0, 0), QColor(207, 0, 0), 232, 232},
    {"∠Ｄ", {864, 280, 51, 29}, QColor(0, 192, 192), QColor(0, 114, 114), 272, 272},
    {"∠Ｅ", {864, 320, 50, 29}, QColor(0, 128, 0), QColor(0, 119, 0), 312, 312},
    {"∠Ｆ", {864, 360, 47, 29}, QColor(0, 0, 255), QColor(0, 0, 255), 352, 352},
    {"∠Ｇ", {864, 400, 51, 29}, QColor(128, 128, 128), QColor(72, 72, 72), 392, 392},
    {"∠Ｈ", {864, 440, 51, 29}, QColor(192, 192, 192), QColor(102, 102, 102), 432, 432},
    {"合計", {864, 496, 54, 27}, QColor(0, 0, 0), QColor(0, 0, 0), 488, 496},
}};

// The angles' names in the readout, the largest captions of the panel.
constexpr double kReadoutNamePoints = 21.75;
constexpr int kValueLeft = 960;
constexpr int kValueWidth = 48;
constexpr int kDegreeLeft = 1008;
constexpr int kSignRoom = 3;

const std::array<const char*, std::tuple_size_v<decltype(ui::DrawingSurface::letters)>>
    kVertexLetters{"Ａ", "Ｂ", "Ｃ", "D", "Ｅ", "Ｆ", "Ｇ", "Ｈ"};

QLabel* MakeLabel(QWidget* parent, const char* caption, QFont font, QColor text, QColor back) {
  auto* label = new QLabel(QString::fromUtf8(caption), parent);
  label->setFont(font);
  SetColours(label, text, back);
  label->setTextFormat(Qt::PlainText);
  return label;
}

}  // namespace

void MainWindow::BuildLayout() {
  resize(kLayoutSize);
  // Below half its size the captions of the boxes and options no longer fit beside their
  // indicators; FitToScreen allows less on a screen smaller than that.
  setMinimumSize(kLayoutSize / 2);
  setFont(DefaultFont());
  SetColours(this, Qt::black, kWindowGreen);
  setStyleSheet(LayoutStyleSheet(1));

  // The controls are made in this order; the keyboard takes them in the order they stand on the
  // screen (app/keyboard.h).
  BuildButtons();
  BuildShapeList();
  BuildBoxes();
  BuildOptions();
  BuildLabels();
  BuildReadout();
  BuildSurface();
  BuildProofs();
  BuildViewBox();
}

// The tool and view buttons, 初期画面, 印刷 and 終了.
void MainWindow::BuildButtons() {
  for (const ButtonRow& row : kButtons) {
    auto* button = new QPushButton(QString::fromUtf8(row.caption), this);
    button->setFont(JapaneseFont(Face::Gothic, 12));
    button->setObjectName(QString::fromLatin1(row.windowName));
    Put(button, row.place);
    parts_.*row.button = button;
  }
}

void MainWindow::BuildShapeList() {
  ui::Window& w = parts_;
  w.shapeList = new ui::ShapeList(this);
  w.shapeList->setObjectName(QStringLiteral("Combo1"));
  w.shapeList->setFont(JapaneseFont(Face::Gothic, 18));
  for (const auto& shape : geometry::kShapeNames) {
    w.shapeList->addItem(QString::fromUtf8(shape.text.data(), int(shape.text.size())));
  }
  w.shapeList->setCurrentIndex(2);  // 五角形, the startup's pentagon
  w.shapeList->setAccessibleName(QStringLiteral("図形"));
  w.shapeList->setAccessibleDescription(QStringLiteral("図形"));
  Put(w.shapeList, {880, 112, 129, 32});
}

// The line slots' boxes in the tool strip, angle, ANGLE and nonClear in the panel.
void MainWindow::BuildBoxes() {
  ui::Window& w = parts_;
  for (std::size_t i = 0; i < w.slotBoxes.size(); ++i) {
    w.slotBoxes[i] = new QCheckBox(QString::number(i + 1), this);
    w.slotBoxes[i]->setObjectName(QStringLiteral("Check1(%1)").arg(i));
    w.slotBoxes[i]->setAccessibleName(QStringLiteral("線 %1").arg(i + 1));
    Put(w.slotBoxes[i], {288 + 32 * int(i), 24, 25, 17});
  }
  w.readoutBoxes[0] = new QCheckBox("angle", this);
  w.readoutBoxes[0]->setObjectName(QStringLiteral("Check2(0)"));
  w.readoutBoxes[0]->setAccessibleName(QStringLiteral("角度を表示"));
  Put(w.readoutBoxes[0], {880, 536, 57, 25});
  w.readoutBoxes[1] = new QCheckBox("ANGLE", this);
  w.readoutBoxes[1]->setObjectName(QStringLiteral("Check2(1)"));
  w.readoutBoxes[1]->setAccessibleName(QStringLiteral("合計を表示"));
  Put(w.readoutBoxes[1], {952, 536, 65, 25});
  w.nonClearBox = new QCheckBox("nonClear", this);
  w.nonClearBox->setObjectName(QStringLiteral("Check3"));
  w.nonClearBox->setAccessibleName(QStringLiteral("跡を残す"));
  Put(w.nonClearBox, {880, 568, 73, 25});
  // "angle" and "ANGLE" differ only in case: the tip says what each box shows.
  const std::array<std::pair<QCheckBox*, QString>, 3> tips{{
      {w.readoutBoxes[0], QStringLiteral("それぞれの角の大きさを表示します")},
      {w.readoutBoxes[1], QStringLiteral("角の大きさの合計を表示します")},
      {w.nonClearBox,
       QStringLiteral("頂点を動かしても画面を消さず、前の角の印とメモを跡として残します"
                      "（右クリックで消えます）")},
  }};
  for (const auto& [box, tip] : tips) {
    box->setToolTip(tip);
    box->setAccessibleDescription(tip);
  }
}

// The pens and the line colours: one row of the tools' tables each.
void MainWindow::BuildOptions() {
  ui::Window& w = parts_;
  // All seventeen option buttons are children of the window itself, so Qt's auto-exclusivity
  // makes them one group: selecting a pen clears the line colour and the other way round.
  for (std::size_t i = 0; i < tools::kPens.size(); ++i) {
    const tools::PenRow& row = tools::kPens[i];
    QRadioButton* pen = new QRadioButton(QString::fromUtf8(row.caption), this);
    pen->setObjectName(QStringLiteral("Option1(%1)").arg(i));
    pen->setAccessibleName(QStringLiteral("メモ %1 %2")
                               .arg(row.thick ? QStringLiteral("太字") : QStringLiteral("細字"),
                                    QString::fromUtf8(row.caption)));
    Put(pen, kPenPlaces[i]);
    w.penOptions[i] = pen;
  }
  for (std::size_t i = 0; i < tools::kLineColours.size(); ++i) {
    const tools::LineColourRow& row = tools::kLineColours[i];
    QRadioButton* colour = new QRadioButton(QString::fromUtf8(row.caption), this);
    colour->setObjectName(QStringLiteral("Option2(%1)").arg(i));
    colour->setAccessibleName(QStringLiteral("直線の色 ") + QString::fromUtf8(row.caption));
    Put(colour, kLineColourPlaces[i]);
    w.lineColourOptions[i] = colour;
  }
  w.penOptions[0]->setChecked(true);
}

void MainWindow::BuildLabels() {
  ui::Window& w = parts_;
  w.titleLabel = MakeLabel(this, "多角形の内角", JapaneseFont(Face::Gothic, 21.75, true),
                           QColor(0, 255, 0), QColor(0, 128, 0));
  w.titleLabel->move(8, 8);
  w.titleLabel->adjustSize();
  w.penWidthLabels[0] = MakeLabel(this, "太字", font(), Qt::black, kWindowGreen);
  w.penWidthLabels[0]->move(608, 10);
  w.penWidthLabels[0]->adjustSize();
  w.penWidthLabels[1] = MakeLabel(this, "細字", font(), Qt::black, kWindowGreen);
  w.penWidthLabels[1]->move(608, 27);
  w.penWidthLabels[1]->adjustSize();
}

// The readout: a name, a value and a degree sign for each vertex, and the total.
void MainWindow::BuildReadout() {
  ui::Window& w = parts_;
  for (std::size_t k = 0; k < kReadout.size(); ++k) {
    const ReadoutRow& row = kReadout[k];
    const double namePoints = int(k) == ui::kTotalRow ? 20.25 : kReadoutNamePoints;
    w.readout.rows[k].name = MakeLabel(this, row.name, JapaneseFont(Face::Gothic, namePoints),
                                       row.nameColour, kWindowGreen);
    w.readout.rows[k].name->move(row.namePlace.left, row.namePlace.top);
    w.readout.rows[k].name->adjustSize();

    w.readout.rows[k].value = MakeLabel(this, ui::kUncomputedValue, JapaneseFont(Face::Gothic, 36),
                                        Qt::black, kWindowGreen);
    w.readout.rows[k].value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    w.readout.rows[k].value->setGeometry(kValueLeft, row.valueTop, kValueWidth, 48);
    w.readout.rows[k].valueRightEdge = kValueLeft + kValueWidth;

    w.readout.rows[k].degree =
        MakeLabel(this, "°", JapaneseFont(Face::Gothic, 18, true), Qt::black, kWindowGreen);
    // The sign's line starts at the top of its design box, as the values' digits do. A bold
    // sign may reach a pixel past its line's ascent and its advance, so the label sizes itself
    // with a little room above and to the right, at every window size.
    w.readout.rows[k].degree->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    w.readout.rows[k].degree->setContentsMargins(0, kSignRoom, kSignRoom, 0);
    w.readout.rows[k].degree->move(kDegreeLeft, row.degreeTop - kSignRoom);
    w.readout.rows[k].degree->adjustSize();

    // A value is taller than the row pitch and its blank lies over the name: no label of the
    // panel paints a background that would cover its neighbours' glyphs. The window's green
    // shows through instead.
    for (QLabel* label :
         {w.readout.rows[k].name, w.readout.rows[k].value, w.readout.rows[k].degree}) {
      label->setAutoFillBackground(false);
    }
  }
}

// The drawing surface with its overlays and letters.
void MainWindow::BuildSurface() {
  ui::Window& w = parts_;
  w.surface = new ui::DrawingSurface(this, w.canvas);
  w.surface->setObjectName(QStringLiteral("Gamen"));
  w.surface->setAccessibleName(QStringLiteral("作図画面"));
  w.surface->move(kSurfaceOrigin);
  // The board holds the keyboard focus between choices of a shape, so that no stray key reaches
  // the list, and it is a stop of Tab of its own: its keys pick and move the vertices. Like every
  // control it takes the focus by Tab only: a click, a drag or a touch on it leaves the focus
  // where it was, so the keys of whatever holds it still go there, and a stray arrow after a
  // drag moves nothing. The window's shortcuts still see every key.
  w.surface->setFocusPolicy(Qt::TabFocus);
  static_cast<ui::ShapeList*>(w.shapeList)->setFocusAfterChoice(w.surface);
  ui::DrawingSurface& surface = *w.surface;
  for (ui::LineObject& edge : surface.edges) edge = {0, 0, 0, 0, qRgb(0, 0, 0), 4, true};
  for (ui::LineObject& slot : surface.slotLines) slot = {0, 0, 0, 0, qRgb(255, 0, 0), 4, true};
  surface.gridRows = {ui::LineObject{0, 0, 0, 0, qRgb(192, 192, 192), 1, true}};
  surface.gridColumns = {ui::LineObject{0, 0, 0, 0, qRgb(192, 192, 192), 1, true}};
  // The labels give the letters their look; the surface paints them. A letter paints no box of
  // its own: the lines and wedges under it show through round its strokes.
  const auto letter = [&surface](const char* caption) {
    QLabel* look =
        MakeLabel(&surface, caption, JapaneseFont(Face::Mincho, 21.75, true), Qt::black, Qt::white);
    look->setAutoFillBackground(false);
    return surface.makeLetter(look);
  };
  for (std::size_t i = 0; i < surface.letters.size(); ++i) {
    surface.letters[i].letter = letter(kVertexLetters[i]);
  }
  surface.pointPLetter.letter = letter("Ｐ");
  surface.nameLabel = MakeLabel(&surface, "", font(), Qt::black, Qt::white);
  surface.nameLabel->move(ui::DrawingSurface::kNameLabelPlace);
  surface.nameLabel->adjustSize();
  // Without a name its white box would only hide what is drawn under it; printing shows it.
  surface.nameLabel->hide();
  // Like the letters, the name line lies over the drawing and must not take the pointer from it.
  surface.nameLabel->setAttribute(Qt::WA_TransparentForMouseEvents);
}

// The proofs' boxes in the free strip above 補助線 and 方眼, their line on the board.
// Made after every other control, so that they change nothing of the others' order.
void MainWindow::BuildProofs() {
  ui::ProofPanel& panel = parts_.proofPanel;
  struct BoxRow {
    QCheckBox* ui::ProofPanel::*box;
    const char* objectName;
    const char* caption;
    const char* name;
    const char* tip;
    Place place;
  };
  const std::array<BoxRow, 2> rows{{
      {&ui::ProofPanel::diagonalsBox,
       "ProofDiagonals",
       "対角線",
       "対角線で三角形に分ける",
       "対角線で三角形に分けて、角の和が（n − 2）× 180° になるわけを示します",
       {864, 43, 72, 19}},
      {&ui::ProofPanel::fromPBox,
       "ProofFromP",
       "Ｐから",
       "Ｐから三角形に分ける",
       "補助線の点Ｐから三角形に分けて、角の和のわけを示します（補助線があるときに使えます）",
       {944, 43, 72, 19}},
  }};
  for (const BoxRow& row : rows) {
    auto* box = new QCheckBox(QString::fromUtf8(row.caption), this);
    box->setObjectName(QString::fromLatin1(row.objectName));  // no control of the original design
    box->setAccessibleName(QString::fromUtf8(row.name));
    box->setToolTip(QString::fromUtf8(row.tip));
    box->setAccessibleDescription(box->toolTip());
    Put(box, row.place);
    panel.*row.box = box;
  }
  // On the board, where there is room for a line that the class reads from the back: as large
  // as the readout's names, and larger with the buttons' captions in the projector view. Its
  // white lets a line or writing under it show faintly, and the pointer goes through to the board.
  panel.line = MakeLabel(parts_.surface, "", JapaneseFont(Face::Gothic, kReadoutNamePoints),
                         Qt::black, QColor(255, 255, 255, 215));
  panel.line->setProperty(kGrowsWithCaptions, true);
  panel.line->setContentsMargins(4, 0, 4, 0);
  panel.line->setAttribute(Qt::WA_TransparentForMouseEvents);
  panel.line->hide();
  parts_.surface->proofLine = panel.line;
}

// The projector view's box, in the free corner right of nonClear; made last of all, so that it
// changes nothing of the others' order.
void MainWindow::BuildViewBox() {
  auto* box = new QCheckBox(QStringLiteral("投影"), this);
  box->setObjectName(QStringLiteral("ProjectorView"));  // no control of the original design
  box->setAccessibleName(QStringLiteral("遠くから見る表示"));
  box->setToolTip(QStringLiteral("教室の後ろからも見やすいよう、濃い色と太い線で表示します（F8）"));
  box->setAccessibleDescription(box->toolTip());
  Put(box, {960, 568, 56, 22});
  parts_.projectorBox = box;
}

void MainWindow::ShowView() {
  ui::Window& w = parts_;
  for (std::size_t k = 0; k < kReadout.size(); ++k) {
    QLabel* name = w.readout.rows[k].name;
    QPalette pal = name->palette();
    pal.setColor(QPalette::WindowText,
                 projector_ ? kReadout[k].projectorColour : kReadout[k].nameColour);
    name->setPalette(pal);
  }
  const QSignalBlocker blocker(w.projectorBox);
  w.projectorBox->setChecked(projector_);
  w.surface->setProjector(projector_);
  ui::ShowProof(w);  // the proof's line in the view's size needs a place of that size
}

}  // namespace app
