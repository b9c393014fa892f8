#pragma once

#include <QString>

// Texts as a label draws them. Players hand over any characters: line and paragraph breaks,
// tabs, control codes, titles of any length. These rules keep every one of them inside the
// label's lines.
namespace widzet {

// The text with every line or paragraph break (LF, CR, CR LF, VT, FF, NEL, U+2028, U+2029)
// made a space, or for a label of several lines one line break (QChar::LineSeparator), and
// every other control character (TAB, NUL, ESC, DEL, the C1 codes) a space.
QString tekstDoRysowania(const QString& tekst, bool wieleLinii);

// The first `znaki` characters of the text followed by "…" when the text is longer; a
// surrogate pair is never split. Only this much of a long text is ever measured.
QString poczatekTekstu(const QString& tekst, qsizetype znaki);

// How many characters of a text can matter to `linie` lines of `szerokosc` points: many more
// than the narrowest visible characters need.
qsizetype znakiDlaLinii(double szerokosc, int linie);

} // namespace widzet
