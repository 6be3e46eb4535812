/*
 * Generates field values, sends them through the program's file writers and readers, and checks
 * that both the values and the bytes agree. Record kinds are tables of Field rows: draw makes a
 * field's bytes and stored makes them again from the record read. Container sections use ObjField
 * rows, which set and show a field on a live object, and walkSection drives them. Row order
 * matters in both tables: record bytes are joined in that order, and a list's count row must fill
 * the list before its element rows run. The score tests also need the global settings, item
 * factory and rack created first and destroyed afterwards.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <tuple>
#include <typeinfo>
#include <vector>

#include "qoByteBuffer.h"
#include "qoDecimal.h"
#include "qoFontDesc.h"
#include "qoMemReader.h"
#include "qoFsMem.h"
#include "qofCodeTable.h"
#include "qofData.h"
#include "qofDataRec142.h"
#include "qofDataRec143.h"
#include "qofDataRec144.h"
#include "qofDataRec145.h"
#include "qofDataRec146.h"
#include "qofDataRec147.h"
#include "qofDataRec148.h"
#include "qofDataRec149.h"
#include "qofDataRec150.h"
#include "qofDataRec151.h"
#include "qofDataRec152.h"
#include "qofDataRec153.h"
#include "qofDataRec154.h"
#include "qofDataRec155.h"
#include "qofDataRec156.h"
#include "qofDataRec157.h"
#include "qofDataRec158.h"
#include "qofDataRec159.h"
#include "qofDataRec160.h"
#include "qofDataRec161.h"
#include "qofDataRec174.h"
#include "qofDataRec175.h"
#include "qofDataRec176.h"
#include "qofDataRec177.h"
#include "qofDataRec178.h"
#include "qofDataRec179.h"
#include "qofDataRec180.h"
#include "qofDataRec181.h"
#include "qofDataRec182.h"
#include "qofDataRec183.h"
#include "qofDataRec184.h"
#include "qofDataRec185.h"
#include "qofDataRec192.h"
#include "qofDataRec193.h"
#include "qofDataRec194.h"
#include "qofDataRec195.h"
#include "qofDataRec196.h"
#include "qofDataRec197.h"
#include "qofDataRec198.h"
#include "qofDataRec199.h"
#include "qofDataRec231.h"
#include "qofDataRec232.h"
#include "../../sound/rack/suTestModuleFolder.h"
#include "qoaSettings.h"
#include "qocDrumKit.h"
#include "qocItemFactory.h"
#include "qocBar.h"
#include "qocBracket.h"
#include "qocBracketList.h"
#include "qocDynamicsDef.h"
#include "qocPartSoundMidi.h"
#include "qocPartSoundSu.h"
#include "qocScore.h"
#include "qocTemper.h"
#include "qocDrumKitEntry.h"
#include "qocPartSettings.h"
#include "qocPrintLayout.h"
#include "qocVariationSettings.h"
#include "qocVariationSettingsList.h"
#include "qocTitleBlock.h"
#include "qocTitleRow.h"
#include "qocTitleText.h"
#include "qofPartDocReader.h"
#include "qofPartDocWriter.h"
#include "qofPrintLayoutCodec.h"
#include "qofScorePayloadReader.h"
#include "qofScorePayloadWriter.h"
#include "qofSettingsReader.h"
#include "qofSettingsWriter.h"
#include "qofRecordCases.h"
#include "qof0200.h"
#include "qof0250.h"
#include "qof0300.h"
#include "qofDataRec147.h"
#include "qofScoreFree20.h"
#include "qofScoreFree25.h"
#include "qofScoreFree30.h"
#include "qofStartupLayout.h"
#include "qofTitleBlockCodec.h"
#include "suRack.h"
#include "muiSlotMidi.h"
#include "midiChannelState.h"
#include "midiModuleState.h"
#include "midiParamRecordList.h"
#include "midiPortState.h"
#include "suWorkspaceReader.h"
#include "suWorkspaceWriter.h"
#include "qofTestBytes.h"

// Every coded record kind of the record store, field by field: each row of
// the table is one field in its serial form, with the stored codes its
// translation keeps. The walk fills each field (edge values first, then
// random ones from a fixed seed), writes the records as a typed-record
// file, loads it into a real store and writes what was read again: the two
// files are the same bytes and every field gives back what was stored.
// Only kind 143 has a writer of its own; the others are written here from
// the table, which is their serial form. Fields that cannot come back (not
// in the serial form, or read and dropped) are rows too, with the reason.
//
// The container sections (score, part preset, print layout, title block,
// sound workspace, settings, start-up layout) are walked the same way on the program's
// objects through their own writers and readers; the MIDI export settings
// are walked in the playback tests. Each walk prints the kinds or sections
// and the fields it covered.

namespace rtrecords {

using Bytes = std::string;
using Rng = std::mt19937;

// The form fixes two things: how many bytes width gives a field and which range edges and randomIn
// draw from. Signedness matters for the range alone, because le writes the same low bytes for -1
// as S8 and for 255 as U8.
enum Form { U8, S8, U16, S16, I32 };

// Stored code and the field value it reads as; a translated field is drawn
// only from codes that survive (a code outside maps to a default and is
// not written back).
using Codes = std::vector<std::pair<int, int>>;

// draw and stored must produce the same layout, since the test compares their results as byte
// strings. A prefix such as a block's length, or an end mark such as a text's NUL, therefore has
// to appear in both.
struct Field {
  // Used in messages and in the printed report, so a row may name several members at once, as the
  // parameter row of kind 176 does.
  std::string name;
  // The field's stored bytes for a round; round 0, 1, ... take the edge
  // values first.
  std::function<Bytes(Rng&, int)> draw;
  // The field of a read record, stored again.
  std::function<Bytes(const qoDataRecord&)> stored;
  // Why the field cannot come back; null for a field that does.
  const char* lost;
};

// The order of fields is the order of the bytes in the record. Swapping two rows shifts what the
// reader takes for each of them, even when their widths are equal.
struct Kind {
  int code;
  const char* className;
  // Returns a new record that the caller owns. The table test uses it to compare the row's class
  // with the class the store makes for the same code; the round trip itself gets its records from
  // the store.
  std::function<qoDataRecord*()> make;
  std::vector<Field> fields;
};

// Lowest byte first, n bytes, the rest cut off: le(256, 2) gives 00 01 and le(-2, 2) gives FE FF.
// The cut makes signed and unsigned values of the same width share one path.
Bytes le(long long v, int n) {
  Bytes b;
  for (int i = 0; i < n; ++i) b += (char)((v >> (8 * i)) & 0xFF);
  return b;
}

// The conditionals chain to the right: the two 8-bit forms give 1, the two 16-bit forms give 2,
// and what is left, I32, gives 4.
int width(Form f) {
  return f == U8 || f == S8 ? 1 : f == U16 || f == S16 ? 2 : 4;
}

// Four values for each form, used in rounds 0 to 3. In the wider forms 256 is there because its
// bytes differ when reversed (00 01 against 01 00), so a swapped byte order shows, which 0 or
// 65535 would not reveal.
std::vector<long long> edges(Form f) {
  switch (f) {
    case U8: return {0, 255, 1, 128};
    case S8: return {0, 127, -128, -1};
    case U16: return {0, 65535, 256, 255};
    case S16: return {0, 32767, -32768, 256};
    case I32: return {0, INT_MAX, INT_MIN, 256};
  }
  // Reached by a value outside the enum alone, as the switch returns for each Form. It keeps the
  // function from running off its end without a result.
  return {0};
}

// Both limits are included in the range. The distribution is over int even for the byte forms
// because the standard library does not define uniform_int_distribution for character types.
long long randomIn(Form f, Rng& rng) {
  switch (f) {
    case U8: return std::uniform_int_distribution<int>(0, 255)(rng);
    case S8: return std::uniform_int_distribution<int>(-128, 127)(rng);
    case U16: return std::uniform_int_distribution<int>(0, 65535)(rng);
    case S16: return std::uniform_int_distribution<int>(-32768, 32767)(rng);
    case I32: return std::uniform_int_distribution<int>(INT_MIN, INT_MAX)(rng);
  }
  return 0;
}

// A number held in the record, read by getter; with codes, only the
// surviving codes are drawn and the field must hold one of their values.
template <class R>
Field number(std::string name, Form form, std::function<long long(const R&)> get, Codes codes = {}) {
  // R is the concrete record class and has to be named by the caller. The lambdas below copy form,
  // codes and get, so the finished Field depends on nothing local to this function.
  Field f;
  f.name = name;
  f.lost = nullptr;
  f.draw = [form, codes](Rng& rng, int round) {
    // Codes are taken in list order while the round is below the list's size, then at random. With
    // eight rounds, a list of three gives its codes in rounds 0 to 2 and five random picks, while
    // a list of eight or more gives its first eight.
    if (!codes.empty()) {
      size_t i = round < (int)codes.size() ? round : std::uniform_int_distribution<size_t>(0, codes.size() - 1)(rng);
      return le(codes[i].first, width(form));
    }
    // Without codes the four edges come first, so rounds 0 to 3 draw nothing from the generator
    // and rounds 4 and up take one random number each.
    std::vector<long long> e = edges(form);
    return le(round < (int)e.size() ? e[round] : randomIn(form, rng), width(form));
  };
  f.stored = [form, codes, get](const qoDataRecord& r) -> Bytes {
    // The cast is to a reference, so a record of another class throws std::bad_cast here instead
    // of being read through the wrong layout.
    long long v = get(dynamic_cast<const R&>(r));
    if (codes.empty()) return le(v, width(form));
    // Translates backwards, from the value held to the code it was stored as. The first match
    // wins, so two codes that read as the same value cannot both be listed: the later one would
    // come back as the earlier one and fail the comparison.
    for (const auto& c : codes)
      if (c.second == v) return le(c.first, width(form));
    // Longer than any number's bytes, so it cannot equal what was drawn. The comparison fails and
    // its message shows the value the record held.
    return "<no stored code for " + std::to_string(v) + ">";
  };
  return f;
}

// C is deduced apart from R because a pointer to an inherited member has the base class in its
// type. A row can then name R while the member is declared in a base of R.
template <class R, class C, class M>
Field num(std::string name, Form form, M C::*m, Codes codes = {}) {
  return number<R>(name, form, [m](const R& r) { return (long long)(r.*m); }, codes);
}

// An array of numbers: one field per element.
template <class R, class C, class E, size_t N>
void arr(std::vector<Field>& fields, std::string name, Form form, E (C::*m)[N]) {
  // N comes from the member's own array type, so lengthening the array in the record adds rows
  // here, and with them bytes in the record image. One row per element lets a failure name the
  // index.
  for (size_t i = 0; i < N; ++i)
    fields.push_back(number<R>(name + "[" + std::to_string(i) + "]", form,
                               [m, i](const R& r) { return (long long)(r.*m)[i]; }));
}

// Texts: empty, the longest the walk writes, Shift-JIS whose trail bytes
// are 0x5C, then random bytes without NUL.
Bytes drawText(Rng& rng, int round) {
  // The NUL belongs to the serial form and is added in each branch, so the empty text is one byte,
  // not none.
  if (round == 0) return Bytes(1, '\0');
  // 4095 characters and the NUL make 4096 bytes.
  if (round == 1) return Bytes(4095, 'W') + '\0';
  // The length is given by hand: three pairs, a backslash, a space and one more pair make 10
  // bytes. 0x5C is the backslash in ASCII, so code that looks for backslashes byte by byte would
  // cut or double these characters.
  if (round == 2) return Bytes("\x95\x5C\x83\x5C\x94\x5C\\ \x8F\x5C", 10) + '\0';
  int n = std::uniform_int_distribution<int>(1, 40)(rng);
  Bytes b;
  // Starts at 1 because a zero byte would end the text early, and the reader would take the
  // remaining bytes for the next field.
  for (int i = 0; i < n; ++i) b += (char)std::uniform_int_distribution<int>(1, 255)(rng);
  return b + '\0';
}

template <class R>
Field text(std::string name, std::function<const qoStr&(const R&)> get) {
  // Takes a getter rather than a member pointer, and txt below wraps a member pointer in one.
  // stored uses the string's own length and adds the NUL back, which gives the layout of drawText.
  Field f;
  f.name = name;
  f.lost = nullptr;
  f.draw = drawText;
  f.stored = [get](const qoDataRecord& r) {
    const qoStr& s = get(dynamic_cast<const R&>(r));
    return Bytes(s.text(), s.length()) + '\0';
  };
  return f;
}

template <class R, class C>
Field txt(std::string name, qoStr C::*m) {
  return text<R>(name, [m](const R& r) -> const qoStr& { return r.*m; });
}

double drawDouble(Rng& rng, int round) {
  // Zero, the largest finite double, a plain negative and the smallest value above zero. The
  // extremes would be changed by a detour through float or through decimal text of few digits.
  const double e[] = {0.0, 1.7976931348623157e308, -1.5, 4.9e-324};
  if (round < 4) return e[round];
  return std::uniform_real_distribution<double>(-1e6, 1e6)(rng);
}

// Copies the bit pattern, so doubles are compared exactly and 0.0 differs from -0.0. The bytes are
// in the machine's own order, which agrees with le on a little-endian machine.
Bytes doubleBytes(double d) {
  Bytes b(8, '\0');
  memcpy(&b[0], &d, 8);
  return b;
}

// Eight bytes, with no codes or translation: the row draws a bit pattern and expects the same
// pattern from the member.
template <class R, class C>
Field f64(std::string name, double C::*m) {
  Field f;
  f.name = name;
  f.lost = nullptr;
  f.draw = [](Rng& rng, int round) { return doubleBytes(drawDouble(rng, round)); };
  f.stored = [m](const qoDataRecord& r) { return doubleBytes(dynamic_cast<const R&>(r).*m); };
  return f;
}

// Fixed point: a decimals byte (0 to 9, what the value can hold) and the
// mantissa.
template <class R, class C>
Field dec(std::string name, qoDecimal C::*m) {
  Field f;
  f.name = name;
  f.lost = nullptr;
  // Five bytes in all. Round 1 gives 09 FF FF FF 7F, nine decimals with the largest mantissa, and
  // round 3 gives 05 00 01 00 00.
  f.draw = [](Rng& rng, int round) {
    const int places[] = {0, 9, 2, 5};
    const long long mantissas[] = {0, INT_MAX, INT_MIN, 256};
    if (round < 4) return le(places[round], 1) + le(mantissas[round], 4);
    return le(std::uniform_int_distribution<int>(0, 9)(rng), 1) + le(randomIn(I32, rng), 4);
  };
  f.stored = [m](const qoDataRecord& r) {
    const qoDecimal& d = dynamic_cast<const R&>(r).*m;
    return le(d.decimals, 1) + le(d.mantissa, 4);
  };
  return f;
}

// A length and that many bytes: empty, one past the stream's block of
// 1024, then random.
Bytes drawBlock(Rng& rng, int round) {
  // The length goes in front as four bytes, so round 1 starts with 01 04 00 00 for 1025. Zero
  // bytes are allowed in the contents, unlike in a text, because the length and not a NUL marks
  // the end.
  int n = round == 0 ? 0 : round == 1 ? 1025 : std::uniform_int_distribution<int>(1, 40)(rng);
  Bytes b = le(n, 4);
  for (int i = 0; i < n; ++i) b += (char)std::uniform_int_distribution<int>(0, 255)(rng);
  return b;
}

template <class R, class C>
Field mem(std::string name, qoFsMem C::*m) {
  Field f;
  f.name = name;
  f.lost = nullptr;
  f.draw = drawBlock;
  f.stored = [m](const qoDataRecord& r) {
    // The length written back is that of the bytes the record really holds, so a block that came
    // back short differs both in its prefix and in its contents.
    Bytes b = qofMemBytes(dynamic_cast<const R&>(r).*m);
    return le((long long)b.size(), 4) + b;
  };
  return f;
}

// A byte the record reads and does not keep: the walk stores the value the
// record is written with.
Field fixedByte(std::string name, int value, const char* reason) {
  // draw and stored return the same constant, so this row cannot fail by itself. Its use is to put
  // the byte in the image, so that the fields after it are read from the right place.
  Field f;
  f.name = name;
  f.lost = reason;
  f.draw = [value](Rng&, int) { return le(value, 1); };
  f.stored = [value](const qoDataRecord&) { return le(value, 1); };
  return f;
}

// A field outside the serial form: no bytes.
Field outside(std::string name, const char* reason) {
  // Both functions return nothing, so the row adds no bytes and compares equal. It exists for the
  // report, where it is printed with its reason and counted as kept out.
  Field f;
  f.name = name;
  f.lost = reason;
  f.draw = [](Rng&, int) { return Bytes(); };
  f.stored = [](const qoDataRecord&) { return Bytes(); };
  return f;
}

// A non-null reason is what marks a row as kept out of the counts, so these texts serve as a flag
// as well as a message.
const char* const kNotStored = "not in the serial form";
const char* const kVersion = "version byte: not kept, the walk writes the newest version";
const char* const kDropped = "read and dropped";

// For fields stored untranslated but with few legal values: the code and the value it reads as are
// the same number.
Codes same(std::initializer_list<int> values) {
  Codes c;
  for (int v : values) c.push_back({v, v});
  return c;
}

// Both ends are included, so sameRange(0, 4) gives five codes.
Codes sameRange(int low, int high) {
  Codes c;
  for (int v = low; v <= high; ++v) c.push_back({v, v});
  return c;
}

// The item indexes of the text formats and the type codes they read as.
Codes itemIndexes() {
  Codes c;
  qofCodeTable table;
  // Indexes whose type code is 0 are left out. The pair runs from index to type, so number draws
  // the index for the file and finds it again from the type code the record holds.
  for (int i = 1; i <= 54; ++i)
    if (table.indexToItemType(i) != 0) c.push_back({i, table.indexToItemType(i)});
  return c;
}

template <class R>
Kind kind(const char* className, std::vector<Field> fields) {
  // Braces fill Kind in member order: code, class name, make, fields. The code comes from the
  // record class itself, so it cannot differ from the class that make creates.
  return {R::kKind, className, [] { return new R(); }, fields};
}

// Shared runs of the part and print records.
template <class R>
void partOpening(std::vector<Field>& f, Codes partKinds, Codes lineCodes) {
  // Templated on R because kinds 145 and 197 store the same run of fields in separate classes.
  // Their permitted codes differ: 145 passes part kinds 1 and 2, while 197 also allows 3.
  f.push_back(num<R>("partIndex", U16, &R::partIndex));
  f.push_back(num<R>("assignmentNumber", U16, &R::assignmentNumber));
  f.push_back(txt<R>("name", &R::name));
  f.push_back(txt<R>("shortName", &R::shortName));
  f.push_back(num<R>("partKind", S8, &R::partKind, partKinds));
  f.push_back(num<R>("lineCode", S8, &R::lineCode, lineCodes));
  f.push_back(num<R>("clefCode", S8, &R::clefCode, sameRange(0, 4)));
  f.push_back(num<R>("clefPos", S8, &R::clefPos));
  f.push_back(num<R>("ledgerAbove", S8, &R::ledgerAbove));
  f.push_back(num<R>("ledgerBelow", S8, &R::ledgerBelow));
  f.push_back(num<R>("transposition", S8, &R::transposition));
}

template <class R>
void printOpening(std::vector<Field>& f) {
  // Kinds 151 and 194 share these seven rows. After them 194 has three rows of its own before
  // printBody, which is why the opening and the body are separate functions.
  f.push_back(dec<R>("decimal1", &R::decimal1));
  f.push_back(dec<R>("decimal2", &R::decimal2));
  f.push_back(dec<R>("decimal3", &R::decimal3));
  f.push_back(dec<R>("decimal4", &R::decimal4));
  f.push_back(dec<R>("decimal5", &R::decimal5));
  f.push_back(num<R>("option1", U8, &R::option1));
  f.push_back(num<R>("size1", U16, &R::size1));
}

template <class R>
void printBody(std::vector<Field>& f, bool translated, Codes code4) {
  // An empty list makes num draw the whole byte range, so kind 151 gets any value for the four
  // style rows, while kind 194 is held to 0 to 4, the codes that survive its reading.
  Codes style = translated ? sameRange(0, 4) : Codes();
  f.push_back(num<R>("option5", U8, &R::option5));
  f.push_back(txt<R>("firstText", &R::firstText));
  f.push_back(txt<R>("secondText", &R::secondText));
  f.push_back(num<R>("option6", U8, &R::option6));
  f.push_back(num<R>("styleCode1", U8, &R::styleCode1, style));
  f.push_back(txt<R>("textStyle1", &R::textStyle1));
  f.push_back(num<R>("styleCode2", U8, &R::styleCode2, style));
  f.push_back(txt<R>("textStyle2", &R::textStyle2));
  f.push_back(num<R>("styleCode3", U8, &R::styleCode3, style));
  f.push_back(num<R>("number1", U16, &R::number1));
  f.push_back(num<R>("code1", U8, &R::code1, style));
  f.push_back(num<R>("code2", U16, &R::code2, sameRange(0, 4)));
  f.push_back(num<R>("switch1", U8, &R::switch1, same({0, 1})));
  f.push_back(num<R>("code3", U8, &R::code3, sameRange(0, 3)));
  f.push_back(num<R>("option7", U8, &R::option7));
  f.push_back(dec<R>("decimal8", &R::decimal8));
  f.push_back(dec<R>("decimal9", &R::decimal9));
  f.push_back(dec<R>("decimal10", &R::decimal10));
  f.push_back(dec<R>("decimal11", &R::decimal11));
  f.push_back(dec<R>("decimal12", &R::decimal12));
  f.push_back(num<R>("number2", U16, &R::number2));
  // Adds one row per element, so the array takes as many bytes as it has elements, with no count
  // in front.
  arr<R>(f, "tenSwitches", U8, &R::tenSwitches);
  f.push_back(num<R>("switch3", U8, &R::switch3, same({0, 1})));
  f.push_back(num<R>("code4", U8, &R::code4, code4));
  f.push_back(num<R>("code5", U8, &R::code5, sameRange(0, 3)));
  f.push_back(num<R>("number5", U16, &R::number5));
  f.push_back(num<R>("number6", U8, &R::number6));
}

template <class R>
void channelBody(std::vector<Field>& f, Codes roles) {
  // Shared by kinds 153 and 198. Both numbers that follow the two codes are signed 16-bit, unlike
  // number itself, so their edges include -32768.
  f.push_back(num<R>("number", U16, &R::number));
  f.push_back(num<R>("role", U8, &R::role, roles));
  f.push_back(num<R>("secondCode", U8, &R::secondCode));
  f.push_back(num<R>("assignmentNumber", S16, &R::assignmentNumber));
  f.push_back(num<R>("namedSettingNumber", S16, &R::namedSettingNumber));
  f.push_back(txt<R>("name", &R::name));
  f.push_back(txt<R>("secondText", &R::secondText));
  arr<R>(f, "setup", U8, &R::setup);
  f.push_back(txt<R>("thirdText", &R::thirdText));
  arr<R>(f, "soundValues", U8, &R::soundValues);
  f.push_back(num<R>("value3", U8, &R::value3));
  f.push_back(num<R>("program", U8, &R::program));
  f.push_back(num<R>("bankMsb", U8, &R::bankMsb));
  f.push_back(num<R>("bankLsb", U8, &R::bankLsb));
}

// Kind 176's parameters: a count, then an index and a value per parameter.
Field plugParameters() {
  Field f;
  f.name = "paramCount, paramIndices, paramValues";
  f.lost = nullptr;
  f.draw = [](Rng& rng, int round) {
    // Round 1 uses 300 parameters, more than one byte can count: the count is stored as 2C 01 00
    // 00. At 12 bytes for each parameter the row is then 3604 bytes long.
    int n = round == 0 ? 0 : round == 1 ? 300 : std::uniform_int_distribution<int>(1, 8)(rng);
    Bytes b = le(n, 4);
    // round + i moves each parameter one step on, so in round 1 the first three doubles are edges
    // 1 to 3 and the rest random. C++ does not fix which side of the sum draws first; the
    // comparison is unaffected, as it uses the bytes kept from the draw.
    for (int i = 0; i < n; ++i) b += le(randomIn(I32, rng), 4) + doubleBytes(drawDouble(rng, round + i));
    return b;
  };
  f.stored = [](const qoDataRecord& x) {
    const auto& r = dynamic_cast<const qofDataRec176&>(x);
    Bytes b = le(r.paramCount, 4);
    // The index and value arrays are walked by the record's own count, which the line above has
    // already put in the image. A wrong count therefore shows up in the first four bytes.
    for (int i = 0; i < r.paramCount; ++i) b += le(r.paramIndices[i], 4) + doubleBytes(r.paramValues[i]);
    return b;
  };
  return f;
}

Field plugChunk() {
  Field f;
  f.name = "chunk";
  f.lost = nullptr;
  f.draw = drawBlock;
  f.stored = [](const qoDataRecord& x) {
    const auto& r = dynamic_cast<const qofDataRec176&>(x);
    // A null chunk adds no bytes after its length. The length is still written as the record holds
    // it, so a null chunk with a length above zero would differ from the drawn block.
    return le(r.chunkLength, 4) + Bytes((const char*)r.chunk, r.chunk ? r.chunkLength : 0);
  };
  return f;
}

// One block per kind, with R naming the class so that the rows read alike. A single generator
// serves the whole table in order, so adding a row changes the random values of the fields after
// it; the edge values and listed codes stay as they are.
std::vector<Kind> buildKinds() {
  std::vector<Kind> k;
  {
    using R = qofDataRec142;
    k.push_back(kind<R>("qofDataRec142", {txt<R>("editor", &R::editor), num<R>("versionMajor", S8, &R::versionMajor),
                                          num<R>("versionMinor", S8, &R::versionMinor),
                                          num<R>("thirdNumber", I32, &R::thirdNumber), txt<R>("saveStamp", &R::saveStamp)}));
  }
  {
    using R = qofDataRec143;
    k.push_back(kind<R>("qofDataRec143",
                        {txt<R>("title", &R::title), txt<R>("rightsNotice", &R::rightsNotice), txt<R>("memo", &R::memo),
                         txt<R>("lyricist", &R::lyricist), txt<R>("composer", &R::composer),
                         txt<R>("arranger", &R::arranger), num<R>("titleStyle", S8, &R::titleStyle, same({0, 1, 2})),
                         num<R>("partKeyFlag", U8, &R::partKeyFlag)}));
  }
  {
    using R = qofDataRec144;
    k.push_back(kind<R>("qofDataRec144", {num<R>("value", S8, &R::value)}));
  }
  {
    using R = qofDataRec145;
    std::vector<Field> f;
    // The narrower code lists belong to this older layout; kind 197 calls the same function with
    // one more part kind and one more line code.
    partOpening<R>(f, same({1, 2}), same({0, 1, 2}));
    f.push_back(num<R>("shown", U8, &R::shown));
    f.push_back(num<R>("played", U8, &R::played));
    f.push_back(outside("extraFlag", kNotStored));
    f.push_back(outside("spareNumber", kNotStored));
    f.push_back(outside("further", kNotStored));
    k.push_back(kind<R>("qofDataRec145", f));
  }
  {
    using R = qofDataRec146;
    k.push_back(kind<R>("qofDataRec146", {num<R>("pageIndex", I32, &R::pageIndex), outside("firstUnit", kNotStored)}));
  }
  {
    using R = qofDataRec147;
    k.push_back(kind<R>("qofDataRec147",
                        {num<R>("unitIndex", I32, &R::unitIndex), num<R>("value", I32, &R::value),
                         num<R>("mark", S8, &R::mark, same({0, 1, 2})),
                         num<R>("startBarLine", S8, &R::startBarLine, sameRange(0, 4)),
                         num<R>("endBarLine", S8, &R::endBarLine, sameRange(0, 4))}));
  }
  {
    using R = qofDataRec148;
    k.push_back(kind<R>("qofDataRec148",
                        {num<R>("itemIndex", S16, &R::itemIndex), num<R>("offset", I32, &R::offset),
                         num<R>("unit", I32, &R::unit), mem<R>("data1", &R::data1), mem<R>("data2", &R::data2),
                         mem<R>("data3", &R::data3), outside("keyword", kNotStored), outside("numbers", kNotStored),
                         outside("properties", kNotStored)}));
  }
  {
    using R = qofDataRec149;
    k.push_back(kind<R>("qofDataRec149",
                        {num<R>("tempo", I32, &R::tempo), num<R>("tempoUnit", S8, &R::tempoUnit),
                         num<R>("unitDotted", U8, &R::unitDotted), num<R>("tempoListesso", U8, &R::tempoListesso),
                         num<R>("ticksPerQuarter", S8, &R::ticksPerQuarter), num<R>("key", S8, &R::key),
                         outside("secondTempo", kNotStored), outside("flag", kNotStored), outside("texts", kNotStored)}));
  }
  {
    using R = qofDataRec150;
    // Mode is stored as 0, 1 or 2 and held as 0, 1 or -1. Code 2 is drawn as the byte 02, the
    // record holds -1, and stored looks -1 up and gives 02 again.
    std::vector<Field> f = {num<R>("number", S16, &R::number),
                            num<R>("mode", S8, &R::mode, {{0, 0}, {1, 1}, {2, -1}}), num<R>("key", S8, &R::key),
                            f64<R>("pitch", &R::pitch)};
    arr<R>(f, "cents", U8, &R::cents);
    f.push_back(txt<R>("name", &R::name));
    f.push_back(txt<R>("file", &R::file));
    k.push_back(kind<R>("qofDataRec150", f));
  }
  {
    using R = qofDataRec151;
    std::vector<Field> f;
    printOpening<R>(f);
    // No translation for the style rows, and code4 stops at 6, where kind 194 goes on to 8.
    printBody<R>(f, false, same({0, 1, 2, 3, 4, 5, 6}));
    k.push_back(kind<R>("qofDataRec151", f));
  }
  {
    using R = qofDataRec152;
    k.push_back(kind<R>("qofDataRec152", {num<R>("number", U16, &R::number), num<R>("kind", U8, &R::kind, same({0, 1, 2})),
                                          txt<R>("name", &R::name), num<R>("flag", U8, &R::flag)}));
  }
  {
    using R = qofDataRec153;
    std::vector<Field> f;
    channelBody<R>(f, sameRange(0, 3));
    arr<R>(f, "params", U8, &R::params);
    f.push_back(outside("extraText", kNotStored));
    f.push_back(outside("extraNumber", kNotStored));
    f.push_back(outside("lastText", kNotStored));
    k.push_back(kind<R>("qofDataRec153", f));
  }
  {
    using R = qofDataRec154;
    // code3 is a sign in disguise: stored 2 reads as 1 and stored 1 reads as -1. code2 is drawn
    // from 2 to 5, the values that come back unchanged.
    k.push_back(kind<R>("qofDataRec154",
                        {num<R>("number", S16, &R::number), num<R>("secondNumber", S16, &R::secondNumber),
                         num<R>("code2", S8, &R::code2, same({2, 3, 4, 5})),
                         num<R>("code3", S8, &R::code3, {{0, 0}, {2, 1}, {1, -1}}), num<R>("value", S8, &R::value),
                         num<R>("code1", U8, &R::code1), num<R>("articulation", U8, &R::articulation, same({0, 1, 2}))}));
  }
  {
    using R = qofDataRec155;
    k.push_back(kind<R>("qofDataRec155",
                        {num<R>("number", U16, &R::number), txt<R>("name", &R::name),
                         num<R>("portNumber", U8, &R::portNumber), num<R>("channelNumber", U8, &R::channelNumber),
                         outside("secondText", kNotStored), outside("numbers", kNotStored)}));
  }
  {
    using R = qofDataRec156;
    k.push_back(kind<R>("qofDataRec156", {txt<R>("name", &R::name)}));
  }
  {
    using R = qofDataRec157;
    std::vector<Field> f = {num<R>("number", S16, &R::number), num<R>("firstFlag", U8, &R::firstFlag),
                            txt<R>("deviceName", &R::deviceName), txt<R>("secondName", &R::secondName)};
    arr<R>(f, "portFlags", U8, &R::portFlags);
    f.push_back(num<R>("firstValue", S8, &R::firstValue));
    f.push_back(num<R>("secondValue", I32, &R::secondValue));
    f.push_back(num<R>("lastFlag", U8, &R::lastFlag));
    k.push_back(kind<R>("qofDataRec157", f));
  }
  {
    using R = qofDataRec158;
    k.push_back(kind<R>("qofDataRec158", {num<R>("number1", S16, &R::number1), num<R>("number2", S16, &R::number2),
                                          num<R>("value", S8, &R::value), num<R>("flag", U8, &R::flag)}));
  }
  {
    using R = qofDataRec159;
    k.push_back(kind<R>("qofDataRec159", {num<R>("number", S16, &R::number), num<R>("portNumber", S16, &R::portNumber),
                                          txt<R>("moduleName", &R::moduleName)}));
  }
  {
    using R = qofDataRec160;
    k.push_back(kind<R>("qofDataRec160", {num<R>("number", I32, &R::number), num<R>("bindingNumber", I32, &R::bindingNumber),
                                          num<R>("code", U8, &R::code), txt<R>("deviceName", &R::deviceName)}));
  }
  {
    using R = qofDataRec161;
    // The point coordinates use number with a getter because a pointer to member cannot reach a
    // member inside another member.
    k.push_back(kind<R>(
        "qofDataRec161",
        {num<R>("number", S16, &R::number), num<R>("value1", S16, &R::value1), num<R>("value2", S16, &R::value2),
         number<R>("point1.x", S16, [](const R& r) { return (long long)r.point1.x; }),
         number<R>("point1.y", S16, [](const R& r) { return (long long)r.point1.y; }), num<R>("flag1", U8, &R::flag1),
         number<R>("point2.x", S16, [](const R& r) { return (long long)r.point2.x; }),
         number<R>("point2.y", S16, [](const R& r) { return (long long)r.point2.y; }), num<R>("flag2", U8, &R::flag2),
         outside("further", kNotStored)}));
  }
  {
    using R = qofDataRec174;
    k.push_back(kind<R>("qofDataRec174", {num<R>("number", S16, &R::number), mem<R>("data", &R::data)}));
  }
  {
    using R = qofDataRec175;
    k.push_back(kind<R>("qofDataRec175",
                        {num<R>("number", S16, &R::number), txt<R>("text1", &R::text1), txt<R>("text2", &R::text2),
                         txt<R>("text3", &R::text3), txt<R>("text4", &R::text4), num<R>("value", I32, &R::value),
                         txt<R>("text6", &R::text6), outside("text5", kNotStored), outside("linkNumber", kNotStored)}));
  }
  {
    using R = qofDataRec176;
    k.push_back(kind<R>("qofDataRec176", {num<R>("number", U16, &R::number), num<R>("program", U16, &R::program),
                                          txt<R>("name", &R::name), plugChunk(), plugParameters()}));
  }
  {
    using R = qofDataRec177;
    k.push_back(kind<R>("qofDataRec177",
                        {num<R>("value", S8, &R::value, same({0, 1, 2})), num<R>("flag", U8, &R::flag)}));
  }
  {
    using R = qofDataRec178;
    k.push_back(kind<R>("qofDataRec178",
                        {txt<R>("name", &R::name), num<R>("bufferSize", I32, &R::bufferSize),
                         num<R>("sampleRate", I32, &R::sampleRate), num<R>("bits", S16, &R::bits),
                         num<R>("value", S8, &R::value)}));
  }
  {
    using R = qofDataRec179;
    k.push_back(kind<R>("qofDataRec179",
                        {txt<R>("name", &R::name), num<R>("bufferSize", I32, &R::bufferSize),
                         num<R>("sampleRate", I32, &R::sampleRate), num<R>("value1", S16, &R::value1),
                         num<R>("value2", S16, &R::value2)}));
  }
  {
    using R = qofDataRec180;
    // The rows follow the order in the file, so third comes before first and second here. Kind 181
    // holds similar values in the order first, second, third, with the byte-sized one in the
    // middle of both.
    k.push_back(kind<R>("qofDataRec180",
                        {num<R>("third", I32, &R::third), num<R>("first", S8, &R::first), num<R>("second", I32, &R::second),
                         num<R>("flag", U8, &R::flag), f64<R>("double1", &R::double1), f64<R>("double2", &R::double2),
                         outside("further", kNotStored)}));
  }
  {
    using R = qofDataRec181;
    k.push_back(kind<R>("qofDataRec181",
                        {num<R>("first", I32, &R::first), num<R>("second", S8, &R::second), num<R>("third", I32, &R::third),
                         num<R>("flag", U8, &R::flag), f64<R>("double1", &R::double1), f64<R>("double2", &R::double2),
                         outside("further", kNotStored)}));
  }
  {
    using R = qofDataRec182;
    k.push_back(kind<R>("qofDataRec182",
                        {num<R>("first", S8, &R::first), num<R>("second", I32, &R::second), num<R>("flag", U8, &R::flag),
                         f64<R>("double1", &R::double1), f64<R>("double2", &R::double2),
                         outside("further", kNotStored)}));
  }
  {
    using R = qofDataRec183;
    k.push_back(kind<R>("qofDataRec183", {f64<R>("ratio", &R::ratio)}));
  }
  {
    using R = qofDataRec184;
    k.push_back(kind<R>("qofDataRec184",
                        {num<R>("number", S16, &R::number), txt<R>("name", &R::name), num<R>("value1", S16, &R::value1),
                         num<R>("value2", S16, &R::value2), num<R>("flag", U8, &R::flag), f64<R>("double1", &R::double1),
                         f64<R>("double2", &R::double2), f64<R>("double3", &R::double3),
                         txt<R>("secondText", &R::secondText)}));
  }
  {
    using R = qofDataRec185;
    k.push_back(kind<R>("qofDataRec185",
                        {num<R>("number", S16, &R::number), num<R>("value", S8, &R::value),
                         f64<R>("doubleValue", &R::doubleValue), num<R>("switchValue", S8, &R::switchValue, same({0, 1}))}));
  }
  {
    using R = qofDataRec192;
    // The version byte leads the record and is written as a constant, while the spare byte closes
    // it. Both must be in the image: without the first, tempo would start one byte early.
    k.push_back(kind<R>(
        "qofDataRec192",
        {fixedByte("version", 0, kVersion), num<R>("tempo", I32, &R::tempo), num<R>("tempoUnit", S8, &R::tempoUnit),
         num<R>("unitDotted", U8, &R::unitDotted), num<R>("tempoListesso", U8, &R::tempoListesso),
         num<R>("ticksPerQuarter", S8, &R::ticksPerQuarter), num<R>("key", S8, &R::key),
         num<R>("repeatMethod", S8, &R::repeatMethod, same({0, 1})), fixedByte("spare byte", 0, kDropped),
         outside("secondTempo", kNotStored), outside("flag", kNotStored), outside("texts", kNotStored)}));
  }
  {
    using R = qofDataRec193;
    k.push_back(kind<R>("qofDataRec193", {fixedByte("version", 0, kVersion), txt<R>("text", &R::text)}));
  }
  {
    using R = qofDataRec194;
    // Version 6 decides how much the walk has to supply: the rows after printBody, from switch2 to
    // firstFlag, are part of this image and would be left unread or missing under a version that
    // does not match them.
    std::vector<Field> f = {fixedByte("version", 6, kVersion)};
    printOpening<R>(f);
    f.push_back(num<R>("option3", U8, &R::option3));
    f.push_back(num<R>("size3", U16, &R::size3));
    f.push_back(num<R>("option4", U8, &R::option4));
    printBody<R>(f, true, sameRange(0, 8));
    f.push_back(num<R>("switch2", U8, &R::switch2, same({0, 1})));
    f.push_back(num<R>("option2", U8, &R::option2));
    f.push_back(num<R>("size2", U16, &R::size2));
    f.push_back(num<R>("option8", U8, &R::option8));
    f.push_back(num<R>("number3", U8, &R::number3));
    f.push_back(num<R>("number4", U8, &R::number4));
    f.push_back(dec<R>("decimal6", &R::decimal6));
    f.push_back(num<R>("switch6", U8, &R::switch6));
    f.push_back(dec<R>("decimal7", &R::decimal7));
    f.push_back(num<R>("switch7", U8, &R::switch7));
    f.push_back(num<R>("switch8", U8, &R::switch8));
    f.push_back(txt<R>("styleName", &R::styleName));
    f.push_back(num<R>("firstFlag", U8, &R::firstFlag));
    k.push_back(kind<R>("qofDataRec194", f));
  }
  {
    using R = qofDataRec195;
    // itemType is stored as an index of the code table and held as a type code, so the pairs from
    // itemIndexes are used for it. The two data blocks at the end carry their own lengths.
    k.push_back(kind<R>("qofDataRec195",
                        {fixedByte("version", 0, kVersion), num<R>("itemType", S16, &R::itemType, itemIndexes()),
                         num<R>("partIndex", I32, &R::partIndex), num<R>("startBar", I32, &R::startBar),
                         num<R>("endBar", I32, &R::endBar), num<R>("startPos", I32, &R::startPos),
                         num<R>("endPos", I32, &R::endPos), num<R>("startRow", S8, &R::startRow),
                         num<R>("endRow", S8, &R::endRow), mem<R>("data1", &R::data1), mem<R>("data2", &R::data2)}));
  }
  {
    using R = qofDataRec196;
    k.push_back(kind<R>("qofDataRec196",
                        {fixedByte("version", 0, kVersion), txt<R>("name", &R::name), f64<R>("ratio", &R::ratio)}));
  }
  {
    using R = qofDataRec197;
    std::vector<Field> f = {fixedByte("version", 1, kVersion)};
    partOpening<R>(f, same({1, 2, 3}), same({0, 1, 2, 3}));
    f.push_back(num<R>("chordOctave", S8, &R::chordOctave));
    f.push_back(num<R>("shown", U8, &R::shown));
    f.push_back(num<R>("played", U8, &R::played));
    // A rotated mapping: stored 4 is held as 1, and stored 1, 2 and 3 are held as 2, 3 and 4. Only
    // 0 is the same on both sides, so a reader that skipped the translation would fail in round 1.
    f.push_back(num<R>("staffKind", U8, &R::staffKind, {{0, 0}, {1, 2}, {2, 3}, {3, 4}, {4, 1}}));
    f.push_back(num<R>("firstCode", U8, &R::firstCode, sameRange(0, 18)));
    f.push_back(num<R>("instrumentCode", U16, &R::instrumentCode, sameRange(0, 192)));
    f.push_back(outside("extraFlag", kNotStored));
    f.push_back(outside("sourceNumber", kNotStored));
    f.push_back(outside("instrumentRef", kNotStored));
    k.push_back(kind<R>("qofDataRec197", f));
  }
  {
    using R = qofDataRec198;
    std::vector<Field> f = {fixedByte("version", 1, kVersion)};
    channelBody<R>(f, sameRange(0, 3));
    // Pairs of name and member pointer for 22 single bytes in a row. The order of this list is the
    // order in the record, and neighbours have the same width, so a swapped pair is caught by
    // differing values and not by a shift.
    const std::pair<const char*, unsigned char R::*> bytes[] = {
        {"bendRange", &R::bendRange}, {"volume", &R::volume},         {"reverbSend", &R::reverbSend},
        {"chorusSend", &R::chorusSend}, {"delaySend", &R::delaySend}, {"fourthSend", &R::fourthSend},
        {"pan", &R::pan},               {"expression", &R::expression}, {"modulation", &R::modulation},
        {"accent", &R::accent},         {"spareByte", &R::spareByte},   {"cutoff", &R::cutoff},
        {"resonance", &R::resonance},   {"attack", &R::attack},         {"decay", &R::decay},
        {"release", &R::release},       {"vibRate", &R::vibRate},       {"vibDepth", &R::vibDepth},
        {"vibDelay", &R::vibDelay},     {"detune", &R::detune},         {"insertion", &R::insertion},
        {"equaliser", &R::equaliser}};
    for (const auto& b : bytes) f.push_back(num<R>(b.first, U8, b.second));
    arr<R>(f, "fourBytes", U8, &R::fourBytes);
    f.push_back(num<R>("value4", U8, &R::value4));
    arr<R>(f, "surround", U8, &R::surround);
    arr<R>(f, "breathFoot", U8, &R::breathFoot);
    arr<R>(f, "toneVar", U8, &R::toneVar);
    f.push_back(outside("fourthText", kNotStored));
    k.push_back(kind<R>("qofDataRec198", f));
  }
  {
    using R = qofDataRec199;
    // Lays out the fields of kind 157 behind a version byte, with one more text at the end.
    std::vector<Field> f = {fixedByte("version", 2, kVersion), num<R>("number", S16, &R::number),
                            num<R>("firstFlag", U8, &R::firstFlag), txt<R>("deviceName", &R::deviceName),
                            txt<R>("secondName", &R::secondName)};
    arr<R>(f, "portFlags", U8, &R::portFlags);
    f.push_back(num<R>("firstValue", S8, &R::firstValue));
    f.push_back(num<R>("secondValue", I32, &R::secondValue));
    f.push_back(num<R>("lastFlag", U8, &R::lastFlag));
    f.push_back(txt<R>("text", &R::text));
    f.push_back(outside("linkNumber", kNotStored));
    k.push_back(kind<R>("qofDataRec199", f));
  }
  {
    using R = qofDataRec231;
    k.push_back(kind<R>("qofDataRec231",
                        {fixedByte("version", 1, kVersion), num<R>("number", U16, &R::number),
                         num<R>("kind", U8, &R::kind, same({0, 1, 2})), txt<R>("name", &R::name),
                         num<R>("flag", U8, &R::flag), num<R>("firstCode", U8, &R::firstCode, sameRange(0, 18)),
                         num<R>("secondCode", U16, &R::secondCode, sameRange(0, 192))}));
  }
  {
    using R = qofDataRec232;
    // Holds the fields of kind 143 in the same order, with a version byte in front and a 32-bit
    // bar count behind them.
    k.push_back(kind<R>("qofDataRec232",
                        {fixedByte("version", 0, kVersion), txt<R>("title", &R::title),
                         txt<R>("rightsNotice", &R::rightsNotice), txt<R>("memo", &R::memo),
                         txt<R>("lyricist", &R::lyricist), txt<R>("composer", &R::composer),
                         txt<R>("arranger", &R::arranger), num<R>("titleStyle", S8, &R::titleStyle, same({0, 1, 2})),
                         num<R>("partKeyFlag", U8, &R::partKeyFlag), num<R>("barCount", I32, &R::barCount),
                         outside("answerText", kNotStored)}));
  }
  return k;
}

// Built on the first call and kept for the whole run. Tests hold pointers to its rows, so the
// vector must stay unchanged once it has been made.
const std::vector<Kind>& kinds() {
  static const std::vector<Kind> all = buildKinds();
  return all;
}

// Writes the bytes it holds: a record of any kind as the table writes it.
class ImageRecord : public qoDataRecord {
public:
  explicit ImageRecord(Bytes bytes) : m_bytes(bytes) {}
  // writeRaw returns 0 on success and write reports success as true, hence the comparison.
  bool write(qoFsFmt& s) const override { return s.writeRaw(m_bytes.data(), (int)m_bytes.size()) == 0; }

private:
  Bytes m_bytes;
};

// One record's serial bytes, field by field.
std::vector<Bytes> drawRecord(const Kind& k, Rng& rng, int round) {
  // The parts are kept apart rather than joined at once, so the later comparison can go row by row
  // and name the field that differs.
  std::vector<Bytes> parts;
  for (const Field& f : k.fields) parts.push_back(f.draw(rng, round));
  return parts;
}

// The mirror of drawRecord: same rows, same order, so index i of both results is the same field.
std::vector<Bytes> storedRecord(const Kind& k, const qoDataRecord& r) {
  std::vector<Bytes> parts;
  for (const Field& f : k.fields) parts.push_back(f.stored(r));
  return parts;
}

Bytes joined(const std::vector<Bytes>& parts) {
  Bytes b;
  for (const Bytes& p : parts) b += p;
  return b;
}

std::vector<int> codeList() {
  std::vector<int> codes;
  for (const Kind& k : kinds()) codes.push_back(k.code);
  // save and load receive a bare pointer with no count, and the list is closed by this 0. The
  // array for kind 143 further down ends the same way.
  codes.push_back(0);
  return codes;
}

// Fifteen characters and the NUL make the 16 bytes that the save and load calls pass as the
// length. A text of another length needs that number changed too.
const char kMagic[] = "QOMV-ROUND-TRIP";
// Number fields get four edge rounds and four random ones. It is also the number of records per
// kind that the load must give back.
const int kRounds = 8;

// The table and the store agree: each of the store's coded kinds has one
// row, and each code makes a record of the row's class.
// A kind added to the store without a row fails here.
TEST(qofRoundTripRecords, TableHasARowForEveryKindTheStoreMakes) {
  const int codedKinds = qofData::kCodedKindCount;
  ASSERT_EQ((int)kinds().size(), codedKinds);
  for (int i = 0; i < codedKinds; ++i) {
    // Counts the rows for this code instead of stopping at the first, so a code listed twice fails
    // as well as a code left out.
    int rows = 0;
    for (const Kind& k : kinds()) rows += k.code == qofData::kCodedKinds[i] ? 1 : 0;
    EXPECT_EQ(rows, 1) << "kind " << qofData::kCodedKinds[i];
  }
  qofData store;
  int made = 0;
  // Probes well beyond the codes in the table. prototype gives null where the store has no kind,
  // and those codes are skipped.
  for (int code = -1; code <= 300; ++code) {
    std::unique_ptr<qoDataRecord> r(store.prototype(code));
    if (!r) continue;
    ++made;
    const Kind* row = nullptr;
    for (const Kind& k : kinds())
      if (k.code == code) row = &k;
    // Has to be an ASSERT: row is dereferenced on the next line.
    ASSERT_NE(row, nullptr) << "kind " << code << " has no row";
    std::unique_ptr<qoDataRecord> own(row->make());
    // typeid of the dereferenced pointers gives the class of the object itself, not the declared
    // base class, so a code that made a neighbouring record class is caught.
    EXPECT_EQ(typeid(*r), typeid(*own)) << code;
  }
  // Guards the other direction: a row whose code the store does not make in the probed range
  // leaves made below the number of rows.
  EXPECT_EQ(made, (int)kinds().size());
}

// Every field through a typed-record file and back, eight records a kind.
TEST(qofRoundTripRecords, EveryFieldOfEveryKindComesBackAndWritesTheSameBytes) {
  Rng rng(72);
  // By kind code, then round, then row. The drawn bytes are kept because they, not the file, are
  // what each field is compared with.
  std::map<int, std::vector<std::vector<Bytes>>> drawn;
  std::string first = tempFilePath("qofRoundTripRecords", "first.dat");
  std::string second = tempFilePath("qofRoundTripRecords", "second.dat");
  std::vector<int> codes = codeList();
  {
    qofData out;
    for (const Kind& k : kinds())
      for (int round = 0; round < kRounds; ++round) {
        drawn[k.code].push_back(drawRecord(k, rng, round));
        // The store is given finished bytes, so no record class takes part in writing the first
        // file. What is tested on the way back is the reading.
        out.listOrCreate(k.code)->append(new ImageRecord(joined(drawn[k.code].back())));
      }
    // 8 and 14 are the major and minor version; load returns them through its two pointers.
    ASSERT_TRUE(out.save(first.c_str(), 16, kMagic, 8, 14, codes.data()));
  }
  qofData in;
  int major = 0, minor = 0;
  ASSERT_TRUE(in.load(first.c_str(), 16, kMagic, &major, &minor, codes.data()));
  qofData again;
  int fields = 0, kept = 0, lost = 0;
  for (const Kind& k : kinds()) {
    SCOPED_TRACE(k.className);
    qoDataRecordList* l = in.list(k.code);
    // Both checks must stop the test: the loop below calls at for each round and relies on the
    // list being there and holding kRounds records.
    ASSERT_TRUE(l);
    ASSERT_EQ(l->count(), kRounds);
    for (int round = 0; round < kRounds; ++round) {
      // The store is expected to keep the order of the file, so record number round is compared
      // with the bytes drawn in that round.
      std::vector<Bytes> back = storedRecord(k, *l->at(round));
      for (size_t i = 0; i < k.fields.size(); ++i)
        EXPECT_EQ(back[i], drawn[k.code][round][i]) << k.fields[i].name << " in round " << round;
      // Built from what the record gave back, not from what was drawn. The second file therefore
      // equals the first only if each field survived the reading.
      again.listOrCreate(k.code)->append(new ImageRecord(joined(back)));
    }
    // Kept-out rows are still in the comparison above, where they match by construction. Here they
    // are taken out of the totals, so that the report counts just the fields that prove something.
    int kindLost = 0;
    for (const Field& f : k.fields) kindLost += f.lost ? 1 : 0;
    printf("kind %d %s: %d fields, %d kept out\n", k.code, k.className, (int)k.fields.size() - kindLost, kindLost);
    for (const Field& f : k.fields)
      if (f.lost) printf("    %s: %s\n", f.name.c_str(), f.lost);
    fields += (int)k.fields.size();
    lost += kindLost;
  }
  kept = fields - lost;
  printf("record kinds: %d of %d, fields compared: %d, kept out: %d\n", (int)kinds().size(), (int)qofData::kCodedKindCount,
         kept, lost);
  ASSERT_TRUE(again.save(second.c_str(), 16, kMagic, 8, 14, codes.data()));
  // Compares the whole files, so the magic, the version and the store's own framing must agree as
  // well as the record contents.
  EXPECT_EQ(bytesOf(first), bytesOf(second));
  // Reached when the ASSERT checks above have held. One that fails returns earlier and leaves the
  // two files in place.
  remove(first.c_str());
  remove(second.c_str());
}

// Kind 143 is the one kind with a writer: the store writes what it read
// through the record's own write, byte for byte as the file held it.
TEST(qofRoundTripRecords, Kind143WritesBackWhatItRead) {
  const Kind* row = nullptr;
  for (const Kind& k : kinds())
    if (k.code == 143) row = &k;
  ASSERT_TRUE(row);
  Rng rng(143);
  std::string first = tempFilePath("qofRoundTripRecords", "143a.dat");
  std::string second = tempFilePath("qofRoundTripRecords", "143b.dat");
  // Just this kind, closed by 0, so the files hold nothing but the eight records of kind 143.
  const int codes[] = {143, 0};
  {
    qofData out;
    for (int round = 0; round < kRounds; ++round)
      out.listOrCreate(143)->append(new ImageRecord(joined(drawRecord(*row, rng, round))));
    ASSERT_TRUE(out.save(first.c_str(), 16, kMagic, 8, 14, codes));
  }
  qofData in;
  int major = 0, minor = 0;
  ASSERT_TRUE(in.load(first.c_str(), 16, kMagic, &major, &minor, codes));
  // The version found while loading is passed on instead of repeating 8 and 14, so the header
  // depends on what load really returned. The records in this store are real ones, not
  // ImageRecords, so their own write makes the bytes.
  ASSERT_TRUE(in.save(second.c_str(), 16, kMagic, major, minor, codes));
  EXPECT_EQ(bytesOf(first), bytesOf(second));
  remove(first.c_str());
  remove(second.c_str());
}

// ---- Container sections ----
// A section's fields are set on the program's object, written by the
// section's writer, read into a fresh object and written again.

template <class T>
struct ObjField {
  // Unlike a Field, a row here knows nothing of the serial form. Bytes are the business of the
  // section's writer, and a row just changes and prints one value of the object.
  std::string name;
  std::function<void(T&, Rng&, int)> set;
  // The field as text, to compare the object read with the one written.
  std::function<std::string(const T&)> show;
  // Null for a field that must come back. walkSection neither sets nor compares a row with a
  // reason, and lists it in the report instead.
  const char* lost;
};

template <class T>
struct Section {
  const char* name;
  // Set from first to last. A row that makes list elements has to come before the rows that fill
  // them, or the values would go into elements that are then thrown away.
  std::vector<ObjField<T>> fields;
  // Both functions return 0 for success, and walkSection stops at anything else.
  std::function<int(qoByteBuffer&, const T&)> write;
  std::function<int(qoMemReader&, T&)> read;
  // Gets a fresh object ready before it is filled or read into.
  std::function<void(T&)> prepare;
};

// When codes are given, low and high are ignored; the rows that use codes pass 0 and 0 for them.
int drawInt(Rng& rng, int round, int low, int high, const std::vector<int>& codes) {
  if (!codes.empty())
    return codes[round < (int)codes.size() ? round
                                           : std::uniform_int_distribution<size_t>(0, codes.size() - 1)(rng)];
  std::vector<long long> e = {0, high, low, 256, 255};
  std::vector<int> in;
  // Keeps the edges that fit the range, in this order. For 1 to 200 that leaves 200 and 1, so
  // rounds 0 and 1 take them and random numbers start at round 2; for 8 to 12 it leaves 12 and 8.
  for (long long v : e)
    if (v >= low && v <= high) in.push_back((int)v);
  if (round < (int)in.size()) return in[round];
  return std::uniform_int_distribution<int>(low, high)(rng);
}

// Texts of a section: empty, the longest the field holds, Shift-JIS with
// 0x5C trail bytes, then random bytes without NUL.
std::string drawObjText(Rng& rng, int round, int longest) {
  if (round == 0) return "";
  if (round == 1) return std::string(longest, 'W');
  if (round == 2) return std::string("\x95\x5C\x83\x5C\x94\x5C\\ \x8F\x5C", 10);
  // The limit of 40 keeps random texts short, and min keeps them within a field that holds less.
  int n = std::uniform_int_distribution<int>(1, std::min(40, longest))(rng);
  std::string b;
  // Zero is left out because the callers hand the result on through c_str, where the first zero
  // byte would end the text.
  for (int i = 0; i < n; ++i) b += (char)std::uniform_int_distribution<int>(1, 255)(rng);
  return b;
}

void drawDecimal(qoDecimal& d, Rng& rng, int round) {
  const int places[] = {0, 9, 2, 5};
  const int mantissas[] = {0, INT_MAX, INT_MIN, 256};
  d.setDecimals(round < 4 ? places[round] : std::uniform_int_distribution<int>(0, 9)(rng));
  // Assigned after setDecimals, so the mantissa ends up as the drawn number whatever that call
  // does to it.
  d.mantissa = round < 4 ? mantissas[round] : (int)randomIn(I32, rng);
}

std::string showDecimal(const qoDecimal& d) {
  // Shows the two parts and not the value they stand for, so 1:10 and 0:1 count as different
  // although both mean one.
  return std::to_string(d.decimals) + ":" + std::to_string(d.mantissa);
}

std::string showText(const qoStr& s) {
  return std::string(s.text(), s.length());
}

template <class T, class V>
ObjField<T> objInt(std::string name, std::function<V&(T&)> at, int low, int high, std::vector<int> codes = {}) {
  // One accessor serves both setting and showing, so it returns a reference and needs a non-const
  // object. The const_cast in show is harmless as long as accessors just pick out a member and
  // change nothing.
  return {name, [=](T& t, Rng& rng, int round) { at(t) = (V)drawInt(rng, round, low, high, codes); },
          [=](const T& t) { return std::to_string((long long)at(const_cast<T&>(t))); }, nullptr};
}

template <class T>
ObjField<T> objText(std::string name, std::function<qoStr&(T&)> at, int longest) {
  // The text goes through c_str, so its length is found by its NUL. This is why drawObjText may
  // not produce zero bytes.
  return {name, [=](T& t, Rng& rng, int round) { at(t) = qoStr(drawObjText(rng, round, longest).c_str()); },
          [=](const T& t) { return showText(at(const_cast<T&>(t))); }, nullptr};
}

template <class T>
ObjField<T> objDec(std::string name, std::function<qoDecimal&(T&)> at) {
  return {name, [=](T& t, Rng& rng, int round) { drawDecimal(at(t), rng, round); },
          [=](const T& t) { return showDecimal(at(const_cast<T&>(t))); }, nullptr};
}

template <class T>
ObjField<T> objLost(std::string name, const char* reason) {
  // Both functions do nothing; they are there so that a copied or lifted row can still be called.
  return {name, [](T&, Rng&, int) {}, [](const T&) { return std::string(); }, reason};
}

// Where two byte images part: "" when they are the same, else the offset
// and a few bytes of each from there.
std::string firstDifference(const std::string& a, const std::string& b) {
  if (a == b) return "";
  // Stops at the first differing byte or at the end of the shorter image. If one image is the
  // start of the other, the offset is the shorter size and that side prints no bytes.
  size_t i = 0;
  while (i < a.size() && i < b.size() && a[i] == b[i]) ++i;
  auto hex = [i](const std::string& s) {
    std::string out;
    for (size_t k = i; k < s.size() && k < i + 12; ++k) {
      char h[4];
      // Two digits, a space and the NUL fill the four characters. Without the cast a byte such as
      // 0x95 would be a negative char on many compilers and would print as ffffff95.
      snprintf(h, sizeof h, "%02x ", (unsigned char)s[k]);
      out += h;
    }
    return out;
  };
  return "sizes " + std::to_string(a.size()) + " and " + std::to_string(b.size()) + ", first difference at " +
         std::to_string(i) + ": " + hex(a) + "| " + hex(b);
}

template <class T>
void walkSection(const Section<T>& s, int rounds) {
  // The seed is set anew for each section, so a section draws the same values whichever tests ran
  // before it.
  Rng rng(72);
  int lost = 0;
  for (const auto& f : s.fields) lost += f.lost ? 1 : 0;
  for (int round = 0; round < rounds; ++round) {
    SCOPED_TRACE(std::string(s.name) + " round " + std::to_string(round));
    T a;
    // prepare may be left empty, as the title block does, and calling an empty std::function would
    // throw.
    if (s.prepare) s.prepare(a);
    for (const auto& f : s.fields)
      if (!f.lost) f.set(a, rng, round);
    qoByteBuffer first;
    // An ASSERT here leaves walkSection but not the test that called it, so the caller still goes
    // on to destroy its globals.
    ASSERT_EQ(s.write(first, a), 0);
    T b;
    // The second object gets the same preparation as the first but none of the drawn values.
    // Whatever matches later must have come through the bytes.
    if (s.prepare) s.prepare(b);
    qoMemReader in(first.data, first.size);
    ASSERT_EQ(s.read(in, b), 0);
    // The reader must use up the whole image. Bytes left over mean that the writer stores
    // something the reader skips.
    EXPECT_EQ(in.position, in.size);
    for (const auto& f : s.fields) {
      if (f.lost) continue;
      // Written field first, read field second in meaning, though b stands first in the call: in a
      // failure message the left value is what was read.
      EXPECT_EQ(f.show(b), f.show(a)) << f.name;
    }
    qoByteBuffer second;
    ASSERT_EQ(s.write(second, b), 0);
    // Catches what the rows cannot: a stored value with no row here still has to be written the
    // same after reading. The comparison is with "", so a failure prints the offset and the bytes
    // around it.
    EXPECT_EQ(firstDifference(std::string((const char*)second.data, second.size),
                              std::string((const char*)first.data, first.size)),
              "");
  }
  printf("section %s: %d fields, %d kept out\n", s.name, (int)s.fields.size() - lost, lost);
  for (const auto& f : s.fields)
    if (f.lost) printf("    %s: %s\n", f.name.c_str(), f.lost);
}

// The texts of a font description as the codec base stores them.
template <class T>
void fontFields(std::vector<ObjField<T>>& f, std::string name, std::function<qoFontSpec&(T&)> at) {
  // Each accessor is built on at, so the same rows serve a font in a title text and one in the
  // print layout's array.
  f.push_back(objText<T>(name + ".face", [=](T& t) -> qoStr& { return at(t).face; }, 255));
  f.push_back(objInt<T, int>(name + ".points", [=](T& t) -> int& { return at(t).points; }, -32768, 32767));
  // Weight and character set are drawn from two values each and the style bytes from 0 and 1,
  // since other numbers are not expected to come back as they were.
  f.push_back(objInt<T, int>(name + ".weight", [=](T& t) -> int& { return at(t).weight; }, 0, 0, {0, 700}));
  f.push_back(objInt<T, int>(name + ".charSet", [=](T& t) -> int& { return at(t).charSet; }, 0, 0, {0, 128}));
  f.push_back(objInt<T, unsigned char>(name + ".italic", [=](T& t) -> unsigned char& { return at(t).italic; }, 0, 0,
                                       {0, 1}));
  f.push_back(objInt<T, unsigned char>(name + ".underline", [=](T& t) -> unsigned char& { return at(t).underline; },
                                       0, 0, {0, 1}));
  f.push_back(objInt<T, unsigned char>(name + ".strikeOut", [=](T& t) -> unsigned char& { return at(t).strikeOut; },
                                       0, 0, {0, 1}));
}

// A row's texts: the count first, then each field of every text of the row
// (a field of a list is set on each element and shown for all of them).
void titleRowFields(std::vector<ObjField<qocTitleBlock>>& f, std::string name, qocTitleRow qocTitleBlock::*row) {
  using T = qocTitleBlock;
  f.push_back({name + ".texts",
               [=](T& t, Rng& rng, int round) {
                 qocTitleRow& r = t.*row;
                 // The row is emptied and filled with new texts in each round, so the rows after
                 // this one start from default texts and not from an earlier round's values.
                 r.clearTexts();
                 int n = round == 0 ? 0 : round == 1 ? 6 : std::uniform_int_distribution<int>(1, 3)(rng);
                 for (int i = 0; i < n; ++i) r.append(new qocTitleText());
               },
               [=](const T& t) { return std::to_string((t.*row).count()); }, nullptr});
  // Each text field as a field of the block over all of the row's texts.
  std::vector<ObjField<qocTitleText>> each;
  each.push_back(objText<qocTitleText>("text", [](qocTitleText& x) -> qoStr& { return x.text; }, 255));
  each.push_back(objDec<qocTitleText>("spaceAbove", [](qocTitleText& x) -> qoDecimal& { return x.spaceAbove; }));
  each.push_back(objDec<qocTitleText>("spaceBelow", [](qocTitleText& x) -> qoDecimal& { return x.spaceBelow; }));
  each.push_back(objInt<qocTitleText, int>("spaceAbovePx", [](qocTitleText& x) -> int& { return x.spaceAbovePx; },
                                           INT_MIN, INT_MAX));
  each.push_back(objInt<qocTitleText, int>("spaceBelowPx", [](qocTitleText& x) -> int& { return x.spaceBelowPx; },
                                           INT_MIN, INT_MAX));
  fontFields<qocTitleText>(each, "font", [](qocTitleText& x) -> qoFontSpec& { return x.font; });
  // e is a reference, yet [=] copies the object it refers to, so the lambdas stay valid after the
  // local vector each is gone.
  for (const auto& e : each)
    f.push_back({name + ".texts[]." + e.name,
                 [=](T& t, Rng& rng, int round) {
                   // Adding i gives neighbouring texts different values: in round 1 the first
                   // takes edge 1 and the second edge 2. Texts that changed places would therefore
                   // show.
                   for (int i = 0; i < (t.*row).count(); ++i) e.set(*(t.*row).textAt(i), rng, round + i);
                 },
                 [=](const T& t) {
                   std::string all;
                   // The bar marks where one element ends, so that a value which slid from one
                   // text into the next gives a different string in nearly any case.
                   for (int i = 0; i < (t.*row).count(); ++i) all += e.show(*(t.*row).textAt(i)) + "|";
                   return all;
                 },
                 nullptr});
  f.push_back(objLost<T>(name + ".texts[].size", "measured on the device, not stored"));
  f.push_back(objInt<T, int>(name + ".verticalPlacement", [=](T& t) -> int& { return (t.*row).verticalPlacement; }, 0,
                             0, {0, 1, 2}));
  // 0 and 3 mean centred as 4 does and come back as 4.
  f.push_back(
      objInt<T, int>(name + ".alignment", [=](T& t) -> int& { return (t.*row).alignment; }, 0, 0, {1, 2, 4}));
  f.push_back(objDec<T>(name + ".topMargin", [=](T& t) -> qoDecimal& { return (t.*row).topMargin; }));
  f.push_back(objDec<T>(name + ".gap", [=](T& t) -> qoDecimal& { return (t.*row).gap; }));
  f.push_back(
      objInt<T, int>(name + ".topMarginPx", [=](T& t) -> int& { return (t.*row).topMarginPx; }, INT_MIN, INT_MAX));
  f.push_back(objInt<T, int>(name + ".gapPx", [=](T& t) -> int& { return (t.*row).gapPx; }, INT_MIN, INT_MAX));
  f.push_back(objLost<T>(name + ".widthPx, heightPx", "computed from the measured texts, not stored"));
}

Section<qocTitleBlock> titleSection() {
  using T = qocTitleBlock;
  Section<T> s;
  s.name = "title block";
  s.fields.push_back(objText<T>("name", [](T& t) -> qoStr& { return t.name; }, 255));
  // The four rows of the block have the same type and differ just in the member pointer, so one
  // function describes them. The prefix keeps their names apart in messages.
  titleRowFields(s.fields, "titleRow", &T::titleRow);
  titleRowFields(s.fields, "leftRow", &T::leftRow);
  titleRowFields(s.fields, "centreRow", &T::centreRow);
  titleRowFields(s.fields, "rightRow", &T::rightRow);
  // A new codec for each call, so no state can pass from the writing to the reading.
  s.write = [](qoByteBuffer& out, const T& t) { return qofTitleBlockCodec().writeTitleBlock(out, t); };
  s.read = [](qoMemReader& in, T& t) { return qofTitleBlockCodec().readTitleBlock(in, t); };
  return s;
}

// A field of a part of T, as a field of T.
template <class T, class U>
ObjField<T> lift(const ObjField<U>& f, std::string prefix, std::function<U&(T&)> at) {
  // Goes through at to reach the part, then uses the part's own row. The reason is passed on too,
  // so a field kept out of the part is also kept out of the whole.
  return {prefix + f.name, [=](T& t, Rng& rng, int round) { f.set(at(t), rng, round); },
          [=](const T& t) { return f.show(at(const_cast<T&>(t))); }, f.lost};
}

// These macros expect T to name the object type where they are used. The field is pasted after t.,
// so a nested member such as redrawTiming.mode works, and its text becomes the row's name.
#define RT_BYTE(field) objInt<T, unsigned char>(#field, [](T& t) -> unsigned char& { return t.field; }, 0, 255)
// The arguments after high are the permitted codes, and low and high are then ignored. RT_INT(x,
// 0, 0, 1, 2) draws 1 and 2, while RT_INT(x, 0, 0, 0, 1, 2) also draws 0: the first two zeros are
// the unused range, the third is a code.
#define RT_INT(field, low, high, ...) \
  objInt<T, int>(#field, [](T& t) -> int& { return t.field; }, low, high, std::vector<int>{__VA_ARGS__})
#define RT_DEC(field) objDec<T>(#field, [](T& t) -> qoDecimal& { return t.field; })
#define RT_TEXT(field, longest) objText<T>(#field, [](T& t) -> qoStr& { return t.field; }, longest)

Section<qocPrintLayout> printLayoutSection() {
  using T = qocPrintLayout;
  Section<T> s;
  s.name = "print layout";
  auto& f = s.fields;
  // Here the order is free, since the codec decides the layout. titleMode draws 1 to 4 and has no
  // 0, unlike the position and placement rows after it.
  f = {RT_DEC(staffHeight), RT_DEC(topDistanceTitlePage), RT_DEC(topDistance), RT_DEC(bottomDistance),
       RT_DEC(firstSystemIndent), RT_BYTE(barsPerSystemFixed), RT_INT(barsPerSystem, 0, 65535),
       RT_BYTE(systemsPerPageFixed), RT_INT(systemsPerPage, 0, 65535), RT_BYTE(alignLastBar),
       RT_INT(titleMode, 0, 0, 1, 2, 3, 4), RT_TEXT(titleText, 255), RT_TEXT(rightsText, 255), RT_BYTE(showPartNames),
       RT_INT(pageNumberPosition, 0, 0, 0, 1, 2, 3, 4), RT_TEXT(text1, 255), RT_INT(text1Position, 0, 0, 0, 1, 2, 3, 4),
       RT_TEXT(text2, 255), RT_INT(text2Position, 0, 0, 0, 1, 2, 3, 4), RT_INT(barNumberPlacement, 0, 0, 0, 1, 2, 3, 4),
       RT_INT(paper, 0, 0, 0, 1, 2, 3, 4), objInt<T, unsigned char>("portrait", [](T& t) -> unsigned char& { return t.portrait; }, 0, 0, {0, 1}),
       RT_INT(pageLayoutMethod, 0, 0, 0, 1, 2, 3),
       RT_BYTE(gutterOn), RT_DEC(gutterWidth), RT_DEC(topMargin), RT_DEC(bottomMargin), RT_DEC(leftMargin),
       RT_DEC(rightMargin), RT_INT(firstPageNumber, 0, 65535), RT_BYTE(addFinalBarLine), RT_BYTE(wholeRestsInEmptyBars),
       RT_BYTE(showTempo), RT_BYTE(showChordNames), RT_BYTE(showOrnaments), RT_BYTE(showDynamics),
       RT_BYTE(showTechniqueWords), RT_BYTE(showTechniqueTexts), RT_BYTE(showMemoSymbols), RT_BYTE(showPedalMarks),
       RT_INT(spareFlag, 0, 0, 0, 1), RT_INT(spareCode, 0, 0, 0, 1, 2, 3, 4, 5, 6, 7, 8),
       RT_INT(resolutionPreset, 0, 0, 0, 1, 2, 3), RT_INT(bitmapDpi, 0, 65535), RT_INT(oversampling, 0, 255),
       RT_INT(dynamicsBelow, 0, 0, 0, 1), RT_BYTE(firstSystemOwnCount), RT_INT(firstSystemBars, 0, 65535),
       RT_INT(referenceNoteMethod, 0, 0, 0, 1, 2, 3), RT_INT(referenceNote, 0, 255), RT_INT(tupletReference, 0, 255),
       RT_DEC(lineSpacing), RT_BYTE(lineSpacingFixed), RT_DEC(systemSpacing), RT_BYTE(systemSpacingFixed),
       RT_BYTE(justifyToBottom), RT_TEXT(symbolFont, 255), RT_BYTE(settingsMade), RT_BYTE(considerTitleHeight),
       RT_DEC(barMinimumWidth), RT_BYTE(hideRestingParts), RT_BYTE(firstBarOwnMinimum), RT_DEC(firstBarMinimumWidth),
       RT_INT(barNumberCounting, 0, 0, 0, 1, 2, 3), RT_DEC(noteSpacing), RT_DEC(symbolGap),
       RT_TEXT(pageNumberFormat, 255), RT_DEC(minimumNoteSpacing), RT_BYTE(evenSpacing)};
  for (int i = 0; i < 6; ++i)
    f.push_back(objInt<T, unsigned char>("fixedSize[" + std::to_string(i) + "]",
                                         [i](T& t) -> unsigned char& { return t.fixedSize[i]; }, 0, 255));
  // The count comes from the class, so a font added to the layout is walked without a change here.
  for (int i = 0; i < T::fontCount; ++i)
    fontFields<T>(f, "fonts[" + std::to_string(i) + "]", [i](T& t) -> qoFontSpec& { return t.fonts[i]; });
  // Takes over the title block's rows under a prefix, so the block is tested once more inside the
  // layout, with the layout's own fields stored around it.
  for (const auto& title : titleSection().fields)
    f.push_back(lift<T, qocTitleBlock>(title, "titleBlock.", [](T& t) -> qocTitleBlock& { return t.titleBlock; }));
  const char* working = "working value of the layout pass or the printer, set when printing, not stored";
  for (const char* name :
       {"unitMode", "millimetresPerPoint", "partNameGap", "spacingLength", "staffMargin", "headerSpace", "footerSpace",
        "paperColour, inkColour, greyColour", "layoutResolution", "printerDpiNeeded", "partNameGapDots",
        "spacingLengthDots", "barMinimumWidthDots", "firstBarMinimumWidthDots", "noteSpacingDots",
        "minimumNoteDistanceDots", "barsPerSystemOverride", "currentBarsPerSystem", "currentShowRestingParts",
        "restSpan", "barNumber", "savedBarNumber", "savedFlag"})
    f.push_back(objLost<T>(name, working));
  f.push_back(objLost<T>("paperWidth, paperHeight", "derived from paper and portrait by setPaper"));
  s.write = [](qoByteBuffer& out, const T& t) { return qofPrintLayoutCodec().writePrintLayout(out, t); };
  s.read = [](qoMemReader& in, T& t) { return qofPrintLayoutCodec().readPrintLayout(in, t); };
  return s;
}

TEST(qofRoundTripRecords, PrintLayoutSection) {
  walkSection(printLayoutSection(), kRounds);
}

// The sound workspace block of a document: the rack's modules with their
// labels, its name and the workstation's record.
Section<suRack> workspaceSection() {
  using T = suRack;
  Section<T> s;
  s.name = "sound workspace";
  auto& f = s.fields;
  // Modules are taken out from the front until none is left, then one to three are loaded, or none
  // in round 0. The later rows go by moduleCount, so this row must stay ahead of them.
  f.push_back({"modules (definition name)",
               [](T& t, Rng& rng, int round) {
                 while (t.moduleCount() > 0) t.removeModuleAt(0);
                 int n = round == 0 ? 0 : std::uniform_int_distribution<int>(1, 3)(rng);
                 for (int i = 0; i < n; ++i) {
                   // The two names are those of the definitions that the test writes to its module
                   // folder. A name that differs from them would find nothing to load.
                   muiSlotMidi* m = t.loadModule(std::uniform_int_distribution<int>(0, 1)(rng) ? "GS" : "MS-GS");
                   if (m) t.addModule(m);
                 }
               },
               [](const T& t) {
                 std::string all;
                 for (int i = 0; i < t.moduleCount(); ++i) all += showText(t.moduleSlotAt(i)->moduleDefinition().info.name) + "|";
                 return all;
               },
               nullptr});
  std::vector<ObjField<muiSlotMidi>> each = {
      objText<muiSlotMidi>("name", [](muiSlotMidi& m) -> qoStr& { return m.label.text; }, 255),
      objInt<muiSlotMidi, unsigned char>(
          "labelFlag", [](muiSlotMidi& m) -> unsigned char& { return m.label.autoLabel; }, 0, 255)};
  for (const auto& e : each)
    f.push_back({"modules[]." + e.name,
                 [=](T& t, Rng& rng, int round) {
                   for (int i = 0; i < t.moduleCount(); ++i) e.set(*t.moduleSlotAt(i), rng, round + i);
                 },
                 [=](const T& t) {
                   std::string all;
                   for (int i = 0; i < t.moduleCount(); ++i) all += e.show(*t.moduleSlotAt(i)) + "|";
                   return all;
                 },
                 nullptr});
  f.push_back(objText<T>("name", [](T& t) -> qoStr& { return t.name; }, 255));
  // The module settings store: records drawn anew each round (round 0
  // empty, round 1 with a port of 255 channels), every field drawn, shown
  // whole. Port indexes and channels are distinct within their record.
  f.push_back({"moduleSettings",
               [](T& t, Rng& rng, int round) {
                 // Gives 0 in round 0, so the store starts out empty, and otherwise 1 to most. The
                 // loops below that use it run at least once from round 1 on.
                 auto count = [&](int most) {
                   return round == 0 ? 0 : std::uniform_int_distribution<int>(1, most)(rng);
                 };
                 auto text = [&]() { return qoStr(drawObjText(rng, round, 255).c_str()); };
                 auto fillValues = [&](midiParamRecordList& params) {
                   for (int n = count(2); n > 0; --n) {
                     midiParamRecord* record = params.addNew();
                     // An ASSERT returns from the function it stands in, here the lambda. The
                     // outer loops carry on, but the test is already marked as failed.
                     ASSERT_NE(record, nullptr);
                     record->groupName = text();
                     record->entryName = text();
                     int m = count(4);
                     // Space for m values has to be there before the loop writes into it; m is 0
                     // in round 0 alone.
                     ASSERT_TRUE(record->allocValues(m));
                     for (int i = 0; i < m; ++i) record->values[i] = (int32_t)randomIn(I32, rng);
                   }
                 };
                 t.moduleSettings.clear();
                 for (int g = count(3); g > 0; --g) {
                   midiModuleState* record = t.moduleSettings.add(text());
                   ASSERT_NE(record, nullptr);
                   int ports = count(3);
                   for (int p = 0; p < ports; ++p) {
                     // Gives each port its own block of seven numbers: port 0 gets 0 to 6, port 1
                     // gets 7 to 13 and port 2 gets 14 to 20. The indexes cannot meet, however the
                     // random part falls.
                     midiPortState* port = record->addPort(p * 7 + drawInt(rng, round + p, 0, 6, {}));
                     ASSERT_NE(port, nullptr);
                     port->portName = text();
                     // g counts down to 1, so the last module record of round 1 has the large port
                     // and it occurs exactly once. The channel number is the loop counter, which
                     // keeps the 255 channels distinct.
                     int channels = round == 1 && g == 1 && p == 0 ? 255 : count(2);
                     for (int n = 0; n < channels; ++n) {
                       midiChannelState* channel = port->addChannel(n);
                       ASSERT_NE(channel, nullptr);
                       channel->mode = drawInt(rng, round + n, 0, 0, {0, 1, 2});
                       channel->extendFx = (unsigned char)drawInt(rng, round + n, 0, 255, {});
                       fillValues(channel->params);
                     }
                   }
                   fillValues(record->params);
                 }
               },
               [](const T& t) {
                 std::string all;
                 // Different brackets mark the levels: braces for a module, square ones for a
                 // port, round ones for a channel and angle ones for a parameter record. A record
                 // read back at the wrong level gives a different text.
                 auto showValues = [&](const midiParamRecordList& params) {
                   for (int i = 0; i < params.count(); ++i) {
                     const midiParamRecord* record = params.at(i);
                     all += "<" + showText(record->groupName) + "/" + showText(record->entryName);
                     for (int k = 0; k < record->count; ++k) all += " " + std::to_string(record->values[k]);
                     all += ">";
                   }
                 };
                 for (int g = 0; g < t.moduleSettings.count(); ++g) {
                   const midiModuleState* record = t.moduleSettings.at(g);
                   all += "{" + showText(record->name);
                   for (int p = 0; p < record->ports.count(); ++p) {
                     const midiPortState* port = record->ports.get(p);
                     all += "[" + std::to_string(port->portIndex) + " " + showText(port->portName);
                     for (int n = 0; n < port->channels.count(); ++n) {
                       const midiChannelState* channel = port->channels.get(n);
                       all += "(" + std::to_string(channel->channel) + " " + std::to_string(channel->mode) + " " +
                              std::to_string(channel->extendFx);
                       showValues(channel->params);
                       all += ")";
                     }
                     all += "]";
                   }
                   showValues(record->params);
                   all += "}";
                 }
                 return all;
               },
               nullptr});
  // Shown as its eight raw bytes, so the comparison is exact and does not depend on how a double
  // is printed.
  f.push_back({"workstation.levelFactor",
               [](T& t, Rng& rng, int round) { t.workstation.levelFactor = drawDouble(rng, round); },
               [](const T& t) { return doubleBytes(t.workstation.levelFactor); }, nullptr});
  // Its range is -1.0 to 0.0.
  f.push_back({"workstation.masterVolume",
               [](T& t, Rng& rng, int round) {
                 // Both ends of the range and a middle value, then random numbers between them.
                 // The volume is set and read through its functions, as the row cannot take a
                 // reference to it.
                 const double e[] = {0.0, -1.0, -0.5};
                 t.workstation.setMasterVolume(round < 3 ? e[round]
                                                        : std::uniform_real_distribution<double>(-1.0, 0.0)(rng));
               },
               [](const T& t) { return doubleBytes(t.workstation.masterVolume()); }, nullptr});
  f.push_back(objLost<T>("effect positions, tone set-up",
                         "not walked here: the workstation record's own tests cover them (suWsWorkstationRecord)"));
  // Makes the fresh rack take up the module definitions. walkSection does this for both racks: the
  // first needs them to load modules by name and the second to rebuild those modules from the
  // bytes.
  s.prepare = [](T& t) { t.reloadDefinitions(); };
  s.write = [](qoByteBuffer& out, const T& t) { return suWorkspaceWriter().writeAll(out, const_cast<T&>(t), false); };
  s.read = [](qoMemReader& in, T& t) {
    suWorkspaceReader reader;
    // The reader is tied to the rack's workstation before readAll runs. If that fails, its result
    // is returned unread, so the ASSERT in walkSection shows the code that bindReader gave.
    int bound = reader.bindReader(nullptr, &t.workstation);
    return bound != 0 ? bound : reader.readAll(in, t);
  };
  return s;
}

TEST(qofRoundTripRecords, SoundWorkspaceSection) {
  // The folder is set up and given both definitions before the walk, because prepare reloads them
  // at the start of each round.
  RackModuleFolder folder;
  folder.write("ms-gs", "MS-GS", "MIDI", 1);
  folder.write("gs", "GS", "GS", 2);
  walkSection(workspaceSection(), kRounds);
}

// A list of T: the count (made afresh by fill), then each field of every
// element.
template <class T, class E>
void listFields(std::vector<ObjField<T>>& f, std::string name, std::function<void(T&, int)> fill,
                std::function<int(const T&)> count, std::function<E&(const T&, int)> at,
                const std::vector<ObjField<E>>& each, int longest) {
  f.push_back({name,
               [=](T& t, Rng& rng, int round) {
                 // Round 0 is the empty list and round 1 the longest the caller asks for. Lists
                 // asked for 300 elements go past what a one-byte count could hold; those asked
                 // for 255 fill such a count exactly.
                 fill(t, round == 0 ? 0 : round == 1 ? longest : std::uniform_int_distribution<int>(1, 3)(rng));
               },
               [=](const T& t) { return std::to_string(count(t)); }, nullptr});
  for (const auto& e : each)
    f.push_back({name + "[]." + e.name,
                 [=](T& t, Rng& rng, int round) {
                   // at hands out a changeable element of a const object. That works because the
                   // lists hold pointers, so a const list still gives access to the objects behind
                   // them.
                   for (int i = 0; i < count(t); ++i) e.set(at(t, i), rng, round + i);
                 },
                 [=](const T& t) {
                   std::string all;
                   for (int i = 0; i < count(t); ++i) all += e.show(at(t, i)) + "|";
                   return all;
                 },
                 e.lost});
}

// The fields both part bodies store.
void partPresetCommon(std::vector<ObjField<qocPartSettings>>& f) {
  using T = qocPartSettings;
  f.push_back(RT_TEXT(name, 255));
  f.push_back(RT_TEXT(shortName, 255));
  // Drawn from 1 to 4: the zeros in front are the unused range, not a code.
  f.push_back(RT_INT(staffKind, 0, 0, 1, 2, 3, 4));
  f.push_back(RT_INT(ledgerAbove, 0, 255));
  f.push_back(RT_INT(ledgerBelow, 0, 255));
  f.push_back(RT_INT(clefCode, 0, 0, 0, 1, 2, 3, 4, 5, 6, 7, 8));
  f.push_back(RT_INT(clefPosition, -128, 127));
  f.push_back(RT_INT(instrumentCode, 0, 192));
  f.push_back(objLost<T>("presetName", "the preset file's title, not in the payload"));
  f.push_back(objLost<T>("showLyrics, lyricLineCount, ownDynamics", "score settings of a part, not in a preset"));
  f.push_back(objLost<T>("staffFlag, linesAbove, linesBelow, extentAbove, extentBelow",
                         "derived from the staff kind by setStaffKind"));
}

Section<qocPartSettings> partPresetSection(int kind) {
  using T = qocPartSettings;
  Section<T> s;
  // Kind 2 selects the normal part and the other branch serves 3, the drum part. The same test is
  // made again below to choose the rows.
  s.name = kind == 2 ? "part preset, normal part" : "part preset, drum part";
  auto& f = s.fields;
  // Constant in each round. The second object does not get it from prepare, so the kind too has to
  // come back through the payload.
  f.push_back({"kind", [kind](T& t, Rng&, int) { t.kind = kind; },
               [](const T& t) { return std::to_string(t.kind); }, nullptr});
  partPresetCommon(f);
  if (kind == 2) {
    f.push_back(RT_INT(transposition, -128, 127));
    f.push_back(RT_INT(chordOctave, -128, 127));
    using E = qocVariationSettings;
    std::vector<ObjField<E>> each = {
        objText<E>("name", [](E& e) -> qoStr& { return e.name; }, 255),
        objInt<E, int>("instrumentCode", [](E& e) -> int& { return e.instrumentCode; }, 0, 192),
        objInt<E, int>("firstValue", [](E& e) -> int& { return e.firstValue; }, 0, 0, {0, 2, 3, 4, 5}),
        objInt<E, int>("secondValue", [](E& e) -> int& { return e.secondValue; }, 0, 0, {0, 1, 2}),
        objText<E>("soundVariationName", [](E& e) -> qoStr& { return e.soundVariationName; }, 255)};
    listFields<T, E>(
        f, "variations",
        [](T& t, int n) {
          // The old settings are deleted before new ones are added, so the count is n and each
          // element starts with its defaults.
          t.variations.deleteAll();
          for (int i = 0; i < n; ++i) t.variations.append(new E());
        },
        [](const T& t) { return t.variations.count(); }, [](const T& t, int i) -> E& { return *t.variations.at(i); },
        each, 255);
    f.push_back(objLost<T>("drumKit", "a normal part's preset holds no drums"));
  } else {
    using E = qocDrumKitEntry;
    // The rows reach into receivedNote directly, so its two parts are compared apart. head leaves
    // out 1 and direction includes -1, which tests that the sign survives.
    std::vector<ObjField<E>> each = {
        objText<E>("name", [](E& e) -> qoStr& { return e.name; }, 255),
        objInt<E, int>("row", [](E& e) -> int& { return e.row; }, -128, 127),
        objInt<E, int>("head", [](E& e) -> int& { return e.head; }, 0, 0, {0, 2, 3, 4, 5}),
        objInt<E, int>("direction", [](E& e) -> int& { return e.direction; }, 0, 0, {-1, 0, 1}),
        objInt<E, int>("ornament", [](E& e) -> int& { return e.ornament; }, 0, 0, {0, 1, 2}),
        objInt<E, int>("soundCode", [](E& e) -> int& { return e.soundCode; }, 0, 192),
        objInt<E, int>("ornamentSide", [](E& e) -> int& { return e.ornamentSide; }, 0, 0, {0, 1, 2}),
        objText<E>("variationName", [](E& e) -> qoStr& { return e.variationName; }, 255),
        objInt<E, unsigned char>("flag", [](E& e) -> unsigned char& { return e.flag; }, 0, 255),
        objInt<E, unsigned char>("receivedNote.noteSet",
                                 [](E& e) -> unsigned char& { return e.receivedNote.noteSet; }, 0, 255),
        objInt<E, int>("receivedNote.note", [](E& e) -> int& { return e.receivedNote.note; }, 0, 255)};
    listFields<T, E>(
        f, "drumKit",
        [](T& t, int n) {
          t.drumKit.deleteAll();
          for (int i = 0; i < n; ++i) t.drumKit.append(new E());
        },
        [](const T& t) { return t.drumKit.count(); }, [](const T& t, int i) -> E& { return *t.drumKit.at(i); }, each,
        255);
    f.push_back(objLost<T>("transposition, chordOctave", "not in a drum part's body"));
    f.push_back(objLost<T>("variations", "a drum part's preset holds no variations"));
  }
  s.write = [](qoByteBuffer& out, const T& t) { return qofPartDocWriter().writePartPayload(out, t); };
  s.read = [](qoMemReader& in, T& t) { return qofPartDocReader().readPartPayload(in, t); };
  return s;
}

TEST(qofRoundTripRecords, PartPresetSection) {
  walkSection(partPresetSection(2), kRounds);
  walkSection(partPresetSection(3), kRounds);
}

// A row of its own for bool, since a bool member cannot be bound to the unsigned char reference of
// RT_BYTE. It holds two values, so 0 and 1 are the full list.
#define RT_FLAG(field) objInt<T, bool>(#field, [](T& t) -> bool& { return t.field; }, 0, 0, {0, 1})

// The settings payload, read as the settings file is (its values then held
// to their domains, so the walk draws from the domains).
Section<qoaSettings> settingsSection(suRack& rack) {
  using T = qoaSettings;
  Section<T> s;
  s.name = "settings";
  auto& f = s.fields;
  for (int i = 0; i < 5; ++i) {
    // The lambda copies i, so each row keeps its own index after the loop has moved on.
    f.push_back(objInt<T, int>("windowPositions[" + std::to_string(i) + "].x",
                               [i](T& t) -> int& { return t.windowPositions[i].x; }, -32768, 32767));
    f.push_back(objInt<T, int>("windowPositions[" + std::to_string(i) + "].y",
                               [i](T& t) -> int& { return t.windowPositions[i].y; }, -32768, 32767));
  }
  f.push_back(RT_TEXT(midiInputDevice, 255));
  f.push_back(RT_FLAG(midiInFlag));
  f.push_back(objInt<T, int>("wheelMode", [](T& t) -> int& { return t.wheelMode; }, 0, 2));
  f.push_back(RT_FLAG(keptFlagA));
  f.push_back(RT_FLAG(autoBackup));
  // The two ends, 10 and 100, stand first so that rounds 0 and 1 use them, as drawInt takes the
  // codes in list order.
  f.push_back(RT_INT(backupLimit, 0, 0, 10, 100, 20, 30, 40, 50, 60, 70, 80, 90));
  f.push_back(RT_FLAG(keptFlagB));
  f.push_back(RT_TEXT(scoreFolder, 255));
  f.push_back(RT_TEXT(waveFolder, 255));
  f.push_back(RT_TEXT(midiFileFolder, 255));
  f.push_back(objInt<T, unsigned char>("barNumberPlacement", [](T& t) -> unsigned char& { return t.barNumberPlacement; },
                                       0, 2));
  f.push_back(RT_FLAG(keptFlagC));
  f.push_back(RT_INT(redrawTiming.interval, 0, INT_MAX));
  f.push_back(RT_FLAG(showLogo));
  f.push_back(RT_TEXT(partPresetFolder, 255));
  f.push_back(RT_FLAG(partListFlag));
  f.push_back(RT_FLAG(manualBackupButton));
  f.push_back(RT_INT(keptCount, 0, 65535));
  f.push_back(RT_TEXT(printDialogChoice, 255));
  f.push_back(RT_FLAG(useClipboard));
  f.push_back(RT_FLAG(showCursorInfo));
  f.push_back(RT_TEXT(bitmapViewer, 255));
  f.push_back(RT_INT(redrawTiming.mode, 0, 0, 1, 2));
  f.push_back(RT_TEXT(rightsInfo, 255));
  f.push_back(RT_TEXT(contactInfo, 255));
  // A narrow range: of the edges just 12 and 8 fit, so rounds 0 and 1 take those and the rest are
  // random from 8 to 12.
  f.push_back(RT_INT(fftBits, 8, 12));
  f.push_back({"workstationState",
               [](T& t, Rng& rng, int round) {
                 // 70000 bytes is more than a 16-bit length can express, so a length cut to two
                 // bytes would show in round 1.
                 int n = round == 0 ? 0 : round == 1 ? 70000 : std::uniform_int_distribution<int>(1, 40)(rng);
                 // The old block is released first and setSize is left out for 0, so round 0
                 // leaves the state empty and the fill loop does not run.
                 t.workstationState.release();
                 if (n > 0) t.workstationState.setSize(n);
                 for (int i = 0; i < n; ++i) t.workstationState.data[i] = (unsigned char)rng();
               },
               [](const T& t) {
                 return std::string((const char*)t.workstationState.data, t.workstationState.size);
               },
               nullptr});
  f.push_back(RT_TEXT(midiMapperModule, 255));
  f.push_back(RT_TEXT(soundStateName, 255));
  f.push_back(RT_TEXT(userMenuFile, 255));
  f.push_back(RT_INT(playStartWait, 0, INT_MAX));
  f.push_back(RT_TEXT(initialMidiModule, 255));
  f.push_back(RT_FLAG(startupPaneFlag));
  f.push_back(RT_INT(clockMode, 0, 0, 1, 2));
  f.push_back(RT_INT(dynamicsPreset, 0, 0, 1, 2, 3));
  f.push_back(RT_FLAG(audioAlsoInMidiMode));
  f.push_back(RT_FLAG(midiAlsoInAudioMode));
  f.push_back(RT_FLAG(noteNameInput));
  f.push_back(RT_FLAG(lyricAutoSlur));
  f.push_back(RT_INT(lyricExtensionStyle, 0, 0, 1, 2));
  f.push_back(RT_FLAG(selectModeOnOpen));
  f.push_back(RT_INT(recordLimitMb, 1, 200));
  f.push_back(RT_FLAG(keptFlagD));
  f.push_back(RT_FLAG(keptFlagE));
  f.push_back(RT_FLAG(keptFlagF));
  f.push_back(RT_FLAG(recordWaveDisplay));
  const char* notStored = "not stored in the settings container";
  for (const char* name : {"layoutOffset", "addPartFlag", "clipboardFilterValue"}) f.push_back(objLost<T>(name, notStored));
  f.push_back(objLost<T>("startupPaneValue, lyricsPanelPosition", "kept by the start-up layout container"));
  f.push_back(objLost<T>("instrumentPartSound, drumPartSound", "not in the settings section's table"));
  f.push_back(objLost<T>("sound workspace", "walked as a section of its own"));
  // The lambdas keep this pointer, so the rack has to outlive the section. The test declares it
  // before it builds the section.
  suRack* r = &rack;
  s.write = [r](qoByteBuffer& out, const T& t) { return qofSettingsWriter().writePayload(out, t, *r); };
  s.read = [r](qoMemReader& in, T& t) {
    qofSettingsReader reader;
    int result = reader.readPayload(in, t, *r);
    // Run after a successful read alone, and it changes nothing for values already inside their
    // domains. A drawn value outside them would be altered here and fail against the first object.
    if (result == 0) reader.clampToDomains(t);
    return result;
  };
  return s;
}

TEST(qofRoundTripRecords, SettingsSection) {
  // One rack is used for writing and reading in all rounds. It is an argument the payload
  // functions need, and its own contents are walked by the workspace test.
  suRack rack;
  walkSection(settingsSection(rack), kRounds);
}

// The fields every sound setting stores, in the ranges the setting holds.
template <class E>
std::vector<ObjField<E>> settingCommonFields() {
  // Templated because the MIDI and built-in settings are separate classes with these members in
  // common. The member types must match exactly, since each accessor returns a reference.
  return {objText<E>("name", [](E& e) -> qoStr& { return e.name; }, 255),
          objInt<E, int>("pitch", [](E& e) -> int& { return e.pitch; }, -48, 48),
          objInt<E, int>("velocityCorrection", [](E& e) -> int& { return e.velocityCorrection; }, -127, 127),
          objInt<E, int>("offVelocity", [](E& e) -> int& { return e.offVelocity; }, 0, 127),
          objInt<E, int>("strengthFluctuation", [](E& e) -> int& { return e.strengthFluctuation; }, 0, 100),
          objInt<E, int>("timingFluctuation", [](E& e) -> int& { return e.timingFluctuation; }, 0, 100),
          objInt<E, unsigned char>("fixedKey.noteSet", [](E& e) -> unsigned char& { return e.fixedKey.noteSet; }, 0,
                                   0, {0, 1}),
          objInt<E, int>("fixedKey.note", [](E& e) -> int& { return e.fixedKey.note; }, 0, 128),
          objInt<E, unsigned char>("play", [](E& e) -> unsigned char& { return e.play; }, 0, 255),
          objInt<E, unsigned char>("solo", [](E& e) -> unsigned char& { return e.solo; }, 0, 255)};
}

// A score's sound-setting lists, bar records, dynamics and brackets. The
// setting lists are never empty after reading (an empty list is given its
// default setting), so each holds at least one.
void scoreListFields(std::vector<ObjField<qocScore>>& f) {
  using T = qocScore;
  {
    using E = qocPartSoundMidi;
    std::vector<ObjField<E>> each = settingCommonFields<E>();
    each.push_back(objText<E>("moduleRef.name", [](E& e) -> qoStr& { return e.moduleRef.name; }, 255));
    each.push_back(objInt<E, int>("moduleRef.port", [](E& e) -> int& { return e.moduleRef.port; }, -128, 127));
    each.push_back(objInt<E, int>("moduleRef.channel", [](E& e) -> int& { return e.moduleRef.channel; }, -128, 127));
    // get returns the list's general type, so the accessor casts it to E. That holds because the
    // fill function puts nothing but E into this list.
    listFields<T, E>(
        f, "midiSettings",
        [](T& t, int n) {
          t.midiSettings.deleteAll();
          // max turns the empty list of round 0 into one setting. With none, the list read back
          // would have its default setting and the counts would be 0 and 1.
          for (int i = 0; i < std::max(n, 1); ++i) t.midiSettings.append(new E());
        },
        [](const T& t) { return t.midiSettings.count(); },
        [](const T& t, int i) -> E& { return *static_cast<E*>(t.midiSettings.get(i)); }, each, 300);
    f.push_back(objLost<T>("midiSettings[].instrument, instrumentNumber, enabled",
                           "not in the setting's record (its MIDI part holds the module name, port and channel)"));
  }
  {
    using E = qocPartSoundSu;
    std::vector<ObjField<E>> each = settingCommonFields<E>();
    each.push_back(objInt<E, int>("builtinSelection", [](E& e) -> int& { return e.builtinSelection; }, -32768, 32767));
    each.push_back(objInt<E, int>("instrumentValue", [](E& e) -> int& { return e.instrumentValue; }, -32768, 32767));
    // Same scheme as the MIDI list, with its own class and accessors; 300 settings in round 1 here
    // too.
    listFields<T, E>(
        f, "builtinSettings",
        [](T& t, int n) {
          t.builtinSettings.deleteAll();
          for (int i = 0; i < std::max(n, 1); ++i) t.builtinSettings.append(new E());
        },
        [](const T& t) { return t.builtinSettings.count(); },
        [](const T& t, int i) -> E& { return *static_cast<E*>(t.builtinSettings.get(i)); }, each, 300);
    f.push_back(objLost<T>("builtinSettings[].enabled", "the setting's mute state while playing, not stored"));
  }
  f.push_back(objLost<T>("settings' listIndex, ready", "renumbered after reading; set when a setting is activated"));
  // These counts are drawn freely and have no tie to the real list lengths, so they test the
  // stored number and nothing else.
  f.push_back(RT_INT(shownMidiSettingCount, 0, 65535));
  f.push_back(RT_INT(shownBuiltinSettingCount, 0, 65535));
  {
    using E = qocBar;
    std::vector<ObjField<E>> each = {
        objInt<E, int>("length", [](E& e) -> int& { return e.length; }, 0, INT_MAX),
        objInt<E, int>("kind", [](E& e) -> int& { return e.kind; }, 0, 0, {0, 1, 2}),
        objInt<E, int>("leftBarLine", [](E& e) -> int& { return e.leftBarLine; }, 0, 0, {0, 1, 2, 3, 4}),
        objInt<E, int>("rightBarLine", [](E& e) -> int& { return e.rightBarLine; }, 0, 0, {0, 1, 2, 3, 4})};
    listFields<T, E>(
        f, "bars",
        [](T& t, int n) {
          // The bars are deleted one by one before clear, so clear has just the pointers left to
          // drop. In the other order the pointers would be lost and the bars leaked.
          for (int i = 0; i < t.bars.count(); ++i) delete t.bars.get(i);
          t.bars.clear();
          for (int i = 0; i < n; ++i) t.bars.append(new E());
        },
        [](const T& t) { return t.bars.count(); }, [](const T& t, int i) -> E& { return *t.bars.get(i); }, each, 300);
    f.push_back(objLost<T>("bars[] bar lines 5 and 6", "stored as their plain forms 3 and 4"));
    f.push_back(objLost<T>("bars[].start, end, conductorValues, displayNumber, rehearsal and layout fields",
                           "derived when the bars are renumbered and laid out"));
  }
  // Loops over five signed bytes by member pointer and finds each name by comparing that pointer.
  // The last name is the fallback, so a sixth member would need a comparison of its own or it
  // would be reported as curve.
  for (auto d : {&qocDynamicsDef::softSteps, &qocDynamicsDef::loudSteps, &qocDynamicsDef::softestVelocity,
                 &qocDynamicsDef::loudestVelocity, &qocDynamicsDef::curve})
    f.push_back(objInt<T, signed char>(d == &qocDynamicsDef::softSteps         ? "dynamics.softSteps"
                                       : d == &qocDynamicsDef::loudSteps       ? "dynamics.loudSteps"
                                       : d == &qocDynamicsDef::softestVelocity ? "dynamics.softestVelocity"
                                       : d == &qocDynamicsDef::loudestVelocity ? "dynamics.loudestVelocity"
                                                                               : "dynamics.curve",
                                       [d](T& t) -> signed char& { return t.dynamics.*d; }, -128, 127));
  {
    using E = qocBracket;
    std::vector<ObjField<E>> each = {
        objInt<E, int>("kind", [](E& e) -> int& { return e.kind; }, 0, 0, {0, 1, 2}),
        objText<E>("name", [](E& e) -> qoStr& { return e.name; }, 255),
        objText<E>("text", [](E& e) -> qoStr& { return e.text; }, 255),
        objInt<E, unsigned char>("joinBarLines", [](E& e) -> unsigned char& { return e.joinBarLines; }, 0, 255),
        objInt<E, int>("firstPart", [](E& e) -> int& { return e.firstPart; }, 0, 255),
        objInt<E, int>("lastPart", [](E& e) -> int& { return e.lastPart; }, 0, 255),
        objText<E>("abbreviation", [](E& e) -> qoStr& { return e.abbreviation; }, 255)};
    listFields<T, E>(
        f, "brackets",
        [](T& t, int n) {
          // Goes through the bracket list's own clear and add, while count and access use the
          // inner list it wraps.
          t.brackets.clear();
          for (int i = 0; i < n; ++i) t.brackets.add(new E());
        },
        [](const T& t) { return t.brackets.brackets.count(); },
        [](const T& t, int i) -> E& { return *t.brackets.brackets.get(i); }, each, 255);
    f.push_back(objLost<T>("brackets[].shown and layout fields", "set when the brackets are laid out"));
  }
}

// The score payload's own fields: score information, score options, the
// temperament, the sound-setting lists, the bar records, the dynamics and
// the brackets. The save time is fixed so that two writes compare.
Section<qocScore> scoreSection() {
  using T = qocScore;
  Section<T> s;
  s.name = "score";
  auto& f = s.fields;
  f.push_back(RT_INT(titleMode, 0, 0, 0, 1, 2));
  // The seven texts share one loop, and the name is found from the member pointer, with
  // repeatAnswer as the fallback.
  for (auto text : {&T::title, &T::lyricist, &T::composer, &T::arranger, &T::rightsNotice, &T::memo, &T::repeatAnswer})
    f.push_back(objText<T>(text == &T::title          ? "title"
                           : text == &T::lyricist     ? "lyricist"
                           : text == &T::composer     ? "composer"
                           : text == &T::arranger     ? "arranger"
                           : text == &T::rightsNotice ? "rightsNotice"
                           : text == &T::memo         ? "memo"
                                                      : "repeatAnswer",
                           [text](T& t) -> qoStr& { return t.*text; }, 255));
  // The default tempo item's unit note (3), its dot (4) and tempo (1).
  struct TempoParam {
    const char* name;
    // The number handed to setParam and param. The item has no plain members for these values
    // here, so a row has to go through the two calls.
    int number;
    std::vector<int> codes;
    // Used when codes is empty, which is the case for the tempo row: of the edges 32767, 1, 256
    // and 255 fit its range.
    int low, high;
  };
  for (const TempoParam& p : std::vector<TempoParam>{{"defaultTempo unit note", 3, {0, 1, 2, 4, 8, 16}, 0, 0},
                                                     {"defaultTempo dotted", 4, {0, 1}, 0, 0},
                                                     {"defaultTempo tempo", 1, {}, 1, 32767}})
    f.push_back({p.name,
                 [p](T& t, Rng& rng, int round) {
                   t.defaultTempo.setParam(p.number, drawInt(rng, round, p.low, p.high, p.codes));
                 },
                 [p](const T& t) { return std::to_string(t.defaultTempo.param(p.number)); }, nullptr});
  f.push_back(RT_INT(repeatMethod, 0, 0, 0, 1));
  f.push_back(RT_INT(key, -128, 127));
  f.push_back(RT_BYTE(transposedDisplay));
  f.push_back(RT_INT(defaultBarLength, 0, 65535));
  f.push_back(RT_BYTE(autoLyricSlurs));
  f.push_back(RT_INT(syllableAlignment, 0, 0, 0, 1, 2));
  for (int i = 0; i < 12; ++i) {
    std::string n = "[" + std::to_string(i) + "]";
    // round + i spreads the edges over the notes: in round 0, cents[0] is 0.0, cents[1] the
    // largest double, cents[2] -1.5 and cents[3] the smallest. Notes stored in the wrong order
    // would be noticed.
    f.push_back({"temperament.cents" + n,
                 [i](T& t, Rng& rng, int round) { t.temperament.cents[i] = drawDouble(rng, round + i); },
                 [i](const T& t) { return doubleBytes(t.temperament.cents[i]); }, nullptr});
    f.push_back(objInt<T, int>("temperament.muls" + n, [i](T& t) -> int& { return t.temperament.muls[i]; }, INT_MIN,
                               INT_MAX));
    f.push_back(objInt<T, int>("temperament.divs" + n, [i](T& t) -> int& { return t.temperament.divs[i]; }, INT_MIN,
                               INT_MAX));
  }
  f.push_back(objText<T>("temperament.name", [](T& t) -> qoStr& { return t.temperament.name; }, 255));
  f.push_back(objInt<T, int>("temperament.storedKey", [](T& t) -> int& { return t.temperament.storedKey; }, -128, 127));
  f.push_back(objInt<T, int>("temperament.key", [](T& t) -> int& { return t.temperament.key; }, 0, 11));
  f.push_back({"temperament.hz", [](T& t, Rng& rng, int round) { t.temperament.hz = drawDouble(rng, round); },
               [](const T& t) { return doubleBytes(t.temperament.hz); }, nullptr});
  // Both members are doubles with the same limits, 0.01 to 100, which come first in rounds 0 and
  // 1.
  for (auto d : {&qocTemper::centRange, &qocTemper::waveHz})
    f.push_back({d == &qocTemper::centRange ? "temperament.centRange" : "temperament.waveHz",
                 [d](T& t, Rng& rng, int round) {
                   const double e[] = {0.01, 100.0, 1.0};
                   t.temperament.*d = round < 3 ? e[round] : std::uniform_real_distribution<double>(0.01, 100.0)(rng);
                 },
                 [d](const T& t) { return doubleBytes(t.temperament.*d); }, nullptr});
  f.push_back(objLost<T>("saveTime", "the time of each save"));
  f.push_back(objLost<T>("temperament.flag", "the owner's at run time, written 0"));
  f.push_back(objLost<T>("temperament.secondName", "held by the version-0 temperament only"));
  f.push_back(objLost<T>("temperament.absoluteCents, frequency", "derived by recompute"));
  f.push_back(objLost<T>("printLayout", "walked as the print layout section"));
  f.push_back(objLost<T>("sound rack, workstation", "walked as the sound workspace section"));
  f.push_back(objLost<T>("parts, their bars and items", "walked by the item and part kinds' round trip"));
  scoreListFields(f);
  f.push_back(objLost<T>("playback mode", "the settings' mode, not the score's: walked by ScorePlaybackMode"));
  // A score as the program holds one: reset, with its default sound
  // settings, as the reader leaves it.
  s.prepare = [](T& t) {
    // The order matters: reset empties the score, the default settings are then put into the empty
    // lists, and numbering comes last because it needs the finished lists.
    t.reset();
    t.ensureSoundSettings();
    t.renumberSoundSettings();
  };
  s.write = [](qoByteBuffer& out, const T& t) {
    // readScore expects this byte and the time text ahead of the body, but writeScoreBody does not
    // write them, so they are added here. The time is a constant; the current time could differ
    // between two writes and break the byte comparison.
    out.appendUInt8(0);
    out.appendShortString("20261214120000");
    return qofScorePayloadWriter().writeScoreBody(out, const_cast<T*>(&t));
  };
  s.read = [](qoMemReader& in, T& t) {
    // Clears the default settings that prepare added, so the lists hold what the payload brings.
    t.reset();
    return qofScorePayloadReader(nullptr).readScore(in, &t);
  };
  return s;
}

TEST(qofRoundTripRecords, ScoreSection) {
  // The three globals are made before the walk and destroyed in reverse order afterwards.
  // walkSection returns here even when one of its checks fails, so the destroy calls still run.
  ASSERT_TRUE(qoaSettings::createGlobal());
  ASSERT_TRUE(qocItemFactory::createGlobal());
  ASSERT_TRUE(suRack::createGlobal());
  walkSection(scoreSection(), kRounds);
  suRack::destroyGlobal();
  qocItemFactory::destroyGlobal();
  qoaSettings::destroyGlobal();
}

// The playback mode is the settings' own, written into the score and set
// again by reading it: each mode the settings can hold comes back.
TEST(qofRoundTripRecords, ScorePlaybackMode) {
  ASSERT_TRUE(qoaSettings::createGlobal());
  ASSERT_TRUE(qocItemFactory::createGlobal());
  ASSERT_TRUE(suRack::createGlobal());
  for (int mode : {1, 2}) {
    SCOPED_TRACE(mode);
    Section<qocScore> s = scoreSection();
    qocScore score;
    s.prepare(score);
    qoaSettings::instance()->clockMode = mode;
    qoByteBuffer first;
    ASSERT_EQ(s.write(first, score), 0);
    // Switches to the other mode, 1 to 2 and 2 to 1, before reading. If it were left alone, the
    // check below would pass even if the reader ignored the stored mode.
    qoaSettings::instance()->clockMode = 3 - mode;
    qoMemReader in(first.data, first.size);
    ASSERT_EQ(s.read(in, score), 0);
    EXPECT_EQ(qoaSettings::instance()->clockMode, mode);
    qoByteBuffer second;
    // Written after the read has set the mode again, so equal bytes confirm that the mode in the
    // settings is the one the first write used.
    ASSERT_EQ(s.write(second, score), 0);
    EXPECT_EQ(firstDifference(std::string((const char*)second.data, second.size),
                              std::string((const char*)first.data, first.size)),
              "");
  }
  printf("section score: playback mode 1 and 2\n");
  suRack::destroyGlobal();
  qocItemFactory::destroyGlobal();
  qoaSettings::destroyGlobal();
}

// The main window's stored placement ("startup.dat").
TEST(qofRoundTripRecords, StartupLayoutSection) {
  using T = qofWindowPlacement;
  Section<T> s;
  s.name = "start-up layout";
  // The four numbers are drawn from the signed 16-bit range, so negative positions are covered,
  // and negative sizes too: the payload is tested as plain numbers.
  s.fields = {RT_INT(left, -32768, 32767), RT_INT(top, -32768, 32767), RT_INT(width, -32768, 32767),
              RT_INT(height, -32768, 32767),
              objInt<T, unsigned char>("maximized", [](T& t) -> unsigned char& { return t.maximized; }, 0, 0, {0, 1})};
  // Writer and reader are made for one call each and share nothing but the bytes.
  s.write = [](qoByteBuffer& out, const T& t) { return qofStartupWriter().writePayload(out, t); };
  s.read = [](qoMemReader& in, T& t) { return qofStartupReader().readPayload(in, t); };
  walkSection(s, kRounds);
}

// The older text formats come back through the record store when a writer
// of ours wrote them: each free-compatible writer's file of a score with
// its conductor part and one bar is read back by the reader of its version.
TEST(qofRoundTripRecords, OlderTextFormatWritersAreReadBackByTheirReaders) {
  ASSERT_TRUE(qoaSettings::createGlobal());
  ASSERT_TRUE(qocItemFactory::createGlobal());
  ASSERT_TRUE(suRack::createGlobal());
  {
    // The inner block makes sure that the score, the writers and the readers are gone before the
    // globals are destroyed below.
    qocScore score;
    ASSERT_NE(score.appendPart(1), nullptr);
    ASSERT_NE(score.insertBars(0, 1, 0, 1920), nullptr);
    score.title = "Round Trip";
    qofScoreFree20 free20;
    qofScoreFree25 free25;
    qofScoreFree30 free30;
    qof0200 reader20;
    qof0250 reader25;
    qof0300 reader30;
    // The pointers for 2.5 and 3.0 are held as the types of 2.0, which lets one loop drive the
    // three pairs. Writer and reader of a row belong to the same version and must be changed
    // together.
    const std::tuple<const char*, qofScoreFree20*, qof0200*> writers[] = {
        {"2.0", &free20, &reader20}, {"2.5", &free25, &reader25}, {"3.0", &free30, &reader30}};
    for (const auto& w : writers) {
      std::string path = tempFilePath("qofRoundTripRecords", (std::string("free") + std::get<0>(w) + ".qom").c_str());
      // Removes a file left by an earlier run, so a save that fails cannot be hidden by reading
      // the old file.
      remove(path.c_str());
      EXPECT_TRUE(std::get<1>(w)->saveToPath(path.c_str(), &score)) << std::get<0>(w);
      qofData store;
      EXPECT_TRUE(std::get<2>(w)->readFile(path.c_str(), store)) << std::get<0>(w);
      // Stops the test if no score information was read, since the next line dereferences it. The
      // checks before it are EXPECTs and let the loop go on.
      ASSERT_NE(store.firstScoreInfo(), nullptr) << std::get<0>(w);
      EXPECT_EQ(std::string(store.firstScoreInfo()->title.text()), "Round Trip") << std::get<0>(w);
      // Kind 147 holds the bar records, so one inserted bar must give one record.
      EXPECT_EQ(store.list(qofDataRec147::kKind)->count(), 1) << std::get<0>(w);
      remove(path.c_str());
    }
  }
  suRack::destroyGlobal();
  qocItemFactory::destroyGlobal();
  qoaSettings::destroyGlobal();
}

TEST(qofRoundTripRecords, TitleBlockSection) {
  // Walks the title block on its own, with no layout around it, so a failure here points at its
  // codec, while one in the print layout test alone points at the layout.
  walkSection(titleSection(), kRounds);
}

}  // namespace rtrecords
