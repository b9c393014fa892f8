<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<!-- Tandorn's English texts, by id (platforma::tekst(id) reads them through qtTrId).
     Every id belongs in tandorn_en.ts and tandorn_pl.ts, with a non-empty text in both:
     add new ids to both files, next to the ids of your own subsystem. The <source> is the
     English text; the <translation> is what the program shows. -->
<TS version="2.1" language="en" sourcelanguage="en">
<context>
    <name></name>
    <!-- settings: visualisation styles -->
    <message id="styl.wave">
        <source>Wave</source>
        <translation>Wave</translation>
    </message>
    <message id="styl.bars">
        <source>Bars</source>
        <translation>Bars</translation>
    </message>
    <message id="styl.retro">
        <source>Retro</source>
        <translation>Retro</translation>
    </message>
    <message id="styl.line">
        <source>Line</source>
        <translation>Line</translation>
    </message>
    <message id="styl.led">
        <source>LED</source>
        <translation>LED</translation>
    </message>
    <message id="styl.none">
        <source>None</source>
        <translation>None</translation>
    </message>
    <!-- settings: status-bar item width -->
    <message id="pasek.szerokosc.waska">
        <source>Narrow</source>
        <translation>Narrow</translation>
    </message>
    <message id="pasek.szerokosc.zwykla">
        <source>Normal</source>
        <translation>Normal</translation>
    </message>
    <message id="pasek.szerokosc.szeroka">
        <source>Wide</source>
        <translation>Wide</translation>
    </message>
    <!-- settings: palettes -->
    <message id="paleta.mint">
        <source>Mint</source>
        <translation>Mint</translation>
    </message>
    <message id="paleta.ice">
        <source>Ice</source>
        <translation>Ice</translation>
    </message>
    <message id="paleta.graphite">
        <source>Graphite</source>
        <translation>Graphite</translation>
    </message>
    <message id="paleta.meter">
        <source>Meter</source>
        <translation>Meter</translation>
    </message>
    <message id="paleta.fire">
        <source>Fire</source>
        <translation>Fire</translation>
    </message>
    <message id="paleta.neon">
        <source>Neon</source>
        <translation>Neon</translation>
    </message>
    <message id="paleta.rainbow">
        <source>Rainbow</source>
        <translation>Rainbow</translation>
    </message>
    <message id="paleta.sunset">
        <source>Sunset</source>
        <translation>Sunset</translation>
    </message>
    <message id="paleta.ocean">
        <source>Ocean</source>
        <translation>Ocean</translation>
    </message>
    <message id="paleta.forest">
        <source>Forest</source>
        <translation>Forest</translation>
    </message>
    <message id="paleta.cyber">
        <source>Cyber</source>
        <translation>Cyber</translation>
    </message>
    <message id="paleta.gold">
        <source>Gold</source>
        <translation>Gold</translation>
    </message>
    <message id="paleta.vfd">
        <source>VFD</source>
        <translation>VFD</translation>
    </message>
    <message id="paleta.cover">
        <source>Cover</source>
        <translation>Cover</translation>
    </message>
    <message id="paleta.custom">
        <source>Custom</source>
        <translation>Custom</translation>
    </message>
    <!-- settings: widget sizes -->
    <message id="rozmiar.mini">
        <source>Mini</source>
        <translation>Mini</translation>
    </message>
    <message id="rozmiar.standard">
        <source>Standard</source>
        <translation>Standard</translation>
    </message>
    <message id="rozmiar.large">
        <source>Large</source>
        <translation>Large</translation>
    </message>
    <message id="rozmiar.full">
        <source>Full</source>
        <translation>Full</translation>
    </message>
    <message id="rozmiar.vertical">
        <source>Vertical</source>
        <translation>Vertical</translation>
    </message>
    <!-- settings: drawing options -->
    <message id="opcja.gestosc">
        <source>Density</source>
        <translation>Density</translation>
    </message>
    <message id="opcja.czulosc">
        <source>Sensitivity</source>
        <translation>Sensitivity</translation>
    </message>
    <message id="opcja.przerwa">
        <source>Gap</source>
        <translation>Gap</translation>
    </message>
    <message id="opcja.grubosc">
        <source>Line width</source>
        <translation>Line width</translation>
    </message>
    <message id="opcja.opadanie">
        <source>Fall-off</source>
        <translation>Fall-off</translation>
    </message>
    <message id="opcja.opadanie.szybkie">
        <source>Fast</source>
        <translation>Fast</translation>
    </message>
    <message id="opcja.opadanie.zwykle">
        <source>Normal</source>
        <translation>Normal</translation>
    </message>
    <message id="opcja.opadanie.wolne">
        <source>Slow</source>
        <translation>Slow</translation>
    </message>
    <message id="opcja.os">
        <source>Baseline</source>
        <translation>Baseline</translation>
    </message>
    <message id="opcja.os.srodek">
        <source>Centre</source>
        <translation>Centre</translation>
    </message>
    <message id="opcja.os.dol">
        <source>Bottom</source>
        <translation>Bottom</translation>
    </message>
    <message id="opcja.os.gora">
        <source>Top</source>
        <translation>Top</translation>
    </message>
    <message id="opcja.kierunek">
        <source>Direction</source>
        <translation>Direction</translation>
    </message>
    <message id="opcja.kierunek.poziomy">
        <source>Horizontal</source>
        <translation>Horizontal</translation>
    </message>
    <message id="opcja.kierunek.pionowy">
        <source>Vertical</source>
        <translation>Vertical</translation>
    </message>
    <message id="opcja.zaokraglenie">
        <source>Corners</source>
        <translation>Corners</translation>
    </message>
    <message id="opcja.zaokraglenie.proste">
        <source>Square</source>
        <translation>Square</translation>
    </message>
    <message id="opcja.zaokraglenie.zaokraglone">
        <source>Rounded</source>
        <translation>Rounded</translation>
    </message>
    <message id="opcja.zaokraglenie.okragle">
        <source>Round</source>
        <translation>Round</translation>
    </message>
    <message id="opcja.szczyty">
        <source>Peaks</source>
        <translation>Peaks</translation>
    </message>
    <message id="opcja.wypelnienie">
        <source>Fill</source>
        <translation>Fill</translation>
    </message>
    <message id="opcja.obrys">
        <source>Outline</source>
        <translation>Outline</translation>
    </message>
    <message id="opcja.poswiata">
        <source>Glow</source>
        <translation>Glow</translation>
    </message>
    <!-- settings: equalizer presets -->
    <message id="korektor.ustawienie.plasko">
        <source>Flat</source>
        <translation>Flat</translation>
    </message>
    <message id="korektor.ustawienie.bas">
        <source>Bass</source>
        <translation>Bass</translation>
    </message>
    <message id="korektor.ustawienie.bas-soprany">
        <source>Bass &amp; Treble</source>
        <translation>Bass &amp; Treble</translation>
    </message>
    <message id="korektor.ustawienie.soprany">
        <source>Treble</source>
        <translation>Treble</translation>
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
        <translation>Party</translation>
    </message>
    <message id="korektor.ustawienie.wokal">
        <source>Vocal</source>
        <translation>Vocal</translation>
    </message>
    <message id="korektor.ustawienie.na-zywo">
        <source>Live</source>
        <translation>Live</translation>
    </message>
    <message id="korektor.ustawienie.klasyczna">
        <source>Classical</source>
        <translation>Classical</translation>
    </message>
    <message id="korektor.ustawienie.elektronika">
        <source>Electronic</source>
        <translation>Electronic</translation>
    </message>
    <message id="korektor.ustawienie.wlasne">
        <source>Custom</source>
        <translation>Custom</translation>
    </message>
    <!-- now playing: sources -->
    <message id="zrodlo.music">
        <source>Music</source>
        <translation>Music</translation>
    </message>
    <!-- shell: menu -->
    <message id="menu.aktualizacja">
        <source>Download Tandorn %1…</source>
        <translation>Download Tandorn %1…</translation>
    </message>
    <message id="menu.ukryj">
        <source>Hide Widget</source>
        <translation>Hide Widget</translation>
    </message>
    <message id="menu.pokaz">
        <source>Show Widget</source>
        <translation>Show Widget</translation>
    </message>
    <message id="menu.wyglad">
        <source>Appearance…</source>
        <translation>Appearance…</translation>
    </message>
    <message id="menu.korektor">
        <source>Equalizer…</source>
        <translation>Equalizer…</translation>
    </message>
    <message id="menu.rozmiar">
        <source>Widget Size</source>
        <translation>Widget Size</translation>
    </message>
    <message id="menu.pasek">
        <source>Tray Item</source>
        <translation>Tray Item</translation>
    </message>
    <message id="menu.pasek.jednobarwna">
        <source>Text Colour</source>
        <translation>Text Colour</translation>
    </message>
    <message id="menu.logowanie">
        <source>Open at Login</source>
        <translation>Open at Login</translation>
    </message>
    <message id="menu.jedenPulpit">
        <source>Stay on One Desktop</source>
        <translation>Stay on One Desktop</translation>
    </message>
    <message id="menu.aktualizacje">
        <source>Check for Updates Daily</source>
        <translation>Check for Updates Daily</translation>
    </message>
    <message id="menu.pomoc">
        <source>Tandorn Help</source>
        <translation>Tandorn Help</translation>
    </message>
    <message id="menu.prywatnosc">
        <source>Sound Settings…</source>
        <translation>Sound Settings…</translation>
    </message>
    <message id="menu.zakoncz">
        <source>Quit Tandorn</source>
        <translation>Quit Tandorn</translation>
    </message>
    <message id="adres.pomoc">
        <source>README.md</source>
        <translation>README.md</translation>
    </message>
    <!-- panels: equalizer -->
    <message id="korektor.tytul">
        <source>Equalizer</source>
        <translation>Equalizer</translation>
    </message>
    <message id="korektor.wstepneKrotko">
        <source>Pre</source>
        <translation>Pre</translation>
    </message>
    <message id="korektor.wlasne">
        <source>Custom</source>
        <translation>Custom</translation>
    </message>
    <message id="korektor.zeruj">
        <source>Reset</source>
        <translation>Reset</translation>
    </message>
    <message id="korektor.pasmo">
        <source>%1 Hz: %2</source>
        <translation>%1 Hz: %2</translation>
    </message>
    <message id="korektor.wstepne">
        <source>Preamp: %1</source>
        <translation>Preamp: %1</translation>
    </message>
    <message id="korektor.pasmoNazwa">
        <source>%1 Hz band</source>
        <translation>%1 Hz band</translation>
    </message>
    <message id="korektor.wstepneNazwa">
        <source>Preamp</source>
        <translation>Preamp</translation>
    </message>
    <message id="korektor.wstrzymany">
        <source>Paused: only silence reached the equalizer. Use the switch, a slider or a preset to turn it back on.</source>
        <translation>Paused: only silence reached the equalizer. Use the switch, a slider or a preset to turn it back on.</translation>
    </message>
    <message id="korektor.dziala">
        <source>The equalizer is shaping the player's sound.</source>
        <translation>The equalizer is shaping the player's sound.</translation>
    </message>
    <message id="korektor.czeka">
        <source>The equalizer is on and starts shaping the sound when Spotify or your music player plays.</source>
        <translation>The equalizer is on and starts shaping the sound when Spotify or your music player plays.</translation>
    </message>
    <message id="korektor.wylaczony">
        <source>The equalizer is off. Move a slider or pick a preset to turn it on.</source>
        <translation>The equalizer is off. Move a slider or pick a preset to turn it on.</translation>
    </message>
    <!-- panels: welcome -->
    <message id="powitanie.tytul">
        <source>Welcome to Tandorn</source>
        <translation>Welcome to Tandorn</translation>
    </message>
    <message id="powitanie.wstep">
        <source>Tandorn shows what is playing in a small floating widget: the track, its cover, the player's controls and a live wave of the sound. It works with Spotify and with any other music player on your desktop that supports MPRIS, and its equalizer with ten bands shapes the player's own sound.</source>
        <translation>Tandorn shows what is playing in a small floating widget: the track, its cover, the player's controls and a live wave of the sound. It works with Spotify and with any other music player on your desktop that supports MPRIS, and its equalizer with ten bands shapes the player's own sound.</translation>
    </message>
    <message id="powitanie.krok.1">
        <source>Play something in Spotify or in your music player: the widget shows the track and the wave moves with the music.</source>
        <translation>Play something in Spotify or in your music player: the widget shows the track and the wave moves with the music.</translation>
    </message>
    <message id="powitanie.krok.2">
        <source>Drag the widget wherever you like. Hover over it for the controls; its buttons open the appearance and equalizer panels.</source>
        <translation>Drag the widget wherever you like. Hover over it for the controls; its buttons open the appearance and equalizer panels.</translation>
    </message>
    <message id="powitanie.krok.3">
        <source>Tandorn stays in the tray. Click its item for the menu: show or hide the widget, open the panels, pick a size or quit.</source>
        <translation>Tandorn stays in the tray. Click its item for the menu: show or hide the widget, open the panels, pick a size or quit.</translation>
    </message>
    <message id="powitanie.start">
        <source>Get started</source>
        <translation>Get started</translation>
    </message>
    <!-- panels: appearance -->
    <message id="panel.wyglad">
        <source>Appearance</source>
        <translation>Appearance</translation>
    </message>
    <message id="panel.styl">
        <source>Style</source>
        <translation>Style</translation>
    </message>
    <message id="panel.kolory">
        <source>Colours</source>
        <translation>Colours</translation>
    </message>
    <message id="panel.dostosuj">
        <source>Drawing options</source>
        <translation>Drawing options</translation>
    </message>
    <message id="panel.rozwiniete">
        <source>Expanded</source>
        <translation>Expanded</translation>
    </message>
    <message id="panel.zwiniete">
        <source>Collapsed</source>
        <translation>Collapsed</translation>
    </message>
    <message id="panel.rozmiar">
        <source>Size</source>
        <translation>Size</translation>
    </message>
    <message id="panel.pasek">
        <source>Tray Item</source>
        <translation>Tray Item</translation>
    </message>
    <message id="panel.przygaszanie">
        <source>Dimming</source>
        <translation>Dimming</translation>
    </message>
    <message id="panel.przygaszanie.auto">
        <source>Dim when the pointer is away</source>
        <translation>Dim when the pointer is away</translation>
    </message>
    <message id="panel.tryb">
        <source>Mode</source>
        <translation>Mode</translation>
    </message>
    <message id="panel.napis">
        <source>Show the track on screen when it changes</source>
        <translation>Show the track on screen when it changes</translation>
    </message>
    <message id="panel.barwa">
        <source>Colour %1</source>
        <translation>Colour %1</translation>
    </message>
    <message id="panel.odcien">
        <source>Hue</source>
        <translation>Hue</translation>
    </message>
    <message id="panel.nasycenie">
        <source>Saturation</source>
        <translation>Saturation</translation>
    </message>
    <message id="panel.jasnosc">
        <source>Lightness</source>
        <translation>Lightness</translation>
    </message>
    <message id="panel.domyslne">
        <source>Restore defaults</source>
        <translation>Restore defaults</translation>
    </message>
    <message id="tryb.odtwarzacz">
        <source>Player</source>
        <translation>Player</translation>
    </message>
    <message id="tryb.samaFala">
        <source>Wave only</source>
        <translation>Wave only</translation>
    </message>
    <message id="menu.pasek.jakWidzet">
        <source>As widget</source>
        <translation>As widget</translation>
    </message>
    <message id="menu.pasek.ikona">
        <source>Icon</source>
        <translation>Icon</translation>
    </message>
    <message id="menu.pasek.widzet">
        <source>Widget colours</source>
        <translation>Widget colours</translation>
    </message>
    <!-- app: widget window -->
    <message id="zamkniecie.tytul">
        <source>Tandorn is still running</source>
        <translation>Tandorn is still running</translation>
    </message>
    <message id="zamkniecie.opis">
        <source>Open it again from the tray icon's menu or by starting Tandorn</source>
        <translation>Open it again from the tray icon's menu or by starting Tandorn</translation>
    </message>
    <!-- widget -->
    <message id="widzet.nicNieGra">
        <source>Nothing playing</source>
        <translation>Nothing playing</translation>
    </message>
    <message id="widzet.zamknij">
        <source>Close</source>
        <translation>Close</translation>
    </message>
    <message id="widzet.zamknijPodpowiedz">
        <source>Hide the widget (it stays in the tray menu)</source>
        <translation>Hide the widget (it stays in the tray menu)</translation>
    </message>
    <message id="widzet.wyglad">
        <source>Appearance</source>
        <translation>Appearance</translation>
    </message>
    <message id="widzet.przygaszanie">
        <source>Dim when the pointer is away</source>
        <translation>Dim when the pointer is away</translation>
    </message>
    <message id="widzet.korektor">
        <source>Equalizer</source>
        <translation>Equalizer</translation>
    </message>
    <message id="widzet.losowo">
        <source>Shuffle</source>
        <translation>Shuffle</translation>
    </message>
    <message id="widzet.poprzedni">
        <source>Previous track</source>
        <translation>Previous track</translation>
    </message>
    <message id="widzet.grajPauza">
        <source>Play or pause</source>
        <translation>Play or pause</translation>
    </message>
    <message id="widzet.nastepny">
        <source>Next track</source>
        <translation>Next track</translation>
    </message>
    <message id="widzet.powtarzaj">
        <source>Repeat</source>
        <translation>Repeat</translation>
    </message>
    <message id="widzet.postep">
        <source>Playback position</source>
        <translation>Playback position</translation>
    </message>
    <message id="widzet.glosnosc">
        <source>Volume</source>
        <translation>Volume</translation>
    </message>
    <message id="podpowiedz.automatyzacja">
        <source>%1 does not let Tandorn read what it plays. Click to open the settings.</source>
        <translation>%1 does not let Tandorn read what it plays. Click to open the settings.</translation>
    </message>
    <message id="podpowiedz.dzwiek">
        <source>The player plays but Tandorn hears no sound. Click to open the sound settings.</source>
        <translation>The player plays but Tandorn hears no sound. Click to open the sound settings.</translation>
    </message>
</context>
</TS>
