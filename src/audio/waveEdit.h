#pragma once

#include <cstdint>

class qoStr;
class waveAudioFormat;
class waveBuffer;
class waveImportRequest;
class waveOpContext;

// The edits the sound editors and the wave documents make to a buffer's
// frames. Each goes through the buffer's virtual resize, copy, replace,
// write and take-over operations so derived waves keep their own state in
// step, and takes the edit's context for what they drop. Ranges reaching
// outside the buffer are cut at its end or refused; a refused or failed
// edit answers false (or 0) and leaves the buffer as it was.

// Keeps only frames start .. start + count - 1 (cut at the last frame).
// count < 1 empties the buffer; a start outside it: false.
bool waveCropRange(waveOpContext& ctx, waveBuffer& buffer, int32_t start, int32_t count);
// Takes out frames start .. start + count - 1 and moves the rest down; a
// range past the end cuts the buffer at start. count < 1: true, nothing
// changes; a start outside the buffer: false.
bool waveRemoveRange(waveOpContext& ctx, waveBuffer& buffer, int32_t start, int32_t count);
// Puts other's frames behind the buffer's, converted to the buffer's rate
// and code when they differ. The number of frames added; 0 when there is
// nothing to add or it cannot be done.
int32_t waveAppend(waveOpContext& ctx, waveBuffer& buffer, const waveBuffer& other);
// Puts other's frames (converted as by waveAppend) before frame position;
// a position at or past the end appends, a negative one is refused (0).
// The number of frames added.
int32_t waveInsert(waveOpContext& ctx, waveBuffer& buffer, int32_t position,
                   const waveBuffer& other);

// Silence over start .. fadeStart - 1, then a rise over fadeStart .. end - 1
// (curvature 0: linear). Needs 0 <= start <= fadeStart <= end <= frames;
// anything else, or an unknown code: false, nothing written.
bool waveFadeIn(waveBuffer& buffer, int32_t start, int32_t fadeStart, int32_t end,
                double curvature);
// A fall over start .. fadeEnd - 1, then silence over fadeEnd .. end - 1;
// the same conditions.
bool waveFadeOut(waveBuffer& buffer, int32_t start, int32_t fadeEnd, int32_t end,
                 double curvature);
// Makes destination the loop-ready copy of source's frames start .. on,
// with the loop from loopStart (half1 + half2 frames long) crossfaded into
// itself; its loop then starts at loopStart - start + half1. frames must
// hold loopStart - start + half1 + half2 + half1 (any more are silence) and
// the loop must lie within source; else, or for an unknown code, false and
// destination unchanged.
bool waveLoopCrossfade(waveBuffer& destination, const waveBuffer& source, int32_t frames,
                       int32_t start, int32_t loopStart, int32_t half1, int32_t half2);

// What reads the file a request names into a buffer: the WAVE reader's
// waveLoadFile, or a loader that decides first whether the path may be
// opened at all (a path stored in a document being loaded).
typedef int (*waveFileLoader)(qoStr path, waveBuffer& buffer);

// Brings the request's WAVE file into destination: normalised when the
// request says so, scaled by 20^level, then converted to rate and code when
// convert is set and the file differs, else taken as it is. false for a
// request of a kind other than 1 or when the data cannot be placed; a file
// that does not load leaves destination unchanged, answers true and leaves
// the loader's code in the request's number.
bool waveImportFile(waveOpContext& ctx, waveBuffer& destination, waveImportRequest& request,
                    double rate, int32_t code, bool convert, waveFileLoader load = nullptr);
// To the record's rate and code, converting when its format is fixed.
bool waveImportFileAs(waveOpContext& ctx, waveBuffer& destination, waveImportRequest& request,
                      const waveAudioFormat& format);
// To destination's own rate and code.
bool waveImportFileKeep(waveOpContext& ctx, waveBuffer& destination, waveImportRequest& request,
                        bool convert, waveFileLoader load = nullptr);
