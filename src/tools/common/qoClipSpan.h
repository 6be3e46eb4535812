#pragma once
// Clipping of spans against a window on one axis (the uninstaller's
// library). A span is a start, a source index and a length; the window is
// [low, low + length). Answers: 0 nothing is left, 1 the span lies wholly
// inside (nothing changes), -1 it was cut.

// A start before low moves to low, the source index growing and the length
// shrinking by the same amount; an end past the window is cut to its end.
// A length of 0 or less is nothing.
int clipSpan(int low, int windowLength, int& start, int& index, int& length);
// clipSpan on x, then on y: 0 when either answers 0, -1 when either answers
// -1, else 1.
int clipArea(int lowX, int windowWidth, int& startX, int& indexX, int& width, int lowY,
             int windowHeight, int& startY, int& indexY, int& height);
// A run of count cells of width step from start. Cells cut off wholly are
// dropped (start, first index and count follow); head and tail are the
// widths of the partly visible cells at the window's start and end. A step
// of 0 or less answers 0 with nothing changed.
int clipSteppedSpan(int low, int windowLength, int& start, int& index, int& count, int step,
                    int& head, int& tail);
// clipSteppedSpan on x, then on y, combined as clipArea does.
int clipSteppedArea(int lowX, int windowWidth, int& startX, int& indexX, int& countX, int stepX,
                    int& headX, int& tailX, int lowY, int windowHeight, int& startY, int& indexY,
                    int& countY, int stepY, int& headY, int& tailY);
