/*
 * Answers lookups by kind number from two constant tables, one with a kind's name, range and
 * initial value, the other with the menu's kinds and labels. The value getters share one
 * range-checked row lookup and fall back to null or 0 when it finds no row. The menu filler reads
 * only the second table, so a label there can differ from the name the getter gives. Sound
 * parameter names follow a separate numbering and come from the other table class.
 */
#include "qocPerfParamTable.h"

#include "qoCellKinds.h"
#include "qoStr.h"
#include "qoTrace.h"
#include "qocSoundParamTable.h"

namespace {

// The kind number is not stored but follows from the row's place, so inserting or moving a row
// renumbers the rows after it and breaks their match with the menu table.
struct PerfKindRow {
  const char* name;
  // Each row keeps minimum <= initial <= maximum, as kind 2 does with 1, 120 and 400; nothing
  // checks this when a row is edited.
  int minimum, maximum, initial;
};

// Kinds 1..50 in order. The bend spans -8191..8191 (not -8192).
const PerfKindRow kPerfKinds[50] = {
    {"ALL", 0, 0, 0},
    {"ﾃﾝﾎﾟ", 1, 400, 120},
    {"ﾃﾝﾎﾟ補正", -100, 100, 0},
    {"ﾌｪﾙﾏｰﾀ", 0, 100, 100},
    {"ﾏｽﾀｰﾌｪｰﾀﾞ", 0, 127, 127},
    {"ｵﾝﾍﾞﾛｼﾃｨ(ゆらぎ)", 0, 100, 0},
    {"ｵﾝﾍﾞﾛｼﾃｨ", 0, 127, 100},
    {"ｵﾌﾍﾞﾛｼﾃｨ", 0, 127, 0},
    {"ﾌｪｰﾀﾞ", 0, 100, 100},
    {"ｸﾚｯｼｪﾝﾄﾞ", -127, 127, 0},
    {"ﾘﾊﾞｰﾌﾞ量", 0, 127, 64},
    {"ｺｰﾗｽ量", 0, 127, 0},
    {"ﾃﾞｨﾚｲ量", 0, 127, 0},
    {"ﾊﾞﾘｴｰｼｮﾝ量", 0, 127, 0},
    {"AUX量", 0, 127, 0},
    {"ﾊﾟﾝﾎﾟｯﾄ", -63, 63, 0},
    {"音量", 0, 127, 100},
    {"ｻﾗｳﾝﾄﾞLR", -63, 63, 0},
    {"ｻﾗｳﾝﾄﾞBF", -63, 63, 0},
    {"ｻﾗｳﾝﾄﾞ量", 0, 127, 64},
    {"ﾍﾞﾝﾄﾞﾚﾝｼﾞ", 0, 64, 2},
    {"ﾍﾞﾝﾄﾞ", -8191, 8191, 0},
    {"ﾓｼﾞｭﾚｰｼｮﾝSW", 0, 1, 1},
    {"ﾓｼﾞｭﾚｰｼｮﾝ", 0, 127, 0},
    {"ｴｸｽﾌﾟﾚｯｼｮﾝ", 0, 127, 100},
    {"ｶｯﾄｵﾌ", -63, 63, 0},
    {"ﾚｿﾞﾅﾝｽ", -63, 63, 0},
    {"ｱｸｾﾝﾄ", 0, 127, 0},
    {"ﾉｲｽﾞ", 0, 127, 0},
    {"ﾎｰﾙﾄﾞ", 0, 127, 0},
    {"ｿｽﾃﾇｰﾄ", 0, 127, 0},
    {"ｿﾌﾄ", 0, 127, 0},
    {"ﾚｶﾞｰﾄ", 0, 127, 0},
    {"ﾌﾘｰｽﾞ", 0, 127, 0},
    {"ﾌﾞﾚｽﾀｲﾌﾟ", 0, 127, 0},
    {"ﾌｯﾄﾀｲﾌﾟ", 0, 127, 0},
    {"ﾄｰﾝ1", 0, 127, 0},
    {"ﾄｰﾝ2", 0, 127, 0},
    {"ﾄｰﾝ3", 0, 127, 0},
    {"ﾄｰﾝ4", 0, 127, 0},
    {"ﾊﾞﾘｴｰｼｮﾝ1", 0, 127, 0},
    {"ﾊﾞﾘｴｰｼｮﾝ2", 0, 127, 0},
    {"ﾊﾞﾘｴｰｼｮﾝ3", 0, 127, 0},
    {"ﾊﾞﾘｴｰｼｮﾝ4", 0, 127, 0},
    {"ｱﾀｯｸ", -63, 63, 0},
    {"ﾃﾞｨｹｲ", -63, 63, 0},
    {"ﾘﾘｰｽ", -63, 63, 0},
    {"MOD周期", -63, 63, 0},
    {"MOD深さ", -63, 63, 0},
    {"MOD遅延", -63, 63, 0},
};

// The menu offers the controller kinds only, in this order; some labels
// differ from the kind names ("ﾌﾞﾚｽ", "VIB周期" ...), as the menu has them.
const struct {
  // The 1-based number in the kinds table, written by hand. Kinds 1..10 and 21..23 have no entry.
  int kind;
  const char* label;
} kPerfMenu[37] = {
    {17, "音量"},      {16, "ﾊﾟﾝﾎﾟｯﾄ"},   {25, "ｴｸｽﾌﾟﾚｯｼｮﾝ"}, {24, "ﾓｼﾞｭﾚｰｼｮﾝ"}, {26, "ｶｯﾄｵﾌ"},
    {27, "ﾚｿﾞﾅﾝｽ"},    {11, "ﾘﾊﾞｰﾌﾞ量"},  {12, "ｺｰﾗｽ量"},     {13, "ﾃﾞｨﾚｲ量"},   {14, "ﾊﾞﾘｴｰｼｮﾝ量"},
    {15, "AUX量"},     {20, "ｻﾗｳﾝﾄﾞ量"},  {18, "ｻﾗｳﾝﾄﾞLR"},   {19, "ｻﾗｳﾝﾄﾞBF"},  {30, "ﾎｰﾙﾄﾞ"},
    {31, "ｿｽﾃﾇｰﾄ"},    {32, "ｿﾌﾄ"},       {33, "ﾚｶﾞｰﾄ"},      {34, "ﾌﾘｰｽﾞ"},     {28, "ｱｸｾﾝﾄ"},
    {29, "ﾉｲｽﾞ"},      {35, "ﾌﾞﾚｽ"},      {36, "ﾌｯﾄ"},        {37, "ﾄｰﾝ1"},      {38, "ﾄｰﾝ2"},
    {39, "ﾄｰﾝ3"},      {40, "ﾄｰﾝ4"},      {41, "ﾊﾞﾘｴｰｼｮﾝ1"},  {42, "ﾊﾞﾘｴｰｼｮﾝ2"}, {43, "ﾊﾞﾘｴｰｼｮﾝ3"},
    {44, "ﾊﾞﾘｴｰｼｮﾝ4"}, {45, "ｱﾀｯｸ"},      {46, "ﾃﾞｨｹｲ"},      {47, "ﾘﾘｰｽ"},      {48, "VIB周期"},
    {49, "VIB深さ"},   {50, "VIB遅延"},
};

// Kinds count from 1 and the array from 0, so kind 17 reads element 16; the test keeps 0 and 51
// from reading outside the array.
const PerfKindRow* perfKindRow(int kind) {
  return kind >= 1 && kind <= 50 ? &kPerfKinds[kind - 1] : nullptr;
}

}  // namespace

qocPerfParamTable::qocPerfParamTable() {}

qocPerfParamTable::~qocPerfParamTable() {}

const char* qocPerfParamTable::name(int kind) const {
  const PerfKindRow* row = perfKindRow(kind);
  return row ? row->name : nullptr;
}

// 0 is also a real bound of many kinds, so only a null from name shows that the kind is unknown.
int qocPerfParamTable::minimum(int kind) const {
  const PerfKindRow* row = perfKindRow(kind);
  return row ? row->minimum : 0;
}

int qocPerfParamTable::maximum(int kind) const {
  const PerfKindRow* row = perfKindRow(kind);
  return row ? row->maximum : 0;
}

int qocPerfParamTable::initial(int kind) const {
  const PerfKindRow* row = perfKindRow(kind);
  return row ? row->initial : 0;
}

bool qocPerfParamTable::fillChoices(qoCellChoice* choices) const {
  // Ours: the table has no numbered checks of its own.
  if (!choices) {
    traceLog("E:%s:%d\n", "qocPerfParamTable", 1);
    return false;
  }
  // Cleared first so that filling the same list again gives 37 entries, not 74.
  choices->clearEntries();
  for (const auto& entry : kPerfMenu) choices->addEntry(strFormat("%d", entry.kind), qoStr(entry.label));
  return true;
}

// Here kind counts in the sound parameter numbering: 8 gives "音量", which name gives for 17.
const char* qocPerfParamTable::soundParamName(int kind) const {
  return qocSoundParamTable::kindName(kind);
}
