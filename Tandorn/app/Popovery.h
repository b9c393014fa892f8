#pragma once

#include "Tandorn/app/Dymek.h"

#include <QObject>
#include <QPointer>

#include <functional>

class Stan;
class QWidget;

enum class RodzajPanelu { wyglad, korektor };

// The appearance and equalizer panels in popovers attached to the widget: at
// most one open; asking again for the open one closes it; asking for the
// other replaces it. `Stan.panelOtwarty` is true while one is open; a close
// notice of a replaced popover, which arrives after the new one is held, is
// ignored. Close notices arrive on a later turn of the event loop, as the
// platform's popovers deliver them. Main thread only.
class Popovery : public QObject {
    Q_OBJECT
public:
    // `zbudujPanel` builds a panel afresh each time its popover opens.
    using Fabryka = std::function<QWidget*(RodzajPanelu)>;
    Popovery(Stan& stan, Fabryka zbudujPanel, QObject* rodzic = nullptr);
    ~Popovery() override;

    void pokazPanel(QWidget* kotwica) { pokaz(RodzajPanelu::wyglad, kotwica); }
    void pokazKorektor(QWidget* kotwica) { pokaz(RodzajPanelu::korektor, kotwica); }
    // Closes the open popover, if any (the widget is being hidden).
    void zamknij();

    // The popover opened last (it may have closed since).
    Dymek* popover() const { return popover_; }
    bool otwarty() const;

private:
    void pokaz(RodzajPanelu rodzaj, QWidget* kotwica);
    void poZamknieciu(Dymek* dymek);

    Stan& stan_;
    Fabryka zbudujPanel_;
    QPointer<Dymek> popover_;
};
