#pragma once

#include <QByteArray>
#include <QImage>
#include <QObject>
#include <QPointer>
#include <QUrl>

#include <functional>
#include <memory>
#include <optional>

namespace platforma {

class SesjaHttps;
class PobieranieHttps;

// Downloading an image (a track's cover) over HTTPS. Main thread only: `pobierz`
// is called on the main thread and returns at once; `potem` is called exactly
// once, later, on the main thread, never from inside `pobierz` or `przerwij`.
class PobieraczObrazow {
public:
    using Potem = std::function<void(std::optional<QImage>)>;
    virtual ~PobieraczObrazow() = default;
    // Fetches the address and makes an image of the data. `potem` gets the
    // image, or nothing when the address is not https, the transfer failed or
    // the data is not an image. The response status is not inspected: data
    // that decodes is an image whatever the status said.
    virtual void pobierz(const QUrl& adres, Potem potem) = 0;
    // Gives up the download still running, if any: its `potem` gets nothing.
    virtual void przerwij() = 0;
};

// Bounds of a cover transfer: the body (an announced Content-Length over it is
// refused before anything is read) and the whole transfer's time.
inline constexpr qint64 limitOkladkiBajty = 5 * 1024 * 1024;
inline constexpr int limitCzasuOkladkiMs = 15'000;

// The network downloader: a bounded fetch (the bounds above) in the main
// thread's HTTPS session, decoding off the main thread. A new request gives up
// the one still running (its `potem` gets nothing), as only the newest cover
// is shown. Results of transfers still running when the downloader goes are
// dropped.
class PobieraczSieciowy final : public PobieraczObrazow {
public:
    PobieraczSieciowy();
    ~PobieraczSieciowy() override;
    void pobierz(const QUrl& adres, Potem potem) override;
    void przerwij() override;

private:
    std::unique_ptr<SesjaHttps> sesja_;
    QPointer<PobieranieHttps> biezace_;
};

// Bounds of a decoded cover: no side over maksBokOkladki (a larger picture is
// scaled down, keeping its proportions), and nothing whose full-size decoding
// would take more than limitAlokacjiOkladkiMB.
inline constexpr int maksBokOkladki = 1024;
inline constexpr int limitAlokacjiOkladkiMB = 64;

// The image the data decode to, within the bounds above; nothing for empty
// data, data that is no image, or a picture over the allocation limit.
// Any thread; takes milliseconds for a large cover, so never the main or
// the script thread.
std::optional<QImage> obrazZDanych(const QByteArray& dane);

// Decodes on a pool thread and hands the result to `potem` on the main
// thread; dropped when `straznik` (when given, alive at this call) is gone
// by then.
void zdekodujWTle(QByteArray dane, PobieraczObrazow::Potem potem,
                  const QObject* straznik = nullptr);

} // namespace platforma
