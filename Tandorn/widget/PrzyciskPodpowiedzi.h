#pragma once

#include "Tandorn/widget/KontrolkaWidzetu.h"

#include <functional>

namespace widzet {

class Etykieta;

// The hint bubble: a dark rounded rectangle with up to three centred, word-wrapped lines of
// text (the last one ending in "…" when text remains), the text block centred vertically with
// 10-point side margins. Releasing the mouse button on it runs its action; it has no press or
// hover look. Accessibility presents it as a button named by its text.
class PrzyciskPodpowiedzi : public KontrolkaWidzetu {
    Q_OBJECT
public:
    using Akcja = std::function<void()>;

    explicit PrzyciskPodpowiedzi(QWidget* rodzic = nullptr);

    // The label holding the text; its only child.
    Etykieta* napis() const { return napis_; }
    const Akcja& akcja() const { return akcja_; }
    void setAkcja(Akcja akcja) { akcja_ = std::move(akcja); }

    // The accessibility press: runs the action when there is one.
    void nacisnijDostepnie();

    // Lays the label out in the current frame; done on every change of the frame and of the
    // label's text or font.
    void ulozNapis();

    // Paints the bubble's background at its frame (the label paints itself).
    void malujDo(QPainter& p) const;

protected:
    void paintEvent(QPaintEvent* zdarzenie) override;
    void ramkaZmieniona() override { ulozNapis(); }
    void mousePressEvent(QMouseEvent* zdarzenie) override;
    void mouseReleaseEvent(QMouseEvent* zdarzenie) override;

private:
    Etykieta* napis_;
    Akcja akcja_;
};

} // namespace widzet
