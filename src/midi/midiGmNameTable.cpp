/*
 * Translates one numbering, codes 1 to 192, into names, categories, drum keys and programs, from
 * constant tables the methods only read. Codes 1 to 128 are programs, 129 is the drum kit, 130 is
 * percussion with no particular key, and 131 to 192 are single drum keys. Stored numbers go
 * through fromExternalCode or drumFromExternalCode first, and the other lookups take the code that
 * results. A code of 0 means no match: it has no name and no category.
 */
#include "midiGmNameTable.h"

// Indexed by category - 1, in step with kCategoryRanges: a category added or moved here needs the
// same change there, and the literal 18 in the checks and in categoryOf must follow the count.
static const char* const kCategoryNames[18] = {
    "ピアノ", "クロマチック・パーカッション", "オルガン", "ギター", "ベース", "オーケストラ",
    "ストリングス", "ブラス", "リード", "パイプ", "シンセ・リード", "シンセ・パッド",
    "シンセ・ＳＦＸ", "エスニック", "パーカッション", "ＳＦＸ", "ドラムキット",
    "ドラムキット・パーカッション"};

// First and last code of categories 1..18.
static const int kCategoryRanges[18][2] = {
    {1, 8},    {9, 16},   {17, 24},  {25, 32},  {33, 40},  {41, 48},  {49, 56},   {57, 64},    {65, 72},
    {73, 80},  {81, 88},  {89, 96},  {97, 104}, {105, 112}, {113, 120}, {121, 128}, {129, 129}, {130, 192}};

// Codes 1..192 in order, exactly as shown to the user ("Read Organ" too).
static const char* const kCodeNames[192] = {
    "Grand Piano", "Bright Piano", "Euro Piano", "Honky-tonk", "E.Piano", "E.Piano2", "Harpsichord", "Clavi",
    "Celesta", "Glockenspiel", "Music Box", "Vibraphone", "Marimba", "Xylophone", "Tubular Bell", "Dulcimer",
    "Draw Organ", "Perc Organ", "Rock Organ", "Pipe Organ", "Read Organ", "Accordion", "Harmonica",
    "Tango Accordion",
    "Nylon Guitar", "Steel Guitar", "Jazz Guitar", "Clean Guitar", "Mute Guitar", "OD Guitar", "Dist.Guitar",
    "Harm.Guitar",
    "Ac.Bass", "Finger Bass", "Pick Bass", "Fretless Bass", "Slap Bass", "Slap Bass2", "Synth Bass",
    "Synth Bass2",
    "Violin", "Viola", "Cello", "Contrabass", "Trem.Strings", "Pizz.Strings", "Harp", "Timpani",
    "Ens.Strings", "Ens.Strings2", "Synth Strings", "Synth Strings2", "Choir Aahs", "Choir Oohs", "Voice", "Hit",
    "Trumpet", "Trombone", "Tuba", "Mute Trumpet", "French Horn", "Brass Section", "Synth Brass",
    "Synth Brass2",
    "Soprano Sax", "Alto Sax", "Tenor Sax", "Baritone Sax", "Oboe", "English Horn", "Bassoon", "Clarinet",
    "Piccolo", "Flute", "Recorder", "Pan Flute", "Bottle", "Shakuhachi", "Whistle", "Ocarina",
    "Lead(Square)", "Lead(Saw)", "Lead(Calliope)", "Lead(Chiff)", "Lead(Charang)", "Lead(Voice)",
    "Lead(Fifths)", "Lead(Bass)",
    "Pad(New)", "Pad(Warm)", "Pad(Polysynth)", "Pad(Choir)", "Pad(Bowed)", "Pad(Metallic)", "Pad(Halo)",
    "Pad(Sweep)",
    "Fx(Rain)", "Fx(Soundtrack)", "Fx(Crystal)", "Fx(Atmosphere)", "Fx(Brightness)", "Fx(Goblins)",
    "Fx(Echoes)", "Fx(Sci-Fi)",
    "Sitar", "Banjo", "Shamisen", "Koto", "Kalimba", "Bag Pipe", "Fiddle", "Shanai",
    "Tinkle Bell", "Agogo", "Steel Drums", "Woodblock", "Taiko", "Melodic Tom", "Synth Drum",
    "Reverse Cymbal",
    "Guitar Fret Noise", "Breath Noise", "Seashore", "Bird", "Telephone", "Helicopter", "Applause", "Gunshot",
    "Drums", "ﾊﾟｰｶｯｼｮﾝ",
    "High Q", "Slap", "Scr.Push", "Scr.Pull", "Sticks", "Sq.Click", "Mt.Click", "Mt.Bell",
    "B.D.2", "B.D.", "S.D.Stick", "S.D.", "Clap", "S.D.2", "Tom L2", "H.H.Close",
    "Tom L", "H.H.Foot", "Tom M2", "H.H.Open", "Tom M", "Tom H2", "Cymbal", "Tom H",
    "Ride", "Gong", "Ride Bell", "Tambourn", "Splsh", "Cowbell", "Cymbal2", "Vib Slap",
    "Ride2", "Bongo H", "Bongo L", "Conga MH", "Conga OH", "Conga L", "Timbl.H", "Timbl.L",
    "Agogo H", "Agogo L", "Cabasa", "Maracas", "Whisl SH", "Whisl LL", "Guiro S", "Guiro L",
    "Claves", "Wood Block H", "Wood Block L", "Cuica Mute", "Cuica Open", "Trigl.Mute", "Trigl.Open", "Shaker",
    "Jng.Bell", "Bell Tree", "Castanet", "Surdo Mute", "Surdo Open", "Applaus"};

midiGmNameTable::midiGmNameTable() {}

midiGmNameTable::~midiGmNameTable() {}

// There is no upper limit, so a code past the table, such as 193, also counts as a drum.
bool midiGmNameTable::isDrumCode(int code) const {
  return code > 128;
}

bool midiGmNameTable::isDrumKitCode(int code) const {
  return code == 129;
}

// Includes 130, for which drumKeyOf has only its fallback key.
bool midiGmNameTable::isDrumKeyCode(int code) const {
  return code >= 130;
}

qoStr midiGmNameTable::kindName(int kind) const {
  if (kind == 1) return qoStr("INST");
  if (kind == 2) return qoStr("DRUM");
  return qoStr("");
}

qoStr midiGmNameTable::categoryName(int category) const {
  if (category < 1 || category > 18) return qoStr("");
  return qoStr(kCategoryNames[category - 1]);
}

// The range check guards the array: code 140 reads entry 139, "B.D.", while 0 and 193 give an
// empty name.
qoStr midiGmNameTable::codeName(int code) const {
  if (code < 1 || code > 192) return qoStr("");
  return qoStr(kCodeNames[code - 1]);
}

int midiGmNameTable::fromExternalCode(int stored) const {
  if (stored >= 1 && stored <= 128) return stored;
  // The stored number of the drum kit lies outside the program range and is moved next to it.
  if (stored == 201) return 129;
  if (stored >= 1000 && stored <= 1127) return stored - 870;
  return 0;
}

// Pairs with drumKeyOf, so that a stored value of 1000 + key comes back as that key: 1036 becomes
// code 140, and 140 - 104 is key 36. Keys 27 to 88 have codes of their own; the remaining keys up
// to 127 share code 130.
int midiGmNameTable::drumFromExternalCode(int stored) const {
  if (stored >= 1027 && stored <= 1088) return stored - 896;
  if ((stored >= 1000 && stored <= 1026) || (stored >= 1089 && stored <= 1127)) return 130;
  return 0;
}

// The ranges adjoin without overlapping, so at most one category matches: 129 gives 17, 140 gives
// 18, and 0 or 193 gives 0.
int midiGmNameTable::categoryOf(int code) const {
  for (int category = 1; category <= 18; ++category) {
    int first = 0;
    int last = 0;
    categoryRange(category, &first, &last);
    if (code >= first && code <= last) return category;
  }
  return 0;
}

// Category 0 stands for the whole table, 1 to 192. A category outside 0 to 18 yields 0 to 192 and
// the result is still true, so the return value does not tell the cases apart.
bool midiGmNameTable::categoryRange(int category, int* first, int* last) const {
  int from = 0;
  int to = 192;
  if (category == 0) {
    from = 1;
  } else if (category >= 1 && category <= 18) {
    from = kCategoryRanges[category - 1][0];
    to = kCategoryRanges[category - 1][1];
  }
  if (first) *first = from;
  if (last) *last = to;
  return true;
}

// Code 131 is key 27 and 192 is key 88; a code without a key of its own, programs and 130
// included, gets 60.
int midiGmNameTable::drumKeyOf(int code) const {
  if (code >= 131 && code <= 192) return code - 104;
  return 60;
}

// The result counts from 1, not 0; drum codes and 0 fall back to the first program.
int midiGmNameTable::programOrDefault(int code) const {
  if (code >= 1 && code <= 128) return code;
  return 1;
}
