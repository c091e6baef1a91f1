#pragma once
// Drives the real main window on the offscreen platform: the window made and shown, clicks on
// its controls and choices in its list, real mouse events on the drawing surface, as a user
// makes them; and what a test reads back (bitmap pixels, vertices, the readout's sum).

#include <QAbstractButton>
#include <QComboBox>
#include <QImage>
#include <QPoint>
#include <QPointF>
#include <QTest>
#include <memory>

#include "app/main_window.h"

namespace testing_support {

// Makes the main window, shows it and waits until it is exposed; false when it never is. Run
// from a test's init(): QVERIFY(OpenWindow(window_)).
bool OpenWindow(std::unique_ptr<app::MainWindow>& window);

void Click(QAbstractButton* button);

// Opens the list and clicks the entry with the given text.
bool Choose(QComboBox* combo, const QString& text);

// Real mouse events on the drawing surface, in surface pixels.
void Press(QWidget* surface, QPoint at, Qt::MouseButton button = Qt::LeftButton);
void MoveTo(QWidget* surface, QPoint at);
void Release(QWidget* surface, QPoint at, Qt::MouseButton button = Qt::LeftButton);

// A press, a few moves along the way and a release, as a hand makes a drag.
void Drag(QWidget* surface, QPoint from, QPoint to, int steps = 4);

// The bitmap's pixel at (x, y) without its alpha.
QRgb BitmapPixel(const ui::Window& window, int x, int y);

// Vertex i of the polygon, in surface pixels.
QPointF VertexAt(const ui::Window& window, int i);

// How many pixels of the image are exactly black.
int BlackPixels(const QImage& image);

// The sum of the values the readout shows for the vertices.
int ShownSum(const ui::Window& window);

}  // namespace testing_support
