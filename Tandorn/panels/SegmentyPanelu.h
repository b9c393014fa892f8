#pragma once

#include <QStringList>
#include <QWidget>

#include <functional>

// A segmented choice of the panels in the small size: equal segments across
// its width, the selected one lighter. What is selected is set by its owner;
// a click on a segment, or Left/Right while focused, reports that segment's
// index through `naWybor` (also the one already selected).
class SegmentyPanelu : public QWidget {
public:
    explicit SegmentyPanelu(const QStringList& tytuly, QWidget* rodzic = nullptr);

    std::function<void(int)> naWybor;

    // -1: none selected. Repaints only on a change.
    int wybrany() const { return wybrany_; }
    void setWybrany(int indeks);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    QRectF segment(int i) const;

    QStringList tytuly_;
    int wybrany_ = -1;
};
