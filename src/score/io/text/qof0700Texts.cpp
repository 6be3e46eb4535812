// Item rows of a 7.0 file for texts, tempo, signatures, clefs, octave
// lines and repeat and jump marks: each writes the binary form its item
// class reads. Texts are written as their bytes and a closing 0 byte.

#include "qof0700.h"

#include "qoByteBuffer.h"
#include "qoTrace.h"
#include "qocItemSig.h"
#include "qofDataRec148.h"

// Sorts the text by exact match into the converter for its kind. Each converter writes its own
// head, so no head may be written before the tests are done, or data1 would hold two. Upper and
// lower case count: "P" is not the dynamic "p" and ends up as a plain text.
bool qof0700::convertText(qofDataRec148& item) {
  qoStr text = item.valueOf("text");
  static const char* const kAccents[] = {"rf", "rinf", "rinfz", "sf", "fz", "sfz"};
  static const char* const kDynamics[] = {"ppp", "pp", "p", "mp", "mf", "f", "ff", "fff"};
  static const char* const kArticulations[] = {"legato", "m.stacc.", "stacc.s.", "stacc."};
  for (const char* word : kAccents) {
    if (text == word) return convertAccentText(item);
  }
  for (const char* word : kDynamics) {
    if (text == word) return convertDynamicText(item);
  }
  // Kept out of kArticulations because it writes a fixed property value, where those words take
  // theirs from "gate".
  if (text == "legatis.") return convertLegatissimoText(item);
  for (const char* word : kArticulations) {
    if (text == word) return convertArticulationText(item);
  }
  if (text == "mute") return convertMuteText(item);
  // Any other words are a plain text mark.
  writeItemHead(item, 33, 0, 4);
  item.data2.writeUInt8(0);
  item.data2.writeCString(text);
  // These two bytes follow the text's own closing 0 and are the same for every plain text.
  item.data2.writeUInt8(0);
  item.data2.writeUInt8(2);
  return beginProperties(item.data3, 0);
}

// The velocity property follows from "velo", and no extra byte stands between the text and the end
// of data2, unlike in the articulation texts.
bool qof0700::convertAccentText(qofDataRec148& item) {
  writeItemHead(item, 31, 0, 1);
  item.data2.writeUInt8(0);
  item.data2.writeCString(item.valueOf("text"));
  beginProperties(item.data3, 1);
  return addWordProperty(item.data3, 71, paramNumber(item, "velo"), 1);
}

// A dynamic carries its word alone: no velocity is read from the item and no property is
// announced.
bool qof0700::convertDynamicText(qofDataRec148& item) {
  writeItemHead(item, 12, 0, 1);
  item.data2.writeUInt8(0);
  item.data2.writeCString(item.valueOf("text"));
  return beginProperties(item.data3, 0);
}

bool qof0700::convertArticulationText(qofDataRec148& item) {
  writeItemHead(item, 13, 0, 4);
  item.data2.writeUInt8(0);
  item.data2.writeCString(item.valueOf("text"));
  // A byte of its own after the closing 0 of the text, so "stacc." ends in two 0 bytes. The
  // legatissimo and mute texts have it too.
  item.data2.writeUInt8(0);
  beginProperties(item.data3, 1);
  return addWordProperty(item.data3, 77, paramNumber(item, "gate"), 1);
}

bool qof0700::convertLegatissimoText(qofDataRec148& item) {
  writeItemHead(item, 14, 0, 4);
  item.data2.writeUInt8(0);
  item.data2.writeCString(item.valueOf("text"));
  item.data2.writeUInt8(0);
  beginProperties(item.data3, 1);
  // The 128 is fixed; a "gate" parameter on such an item has no effect.
  return addWordProperty(item.data3, 75, 128, 1);
}

bool qof0700::convertMuteText(qofDataRec148& item) {
  writeItemHead(item, 15, 0, 4);
  item.data2.writeUInt8(0);
  item.data2.writeCString(item.valueOf("text"));
  item.data2.writeUInt8(0);
  beginProperties(item.data3, 1);
  // Without a "mute" parameter the property is still written, with value 0.
  return addWordProperty(item.data3, 74, paramNumber(item, "mute"), 1);
}

bool qof0700::convertMemo(qofDataRec148& item) {
  writeItemHead(item, 38, 0, 3);
  item.data2.writeUInt8(0);
  item.data2.writeCString(item.valueOf("text"));
  // Any style other than "small", or none, gives 0.
  item.data2.writeUInt8(item.valueOf("style") == "small" ? 1 : 0);
  return beginProperties(item.data3, 0);
}

bool qof0700::convertTempo(qofDataRec148& item) {
  writeItemHead(item, 17, 0, 1);
  qoFsMem& data = item.data2;
  data.writeUInt8(0);
  data.writeCString(item.valueOf("name"));
  // The fallback 4 depends on the key being absent, not on its value: a "base" that is there is
  // written as it reads.
  data.writeUInt8(item.hasKey("base") ? paramNumber(item, "base") & 0xFF : 4);
  data.writeUInt8(paramNumber(item, "dot") & 0xFF);
  // The tempo takes 16 bits, so values above 255 survive; the two display flags after it count by
  // presence of their keys.
  data.writeUInt16(paramNumber(item, "tempo") & 0xFFFF);
  data.writeUInt8(paramFlag(item, "disp.tempo"));
  data.writeUInt8(paramFlag(item, "disp.mm"));
  return beginProperties(item.data3, 0);
}

// Without a base note above 0 the mark is the plain l'istesso text, which
// stands higher.
bool qof0700::convertListesso(qofDataRec148& item) {
  // Read before anything is written, because the base decides between kinds 41 and 40 and the head
  // can be written just once.
  int base = paramNumber(item, "base");
  qoFsMem& data = item.data2;
  if (base <= 0) {
    writeItemHead(item, 41, 0, 4);
    data.writeUInt8(0);
    return beginProperties(item.data3, 0);
  }
  writeItemHead(item, 40, 0, 1);
  data.writeUInt8(0);
  // Base 4 with one dot, taken from an undotted 8, gives 4, 1, 8, 0 after the leading byte, then
  // the "bra" flag.
  data.writeUInt8(base & 0xFF);
  data.writeUInt8(paramNumber(item, "dot") & 0xFF);
  data.writeUInt8(paramNumber(item, "base.from") & 0xFF);
  data.writeUInt8(paramNumber(item, "dot.from") & 0xFF);
  data.writeUInt8(paramFlag(item, "bra"));
  return beginProperties(item.data3, 0);
}

// A text that is no chord leaves the data at its leading byte.
bool qof0700::convertChord(qofDataRec148& item) {
  writeItemHead(item, 39, 0, 3);
  item.data2.writeUInt8(0);
  // Whatever comes of the text, the item keeps its head and gets its empty property list.
  readChordData(item.data2, item.valueOf("data"));
  return beginProperties(item.data3, 0);
}

// The signature's binary form brings its own leading byte.
bool qof0700::convertTimeSignature(qofDataRec148& item) {
  writeItemHead(item, 4, 0, 0);
  qocItemSig sig;
  sig.setProperty("data", item.valueOf("data"));
  // The signature is built in a buffer of its own and copied over when writeBinary succeeds. After
  // a failure data2 stays empty, without even a leading byte, and the item is still finished with
  // its property list.
  qoByteBuffer binary;
  if (sig.writeBinary(binary)) {
    item.data2.writeRaw(binary.data, binary.size);
  } else {
    traceLog("E:%s:%d\n", "qof0700", 530);
  }
  return beginProperties(item.data3, 0);
}

bool qof0700::convertClef(qofDataRec148& item) {
  writeItemHead(item, 2, 0, 0);
  qoStr clef = item.valueOf("symbol");
  // The same words and codes as kClefs in readPartTable, where "space" is 0; keep the two in step.
  // An unknown or missing clef also ends as 0.
  int code = clef == "toon" ? 1 : clef == "heon" ? 2 : clef == "haon" ? 3 : clef == "perc" ? 4 : 0;
  item.data2.writeUInt8(0);
  item.data2.writeUInt8(code);
  return beginProperties(item.data3, 0);
}

// The last byte tells whether a number of octaves was given. With "oct" 2 and "disp" "classic" the
// data is 0, 2, 2, 1. With "oct" missing or 0 it is 0, 1, 1, 2, and "disp" is not looked at.
bool qof0700::convertOctave(qofDataRec148& item) {
  writeItemHead(item, 9, 0, 2);
  int octaves = paramNumber(item, "oct");
  qoFsMem& data = item.data2;
  data.writeUInt8(0);
  data.writeUInt8(octaves != 0 ? octaves & 0xFF : 1);
  if (octaves != 0) {
    data.writeUInt8(item.valueOf("disp") == "classic" ? 2 : 1);
  } else {
    data.writeUInt8(1);
  }
  data.writeUInt8(octaves != 0 ? 1 : 2);
  return beginProperties(item.data3, 0);
}

bool qof0700::convertUnison(qofDataRec148& item) {
  writeItemHead(item, 37, 0, 1);
  int octaves = paramNumber(item, "oct");
  qoFsMem& data = item.data2;
  data.writeUInt8(0);
  data.writeUInt8(octaves != 0 ? octaves & 0xFF : 1);
  // Each branch must write exactly two bytes, so that the closing byte keeps its place. "oct" 1
  // with "coll" and "disp.oct" "classic" gives 0, 1, 1, 2, 1; an item with none of these keys
  // gives 0, 1, 0, 0, 2.
  if (item.valueOf("disp") == "coll") {
    data.writeUInt8(1);
    if (octaves != 0) {
      data.writeUInt8(item.valueOf("disp.oct") == "classic" ? 2 : 1);
    } else {
      data.writeUInt8(0);
    }
  } else {
    data.writeUInt8(0);
    data.writeUInt8(0);
  }
  data.writeUInt8(octaves != 0 ? 1 : 2);
  return beginProperties(item.data3, 0);
}

bool qof0700::convertPartKey(qofDataRec148& item) {
  writeItemHead(item, 3, 0, 0);
  int key = paramNumber(item, "key");
  item.data2.writeUInt8(0);
  item.data2.writeUInt8(key & 0xFF);
  // Without "org" the key is repeated. A key of -3 is then written as 253 in both bytes.
  item.data2.writeUInt8((item.hasKey("org") ? paramNumber(item, "org") : key) & 0xFF);
  return beginProperties(item.data3, 0);
}

bool qof0700::convertFine(qofDataRec148& item) {
  writeItemHead(item, 20, -1, 1);
  // One leading byte and four more zeros, as long as the data of a segno with no pass set; no
  // parameter is read here.
  for (int i = 0; i < 5; ++i) item.data2.writeUInt8(0);
  return beginProperties(item.data3, 0);
}

// The pass flags "1" to count: one byte each, 1 when the key is there.
static void writePassFlags(qofDataRec148& item, int count) {
  // Eight keys are listed, so count must not go above 8; the callers pass 4 or 8.
  static const char* const kPasses[] = {"1", "2", "3", "4", "5", "6", "7", "8"};
  for (int i = 0; i < count; ++i) item.data2.writeUInt8(qof0700::paramFlag(item, kPasses[i]));
}

// An item with the keys "1" and "3" gives 0, 1, 0, 1, 0, followed by the "senzarep" flag. The keys
// count by presence, whatever their values.
bool qof0700::convertDaCapo(qofDataRec148& item) {
  writeItemHead(item, 19, -1, 1);
  item.data2.writeUInt8(0);
  writePassFlags(item, 4);
  item.data2.writeUInt8(paramFlag(item, "senzarep"));
  return beginProperties(item.data3, 0);
}

// The data bytes are laid out as for da capo; the kind in the head, 21 instead of 19, tells the
// two apart.
bool qof0700::convertDalSegno(qofDataRec148& item) {
  writeItemHead(item, 21, -1, 1);
  item.data2.writeUInt8(0);
  writePassFlags(item, 4);
  item.data2.writeUInt8(paramFlag(item, "senzarep"));
  return beginProperties(item.data3, 0);
}

// Four pass flags as in the jumps above, but no "senzarep" byte after them.
bool qof0700::convertSegno(qofDataRec148& item) {
  writeItemHead(item, 22, -1, 4);
  item.data2.writeUInt8(0);
  writePassFlags(item, 4);
  return beginProperties(item.data3, 0);
}

bool qof0700::convertCoda(qofDataRec148& item) {
  // The row shift is 2 here, while segno and to-coda marks use 4; the data bytes of all three have
  // the same layout.
  writeItemHead(item, 24, -1, 2);
  item.data2.writeUInt8(0);
  writePassFlags(item, 4);
  return beginProperties(item.data3, 0);
}

bool qof0700::convertToCoda(qofDataRec148& item) {
  writeItemHead(item, 23, -1, 4);
  item.data2.writeUInt8(0);
  writePassFlags(item, 4);
  return beginProperties(item.data3, 0);
}

// Takes eight pass flags where the jump marks take four, and leaves the item's place unshifted.
bool qof0700::convertVolta(qofDataRec148& item) {
  writeItemHead(item, 18, 0, 0);
  item.data2.writeUInt8(0);
  writePassFlags(item, 8);
  return beginProperties(item.data3, 0);
}

// Same data as a volta, told apart by kind 1 and a row shift of 1.
bool qof0700::convertTake(qofDataRec148& item) {
  writeItemHead(item, 1, 0, 1);
  item.data2.writeUInt8(0);
  writePassFlags(item, 8);
  return beginProperties(item.data3, 0);
}

bool qof0700::convertRepeat(qofDataRec148& item) {
  writeItemHead(item, 42, 0, 1);
  item.data2.writeUInt8(0);
  item.data2.writeUInt8(paramNumber(item, "cnt") & 0xFF);
  // The presence of "end" makes this 2, whatever its value; the count before it is written in both
  // cases and is 0 when "cnt" is missing.
  item.data2.writeUInt8(item.hasKey("end") ? 2 : 1);
  return beginProperties(item.data3, 0);
}
