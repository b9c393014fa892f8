#include "Tandorn/panels/WidokPowitania.h"

#include "Tandorn/panels/StylPaneli.h"
#include "Tandorn/platform/Teksty.h"

#include <QBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>

namespace {

// A text that wraps within the width it is offered and grows in height.
QLabel* tekstZawijany(const QString& tekst, QWidget* rodzic) {
    auto* l = new QLabel(tekst, rodzic);
    l->setWordWrap(true);
    l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    l->setFont(stylPaneli::czcionka(13));
    l->setTextInteractionFlags(Qt::NoTextInteraction);
    return l;
}

// A step's number in a circle of the accent colour at 20 %.
class NumerKroku : public QWidget {
public:
    NumerKroku(int n, QWidget* rodzic) : QWidget(rodzic), tekst_(platforma::liczbaLokalna(n, 0)) {
        setFixedSize(22, 22);
        setFont(stylPaneli::czcionka(12, QFont::Bold, true));
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QColor kolo = palette().color(QPalette::Highlight);
        kolo.setAlphaF(0.20f);
        p.setPen(Qt::NoPen);
        p.setBrush(kolo);
        p.drawEllipse(QRectF(rect()));
        p.setPen(palette().color(QPalette::WindowText));
        p.drawText(rect(), Qt::AlignCenter, tekst_);
    }

private:
    QString tekst_;
};

} // namespace

WidokPowitania::WidokPowitania(std::function<void()> dalej, QWidget* rodzic)
    : QWidget(rodzic), dalej_(std::move(dalej)) {
    setFixedWidth(szerokosc);
    auto* uklad = new QVBoxLayout(this);
    uklad->setContentsMargins(margines, margines, margines, margines);
    uklad->setSpacing(odstep);

    auto* tytul = new QLabel(platforma::tekst(QStringLiteral("powitanie.tytul")), this);
    tytul->setFont(stylPaneli::czcionka(22, QFont::Bold));
    tytul->setWordWrap(true);
    uklad->addWidget(tytul);

    // The secondary style: the text colour, lighter.
    auto* wstep = tekstZawijany(platforma::tekst(QStringLiteral("powitanie.wstep")), this);
    QPalette drugorzedna = wstep->palette();
    QColor szary = drugorzedna.color(QPalette::WindowText);
    szary.setAlphaF(0.62f);
    drugorzedna.setColor(QPalette::WindowText, szary);
    wstep->setPalette(drugorzedna);
    uklad->addWidget(wstep);

    for (int n = 1; n <= 3; ++n) {
        auto* rzad = new QHBoxLayout();
        rzad->setSpacing(10);
        rzad->addWidget(new NumerKroku(n, this), 0, Qt::AlignTop);
        rzad->addWidget(
            tekstZawijany(platforma::tekst(QStringLiteral("powitanie.krok.%1").arg(n)), this), 1);
        uklad->addLayout(rzad);
    }

    start_ = new QPushButton(platforma::tekst(QStringLiteral("powitanie.start")), this);
    start_->setDefault(true);
    start_->setFont(stylPaneli::czcionka(13, QFont::DemiBold));
    start_->setMinimumHeight(30);
    start_->setCursor(Qt::PointingHandCursor);
    // The bordered prominent style: filled with the accent, white title.
    const QColor akcent = palette().color(QPalette::Highlight);
    start_->setStyleSheet(
        QStringLiteral("QPushButton { background: %1; color: white; border: none; "
                       "border-radius: 6px; padding: 5px 18px; }"
                       "QPushButton:hover { background: %2; }"
                       "QPushButton:pressed { background: %3; }")
            .arg(akcent.name(), akcent.lighter(112).name(), akcent.darker(115).name()));
    connect(start_, &QPushButton::clicked, this, [this] {
        if (dalej_) {
            dalej_();
        }
    });
    auto* rzadStartu = new QHBoxLayout();
    rzadStartu->addStretch(1);
    rzadStartu->addWidget(start_);
    uklad->addLayout(rzadStartu);
    // Keys go to the button in whatever window hosts the view.
    start_->setFocus(Qt::OtherFocusReason);

    resize(sizeHint());
}

void WidokPowitania::keyPressEvent(QKeyEvent* e) {
    // The default action: Return or Enter that no child took presses the button
    // (the button itself, focused, takes them as the default button).
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        start_->click();
        return;
    }
    QWidget::keyPressEvent(e);
}

int WidokPowitania::heightForWidth(int w) const {
    return layout()->totalHeightForWidth(w);
}

QSize WidokPowitania::sizeHint() const {
    return {szerokosc, heightForWidth(szerokosc)};
}
