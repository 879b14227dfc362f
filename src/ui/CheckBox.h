#pragma once
// The skinned check box: its box is drawn by the window itself, a black square with a grey border and
// a light green tick, so it shows ticked or not on any skin's background (the platform's box is
// black on black there). Its caption is drawn in the labels' light grey, dimmed when disabled; the
// box always shows its state.

#include <QCheckBox>

namespace ui {

class CheckBox : public QCheckBox {
    Q_OBJECT
public:
    explicit CheckBox(const QString& text, QWidget* parent = nullptr);

    QSize sizeHint() const override;
    // The square, at the left edge and centred down the control.
    QRect boxRect() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool hitButton(const QPoint& pos) const override;
};

}  // namespace ui
