#pragma once

// The operating-system services one application object hands to the objects
// that call them. Each service is owned by whoever made the record (the
// application's composition root, or a test with its doubles) and outlives
// every object that was given it; nothing here is process-wide.
namespace platforma {

class Zegar;
class RejestrAplikacji;
class UruchamiaczSkryptow;
class PobieraczObrazow;
class OtwieraczAdresow;

struct Uslugi {
    const Zegar& zegar;
    // Running applications and the players' notifications. Main thread.
    RejestrAplikacji& rejestr;
    // Player scripts. Script thread only.
    UruchamiaczSkryptow& skrypty;
    // Cover downloads. Main thread.
    PobieraczObrazow& obrazy;
    // Desktop addresses. Main thread.
    OtwieraczAdresow& adresy;
};

} // namespace platforma
