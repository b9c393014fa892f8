#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

// Where the server plays a stream, as its timing figures give it: the read
// position less the sink's part, less the time the figure was made. While
// the stream plays on it stays where it is (it moves only with the drift of
// the clocks). On PipeWire it does not: the read index moves a quantum at a
// time, and a figure made just before or after the move puts the stream up
// to a quantum behind or ahead of where the figures around it do; in some
// stretches a third of them. The queue read from each figure as it is moves
// with the share of such figures by that share of a quantum, milliseconds
// that come and go over tens of seconds, and the rate controller follows
// them. Read against the median of the last figures' positions instead, it
// moves only when most of them do.
namespace platforma::pulse {

class TypowaPozycja {
public:
    // Figures the median is taken over (a tenth of a second apart: a real
    // move of the position counts about a second later). Only a full set
    // counts: after a stall or a cut PipeWire's first few figures put the
    // stream 10-15 ms from where it then plays on, and the median of the
    // first handful is one of them.
    static constexpr std::size_t kFigur = 21;
    // A figure further than this (s) from the typical position (two PipeWire
    // quanta and more) is no odd figure but a real move, which the stall and
    // index handling deal with: it is taken as it is, and the figures so far
    // count no more.
    static constexpr double kNajdalej = 0.05;

    // The figure made at `zrobiona` (its timestamp: a figure is counted
    // once, however many readings are made from it) puts the position at
    // `pozycja` (s, less the time it was made). Gives what (s) to add to the
    // queue read from it: this figure's position less the typical one. 0
    // until kFigur figures have come since the last restart.
    double poprawka(std::uint64_t zrobiona, double pozycja);
    // The position moved at once (a stall, a cut at the read position): the
    // figures so far count no more.
    void wyczysc();

private:
    std::array<double, kFigur> pozycje_{};
    std::size_t ile_ = 0;
    std::uint64_t ostatnia_ = 0;
    double poprawka_ = 0;
};

} // namespace platforma::pulse
