#pragma once
// Turns the track list of an export into the bytes of a Standard MIDI
// File in one memory block: "MThd" with format 0 for one track and 1 for
// more, then one "MTrk" per track with variable-length delta times, every
// channel message with its own status byte (no running status), each
// track closed by the end-of-track event. Events of a track are sorted by
// tick and, at one tick, kept in the order they were added. The size of
// every chunk is computed before a byte is written and must agree with
// what is written.
//
// A record that cannot be encoded (a system-exclusive record that does
// not run from F0 to F7, a tempo of 0 or below, a signature whose
// denominator is no power of two) is left out, and the next written event
// of its track keeps its delta time.

#include "qoPtrList.h"

class qocSmfEvent;
class qocSmfTrack;

class qocSmfWriter {
public:
  // The largest value of a variable-length quantity (four bytes).
  static constexpr int maxVarLen = 0x0FFFFFFF;

  qocSmfWriter();
  qocSmfWriter(const qocSmfWriter&) = delete;
  qocSmfWriter& operator=(const qocSmfWriter&) = delete;
  // Frees the image.
  virtual ~qocSmfWriter();

  // Deltas of the sorted events: ticks since the last event written (an
  // event earlier than that has 0); a left-out event has delta 0 and
  // moves nothing. True.
  virtual bool computeDeltas(const qoPtrList<qocSmfEvent*>& events);
  virtual int headerSize() const;
  // The events' sizes plus 4 for the end of track; -1 when it exceeds
  // what a chunk length can hold.
  virtual long long trackDataSize(const qoPtrList<qocSmfEvent*>& events) const;
  // Delta and body of one record; 0 for a record that is left out.
  virtual long long eventSize(const qocSmfEvent* event) const;
  // Bytes of the variable-length quantity of a value 0..maxVarLen.
  virtual int varLenSize(int value) const;
  // Whether the record can be encoded at all.
  virtual bool isWritable(const qocSmfEvent* event) const;

  virtual unsigned char* writeHeader(unsigned char* out, int format, int trackCount, int division);
  virtual unsigned char* writeTrack(unsigned char* out, const qocSmfTrack* track);
  virtual unsigned char* writeEvent(unsigned char* out, const qocSmfEvent* event);
  // Groups of 7 bits, most significant first, bit 7 set in all but the
  // last byte.
  virtual unsigned char* writeVarLen(unsigned char* out, int value);

  // Frees the image; true.
  virtual bool releaseImage();
  // The image of the tracks (each track's events sorted in place and its
  // dataSize set) at the division (ticks per quarter, 1..32767). False
  // (logged, no image) when a delta time, a length or the file would
  // exceed what the format can hold, or for a division outside that
  // range.
  virtual bool build(qoPtrList<qocSmfTrack*> tracks, int division);

  unsigned char* image;  // owned; none until built
  int size;
};
