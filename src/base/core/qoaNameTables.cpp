/*
 * Maps small integer codes to constant texts, and keywords back to codes. The by-index methods
 * pass their table to entryAt and the find methods pass theirs to findIn; only the note head and
 * hit style labels use a switch instead. An entry's position in its table is its code, so
 * inserting, removing or reordering entries changes the code a stored keyword yields; a new entry
 * fits just before the closing null. createGlobal must have succeeded before instance() gives
 * anything but null.
 */
#include "qoaNameTables.h"

#include <cstring>
#include <new>

#include "qoTrace.h"

// Each table ends with a null entry.
static const char* const kModuleKindLabels[] = {"",
                                                "VSTi",
                                                "VSTx",
                                                "GM",
                                                "GM2",
                                                "GS",
                                                "XG",
                                                "Roland SC ｼﾘｰｽﾞ",
                                                "YAMAHA MU ｼﾘｰｽﾞ",
                                                "MS-GS",
                                                "DATA for Play",
                                                "Roland INTEGRA-7",
                                                "Roland SD-50",
                                                nullptr};
// Agrees with kArticulationKeywords only for 0..5. From 6 on the same number means another sign: 6
// is the circle mark here but "accent" there, so an index for one table must not be used on the
// other.
static const char* const kArticulationLabels[] = {
    "",       "ﾃﾇｰﾄ",   "ﾒｿﾞｽﾀｯｶｰﾄ", "ｽﾀｯｶｰﾄ",   "ｽﾀｯｶｰﾃｨｼﾓ", "ｽﾀｯｶｰﾃｨｼﾓ II",
    "丸印",   "ﾌﾟﾗｽ",   "ｱｸｾﾝﾄ",     "ｱｸｾﾝﾄ II", "ｶﾝﾏ",       "ﾌﾞﾚｽ",
    "弓上げ", "弓下げ", "つま先",    "かかと",   "ﾌｪﾙﾏｰﾀ",    nullptr};
// Entries 0..31 match kDataKindKeywords one for one, so a code found from a keyword can pick its
// label: "temper" gives 9, and label 9 is 音律. A kind added to one table needs the same position in
// the other.
static const char* const kDataKindLabels[] = {"",
                                              "楽譜情報",
                                              "パート",
                                              "ドラム",
                                              "ページ",
                                              "小節",
                                              "音楽記号",
                                              "音楽記号パラメータ",
                                              "楽譜演奏方法",
                                              "音律",
                                              "演奏ＣＨ",
                                              "MIDI 演奏ＣＨ",
                                              "VST 演奏ＣＨ",
                                              "ローカル演奏ＣＨ",
                                              "MIDI ポート",
                                              "MIDI ＣＨ情報",
                                              "MIDI ＣＨパラメータ",
                                              "MIDI システムパラメータ",
                                              "AUDIO ポート",
                                              "INS FX",
                                              "SEND FX",
                                              "TOTAL FX",
                                              "AUDIO ＣＨ情報",
                                              "AUDIO ＣＨパラメータ",
                                              "AUDIO RACK ＣＨ情報",
                                              "VST 情報",
                                              "VST パラメータ",
                                              "VST バンク情報",
                                              "VST バンクデータ",
                                              "６．０ミキサ",
                                              "ローカルＣＨ情報",
                                              "ローカルＣＨパラメータ",
                                              nullptr};
// Runs parallel to kRackSlotKindKeywords: code 2 is "MIDI(M/A)" here and "module" there, code 5 is
// VST in both.
static const char* const kRackSlotKindLabels[] = {"",        "KEYBOARD", "MIDI(M/A)", "MIDI(M)",
                                                  "MIDI(A)", "VST",      nullptr};
static const char* const kArticulationKeywords[] = {
    "",        "tenuto",    "stacc.m",    "stacc",       "stacc.s1", "stacc.s2", "accent",
    "accent2", "circle",    "circle.bar", "circle.half", "plus",     "comma",    "breath",
    "play.up", "play.down", "foot.up",    "foot.down",   nullptr};
static const char* const kDataKindKeywords[] = {
    "",          "score.info",   "part",         "part.drum",     "page",
    "unit",      "symbol",       "symbol.prm",   "score.prm",     "temper",
    "art",       "art.midi",     "art.vst",      "art.local",     "midi.port",
    "midi.ch",   "midi.ch.prm",  "midi.sys.prm", "audio.port",    "audio.ins",
    "audio.snd", "audio.total",  "audio.ch",     "audio.ch.prm",  "audio.rack.ch",
    "vst",       "vst.prm",      "vst.bank",     "vst.bank.data", "mix.0600",
    "local.ch",  "local.ch.prm", nullptr};
// The empty entry keeps code 0 free for "none": "head" is 1, "foot" is 2, and a text that is
// neither is looked up as 0.
static const char* const kHeadFootKeywords[] = {"", "head", "foot", nullptr};
// "rep.s" is 3 and "rep.s.min" is 5. The lookup compares whole texts, so one keyword may be the
// beginning of another, in whatever order they stand.
static const char* const kBarlineKeywords[] = {"",      "bar2",      "end",       "rep.s",
                                               "rep.e", "rep.s.min", "rep.e.min", nullptr};
// There is no empty entry here, so "inst" is code 0 and an unknown keyword also reads as "inst".
// kPartKindKeywords gives the same two words the codes 2 and 3, so codes of the two tables must
// not be mixed.
static const char* const kPartSoundKeywords[] = {"inst", "drum", nullptr};
static const char* const kSystemKindKeywords[] = {"multi", "system", "synth", "setup", nullptr};
// Code 0 is a real entry: "space" is what an unknown or empty keyword turns into, while "g" is 1
// and "perc" is 4.
static const char* const kClefKeywords[] = {"space", "g", "f", "c", "perc", nullptr};
static const char* const kSoundDomainKeywords[] = {"common", "midi", "audio", nullptr};
// Shares words with the panel and device tables below, but each table numbers them for itself:
// "keyboard" is 10 here and 4 in kPanelKindKeywords, "mixer" is 6 here and 1 there.
static const char* const kWindowKindKeywords[] = {
    "setup",  "port.midi",   "port.audio",   "port.system", "effect.snd", "effect.out", "mixer",
    "master", "player.midi", "player.audio", "keyboard",    "rack.synth", nullptr};
static const char* const kPanelKindKeywords[] = {"register", "mixer",  "player", "master",
                                                 "keyboard", "effect", "module", "rack",
                                                 "synth",    "setup",  nullptr};
static const char* const kRackSlotKindKeywords[] = {
    "", "keyboard", "module", "module.midi", "module.audio", "vst", nullptr};
static const char* const kDeviceKindKeywords[] = {
    "asio", "wave.out", "wave.in",     "midi.out",    "midi.in", "timer", "mixer",
    "rack", "vst",      "midi.player", "wave.player", "data",    nullptr};
// "off" stands first so that a failed lookup, which gives 0, means "off".
static const char* const kLiveStateKeywords[] = {"off", "dead", "alive", nullptr};
static const char* const kOnOffKeywords[] = {"off", "on", nullptr};
// The first entry is the ordinary text "null", not the closing nullptr; its code 0 is also the
// result for an unknown keyword.
static const char* const kCommandTargetKeywords[] = {
    "null", "ctr", "ch", "sys", "rack", "vst", "mix", "temper", "save.smf", "save.wave", nullptr};
static const char* const kPresetScopeKeywords[] = {"", "system", "user", nullptr};
// The lookup compares "condactor" byte for byte, so with another spelling here, files that hold
// this keyword would read as code 0.
static const char* const kPartKindKeywords[] = {"", "condactor", "inst", "drum", nullptr};
static const char* const kPlacementKeywords[] = {"off", "head", "center", nullptr};
// Codes 1..5 are the ones noteHeadLabel switches on, for example 3 is "mute" here and バツ印 there. A
// new kind needs an entry here and a case there.
static const char* const kNoteHeadKeywords[] = {"",          "rest",    "normal", "mute",
                                                "normal.st", "mute.st", nullptr};

static qoaNameTables* s_instance = nullptr;

// The entry at index, the empty text outside the table.
static const char* entryAt(const char* const* table, int index) {
  // A negative index matches no entry; the upper end is checked by the loop.
  if (index < 0) return "";
  // The tables carry no length, so the loop counts up to the null entry instead of indexing
  // directly, and an index past the end meets the null first. In kOnOffKeywords index 1 gives "on"
  // and index 2 falls through to the empty text.
  for (int i = 0; table[i]; ++i)
    if (i == index) return table[i];
  return "";
}

// A result of 0 is ambiguous in a table whose entry 0 is a real keyword: in kClefKeywords both
// "space" and an unknown text give 0. A caller that must tell them apart has to compare the text
// itself.
static int findIn(const char* const* table, qoStr keyword) {
  // An empty entry 0 is skipped, as it stands for "none" and is no keyword. The null test comes
  // first so that a table holding nothing but its end mark is not dereferenced.
  int first = table[0] && table[0][0] == '\0' ? 1 : 0;
  const char* text = keyword.text();
  for (int i = first; table[i]; ++i)
    if (std::strcmp(table[i], text) == 0) return i;
  return 0;
}

qoaNameTables::qoaNameTables() {}

qoaNameTables::~qoaNameTables() {}

// The codes are spelled out in a switch, but the result follows the rule of entryAt: 0 and other
// values outside 1..5 give the empty text, never null.
const char* qoaNameTables::noteHeadLabel(int kind) {
  switch (kind) {
    case 1: return "休符";
    case 2: return "黒玉";
    case 3: return "バツ印";
    case 4: return "ｽﾄﾛｰｸ(黒玉)";
    case 5: return "ｽﾄﾛｰｸ(バツ印)";
  }
  return "";
}

// These codes have no keyword table in this class, so there is no way back from a text to the
// code.
const char* qoaNameTables::hitStyleLabel(int kind) {
  switch (kind) {
    case 1: return "ｱｸｾﾝﾄ";
    case 2: return "ｵｰﾌﾟﾝ";
  }
  return "";
}

// As with the other by-index methods, the pointer leads to a constant text: the caller must not
// free or change it, and it stays valid after destroyGlobal.
const char* qoaNameTables::moduleKindLabel(int index) { return entryAt(kModuleKindLabels, index); }

const char* qoaNameTables::articulationLabel(int index) {
  return entryAt(kArticulationLabels, index);
}

const char* qoaNameTables::dataKindLabel(int index) { return entryAt(kDataKindLabels, index); }

const char* qoaNameTables::rackSlotKindLabel(int index) {
  return entryAt(kRackSlotKindLabels, index);
}

const char* qoaNameTables::articulationKeyword(int index) {
  return entryAt(kArticulationKeywords, index);
}

const char* qoaNameTables::dataKindKeyword(int index) { return entryAt(kDataKindKeywords, index); }

const char* qoaNameTables::headFootKeyword(int index) { return entryAt(kHeadFootKeywords, index); }

const char* qoaNameTables::barlineKeyword(int index) { return entryAt(kBarlineKeywords, index); }

const char* qoaNameTables::partSoundKeyword(int index) {
  return entryAt(kPartSoundKeywords, index);
}

const char* qoaNameTables::systemKindKeyword(int index) {
  return entryAt(kSystemKindKeywords, index);
}

const char* qoaNameTables::clefKeyword(int index) { return entryAt(kClefKeywords, index); }

const char* qoaNameTables::soundDomainKeyword(int index) {
  return entryAt(kSoundDomainKeywords, index);
}

const char* qoaNameTables::windowKindKeyword(int index) {
  return entryAt(kWindowKindKeywords, index);
}

const char* qoaNameTables::panelKindKeyword(int index) {
  return entryAt(kPanelKindKeywords, index);
}

const char* qoaNameTables::rackSlotKindKeyword(int index) {
  return entryAt(kRackSlotKindKeywords, index);
}

const char* qoaNameTables::deviceKindKeyword(int index) {
  return entryAt(kDeviceKindKeywords, index);
}

const char* qoaNameTables::liveStateKeyword(int index) {
  return entryAt(kLiveStateKeywords, index);
}

const char* qoaNameTables::onOffKeyword(int index) { return entryAt(kOnOffKeywords, index); }

const char* qoaNameTables::commandTargetKeyword(int index) {
  return entryAt(kCommandTargetKeywords, index);
}

const char* qoaNameTables::presetScopeKeyword(int index) {
  return entryAt(kPresetScopeKeywords, index);
}

const char* qoaNameTables::partKindKeyword(int index) { return entryAt(kPartKindKeywords, index); }

const char* qoaNameTables::placementKeyword(int index) {
  return entryAt(kPlacementKeywords, index);
}

const char* qoaNameTables::noteHeadKeyword(int index) { return entryAt(kNoteHeadKeywords, index); }

int qoaNameTables::findArticulation(qoStr keyword) {
  return findIn(kArticulationKeywords, keyword);
}

// The result may go straight to dataKindLabel or dataKindKeyword, since both tables use the same
// codes; 0 gives the empty text in both.
int qoaNameTables::findDataKind(qoStr keyword) { return findIn(kDataKindKeywords, keyword); }

int qoaNameTables::findHeadFoot(qoStr keyword) { return findIn(kHeadFootKeywords, keyword); }

int qoaNameTables::findBarline(qoStr keyword) { return findIn(kBarlineKeywords, keyword); }

int qoaNameTables::findPartSound(qoStr keyword) { return findIn(kPartSoundKeywords, keyword); }

int qoaNameTables::findClef(qoStr keyword) { return findIn(kClefKeywords, keyword); }

int qoaNameTables::findSoundDomain(qoStr keyword) { return findIn(kSoundDomainKeywords, keyword); }

int qoaNameTables::findLiveState(qoStr keyword) { return findIn(kLiveStateKeywords, keyword); }

int qoaNameTables::findCommandTarget(qoStr keyword) {
  return findIn(kCommandTargetKeywords, keyword);
}

int qoaNameTables::findPresetScope(qoStr keyword) { return findIn(kPresetScopeKeywords, keyword); }

int qoaNameTables::findPartKind(qoStr keyword) { return findIn(kPartKindKeywords, keyword); }

int qoaNameTables::findPlacement(qoStr keyword) { return findIn(kPlacementKeywords, keyword); }

int qoaNameTables::findNoteHead(qoStr keyword) { return findIn(kNoteHeadKeywords, keyword); }

qoaNameTables* qoaNameTables::instance() { return s_instance; }

bool qoaNameTables::createGlobal() {
  // The old object goes before the new one is made, so a failed allocation leaves no instance at
  // all, and pointers taken from instance() earlier are no longer valid.
  destroyGlobal();
  s_instance = new (std::nothrow) qoaNameTables();
  if (!s_instance) {
    traceLog("E:%s:%d\n", "qoaNameTables", 1);
    return false;
  }
  return true;
}

bool qoaNameTables::destroyGlobal() {
  // Deleting null does nothing, so this may run before any createGlobal; clearing the pointer
  // keeps a second call from deleting the same object again.
  delete s_instance;
  s_instance = nullptr;
  return true;
}
