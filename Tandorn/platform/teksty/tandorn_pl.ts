<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<!-- Tandorn's Polish texts, by id (platforma::tekst(id) reads them through qtTrId).
     Every id belongs in tandorn_en.ts and tandorn_pl.ts, with a non-empty text in both:
     add new ids to both files, next to the ids of your own subsystem. The <source> is the
     English text; the <translation> is what the program shows. -->
<TS version="2.1" language="pl_PL" sourcelanguage="en">
<context>
    <name></name>
    <!-- settings: visualisation styles -->
    <message id="styl.wave">
        <source>Wave</source>
        <translation>Fala</translation>
    </message>
    <message id="styl.bars">
        <source>Bars</source>
        <translation>Słupki</translation>
    </message>
    <message id="styl.retro">
        <source>Retro</source>
        <translation>Retro</translation>
    </message>
    <message id="styl.line">
        <source>Line</source>
        <translation>Linia</translation>
    </message>
    <message id="styl.led">
        <source>LED</source>
        <translation>LED</translation>
    </message>
    <message id="styl.none">
        <source>None</source>
        <translation>Brak</translation>
    </message>
    <!-- settings: status-bar item width -->
    <message id="pasek.szerokosc.waska">
        <source>Narrow</source>
        <translation>Wąska</translation>
    </message>
    <message id="pasek.szerokosc.zwykla">
        <source>Normal</source>
        <translation>Zwykła</translation>
    </message>
    <message id="pasek.szerokosc.szeroka">
        <source>Wide</source>
        <translation>Szeroka</translation>
    </message>
    <!-- settings: palettes -->
    <message id="paleta.mint">
        <source>Mint</source>
        <translation>Mięta</translation>
    </message>
    <message id="paleta.ice">
        <source>Ice</source>
        <translation>Lód</translation>
    </message>
    <message id="paleta.graphite">
        <source>Graphite</source>
        <translation>Grafit</translation>
    </message>
    <message id="paleta.meter">
        <source>Meter</source>
        <translation>Wskaźnik</translation>
    </message>
    <message id="paleta.fire">
        <source>Fire</source>
        <translation>Ogień</translation>
    </message>
    <message id="paleta.neon">
        <source>Neon</source>
        <translation>Neon</translation>
    </message>
    <message id="paleta.rainbow">
        <source>Rainbow</source>
        <translation>Tęcza</translation>
    </message>
    <message id="paleta.sunset">
        <source>Sunset</source>
        <translation>Zachód słońca</translation>
    </message>
    <message id="paleta.ocean">
        <source>Ocean</source>
        <translation>Ocean</translation>
    </message>
    <message id="paleta.forest">
        <source>Forest</source>
        <translation>Las</translation>
    </message>
    <message id="paleta.cyber">
        <source>Cyber</source>
        <translation>Cyber</translation>
    </message>
    <message id="paleta.gold">
        <source>Gold</source>
        <translation>Złoto</translation>
    </message>
    <message id="paleta.vfd">
        <source>VFD</source>
        <translation>VFD</translation>
    </message>
    <message id="paleta.cover">
        <source>Cover</source>
        <translation>Okładka</translation>
    </message>
    <message id="paleta.custom">
        <source>Custom</source>
        <translation>Własna</translation>
    </message>
    <!-- settings: widget sizes -->
    <message id="rozmiar.mini">
        <source>Mini</source>
        <translation>Mini</translation>
    </message>
    <message id="rozmiar.standard">
        <source>Standard</source>
        <translation>Standardowy</translation>
    </message>
    <message id="rozmiar.large">
        <source>Large</source>
        <translation>Duży</translation>
    </message>
    <message id="rozmiar.full">
        <source>Full</source>
        <translation>Pełny</translation>
    </message>
    <message id="rozmiar.vertical">
        <source>Vertical</source>
        <translation>Pionowy</translation>
    </message>
    <!-- settings: drawing options -->
    <message id="opcja.gestosc">
        <source>Density</source>
        <translation>Gęstość</translation>
    </message>
    <message id="opcja.czulosc">
        <source>Sensitivity</source>
        <translation>Czułość</translation>
    </message>
    <message id="opcja.przerwa">
        <source>Gap</source>
        <translation>Odstęp</translation>
    </message>
    <message id="opcja.grubosc">
        <source>Line width</source>
        <translation>Grubość linii</translation>
    </message>
    <message id="opcja.opadanie">
        <source>Fall-off</source>
        <translation>Opadanie</translation>
    </message>
    <message id="opcja.opadanie.szybkie">
        <source>Fast</source>
        <translation>Szybkie</translation>
    </message>
    <message id="opcja.opadanie.zwykle">
        <source>Normal</source>
        <translation>Zwykłe</translation>
    </message>
    <message id="opcja.opadanie.wolne">
        <source>Slow</source>
        <translation>Wolne</translation>
    </message>
    <message id="opcja.os">
        <source>Baseline</source>
        <translation>Oś</translation>
    </message>
    <message id="opcja.os.srodek">
        <source>Centre</source>
        <translation>Środek</translation>
    </message>
    <message id="opcja.os.dol">
        <source>Bottom</source>
        <translation>Dół</translation>
    </message>
    <message id="opcja.os.gora">
        <source>Top</source>
        <translation>Góra</translation>
    </message>
    <message id="opcja.kierunek">
        <source>Direction</source>
        <translation>Kierunek</translation>
    </message>
    <message id="opcja.kierunek.poziomy">
        <source>Horizontal</source>
        <translation>Poziomy</translation>
    </message>
    <message id="opcja.kierunek.pionowy">
        <source>Vertical</source>
        <translation>Pionowy</translation>
    </message>
    <message id="opcja.zaokraglenie">
        <source>Corners</source>
        <translation>Narożniki</translation>
    </message>
    <message id="opcja.zaokraglenie.proste">
        <source>Square</source>
        <translation>Proste</translation>
    </message>
    <message id="opcja.zaokraglenie.zaokraglone">
        <source>Rounded</source>
        <translation>Zaokrąglone</translation>
    </message>
    <message id="opcja.zaokraglenie.okragle">
        <source>Round</source>
        <translation>Okrągłe</translation>
    </message>
    <message id="opcja.szczyty">
        <source>Peaks</source>
        <translation>Szczyty</translation>
    </message>
    <message id="opcja.wypelnienie">
        <source>Fill</source>
        <translation>Wypełnienie</translation>
    </message>
    <message id="opcja.obrys">
        <source>Outline</source>
        <translation>Obrys</translation>
    </message>
    <message id="opcja.poswiata">
        <source>Glow</source>
        <translation>Poświata</translation>
    </message>
    <!-- settings: equalizer presets -->
    <message id="korektor.ustawienie.plasko">
        <source>Flat</source>
        <translation>Płasko</translation>
    </message>
    <message id="korektor.ustawienie.bas">
        <source>Bass</source>
        <translation>Bas</translation>
    </message>
    <message id="korektor.ustawienie.bas-soprany">
        <source>Bass &amp; Treble</source>
        <translation>Bas i soprany</translation>
    </message>
    <message id="korektor.ustawienie.soprany">
        <source>Treble</source>
        <translation>Soprany</translation>
    </message>
    <message id="korektor.ustawienie.rock">
        <source>Rock</source>
        <translation>Rock</translation>
    </message>
    <message id="korektor.ustawienie.pop">
        <source>Pop</source>
        <translation>Pop</translation>
    </message>
    <message id="korektor.ustawienie.dance">
        <source>Dance</source>
        <translation>Dance</translation>
    </message>
    <message id="korektor.ustawienie.impreza">
        <source>Party</source>
        <translation>Impreza</translation>
    </message>
    <message id="korektor.ustawienie.wokal">
        <source>Vocal</source>
        <translation>Wokal</translation>
    </message>
    <message id="korektor.ustawienie.na-zywo">
        <source>Live</source>
        <translation>Na żywo</translation>
    </message>
    <message id="korektor.ustawienie.klasyczna">
        <source>Classical</source>
        <translation>Klasyczna</translation>
    </message>
    <message id="korektor.ustawienie.elektronika">
        <source>Electronic</source>
        <translation>Elektronika</translation>
    </message>
    <message id="korektor.ustawienie.wlasne">
        <source>Custom</source>
        <translation>Własne</translation>
    </message>
    <!-- now playing: sources -->
    <message id="zrodlo.music">
        <source>Music</source>
        <translation>Muzyka</translation>
    </message>
    <!-- shell: menu -->
    <message id="menu.aktualizacja">
        <source>Download Tandorn %1…</source>
        <translation>Pobierz Tandorn %1…</translation>
    </message>
    <message id="menu.ukryj">
        <source>Hide Widget</source>
        <translation>Ukryj widżet</translation>
    </message>
    <message id="menu.pokaz">
        <source>Show Widget</source>
        <translation>Pokaż widżet</translation>
    </message>
    <message id="menu.wyglad">
        <source>Appearance…</source>
        <translation>Wygląd…</translation>
    </message>
    <message id="menu.korektor">
        <source>Equalizer…</source>
        <translation>Korektor…</translation>
    </message>
    <message id="menu.rozmiar">
        <source>Widget Size</source>
        <translation>Rozmiar widżetu</translation>
    </message>
    <message id="menu.pasek">
        <source>Tray Item</source>
        <translation>Ikona w zasobniku</translation>
    </message>
    <message id="menu.pasek.jednobarwna">
        <source>Text Colour</source>
        <translation>Kolor tekstu</translation>
    </message>
    <message id="menu.logowanie">
        <source>Open at Login</source>
        <translation>Otwieraj po zalogowaniu</translation>
    </message>
    <message id="menu.jedenPulpit">
        <source>Stay on One Desktop</source>
        <translation>Tylko na jednym pulpicie</translation>
    </message>
    <message id="menu.aktualizacje">
        <source>Check for Updates Daily</source>
        <translation>Sprawdzaj aktualizacje codziennie</translation>
    </message>
    <message id="menu.pomoc">
        <source>Tandorn Help</source>
        <translation>Pomoc Tandorna</translation>
    </message>
    <message id="menu.prywatnosc">
        <source>Sound Settings…</source>
        <translation>Ustawienia dźwięku…</translation>
    </message>
    <message id="menu.zakoncz">
        <source>Quit Tandorn</source>
        <translation>Zakończ Tandorn</translation>
    </message>
    <message id="adres.pomoc">
        <source>README.md</source>
        <translation>README.md</translation>
    </message>
    <!-- panels: equalizer -->
    <message id="korektor.tytul">
        <source>Equalizer</source>
        <translation>Korektor</translation>
    </message>
    <message id="korektor.wstepneKrotko">
        <source>Pre</source>
        <translation>Wzm.</translation>
    </message>
    <message id="korektor.wlasne">
        <source>Custom</source>
        <translation>Własne</translation>
    </message>
    <message id="korektor.zeruj">
        <source>Reset</source>
        <translation>Zeruj</translation>
    </message>
    <message id="korektor.pasmo">
        <source>%1 Hz: %2</source>
        <translation>%1 Hz: %2</translation>
    </message>
    <message id="korektor.wstepne">
        <source>Preamp: %1</source>
        <translation>Wzmocnienie wstępne: %1</translation>
    </message>
    <message id="korektor.pasmoNazwa">
        <source>%1 Hz band</source>
        <translation>Pasmo %1 Hz</translation>
    </message>
    <message id="korektor.wstepneNazwa">
        <source>Preamp</source>
        <translation>Wzmocnienie wstępne</translation>
    </message>
    <message id="korektor.wstrzymany">
        <source>Paused: only silence reached the equalizer. Use the switch, a slider or a preset to turn it back on.</source>
        <translation>Wstrzymany: do korektora docierała sama cisza. Włącz go ponownie przełącznikiem, suwakiem albo ustawieniem.</translation>
    </message>
    <message id="korektor.dziala">
        <source>The equalizer is shaping the player's sound.</source>
        <translation>Korektor zmienia dźwięk odtwarzacza.</translation>
    </message>
    <message id="korektor.czeka">
        <source>The equalizer is on and starts shaping the sound when Spotify or your music player plays.</source>
        <translation>Korektor jest włączony i zacznie zmieniać dźwięk, gdy zagra Spotify albo Twój odtwarzacz muzyki.</translation>
    </message>
    <message id="korektor.wylaczony">
        <source>The equalizer is off. Move a slider or pick a preset to turn it on.</source>
        <translation>Korektor jest wyłączony. Przesuń suwak albo wybierz ustawienie, aby go włączyć.</translation>
    </message>
    <!-- panels: welcome -->
    <message id="powitanie.tytul">
        <source>Welcome to Tandorn</source>
        <translation>Witaj w Tandornie</translation>
    </message>
    <message id="powitanie.wstep">
        <source>Tandorn shows what is playing in a small floating widget: the track, its cover, the player's controls and a live wave of the sound. It works with Spotify and with any other music player on your desktop that supports MPRIS, and its equalizer with ten bands shapes the player's own sound.</source>
        <translation>Tandorn pokazuje w małym, pływającym widżecie to, co właśnie gra: utwór, jego okładkę, przyciski odtwarzacza i żywą falę dźwięku. Działa ze Spotify i z każdym innym odtwarzaczem muzyki na pulpicie, który obsługuje MPRIS, a jego dziesięciopasmowy korektor zmienia dźwięk samego odtwarzacza.</translation>
    </message>
    <message id="powitanie.krok.1">
        <source>Play something in Spotify or in your music player: the widget shows the track and the wave moves with the music.</source>
        <translation>Włącz muzykę w Spotify albo w swoim odtwarzaczu: widżet pokaże utwór, a fala poruszy się w rytm muzyki.</translation>
    </message>
    <message id="powitanie.krok.2">
        <source>Drag the widget wherever you like. Hover over it for the controls; its buttons open the appearance and equalizer panels.</source>
        <translation>Przeciągnij widżet, gdzie chcesz. Po najechaniu na niego pojawią się przyciski; otwierają też panele wyglądu i korektora.</translation>
    </message>
    <message id="powitanie.krok.3">
        <source>Tandorn stays in the tray. Click its item for the menu: show or hide the widget, open the panels, pick a size or quit.</source>
        <translation>Tandorn zostaje w zasobniku systemowym. Kliknij jego ikonę, aby otworzyć menu: pokaż lub ukryj widżet, otwórz panele, wybierz rozmiar albo zakończ.</translation>
    </message>
    <message id="powitanie.start">
        <source>Get started</source>
        <translation>Zaczynamy</translation>
    </message>
    <!-- panels: appearance -->
    <message id="panel.wyglad">
        <source>Appearance</source>
        <translation>Wygląd</translation>
    </message>
    <message id="panel.styl">
        <source>Style</source>
        <translation>Styl</translation>
    </message>
    <message id="panel.kolory">
        <source>Colours</source>
        <translation>Kolory</translation>
    </message>
    <message id="panel.dostosuj">
        <source>Drawing options</source>
        <translation>Opcje rysowania</translation>
    </message>
    <message id="panel.rozwiniete">
        <source>Expanded</source>
        <translation>Rozwinięte</translation>
    </message>
    <message id="panel.zwiniete">
        <source>Collapsed</source>
        <translation>Zwinięte</translation>
    </message>
    <message id="panel.rozmiar">
        <source>Size</source>
        <translation>Rozmiar</translation>
    </message>
    <message id="panel.pasek">
        <source>Tray Item</source>
        <translation>Ikona w zasobniku</translation>
    </message>
    <message id="panel.przygaszanie">
        <source>Dimming</source>
        <translation>Przygaszanie</translation>
    </message>
    <message id="panel.przygaszanie.auto">
        <source>Dim when the pointer is away</source>
        <translation>Przygaszaj, gdy kursor jest poza widżetem</translation>
    </message>
    <message id="panel.tryb">
        <source>Mode</source>
        <translation>Tryb</translation>
    </message>
    <message id="panel.napis">
        <source>Show the track on screen when it changes</source>
        <translation>Pokazuj tytuł na ekranie po zmianie utworu</translation>
    </message>
    <message id="panel.barwa">
        <source>Colour %1</source>
        <translation>Kolor %1</translation>
    </message>
    <message id="panel.odcien">
        <source>Hue</source>
        <translation>Odcień</translation>
    </message>
    <message id="panel.nasycenie">
        <source>Saturation</source>
        <translation>Nasycenie</translation>
    </message>
    <message id="panel.jasnosc">
        <source>Lightness</source>
        <translation>Jasność</translation>
    </message>
    <message id="panel.domyslne">
        <source>Restore defaults</source>
        <translation>Przywróć domyślne</translation>
    </message>
    <message id="tryb.odtwarzacz">
        <source>Player</source>
        <translation>Odtwarzacz</translation>
    </message>
    <message id="tryb.samaFala">
        <source>Wave only</source>
        <translation>Sama fala</translation>
    </message>
    <message id="menu.pasek.jakWidzet">
        <source>As widget</source>
        <translation>Jak widżet</translation>
    </message>
    <message id="menu.pasek.ikona">
        <source>Icon</source>
        <translation>Ikona</translation>
    </message>
    <message id="menu.pasek.widzet">
        <source>Widget colours</source>
        <translation>Kolory widżetu</translation>
    </message>
    <!-- app: widget window -->
    <message id="zamkniecie.tytul">
        <source>Tandorn is still running</source>
        <translation>Tandorn nadal działa</translation>
    </message>
    <message id="zamkniecie.opis">
        <source>Open it again from the tray icon's menu or by starting Tandorn</source>
        <translation>Otwórz go ponownie z menu ikony w zasobniku lub uruchamiając Tandorn</translation>
    </message>
    <!-- widget -->
    <message id="widzet.nicNieGra">
        <source>Nothing playing</source>
        <translation>Nic nie gra</translation>
    </message>
    <message id="widzet.zamknij">
        <source>Close</source>
        <translation>Zamknij</translation>
    </message>
    <message id="widzet.zamknijPodpowiedz">
        <source>Hide the widget (it stays in the tray menu)</source>
        <translation>Ukryj widżet (zostaje w menu zasobnika)</translation>
    </message>
    <message id="widzet.wyglad">
        <source>Appearance</source>
        <translation>Wygląd</translation>
    </message>
    <message id="widzet.przygaszanie">
        <source>Dim when the pointer is away</source>
        <translation>Przygaszaj, gdy wskaźnik jest z dala</translation>
    </message>
    <message id="widzet.korektor">
        <source>Equalizer</source>
        <translation>Korektor</translation>
    </message>
    <message id="widzet.losowo">
        <source>Shuffle</source>
        <translation>Losowo</translation>
    </message>
    <message id="widzet.poprzedni">
        <source>Previous track</source>
        <translation>Poprzedni utwór</translation>
    </message>
    <message id="widzet.grajPauza">
        <source>Play or pause</source>
        <translation>Odtwarzaj lub wstrzymaj</translation>
    </message>
    <message id="widzet.nastepny">
        <source>Next track</source>
        <translation>Następny utwór</translation>
    </message>
    <message id="widzet.powtarzaj">
        <source>Repeat</source>
        <translation>Powtarzaj</translation>
    </message>
    <message id="widzet.postep">
        <source>Playback position</source>
        <translation>Pozycja odtwarzania</translation>
    </message>
    <message id="widzet.glosnosc">
        <source>Volume</source>
        <translation>Głośność</translation>
    </message>
    <message id="podpowiedz.automatyzacja">
        <source>%1 does not let Tandorn read what it plays. Click to open the settings.</source>
        <translation>%1 nie pozwala Tandornowi odczytać, co gra. Kliknij, aby otworzyć ustawienia.</translation>
    </message>
    <message id="podpowiedz.dzwiek">
        <source>The player plays but Tandorn hears no sound. Click to open the sound settings.</source>
        <translation>Odtwarzacz gra, ale Tandorn nie słyszy dźwięku. Kliknij, aby otworzyć ustawienia dźwięku.</translation>
    </message>
</context>
</TS>
