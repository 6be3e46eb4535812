// The built-in default content of the user palette menu, made in code: it
// is never read from a file, so "default.qommenu" in the user-menu folder
// is not loaded.

#include "qocUserMenu.h"
#include "qocUserMenuGroup.h"

namespace {

// One tab of the default menu. The cells array carries no count, so the loop in buildDefault runs
// until it meets the null pointer; an array without one would be read past its end.
struct DefaultGroup {
  const char* key;
  const char* label;
  int cellWidth;
  const char* const* cells;  // item texts, ending with none
};

const char* const kClefCells[] = {"clef.g", "clef.f", "clef.c", "clef.perc", "clef.g.u",
                                  "clef.g.d", "clef.f.u", "clef.f.d", nullptr};
// The key signatures are made from a count (see buildDefault).
const char* const kKeyCells[] = {nullptr};
// The first two cells use names of their own, "sig.22" and "sig.44"; the others share the name
// "sig" and differ in the field, as in "sig=6/8".
const char* const kSigCells[] = {"sig.22", "sig.44", "sig\tsig=2/2", "sig\tsig=4/4",
                                 "sig\tsig=3/4", "sig\tsig=2/4", "sig\tsig=6/8",
                                 "sig\tsig=9/8", "sig\tsig=12/8", nullptr};
// Ordered as the label says: accidentals, notes, rests, with the two "tai" cells between notes and
// rests. Those two texts also stand in kTaiCells, so a change to one usually concerns both.
const char* const kNoteCells[] = {
    "note.key\ttrans=0", "note.key\ttrans=+1", "note.key\ttrans=-1", "note.key\ttrans=+2",
    "note.key\ttrans=-2", "note\tlen=1", "note\tlen=2", "note\tlen=4", "note\tlen=8",
    "note\tlen=16", "note\tlen=32", "note\tlen=2\tdot=2", "note\tlen=2\tdot=1",
    "note\tlen=4\tdot=1", "note\tlen=8\tdot=1", "tai\tdir=r", "tai\tdir=n", "rest\tlen=1",
    "rest\tlen=2", "rest\tlen=4", "rest\tlen=8", "rest\tlen=16", "rest\tlen=32",
    "rest\tlen=2\tdot=1", "rest\tlen=4\tdot=1", "rest\tlen=8\tdot=1", nullptr};
// Five lengths from 1 to 16, each as note and as rest, once with div=3 and once with div=6: 5 x 2
// x 2 = 20 cells.
const char* const kRenpuCells[] = {
    "note\tlen=1\tdiv=3", "note\tlen=2\tdiv=3", "note\tlen=4\tdiv=3", "note\tlen=8\tdiv=3",
    "note\tlen=16\tdiv=3", "rest\tlen=1\tdiv=3", "rest\tlen=2\tdiv=3", "rest\tlen=4\tdiv=3",
    "rest\tlen=8\tdiv=3", "rest\tlen=16\tdiv=3", "note\tlen=1\tdiv=6", "note\tlen=2\tdiv=6",
    "note\tlen=4\tdiv=6", "note\tlen=8\tdiv=6", "note\tlen=16\tdiv=6", "rest\tlen=1\tdiv=6",
    "rest\tlen=2\tdiv=6", "rest\tlen=4\tdiv=6", "rest\tlen=8\tdiv=6", "rest\tlen=16\tdiv=6",
    nullptr};
// The "glis" cells run from a text with both line and text down to the bare name, which shows that
// fields can be left out.
const char* const kTaiCells[] = {"tai\tdir=r", "tai\tdir=n", "slur\tdir=r", "slur\tdir=n",
                                 "glis\tline=norm\ttext=port.", "glis\tline=norm",
                                 "glis\ttext=gliss.", "glis\ttext=g.", "glis", nullptr};
// Signs are written out in field values, as in "note.key=+1" and "velo=-25". The four "trem" cells
// differ only in flag, 1 to 4.
const char* const kOptCells[] = {"fermata", "tenuto", "stacc", "accent", "stacc.s1", "stacc.s2",
                                 "accent2", "ped", "ped.senza",
                                 "atk\tlen=8\tbase=note\tvelo=-25",
                                 "atk.s\tlen=32\tbase=atk\tvelo=-25", "arp", "arp.d",
                                 "tr\tlen=32", "tr\tnote.key=+1\ttrans2=1\tlen=32",
                                 "tr\tnote.key=-1\ttrans2=1\tlen=32", "trem\tflag=1",
                                 "trem\tflag=2", "trem\tflag=3", "trem\tflag=4", "breath",
                                 nullptr};
// Uses the ordinary "note" item with head=mute added, not a separate drum item. Length 64 is
// offered here though the note group stops at 32.
const char* const kDrumCells[] = {
    "note\tlen=1\thead=mute", "note\tlen=2\thead=mute", "note\tlen=4\thead=mute",
    "note\tlen=8\thead=mute", "note\tlen=16\thead=mute", "note\tlen=32\thead=mute",
    "note\tlen=64\thead=mute", "note\tlen=2\thead=mute\tdot=1", "note\tlen=4\thead=mute\tdot=1",
    "note\tlen=8\thead=mute\tdot=1", "accent", "circle", "plus", "circle\tstart", "circle\tend",
    nullptr};
// One item name for the whole group; the symbol field alone tells the cells apart.
const char* const kSymbolCells[] = {"symbol\tsymbol=circle.half", "symbol\tsymbol=circle.bar",
                                    "symbol\tsymbol=play.up", "symbol\tsymbol=play.down",
                                    "symbol\tsymbol=foot.up", "symbol\tsymbol=foot.down",
                                    nullptr};
// The "dynamic" cells carry a text only, while each "sfz" cell also has a velo from 40 to 50, so a
// new accent of that sort needs both fields.
const char* const kDynamicCells[] = {
    "dynamic\ttext=ppp", "dynamic\ttext=pp", "dynamic\ttext=p", "dynamic\ttext=mp",
    "dynamic\ttext=mf", "dynamic\ttext=f", "dynamic\ttext=ff", "dynamic\ttext=fff",
    "sfz\ttext=rinfz\tvelo=40", "sfz\ttext=rinf\tvelo=40", "sfz\ttext=rf\tvelo=40",
    "sfz\ttext=sf\tvelo=45", "sfz\ttext=fz\tvelo=45", "sfz\ttext=sfz\tvelo=50", nullptr};
const char* const kArtCells[] = {"t.legatis", "t.legato", "t.stacc.m", "t.stacc", "t.stacc.s",
                                 "mute", nullptr};
const char* const kTextCells[] = {"reh\tdisp=text\ttext=Intro.", "reh\tdisp=alpha\ttext=Intro.",
                                  "reh\tdisp=alpha", "reh\tdisp=alpha\tsub.sw=1\tsub=1", "memo",
                                  "text", "art\ttext=main", "art\tvar=var",
                                  "art\ttext=arco\tmain", "art\ttext=pizz.\tvar=pizz",
                                  "art\ttext=trem.\tvar=trem", nullptr};
// The sign of num.e goes with the direction: +50 in both rising cells, -50 in both falling ones.
const char* const kCrescCells[] = {"cresc\tnum.e=+50", "decresc\tnum.e=-50",
                                   "t.cresc\tnum.e=+50", "t.decresc\tnum.e=-50", nullptr};
// Steps of one from +0 to +7, then straight to +12; 8 to 11 have no cell.
const char* const kTransCells[] = {"trans\ttrans=+0", "trans\ttrans=+1", "trans\ttrans=+2",
                                   "trans\ttrans=+3", "trans\ttrans=+4", "trans\ttrans=+5",
                                   "trans\ttrans=+6", "trans\ttrans=+7", "trans\ttrans=+12",
                                   nullptr};
// The downward mirror of kTransCells, with the same gap. The items are still named "trans":
// "trans2" is only the key of the group, and the zero cell is the same text in both.
const char* const kTrans2Cells[] = {"trans\ttrans=+0", "trans\ttrans=-1", "trans\ttrans=-2",
                                    "trans\ttrans=-3", "trans\ttrans=-4", "trans\ttrans=-5",
                                    "trans\ttrans=-6", "trans\ttrans=-7", "trans\ttrans=-12",
                                    nullptr};
// The six "out" cells and the six "long.out" cells list the same text and prm pairs in the same
// order, so a parameter added to one half belongs in the other too. "long.bend" has no prm.
const char* const kMidiCells[] = {
    "out\ttext=VOL\tprm=vol", "out\ttext=PAN\tprm=pan", "out\ttext=EXP\tprm=exp",
    "out\ttext=MOD\tprm=mod", "out\ttext=CUTOFF\tprm=cutoff", "out\ttext=RESO\tprm=reso",
    "long.out\ttext=VOL\tprm=vol", "long.out\ttext=PAN\tprm=pan", "long.out\ttext=EXP\tprm=exp",
    "long.out\ttext=MOD\tprm=mod", "long.out\ttext=CUTOFF\tprm=cutoff",
    "long.out\ttext=RESO\tprm=reso", "long.bend\ttext=BEND", "out\ttext=text\tprm=vol",
    "long.out\ttext=text\tprm=vol", nullptr};
// The two texts hold the same pair of values with num.s and num.e exchanged: 0 to 127 and 127 to
// 0.
const char* const kFadeCells[] = {"fade.in\tnum.s=0\tnum.e=127", "fade.out\tnum.s=127\tnum.e=0",
                                  nullptr};
// Ordered from fast to slow, 180 down to 40, each with base=4 written out.
const char* const kTempoCells[] = {
    "tempo\ttempo=180\tbase=4", "tempo\ttempo=160\tbase=4", "tempo\ttempo=150\tbase=4",
    "tempo\ttempo=144\tbase=4", "tempo\ttempo=140\tbase=4", "tempo\ttempo=120\tbase=4",
    "tempo\ttempo=115\tbase=4", "tempo\ttempo=110\tbase=4", "tempo\ttempo=100\tbase=4",
    "tempo\ttempo=90\tbase=4",  "tempo\ttempo=80\tbase=4",  "tempo\ttempo=70\tbase=4",
    "tempo\ttempo=60\tbase=4",  "tempo\ttempo=50\tbase=4",  "tempo\ttempo=40\tbase=4",
    nullptr};
// Named tempos, fastest first and without a base field. Each number here also occurs in
// kTempoCells.
const char* const kTempo2Cells[] = {
    "tempo\tname=Presto\ttempo=180",    "tempo\tname=Vivace\ttempo=160",
    "tempo\tname=Allegro\ttempo=140",   "tempo\tname=Allegretto\ttempo=120",
    "tempo\tname=Moderato\ttempo=90",   "tempo\tname=Andantino\ttempo=80",
    "tempo\tname=Andante\ttempo=70",    "tempo\tname=Lento\ttempo=60",
    "tempo\tname=Adagio\ttempo=50",     "tempo\tname=Largo\ttempo=40",
    nullptr};
// The value "a tempo" contains a space, which is possible because fields are split by tabs, not by
// spaces.
const char* const kTempo3Cells[] = {"tempo.a\ttext=a tempo\ttempo=0",
                                    "long.tempo\ttext=accel.\ttempo.e=+100",
                                    "long.tempo\ttext=rit.\ttempo.e=-100",
                                    "listesso\tbase=4\tbase.from=4",
                                    "listesso\tbase=4\tbase.from=4\tbra", "t.listesso", nullptr};
// Ends are separate cells marked with the bare word "end". The two disp=classic cells have a start
// only, and the two disp=coll starts share the single coll end, the one with oct.disp=off.
const char* const kOctCells[] = {"oct\toct=1\tdisp=normal\tstart",
                                 "oct\toct=1\tdisp=normal\tend",
                                 "oct\toct=2\tdisp=normal\tstart",
                                 "oct\toct=2\tdisp=normal\tend",
                                 "unison\toct=1\tdisp=unison\tstart",
                                 "unison\toct=1\tdisp=unison\tend",
                                 "oct\toct=1\tdisp=classic\tstart",
                                 "oct\toct=2\tdisp=classic\tstart",
                                 "unison\toct=1\tdisp=coll\toct.disp=classic\tstart",
                                 "unison\toct=1\tdisp=coll\toct.disp=normal\tstart",
                                 "unison\toct=1\tdisp=coll\toct.disp=off\tend",
                                 nullptr};
// Numbered forms take a bare number as their field: "segno\t2" next to plain "segno".
const char* const kJumpCells[] = {"dc",    "fine",    "ds",    "ds\t1",   "ds\t2",  "segno",
                                  "segno\t1", "segno\t2", "to",    "to\t1",   "to\t2",  "coda",
                                  "coda\t1", "coda\t2", "x\t2",  "x\t3",    "x\t4",   nullptr};
const char* const kJump2Cells[] = {"dc\trep=senza", "ds\trep=senza", "dc\trep=con",
                                   "ds\trep=con", nullptr};
// A "rep" cell without "end" is the opening one, unlike the octave cells, which say "start".
// Counts 2, 3 and 4 each have such a pair.
const char* const kVoltaCells[] = {"volta\t1",    "volta\t2",        "volta\t3",
                                   "volta\t4",    "rep\tcnt=2",      "rep\tcnt=2\tend",
                                   "rep\tcnt=3",  "rep\tcnt=3\tend", "rep\tcnt=4",
                                   "rep\tcnt=4\tend", nullptr};
const char* const kPrintCells[] = {"pr.units\tauto",  "pr.units\tcnt=1", "pr.units\tcnt=2",
                                   "pr.units\tcnt=3", "pr.units\tcnt=4", "pr.units\tcnt=5",
                                   "pr.units\tcnt=6", "pr.rest\toff",    "pr.rest\ton",
                                   nullptr};

// Row order is tab order, as buildDefault adds the groups from top to bottom. Keys have to be
// unique for findGroup to reach every row, and the row "note" must keep its key because
// buildDefault opens it by that name.
const DefaultGroup kDefaultGroups[] = {
    {"clef", "音部", 60, kClefCells},
    {"part.key", "調号", 50, kKeyCells},
    {"sig", "拍子", 20, kSigCells},
    {"note", "臨時/音符/休符", 20, kNoteCells},
    {"renpu", "連符", 20, kRenpuCells},
    {"tai", "ﾀｲ/ｽﾗｰ", 20, kTaiCells},
    {"opt", "装飾", 20, kOptCells},
    {"drum", "ﾄﾞﾗﾑ", 20, kDrumCells},
    {"symbol", "ｼﾝﾎﾞﾙ", 20, kSymbolCells},
    {"dynamic", "強弱", 20, kDynamicCells},
    {"art", "奏法", 20, kArtCells},
    {"text", "ﾃｷｽﾄ", 20, kTextCells},
    {"cresc", "ｸﾚｯｼｪﾝﾄﾞ", 20, kCrescCells},
    {"trans", "移調", 20, kTransCells},
    {"trans2", "Ⅱ", 20, kTrans2Cells},
    {"midi", "MIDI", 20, kMidiCells},
    {"fade", "ﾌｪｰﾄﾞ", 20, kFadeCells},
    {"tempo", "ﾃﾝﾎﾟ", 20, kTempoCells},
    {"tempo2", "Ⅱ", 20, kTempo2Cells},
    {"tempo3", "Ⅲ", 20, kTempo3Cells},
    {"oct", "ｵｸﾀｰﾌﾞ", 20, kOctCells},
    {"jump", "ｼﾞｬﾝﾌﾟ", 20, kJumpCells},
    {"jump2", "Ⅱ", 20, kJump2Cells},
    {"volta", "繰り返し", 20, kVoltaCells},
    {"pr", "印刷", 20, kPrintCells},
};

// Sharps 0..7, then flats -1..-7.
const int kDefaultKeys[] = {0, 1, 2, 3, 4, 5, 6, 7, -1, -2, -3, -4, -5, -6, -7};

}  // namespace

// Gives 30 entries: head at 0 to 2, the 25 groups at 3 to 27, then separator and hint. When a
// group cannot be allocated it stops with false, leaving the entries made so far, no tail and no
// open group. currentPath and modified keep their values.
bool qocUserMenu::buildDefault() {
  clear();
  buildHead("default");
  for (const DefaultGroup& table : kDefaultGroups) {
    qocUserMenuGroup* group = addGroup(table.key, table.label);
    if (!group) return false;
    group->setCellWidth(table.cellWidth);
    for (const char* const* text = table.cells; *text; ++text) group->addItemText(*text);
    // Compares addresses, not contents: kKeyCells is empty, so the loop above added nothing and it
    // serves as a marker. The 15 counts then become texts such as "part.key\tkey=-3"; %d writes no
    // plus sign.
    if (table.cells == kKeyCells)
      for (int key : kDefaultKeys) group->addItemText(strFormat("part.key\tkey=%d", key));
  }
  buildTail();
  // Comes after the groups are filled, so that selectGroup lays out the complete row of cells.
  // clear has left no group open, so the call cannot be refused as already open.
  selectGroupByName("note");
  return true;
}
