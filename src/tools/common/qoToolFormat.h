#pragma once
// Formatting helpers of the uninstaller's library: durations, packed dates,
// note names, the basic colour table and its narrow hexadecimal dump. No
// state, no log.

class qoStr;

// Whole hours: "%d 時間 %d 分"; else whole minutes: "%d 分 %d 秒"; else whole
// seconds: "%d 秒"; else "%d ﾐﾘ秒" of the milliseconds.
qoStr durationText(double seconds);
// year * 10000 + month * 100 + day; a part outside 0..9999, 1..12 or 1..31
// counts as 0.
int packDate(int year, int month, int day);
// "%04d-%02d-%02d" of a packed date.
qoStr dateText(int packed);
// One part of a packed date ("%04d", "%02d", "%02d"); empty when it is 0.
qoStr yearText(int packed);
qoStr monthText(int packed);
qoStr dayText(int packed);
// The MIDI key of a name such as C4, F#3, Bb2 or A+4, limited to 0..127: a
// letter A-G (another first byte counts as A), "#" or "+" up and "b" or "-"
// down, then an octave digit (octave term digit + 1; the end of the name
// 0; another byte 5). The empty name is 69.
int noteNumber(qoStr name);
// A COLORREF of the 16-colour table; black outside 0..15.
unsigned long basicColour(int index);
// The uninstaller's hexadecimal text: the first byte "%01X", every further
// one " %01X" (0x0A gives "A"); empty for n <= 0.
qoStr hexTextNarrow(const unsigned char* data, int n);
