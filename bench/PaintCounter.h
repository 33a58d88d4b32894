// Counts the paint events of a widget it filters, without changing the widget: the benchmarks
// wait on it for a repaint to have happened.
#pragma once

#include <QEvent>
#include <QObject>

class PaintCounter : public QObject {
  public:
    int Paints = 0;

  protected:
    bool eventFilter(QObject*, QEvent* E) override {
        if (E->type() == QEvent::Paint) ++Paints;
        return false;
    }
};
