/*
 * Turns the collected tracks into the bytes of a Standard MIDI File, held in one memory block.
 * build works in two passes: the first sorts each track, computes the delta times and measures the
 * sizes, the second writes into a block of exactly the measured size. eventSize and writeEvent
 * must therefore agree byte for byte, and a change to one needs the same change in the other.
 * isWritable is asked by the delta, size and write steps alike, so a record left out is left out
 * in all three. The block belongs to the writer until the next build, releaseImage or its
 * destruction.
 */
#include "qocSmfWriter.h"

#include <climits>
#include <cstring>
#include <new>

#include "qoTrace.h"
#include "qocSmfEvent.h"
#include "qocSmfTrack.h"

static const char* const kSmfWriterTag = "qocSmfWriter";

// Tick ascending; at one tick the adding order.
static int compareSmfEvents(const void* a, const void* b) {
  // The arguments point at the list's slots, which hold pointers themselves, hence the double
  // indirection.
  const qocSmfEvent* x = *(qocSmfEvent* const*)a;
  const qocSmfEvent* y = *(qocSmfEvent* const*)b;
  if (x->tick != y->tick) return x->tick < y->tick ? -1 : 1;
  // Makes the result independent of whether the sort is stable. Records at one tick depend on
  // their sequence, such as a channel prefix before its instrument name.
  if (x->order != y->order) return x->order < y->order ? -1 : 1;
  return 0;
}

// Sequence and track names share type 3; in a MIDI file it depends on the track which of the two
// is meant. Kinds not listed become plain text events.
static int textMetaType(int textType) {
  switch (textType) {
    case smfTextCopyright: return 0x02;
    case smfTextSequenceName:
    case smfTextTrackName: return 0x03;
    case smfTextInstrument: return 0x04;
    case smfTextPortName: return 0x08;
    default: return 0x01;
  }
}

// Halvings of the denominator before it reaches 0, minus one: 4 gives 2.
static int powerOfTwo(int denominator) {
  int power = -1;
  // A denominator that is not a power of two is rounded down: 6 goes 3, 1, 0 and gives 2, like 4.
  while (denominator > 0) {
    denominator /= 2;
    ++power;
  }
  return power;
}

static long long tempoMicroseconds(double bpm) {
  // Truncated to whole microseconds per quarter note: 120 gives 500000, 130 gives 461538. bpm must
  // be above 0, which isWritable ensures for tempo records.
  long long us = (long long)(60000000.0 / bpm);
  // Three bytes: below about 3.6 beats per minute the slowest tempo, above
  // 60 million the fastest.
  if (us > 0xFFFFFF) us = 0xFFFFFF;
  if (us < 1) us = 1;
  return us;
}

// Numbers in a MIDI file have the high byte first; shifting gives that order on any machine. The
// position after the value is returned so that calls can be chained.
static unsigned char* put32(unsigned char* out, unsigned int value) {
  out[0] = (unsigned char)(value >> 24);
  out[1] = (unsigned char)(value >> 16);
  out[2] = (unsigned char)(value >> 8);
  out[3] = (unsigned char)value;
  return out + 4;
}

static unsigned char* put16(unsigned char* out, int value) {
  out[0] = (unsigned char)(value >> 8);
  out[1] = (unsigned char)value;
  return out + 2;
}

qocSmfWriter::qocSmfWriter() : image(nullptr), size(0) {}

qocSmfWriter::~qocSmfWriter() {
  releaseImage();
}

bool qocSmfWriter::releaseImage() {
  delete[] image;
  image = nullptr;
  size = 0;
  return true;
}

bool qocSmfWriter::isWritable(const qocSmfEvent* event) const {
  if (!event) return false;
  switch (event->kind) {
    case smfPort:
    case smfChannelPrefix:
    case smfText:
    case smfKeySig:
      return true;
    case smfTimeSig: {
      const auto* sig = static_cast<const qocSmfEventTimeSig*>(event);
      return sig->denominator > 0;
    }
    case smfTempo:
      return static_cast<const qocSmfEventTempo*>(event)->bpm > 0.0;
    case smfSysEx: {
      const auto* data = static_cast<const qocSmfEventData*>(event);
      // At least two bytes are required so that the F0 and the F7 are separate bytes. writeEvent
      // puts out the F0 itself and copies the rest, so it depends on this frame.
      return data->count >= 2 && data->bytes && data->bytes[0] == 0xF0 && data->bytes[data->count - 1] == 0xF7;
    }
    case smfShortMessage:
    case smfNoteOff:
    case smfNoteOn: {
      const auto* data = static_cast<const qocSmfEventData*>(event);
      return data->count > 0 && data->bytes;
    }
    default:
      return false;
  }
}

// Needs the events in tick order. With records at 0, 240 and 480 of which the middle one is not
// writable, the deltas are 0, 0 and 480.
bool qocSmfWriter::computeDeltas(const qoPtrList<qocSmfEvent*>& events) {
  int previous = 0;
  for (int i = 0; i < events.count(); ++i) {
    qocSmfEvent* event = events.get(i);
    event->delta = 0;
    // A left-out event must not take the time up to it with it.
    if (!isWritable(event)) continue;
    // Records at or before the previous tick keep a delta of 0, so a negative tick lands at the
    // start of the track.
    if (event->tick > previous) {
      event->delta = event->tick - previous;
      previous = event->tick;
    }
  }
  return true;
}

int qocSmfWriter::headerSize() const {
  return 14;
}

// Seven bits fit in a byte: 127 takes 1, 128 takes 2, 16383 still 2 and 16384 takes 3.
int qocSmfWriter::varLenSize(int value) const {
  int n = 1;
  while (value > 0x7F && n < 5) {
    value >>= 7;
    ++n;
  }
  return n;
}

long long qocSmfWriter::eventSize(const qocSmfEvent* event) const {
  if (!isWritable(event)) return 0;
  const long long d = varLenSize(event->delta);
  switch (event->kind) {
    case smfPort:
    case smfChannelPrefix:
      // FF, the type, the length 1 and the value.
      return d + 4;
    case smfText: {
      const int length = static_cast<const qocSmfEventText*>(event)->text.length();
      return d + 2 + varLenSize(length) + length;
    }
    case smfTimeSig: return d + 7;
    case smfTempo: return d + 6;
    case smfKeySig: return d + 5;
    case smfSysEx: {
      const int count = static_cast<const qocSmfEventData*>(event)->count;
      // The F0, the length field and the count - 1 bytes after the F0: a 10-byte message takes 1 +
      // 1 + 9 = 11 besides its delta.
      return d + varLenSize(count - 1) + count;
    }
    default:
      return d + static_cast<const qocSmfEventData*>(event)->count;
  }
}

long long qocSmfWriter::trackDataSize(const qoPtrList<qocSmfEvent*>& events) const {
  // The 4 bytes are the end-of-track event that writeTrack adds itself, so an empty track measures
  // 4.
  long long total = 4;
  for (int i = 0; i < events.count(); ++i) {
    const qocSmfEvent* event = events.get(i);
    // A number too large for a length field makes the whole track unwritable, reported as -1; a
    // real size is at least 4.
    if (event->delta > maxVarLen) return -1;
    if (event->kind == smfText && static_cast<const qocSmfEventText*>(event)->text.length() > maxVarLen)
      return -1;
    if (event->kind == smfSysEx && static_cast<const qocSmfEventData*>(event)->count - 1 > maxVarLen)
      return -1;
    total += eventSize(event);
    // Checked after each event, so the caller can store the result in an int.
    if (total > INT_MAX) return -1;
  }
  return total;
}

// The groups are collected from the low end and put out in reverse, with the high bit set on all
// but the last byte. 480 splits into 0x60 and 3 and is written as 83 60.
unsigned char* qocSmfWriter::writeVarLen(unsigned char* out, int value) {
  unsigned char groups[5];
  int n = 0;
  unsigned int rest = (unsigned int)value;
  do {
    groups[n++] = (unsigned char)(rest & 0x7F);
    rest >>= 7;
  } while (rest > 0 && n < 5);
  while (n > 1) *out++ = (unsigned char)(groups[--n] | 0x80);
  *out++ = groups[0];
  return out;
}

unsigned char* qocSmfWriter::writeHeader(unsigned char* out, int format, int trackCount, int division) {
  std::memcpy(out, "MThd", 4);
  // 6 is the length of the three 16-bit fields that follow; with the tag and the length itself
  // this makes the 14 of headerSize.
  out = put32(out + 4, 6);
  out = put16(out, format);
  out = put16(out, trackCount);
  return put16(out, division);
}

unsigned char* qocSmfWriter::writeEvent(unsigned char* out, const qocSmfEvent* event) {
  if (!isWritable(event)) return out;
  out = writeVarLen(out, event->delta);
  switch (event->kind) {
    case smfPort:
    case smfChannelPrefix: {
      const int value = event->kind == smfPort ? static_cast<const qocSmfEventPort*>(event)->value
                                               : static_cast<const qocSmfEventChannelPrefix*>(event)->value;
      *out++ = 0xFF;
      *out++ = event->kind == smfPort ? 0x21 : 0x20;
      *out++ = 0x01;
      *out++ = (unsigned char)value;
      return out;
    }
    case smfText: {
      const auto* text = static_cast<const qocSmfEventText*>(event);
      const int length = text->text.length();
      *out++ = 0xFF;
      *out++ = (unsigned char)textMetaType(text->textType);
      out = writeVarLen(out, length);
      std::memcpy(out, text->text.text(), (size_t)length);
      return out + length;
    }
    case smfTimeSig: {
      // The click is a note value and a whole note has 96 MIDI clocks, so a click of 4 is written
      // as 24 and one of 8 as 12.
      const auto* sig = static_cast<const qocSmfEventTimeSig*>(event);
      // A click of 0 would divide by zero: a quarter-note click then.
      const int click = sig->click > 0 ? sig->click : 4;
      *out++ = 0xFF;
      *out++ = 0x58;
      *out++ = 0x04;
      *out++ = sig->numerator;
      *out++ = (unsigned char)powerOfTwo(sig->denominator);
      *out++ = (unsigned char)(96 / click);
      *out++ = sig->thirtySecondsPerQuarter;
      return out;
    }
    case smfTempo: {
      // The clamped value fits the three bytes: 500000 is written as 07 A1 20.
      const long long us = tempoMicroseconds(static_cast<const qocSmfEventTempo*>(event)->bpm);
      *out++ = 0xFF;
      *out++ = 0x51;
      *out++ = 0x03;
      *out++ = (unsigned char)(us >> 16);
      *out++ = (unsigned char)(us >> 8);
      *out++ = (unsigned char)us;
      return out;
    }
    case smfKeySig: {
      const auto* key = static_cast<const qocSmfEventKeySig*>(event);
      *out++ = 0xFF;
      *out++ = 0x59;
      *out++ = 0x02;
      *out++ = (unsigned char)key->key;
      *out++ = key->minor;
      return out;
    }
    case smfSysEx: {
      const auto* data = static_cast<const qocSmfEventData*>(event);
      *out++ = 0xF0;
      // In a file the length stands between the F0 and the rest, and counts the closing F7 but not
      // the F0.
      out = writeVarLen(out, data->count - 1);
      std::memcpy(out, data->bytes + 1, (size_t)(data->count - 1));
      return out + data->count - 1;
    }
    default: {
      const auto* data = static_cast<const qocSmfEventData*>(event);
      // Channel messages go out as stored, with their status byte repeated each time.
      std::memcpy(out, data->bytes, (size_t)data->count);
      return out + data->count;
    }
  }
}

unsigned char* qocSmfWriter::writeTrack(unsigned char* out, const qocSmfTrack* track) {
  std::memcpy(out, "MTrk", 4);
  // The chunk length leaves out the 8 bytes of tag and length, which build adds separately. The
  // closing event has a delta of 0, so the track ends at its last written event.
  out = put32(out + 4, (unsigned int)track->dataSize);
  for (int i = 0; i < track->events.count(); ++i) out = writeEvent(out, track->events.get(i));
  *out++ = 0x00;
  *out++ = 0xFF;
  *out++ = 0x2F;
  *out++ = 0x00;
  return out;
}

bool qocSmfWriter::build(qoPtrList<qocSmfTrack*> tracks, int division) {
  // Released first, so that after any failure below there is no image and size is 0.
  releaseImage();
  // The division must leave the top bit of its 16-bit field clear, since a set bit means a
  // time-code division. The track count has to fit a 16-bit field as well.
  if (division < 1 || division > 0x7FFF || tracks.count() > 0xFFFF) {
    traceLog("E:%s:%d\n", kSmfWriterTag, 1);
    return false;
  }
  long long total = headerSize();
  for (int t = 0; t < tracks.count(); ++t) {
    qocSmfTrack* track = tracks.get(t);
    // Sorts the track's own list in place, so the tracks stay sorted after the call, even one that
    // fails.
    track->events.sort(compareSmfEvents);
    computeDeltas(track->events);
    const long long data = trackDataSize(track->events);
    if (data < 0) {
      traceLog("E:%s:%d\n", kSmfWriterTag, 2);
      return false;
    }
    track->dataSize = (int)data;
    total += data + 8;
    if (total > INT_MAX) {
      traceLog("E:%s:%d\n", kSmfWriterTag, 3);
      return false;
    }
  }
  // Allocated only after every track has been measured, so a track that cannot be written costs no
  // block.
  image = new (std::nothrow) unsigned char[(size_t)total];
  if (!image) {
    traceLog("E:%s:%d\n", kSmfWriterTag, 4);
    return false;
  }
  size = (int)total;
  // Format 0 is for exactly one track; any other count, 0 included, is written as format 1.
  const int format = tracks.count() == 1 ? 0 : 1;
  unsigned char* out = writeHeader(image, format, tracks.count(), division);
  // Events, deltas and dataSize must still be as measured above, as the block has room for just
  // those bytes.
  for (int t = 0; t < tracks.count(); ++t) out = writeTrack(out, tracks.get(t));
  return true;
}
