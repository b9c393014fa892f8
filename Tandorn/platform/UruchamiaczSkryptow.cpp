/*
 * Holds the process-wide script runner in one atomic pointer, which starts at a built-in runner
 * that makes no scripts.
 */
#include "Tandorn/platform/UruchamiaczSkryptow.h"

#include <atomic>

namespace platforma {
namespace {

class BezSkryptow final : public UruchamiaczSkryptow {
public:
    std::unique_ptr<Skrypt> utworz(const QString&) override { return nullptr; }
};

BezSkryptow domyslny;
std::atomic<UruchamiaczSkryptow*> biezacy{&domyslny};

} // namespace

UruchamiaczSkryptow& uruchamiaczSkryptow() {
    return *biezacy.load(std::memory_order_acquire);
}

void ustawUruchamiaczSkryptow(UruchamiaczSkryptow* nowy) {
    // Null restores the built-in runner, so the pointer is never null. The runner is not owned and
    // must outlive its use.
    biezacy.store(nowy ? nowy : &domyslny, std::memory_order_release);
}

} // namespace platforma
