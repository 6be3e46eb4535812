// Every item kind the factory makes goes through the score file's item
// frame and its own record: filled with values from each stored field's
// range (edge values first, then random ones from a fixed seed), written,
// read back and written again. Both byte images must agree and every field
// must read back as it was set. A field that a file does not hold is a row
// of its own with the reason, so the table names every field of a kind.

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <map>
#include <random>
#include <set>
#include <string>
#include <type_traits>
#include <vector>

#include "qoByteBuffer.h"
#include "qoMemReader.h"
#include "qoWinStatus.h"
#include "qoaSettings.h"
#include "qocDrumDef.h"
#include "qocFlagText.h"
#include "qocItem.h"
#include "qocItemAbb.h"
#include "qocItemAccent.h"
#include "qocItemArp.h"
#include "qocItemArt.h"
#include "qocItemAtk.h"
#include "qocItemBreath.h"
#include "qocItemChord.h"
#include "qocItemClef.h"
#include "qocItemCresc.h"
#include "qocItemDynamic.h"
#include "qocItemFactory.h"
#include "qocItemFade.h"
#include "qocItemFermata.h"
#include "qocItemFine.h"
#include "qocItemGlis.h"
#include "qocItemGradual.h"
#include "qocItemListesso.h"
#include "qocItemLongBend.h"
#include "qocItemLongOut.h"
#include "qocItemLongTempo.h"
#include "qocItemLoop.h"
#include "qocItemMemo.h"
#include "qocItemMute.h"
#include "qocItemNote.h"
#include "qocItemNoteKey.h"
#include "qocItemOct.h"
#include "qocItemOut.h"
#include "qocItemOutRamp.h"
#include "qocItemOutValue.h"
#include "qocItemPartKey.h"
#include "qocItemPassMark.h"
#include "qocItemPed.h"
#include "qocItemPrShow.h"
#include "qocItemPrUnits.h"
#include "qocItemPrintControl.h"
#include "qocItemReh.h"
#include "qocItemRep.h"
#include "qocItemRepeatJump.h"
#include "qocItemRest.h"
#include "qocItemRestMes.h"
#include "qocItemSfz.h"
#include "qocItemSig.h"
#include "qocItemSlur.h"
#include "qocItemSymbol.h"
#include "qocItemTLegatis.h"
#include "qocItemTLegato.h"
#include "qocItemTai.h"
#include "qocItemTempo.h"
#include "qocItemTempoA.h"
#include "qocItemText.h"
#include "qocItemTextBase.h"
#include "qocItemTr.h"
#include "qocItemTrans.h"
#include "qocItemTrem.h"
#include "qocItemUnison.h"
#include "qocItemVolta.h"
#include "qocItemX.h"
#include "qocPart.h"
#include "qocPartBar.h"
#include "qocPartDrum.h"
#include "qocPartNormal.h"
#include "qocPartSoundMidi.h"
#include "qocPartSoundSu.h"
#include "qocScore.h"
#include "qocVariation.h"
#include "qofScorePayloadReader.h"
#include "qofScorePayloadWriter.h"
#include "suRack.h"

namespace {

// One field of a kind. An integer field takes values from [lo, hi] or from
// choices; a text field texts of up to 255 bytes (the short text's length
// byte). cut names why a file cannot hold the field: it is filled but not
// compared.
struct RtiField {
  std::string name;
  // Chooses the accessor pair in use: setText and getText when true, setInt and getInt when false.
  // The other pair stays empty, and calling an empty std::function throws, so callers test this
  // flag first.
  bool text = false;
  // Both bounds are inclusive. The wide type lets one field description hold an unsigned 32-bit
  // maximum such as 0xFFFFFFFF as well as the lowest signed 32-bit value.
  long long lo = 0, hi = 0;
  // When this list is not empty it replaces lo and hi: rtiIntCase then draws from it and does not
  // look at the range.
  std::vector<long long> choices;
  // The object travels as void* so that items and parts can share this struct. The pointer must
  // have been a pointer to the base class (qocItem or qocPart) when it was converted, because the
  // accessors cast back to that base first and then down to the class that holds the field.
  std::function<void(void*, long long)> setInt;
  std::function<long long(void*)> getInt;
  std::function<void(void*, const std::string&)> setText;
  std::function<std::string(void*)> getText;
  // Null means that the field is compared after reading. Otherwise it is the reason text, and
  // being non-null is what moves the field to the "not stored" side of the printed table.
  const char* cut = nullptr;
  // Texts of at least one byte: an empty one changes what is kept.
  bool nonEmpty = false;
  // Held by span items only: a bar item takes its bar from the bar.
  bool spanOnly = false;
};

// One row of the tables. For items typeCode is the code handed to the factory; for parts it is the
// kind handed to the score and expected on the part that is read back.
struct RtiKind {
  int typeCode;
  const char* name;
  std::vector<RtiField> fields;
  // Puts related fields in agreement after filling, as the class's own
  // setters keep them.
  std::function<void(qocItem&)> settle;
};

// The object is handed as its base class (Base: qocItem or qocPart) and
// reached as the class C that holds the field.
template <class C, class Base = qocItem, class Ref>
RtiField rtiInt(const char* name, Ref ref, long long lo, long long hi) {
  // ref is a small function that returns a reference to the member, so the same accessor serves
  // for writing in setInt and reading in getInt. It is copied into both lambdas, which therefore
  // outlive this call without trouble.
  RtiField f;
  f.name = name;
  f.lo = lo;
  f.hi = hi;
  f.setInt = [ref](void* p, long long v) {
    auto& m = ref(static_cast<C&>(*static_cast<Base*>(p)));
    // The cast goes to the member's own type, taken from the reference. A value outside that type
    // would be narrowed here, so lo and hi have to stay within what the member can hold if the
    // edge values are to be tested as written.
    m = static_cast<std::remove_reference_t<decltype(m)>>(v);
  };
  f.getInt = [ref](void* p) { return static_cast<long long>(ref(static_cast<C&>(*static_cast<Base*>(p)))); };
  return f;
}

template <class C, class Base = qocItem, class Ref>
RtiField rtiChoice(const char* name, Ref ref, std::vector<long long> choices) {
  // The bounds 0 and 0 are placeholders, since a list of choices takes precedence over them. The
  // list itself must not be empty, or the field would be tested with 0 alone.
  RtiField f = rtiInt<C, Base>(name, ref, 0, 0);
  f.choices = std::move(choices);
  return f;
}

template <class C, class Base = qocItem, class Ref>
RtiField rtiText(const char* name, Ref ref) {
  RtiField f;
  f.name = name;
  f.text = true;
  // The text passes through c_str(), so a zero byte would end it early. rtiTextCase produces no
  // zero bytes, which keeps the whole generated text in play.
  f.setText = [ref](void* p, const std::string& v) {
    ref(static_cast<C&>(*static_cast<Base*>(p))) = qoStr(v.c_str());
  };
  f.getText = [ref](void* p) { return std::string(ref(static_cast<C&>(*static_cast<Base*>(p))).text()); };
  return f;
}

// A variation without a name, note head or decoration is dropped on
// reading (the variation list's version 0 rule), so the name is never
// empty here.
RtiField rtiNonEmpty(RtiField f) {
  f.nonEmpty = true;
  return f;
}

// A cut field is still filled like the others. If the writer put its value in the file and the
// reader did not bring it back, the second byte image could differ from the first, so the field is
// watched even without a comparison of its own.
RtiField rtiCut(RtiField f, const char* reason) {
  f.cut = reason;
  return f;
}

// M may be any member expression, such as curve.start or blocks[0].aValue: it is pasted after "x."
// and also turned into the field's printed name. The "-> auto&" is needed, because without it the
// lambda would return a copy and the setter could not reach the object.
#define RTI_INT(C, M, LO, HI) \
  rtiInt<C>(                  \
      #M, [](C & x) -> auto& { return x.M; }, LO, HI)
// The trailing arguments become the braced list of choices. Their order matters a little: the
// first and the last one are used in cases 0 and 1, the rest are reached by random picks.
#define RTI_CHOICE(C, M, ...) rtiChoice<C>(#M, [](C & x) -> auto& { return x.M; }, {__VA_ARGS__})
#define RTI_TEXT(C, M) \
  rtiText<C>(          \
      #M, [](C & x) -> auto& { return x.M; })

// Performance kinds: every program kind the stored-kind table maps.
std::vector<long long> rtiPerfKinds() {
  // The list runs from 2 to 50 inclusive, 49 kinds, so the fixed cases use 2 and 50 and the random
  // cases anything in the list.
  std::vector<long long> kinds;
  for (int k = 2; k <= 50; ++k) kinds.push_back(k);
  return kinds;
}

// Pass flags: one bit per pass, pass 1 the lowest.
std::vector<long long> rtiPassMasks(int passes) {
  // Counts through every combination of the pass bits. With 4 passes that is 0 to 15, with 8
  // passes 0 to 255. As the list is ordered, case 0 has no pass set and case 1 has all of them
  // set.
  std::vector<long long> masks;
  for (int bits = 0; bits < (1 << passes); ++bits) masks.push_back(bits);
  return masks;
}

// The pass bits of passMask, without the "n" flag.
template <class C>
RtiField rtiPassField(int passes) {
  // The setter made here assigns the whole of passMask and so clears bit 24 as well. For that
  // reason this field has to stand before rtiNFlag in a kind's list; the other way round the flag
  // would be wiped before the item is written.
  RtiField f = rtiChoice<C>(
      "passMask", [](C & x) -> auto& { return x.passMask; }, rtiPassMasks(passes));
  // Replaces the plain getter with one that keeps the low 24 bits. The flag at bit 24 does not
  // come back from a file, so with it included an item holding 0x01000005 would be compared with 5
  // and fail.
  f.getInt = [](void* p) -> long long {
    return static_cast<C&>(*static_cast<qocItem*>(p)).passMask & 0xFFFFFFu;
  };
  return f;
}

// The "n" flag (bit 24) beside the pass bits: drawn, never stored.
template <class C>
RtiField rtiNFlag() {
  RtiField f;
  f.name = "passMask.n";
  f.lo = 0;
  f.hi = 1;
  f.setInt = [](void* p, long long v) {
    C& x = static_cast<C&>(*static_cast<qocItem*>(p));
    // Changes bit 24 and leaves the pass bits as rtiPassField set them: a mask of 5 becomes
    // 0x01000005 for v = 1 and stays 5 for v = 0.
    x.passMask = v ? (x.passMask | (1u << 24)) : (x.passMask & ~(1u << 24));
  };
  f.getInt = [](void* p) -> long long {
    return (static_cast<C&>(*static_cast<qocItem*>(p)).passMask >> 24) & 1;
  };
  f.cut = "not stored: the record holds the pass flags only";
  return f;
}

// The instrument switch record that several kinds carry.
template <class C>
void rtiAddFlagText(std::vector<RtiField>& fields, qocFlagText C::*member) {
  // The member pointer lets one helper serve kinds of different classes. It is captured by value,
  // and each accessor goes through it to the record inside the object it is given.
  fields.push_back(rtiInt<C>(
      "instrument.flag", [member](C & x) -> auto& { return (x.*member).flag; }, -128, 127));
  fields.push_back(
      rtiChoice<C>("instrument.type", [member](C & x) -> auto& { return (x.*member).type; }, {1, 2}));
  fields.push_back(rtiText<C>(
      "instrument.name", [member](C & x) -> auto& { return (x.*member).name; }));
}

// A ramp stored as three signed bytes (start, end, rate).
template <class C>
void rtiAddByteRamp(std::vector<RtiField>& fields, const char* name, qocRampValues C::*member, int lo,
                    int hi) {
  // The field names are put together at run time, so they cannot come from the macros. RtiField
  // keeps its own std::string, which is why a temporary name may be passed.
  std::string n(name);
  fields.push_back(
      rtiInt<C>((n + ".start").c_str(), [member](C & x) -> auto& { return (x.*member).start; }, lo, hi));
  fields.back().name = n + ".start";
  // The name is left empty here and filled in on the new last element right after; the two
  // statements belong together, as back() must still be this field.
  fields.push_back(rtiInt<C>(
      "", [member](C & x) -> auto& { return (x.*member).end; }, lo, hi));
  fields.back().name = n + ".end";
  // The rate keeps the full signed byte range whatever lo and hi are, since those two describe the
  // start and end values alone.
  fields.push_back(rtiInt<C>(
      "", [member](C & x) -> auto& { return (x.*member).rate; }, -128, 127));
  fields.back().name = n + ".rate";
}

// A ramp stored with 16-bit start and end and a signed byte rate.
template <class C>
void rtiAddWordRamp(std::vector<RtiField>& fields, const char* name, qocRampValues C::*member) {
  // Only the bounds of start and end change. The rate still gets -128 to 127 from the shared
  // helper, which is what the one-byte rate of this record can hold.
  rtiAddByteRamp<C>(fields, name, member, -32768, 32767);
}

// A note value's length code and tuplet division, taken together: a
// tuplet that would be drawn shorter than a 64th is dropped on reading
// (the notated value's rule), so only pairs drawn at a 64th or longer are
// values of the field. Stored as len * 100 + div.
template <class C>
RtiField rtiLengthAndTuplet() {
  RtiField f;
  f.name = "len+div";
  // Lengths are the powers of two from 1 to 64, each tried with divisions 1 to 16. The result is a
  // list in rising order from 101 (length 1, no tuplet) to 6401 (length 64, no tuplet).
  for (int len = 1; len <= 64; len *= 2) {
    for (int div = 1; div <= 16; ++div) {
      // drawnFactor becomes the largest power of two that is not above div: 2 for a triplet, 4 for
      // 5 to 7, 16 for 16. Length 16 with division 7 gives 16 * 4 = 64 and is kept; length 32 with
      // division 5 gives 32 * 4 = 128 and is left out.
      int drawnFactor = 1;
      while (drawnFactor * 2 <= div) drawnFactor *= 2;
      if (len * drawnFactor <= 64) f.choices.push_back(len * 100 + div);
    }
  }
  // Both members are set in one step so that no forbidden pair can arise from two independent
  // random values. As div is at most 16, two decimal digits are enough for it: 1607 splits into
  // length 16 and division 7.
  f.setInt = [](void* p, long long v) {
    C& x = static_cast<C&>(*static_cast<qocItem*>(p));
    x.len = (signed char)(v / 100);
    x.div = (signed char)(v % 100);
  };
  f.getInt = [](void* p) -> long long {
    C& x = static_cast<C&>(*static_cast<qocItem*>(p));
    return x.len * 100 + x.div;
  };
  return f;
}

template <class C>
void rtiAddGradual(std::vector<RtiField>& fields) {
  // Adds the fields that the three gradual kinds in the table (codes 10, 63 and 64) have in
  // common; each row then appends its own after them.
  fields.push_back(RTI_TEXT(C, text));
  fields.push_back(RTI_INT(C, curveOn, 0, 255));
  rtiAddWordRamp<C>(fields, "curve", &C::curve);
  fields.push_back(RTI_INT(C, addLen, 0, 255));
}

template <class C>
void rtiAddTextFields(std::vector<RtiField>& fields) {
  fields.push_back(RTI_TEXT(C, text));
  fields.push_back(RTI_CHOICE(C, style, 0, 1, 2));
}

// The four playback curves of arpeggios and trills: switch, then start,
// end and rate as signed bytes.
template <class C>
void rtiAddPlayCurves(std::vector<RtiField>& fields) {
  fields.push_back(RTI_INT(C, velocitySwitch, -128, 127));
  rtiAddByteRamp<C>(fields, "velocity", &C::velocity, -127, 127);
  fields.push_back(RTI_INT(C, offVelocitySwitch, -128, 127));
  rtiAddByteRamp<C>(fields, "offVelocity", &C::offVelocity, -127, 127);
  fields.push_back(RTI_INT(C, velocityJitterSwitch, -128, 127));
  rtiAddByteRamp<C>(fields, "velocityJitter", &C::velocityJitter, 0, 100);
  fields.push_back(RTI_INT(C, timingJitterSwitch, -128, 127));
  rtiAddByteRamp<C>(fields, "timingJitter", &C::timingJitter, 0, 100);
}

const char* const kRtiGlisCurve = "not stored: a glissando read from a file has its curve at the defaults";

// The time signature's numerator and denominator, set as the property
// rows set them (1..64): each change rebuilds the beat groups.
RtiField rtiSigValue(const char* name, int number) {
  RtiField f;
  f.name = name;
  f.lo = 1;
  f.hi = 64;
  // Goes through setParam, not straight to the member, so that the beat groups are rebuilt with
  // each value. The number selects the property: the table uses 1 for the numerator and 2 for the
  // denominator.
  f.setInt = [number](void* p, long long v) { static_cast<qocItem*>(p)->setParam(number, (int)v); };
  f.getInt = [number](void* p) -> long long { return static_cast<qocItem*>(p)->param(number); };
  return f;
}

// The beat groups as the record stores them: the nodes after the five
// leading bytes (version, denominator, numerator, compound, display).
RtiField rtiSigNodes() {
  RtiField f;
  f.name = "subdivision";
  f.text = true;
  // The groups follow from numerator and denominator, so there is nothing to set. The generated
  // text is discarded: the test reads every field again after filling, and that reading supplies
  // the groups to expect.
  f.setText = [](void*, const std::string&) {};
  f.getText = [](void* p) {
    qoByteBuffer out;
    // Writes the item's own record into a scratch buffer and keeps what follows the fifth byte,
    // taking the length from the buffer because the nodes may contain zero bytes. A record of five
    // bytes or fewer gives an empty text.
    static_cast<qocItem*>(p)->writeBinary(out);
    return out.size > 5 ? std::string((const char*)out.data + 5, out.size - 5) : std::string();
  };
  return f;
}

// The bracket marks keep whether they reach their end point in the base
// byte, which their record does not hold; the list the item is kept in
// (bar or span list) is what the file says.
const char* const kRtiBracketSpan = "not stored: only the list the item is kept in tells it";

std::vector<RtiKind> rtiItemKinds() {
  std::vector<RtiKind> kinds;
  // Adds a row with no settle step. The two kinds that need one set it on kinds.back() straight
  // after their add call.
  auto add = [&kinds](int code, const char* name, std::vector<RtiField> fields) {
    kinds.push_back({code, name, std::move(fields), {}});
  };
  add(3, "qocItemPrUnits", {RTI_INT(qocItemPrUnits, barCount, 0, 65535)});
  // The accessor class may be a base of the class named in the row, as here: the cast has only to
  // reach the class in which the member is declared.
  add(4, "qocItemPrRest", {RTI_INT(qocItemPrSwitch, show, 0, 255)});
  add(5, "qocItemPrShow",
      {RTI_INT(qocItemPrSwitch, show, 0, 255), RTI_INT(qocItemPrShow, spareValue, 0, 0xFFFFFFFFLL)});
  add(6, "qocItemSig",
      {rtiSigValue("denominator", 2), rtiSigValue("numerator", 1), rtiSigNodes(),
       RTI_INT(qocItemSig, compound, 0, 1), RTI_CHOICE(qocItemSig, display, 0, 1, 2, 3)});
  add(7, "qocItemReh",
      {RTI_CHOICE(qocItemReh, mode, 1, 2), RTI_INT(qocItemReh, subSwitch, 0, 255), RTI_TEXT(qocItemReh, text),
       rtiCut(RTI_INT(qocItemReh, number, 1, 26), "not stored: the layout numbers the marks"),
       rtiCut(RTI_INT(qocItemReh, sub, 0, 255), "not stored: the layout counts the primes")});
  add(8, "qocItemTempo",
      {RTI_TEXT(qocItemTempo, name), RTI_INT(qocItemTempo, base, 0, 16),
       RTI_INT(qocItemTempo, dot, -128, 127), RTI_INT(qocItemTempo, tempo, -32768, 32767),
       RTI_INT(qocItemTempo, dispTempo, -128, 127), RTI_INT(qocItemTempo, dispMm, -128, 127)});
  add(9, "qocItemTempoA",
      {RTI_TEXT(qocItemTempoA, text), RTI_INT(qocItemTempoA, enabled, 0, 255),
       RTI_INT(qocItemTempoA, tempoChange, -100, 100)});
  {
    std::vector<RtiField> f;
    rtiAddGradual<qocItemLongTempo>(f);
    f.push_back(RTI_INT(qocItemLongTempo, reset, 0, 255));
    add(10, "qocItemLongTempo", f);
  }
  add(11, "qocItemListesso",
      {RTI_INT(qocItemListesso, base, 0, 255), RTI_INT(qocItemListesso, dot, 0, 255),
       RTI_INT(qocItemListesso, baseFrom, 0, 255), RTI_INT(qocItemListesso, dotFrom, 0, 255),
       RTI_INT(qocItemListesso, bra, 0, 255)});
  add(12, "qocItemListessoA", {});
  add(13, "qocItemFine", {rtiPassField<qocItemFine>(4), rtiNFlag<qocItemFine>()});
  // Both codes are described by one class, so they share their fields. Each code still gets a row
  // of its own, because the test looks rows up by type code.
  for (int code : {14, 15}) {
    add(code, code == 14 ? "qocItemDC" : "qocItemDS",
        {rtiPassField<qocItemRepeatJump>(4), rtiNFlag<qocItemRepeatJump>(),
         RTI_CHOICE(qocItemRepeatJump, repeatMode, 0, 1, 2, 3)});
  }
  add(16, "qocItemSegno", {rtiPassField<qocItemPassMark>(4), rtiNFlag<qocItemPassMark>()});
  add(17, "qocItemTo", {rtiPassField<qocItemPassMark>(4), rtiNFlag<qocItemPassMark>()});
  add(18, "qocItemCoda", {rtiPassField<qocItemPassMark>(4), rtiNFlag<qocItemPassMark>()});
  add(19, "qocItemVolta",
      {rtiPassField<qocItemVolta>(8), rtiNFlag<qocItemVolta>(),
       RTI_CHOICE(qocItemBracketMark, range, 1, 2, 3),
       rtiCut(RTI_INT(qocItem, spanFlag, 0, 1), kRtiBracketSpan)});
  add(20, "qocItemRep",
      {RTI_INT(qocItemRep, count, -128, 127), RTI_CHOICE(qocItemBracketMark, range, 1, 2, 3),
       rtiCut(RTI_INT(qocItem, spanFlag, 0, 1), kRtiBracketSpan)});
  add(21, "qocItemChord",
      {RTI_INT(qocItemChord, root, -128, 127),         RTI_INT(qocItemChord, rootAlt, -128, 127),
       RTI_INT(qocItemChord, thirdAlt, -128, 127),     RTI_INT(qocItemChord, thirdStyle, -128, 127),
       RTI_INT(qocItemChord, fifthAlt, -128, 127),     RTI_INT(qocItemChord, fifthStyle, -128, 127),
       RTI_INT(qocItemChord, extension, -128, 127),    RTI_INT(qocItemChord, seventhAlt, -128, 127),
       RTI_INT(qocItemChord, seventhStyle, -128, 127), RTI_INT(qocItemChord, dimKind, -128, 127),
       RTI_INT(qocItemChord, dimStyle, -128, 127),     RTI_INT(qocItemChord, sus, -128, 127),
       RTI_INT(qocItemChord, addTone, -128, 127),      RTI_INT(qocItemChord, addShown, -128, 127),
       RTI_INT(qocItemChord, tension9, -128, 127),     RTI_INT(qocItemChord, alt9, -128, 127),
       RTI_INT(qocItemChord, style9, -128, 127),       RTI_INT(qocItemChord, tension11, -128, 127),
       RTI_INT(qocItemChord, alt11, -128, 127),        RTI_INT(qocItemChord, style11, -128, 127),
       RTI_INT(qocItemChord, tension13, -128, 127),    RTI_INT(qocItemChord, alt13, -128, 127),
       RTI_INT(qocItemChord, style13, -128, 127),      RTI_INT(qocItemChord, bass, -128, 127),
       RTI_INT(qocItemChord, bassAlt, -128, 127)});
  add(22, "qocItemTrans",
      {RTI_INT(qocItemTrans, semitones, -96, 96), RTI_CHOICE(qocItemTrans, display, 0, 1)});
  add(23, "qocItemX", {rtiPassField<qocItemX>(8), rtiNFlag<qocItemX>()});
  add(24, "qocItemAbb", {RTI_INT(qocItemAbb, count, 0, 4)});
  // The kinds come from a function as a ready vector, so rtiChoice is called directly; the macro
  // accepts a list of literal values only.
  add(25, "qocItemOutValue",
      {rtiChoice<qocItemOutValue>(
           "paramKind", [](qocItemOutValue & x) -> auto& { return x.paramKind; }, rtiPerfKinds()),
       RTI_INT(qocItemOutValue, valueSwitch, 0, 255), RTI_INT(qocItemOutValue, value, -32768, 32767)});
  {
    std::vector<RtiField> f = {
        rtiChoice<qocItemOutRamp>(
            "paramKind", [](qocItemOutRamp & x) -> auto& { return x.paramKind; }, rtiPerfKinds()),
        RTI_INT(qocItemOutRamp, valueSwitch, 0, 255)};
    rtiAddWordRamp<qocItemOutRamp>(f, "ramp", &qocItemOutRamp::ramp);
    add(26, "qocItemOutRamp", f);
  }
  add(27, "qocItemTai", {RTI_CHOICE(qocItemTai, direction, -1, 0, 1)});
  {
    std::vector<RtiField> f = {RTI_CHOICE(qocItemTr, divisions, 8, 16, 32, 64),
                               RTI_CHOICE(qocItemTr, accidental, 0, 1, 2, 3)};
    rtiAddPlayCurves<qocItemTr>(f);
    rtiAddFlagText<qocItemTr>(f, &qocItemTr::instrument);
    add(28, "qocItemTr", f);
  }
  {
    std::vector<RtiField> f = {
        RTI_INT(qocItemTrem, strokes, -128, 127),
        RTI_CHOICE(qocItemTrem, division, 0, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16)};
    f.push_back(RTI_INT(qocItemTrem, veloOn, 0, 255));
    rtiAddByteRamp<qocItemTrem>(f, "veloCurve", &qocItemTrem::veloCurve, -127, 127);
    f.push_back(RTI_INT(qocItemTrem, offVeloOn, 0, 255));
    rtiAddByteRamp<qocItemTrem>(f, "offVeloCurve", &qocItemTrem::offVeloCurve, -127, 127);
    f.push_back(RTI_INT(qocItemTrem, loudSwayOn, 0, 255));
    rtiAddByteRamp<qocItemTrem>(f, "loudSwayCurve", &qocItemTrem::loudSwayCurve, 0, 100);
    f.push_back(RTI_INT(qocItemTrem, timeSwayOn, 0, 255));
    rtiAddByteRamp<qocItemTrem>(f, "timeSwayCurve", &qocItemTrem::timeSwayCurve, 0, 100);
    rtiAddFlagText<qocItemTrem>(f, &qocItemTrem::instrument);
    add(29, "qocItemTrem", f);
  }
  {
    std::vector<RtiField> f = {RTI_CHOICE(qocItemArp, direction, -1, 0, 1),
                               RTI_INT(qocItemArp, spread, 1, 64)};
    rtiAddPlayCurves<qocItemArp>(f);
    add(30, "qocItemArp", f);
  }
  add(31, "qocItemAtk",
      {RTI_CHOICE(qocItemAtk, length, 4, 8, 16, 32, 64), RTI_INT(qocItemAtk, isShort, 0, 1),
       RTI_INT(qocItemAtk, shiftSwitch, -128, 127), RTI_INT(qocItemAtk, shift, 0, 100),
       RTI_INT(qocItemAtk, velocitySwitch, -128, 127), RTI_INT(qocItemAtk, velocity, -127, 127),
       RTI_INT(qocItemAtk, offVelocitySwitch, -128, 127), RTI_INT(qocItemAtk, offVelocity, -127, 127)});
  add(32, "qocItemPedSenza", {});
  add(33, "qocItemPed",
      {RTI_TEXT(qocItemPed, text), RTI_INT(qocItemPed, holdSwitch, -128, 127),
       RTI_INT(qocItemPed, hold, 0, 127), RTI_INT(qocItemPed, timingJitterSwitch, -128, 127),
       RTI_INT(qocItemPed, timingJitter, 0, 100), RTI_INT(qocItemPed, startSwitch, -128, 127),
       RTI_INT(qocItemPed, startOffset, -256, 256), RTI_INT(qocItemPed, endSwitch, -128, 127),
       RTI_INT(qocItemPed, endOffset, -256, 256)});
  // There is no row for code 34 here, nor for 55 further down. The test scans all codes in its
  // range, so a factory that began to make either of them would fail until a row is added.
  add(35, "qocItemDynamic",
      {RTI_TEXT(qocItemDynamic, text), RTI_INT(qocItemDynamic, showBrackets, -128, 127)});
  {
    std::vector<RtiField> f;
    rtiAddTextFields<qocItemTextBase>(f);
    add(36, "qocItemText", f);
    // Each of the kinds below starts from a copy of the shared text and style fields. f itself is
    // not changed, so the rows that follow can go on using it.
    std::vector<RtiField> legato = f;
    legato.push_back(RTI_INT(qocItemTLegato, gateSwitch, -128, 127));
    legato.push_back(RTI_INT(qocItemTLegato, gate, 0, 100));
    legato.push_back(RTI_INT(qocItemTLegato, endSwitch, -128, 127));
    legato.push_back(RTI_INT(qocItemTLegato, endOffset, -256, 256));
    add(37, "qocItemTLegato", legato);
    std::vector<RtiField> legatis = f;
    legatis.push_back(RTI_INT(qocItemTLegatis, overlapSwitch, -128, 127));
    legatis.push_back(RTI_INT(qocItemTLegatis, overlap, 0, 256));
    add(38, "qocItemTLegatis", legatis);
    std::vector<RtiField> mute = f;
    mute.push_back(RTI_INT(qocItemMute, playTimeSwitch, -128, 127));
    mute.push_back(RTI_INT(qocItemMute, playTime, 0, 256));
    add(39, "qocItemMute", mute);
    add(41, "qocItemArtSoft", f);
    add(42, "qocItemArtVib", f);
    std::vector<RtiField> art = {
        RTI_TEXT(qocItemTextBase, text),
        RTI_CHOICE(qocItemTextBase, style, 0, 1, 2)};
    rtiAddFlagText<qocItemArt>(art, &qocItemArt::instrument);
    add(43, "qocItemArt", art);
  }
  add(40, "qocItemOut",
      {RTI_TEXT(qocItemOut, text),
       rtiChoice<qocItemOut>(
           "paramKind", [](qocItemOut & x) -> auto& { return x.paramKind; }, rtiPerfKinds()),
       RTI_INT(qocItemOut, valueSwitch, 0, 255), RTI_INT(qocItemOut, value, -32768, 32767)});
  add(44, "qocItemLoop",
      {RTI_TEXT(qocItemLoop, text), RTI_INT(qocItemLoop, loopSwitch, -128, 127),
       RTI_TEXT(qocItemLoop, loopPattern), RTI_TEXT(qocItemLoop, trackGroup),
       RTI_INT(qocItemLoop, play, 0, 1)});
  {
    std::vector<RtiField> f = {RTI_TEXT(qocItemSfz, text), RTI_INT(qocItemSfz, veloOn, 0, 255),
                               RTI_INT(qocItemSfz, velo, -127, 127), RTI_INT(qocItemSfz, offVeloOn, 0, 255),
                               RTI_INT(qocItemSfz, offVelo, -127, 127)};
    rtiAddFlagText<qocItemSfz>(f, &qocItemSfz::instrument);
    add(45, "qocItemSfz", f);
  }
  {
    std::vector<RtiField> f = {
        RTI_INT(qocItemAccent, symbol, 0, 17),      RTI_INT(qocItemAccent, veloFlag, -128, 127),
        RTI_INT(qocItemAccent, velo, -127, 127),    RTI_INT(qocItemAccent, offVeloFlag, -128, 127),
        RTI_INT(qocItemAccent, offVelo, -127, 127), RTI_INT(qocItemAccent, gateFlag, -128, 127),
        RTI_INT(qocItemAccent, gate, 0, 100),       RTI_INT(qocItemAccent, addSymbol, 0, 17)};
    rtiAddFlagText<qocItemAccent>(f, &qocItemAccent::instrument);
    add(46, "qocItemAccent", f);
  }
  {
    std::vector<RtiField> f = {RTI_INT(qocItemSymbol, symbol, 0, 17),
                               RTI_CHOICE(qocItemSymbol, linePiece, 0, 1, 2, 3)};
    rtiAddFlagText<qocItemSymbol>(f, &qocItemSymbol::instrument);
    add(47, "qocItemSymbol", f);
  }
  add(48, "qocItemBreath", {RTI_INT(qocItemBreath, bracket, 0, 255)});
  {
    std::vector<RtiField> f = {RTI_INT(qocItemFermata, fermataSwitch, -128, 127)};
    rtiAddByteRamp<qocItemFermata>(f, "fermataCurve", &qocItemFermata::fermataCurve, 0, 100);
    add(49, "qocItemFermata", f);
  }
  {
    std::vector<RtiField> f = {RTI_TEXT(qocItemGlis, text),
                               RTI_CHOICE(qocItemGlis, style, 0, 1, 2),
                               RTI_CHOICE(qocItemGlis, lineKind, 0, 1, 2),
                               rtiCut(RTI_INT(qocItemGlis, curveOn, 0, 1), kRtiGlisCurve),
                               rtiCut(RTI_INT(qocItemGlis, curve.start, -127, 127), kRtiGlisCurve),
                               rtiCut(RTI_INT(qocItemGlis, curve.end, -127, 127), kRtiGlisCurve),
                               rtiCut(RTI_INT(qocItemGlis, curve.rate, -100, 100), kRtiGlisCurve)};
    add(50, "qocItemGlis", f);
  }
  for (int code : {51, 52}) {
    std::vector<RtiField> f = {RTI_INT(qocItemCresc, decresc, 0, 255),
                               RTI_INT(qocItemCresc, curveOn, 0, 255)};
    rtiAddByteRamp<qocItemCresc>(f, "curve", &qocItemCresc::curve, -127, 127);
    f.push_back(RTI_INT(qocItemCresc, lastReset, 0, 255));
    f.push_back(RTI_INT(qocItemCresc, addLen, 0, 255));
    add(code, code == 51 ? "qocItemCresc" : "qocItemTCresc", f);
  }
  for (int code : {53, 54}) {
    std::vector<RtiField> f = {RTI_INT(qocItemFade, enabled, 0, 255)};
    rtiAddByteRamp<qocItemFade>(f, "ramp", &qocItemFade::ramp, -128, 127);
    add(code, code == 53 ? "qocItemFadeIn" : "qocItemFadeOut", f);
  }
  {
    // The members of a correction are listed one by one because their widths differ: start takes
    // 16 bits, end and rate one signed byte each. rtiAddWordRamp would give end values that do not
    // fit a byte.
    std::vector<RtiField> f = {RTI_INT(qocItemSlur, startCorrectionOn, 0, 1),
                               RTI_INT(qocItemSlur, startCorrection.start, -32768, 32767),
                               RTI_INT(qocItemSlur, startCorrection.end, -128, 127),
                               RTI_INT(qocItemSlur, startCorrection.rate, -128, 127),
                               RTI_INT(qocItemSlur, endCorrectionOn, 0, 1),
                               RTI_INT(qocItemSlur, endCorrection.start, -32768, 32767),
                               RTI_INT(qocItemSlur, endCorrection.end, -128, 127),
                               RTI_INT(qocItemSlur, endCorrection.rate, -128, 127)};
    // The control points are doubles; set in quarters so each is exact.
    for (int which = 1; which <= 2; ++which) {
      // Makes four fields, control1.x to control2.y. The lambdas capture which and axis by value,
      // since the loop variables are gone by the time the accessors run.
      for (int axis = 0; axis < 2; ++axis) {
        RtiField p;
        p.name = std::string("control") + char('0' + which) + (axis ? ".y" : ".x");
        p.lo = -4000;
        p.hi = 4000;
        p.setInt = [which, axis](void* i, long long v) {
          qocItemSlur& s = static_cast<qocItemSlur&>(*static_cast<qocItem*>(i));
          double x, y;
          // The item takes a point as a pair, so the present pair is read first, one coordinate
          // replaced and both written back. Without the read, setting y would destroy the x that
          // an earlier field had set.
          s.controlPoint(which, x, y);
          (axis ? y : x) = v / 4.0;
          s.setControlPoint(which, x, y);
        };
        p.getInt = [which, axis](void* i) {
          double x, y;
          static_cast<qocItemSlur&>(*static_cast<qocItem*>(i)).controlPoint(which, x, y);
          // Undoes the division by four. Quarters are exact in a double, so the conversion to an
          // integer cuts nothing off: -3 is stored as -0.75 and comes back as -3.
          return (long long)((axis ? y : x) * 4.0);
        };
        f.push_back(p);
      }
    }
    add(56, "qocItemSlur", f);
  }
  add(57, "qocItemClef",
      {RTI_INT(qocItemClef, clefKind, 0, 8),
       rtiCut(RTI_INT(qocItemClef, small, 0, 1), "not stored: the record holds the clef kind alone")});
  add(58, "qocItemPartKey",
      {RTI_INT(qocItemPartKey, key, -128, 127), RTI_INT(qocItemPartKey, orgKey, -128, 127),
       rtiCut(RTI_INT(qocItemPartKey, keyKind, 0, 2), "not stored: recomputed from the key in force"),
       rtiCut(RTI_INT(qocItemPartKey, prevKey, -7, 7), "not stored: recomputed from the part's keys"),
       rtiCut(RTI_INT(qocItemPartKey, clefOffset, -8, 8), "not stored: recomputed from the clef in force")});
  add(59, "qocItemNoteKey", {RTI_INT(qocItemNoteKey, trans, -2, 2), RTI_INT(qocItemNoteKey, bra, -128, 127)});
  // The octave lines span exactly when range is 3; reading recomputes it.
  const char* lineSpan = "not stored: reading recomputes it from range";
  // The fill gives spanFlag a value that has nothing to do with range. This step runs after all
  // setters and overrules it: range 3 gives 1, ranges 1 and 2 give 0, so the item is consistent
  // before it is written.
  auto lineSettle = [](qocItem& i) { i.spanFlag = static_cast<qocItemOctaveLine&>(i).range == 3 ? 1 : 0; };
  add(60, "qocItemOct",
      {RTI_INT(qocItemOct, octaves, -128, 127), RTI_CHOICE(qocItemOct, display, 0, 1, 2, 3),
       RTI_CHOICE(qocItemOctaveLine, range, 1, 2, 3), rtiCut(RTI_INT(qocItem, spanFlag, 0, 1), lineSpan)});
  // Has to follow its add call directly, as back() means the row added last.
  kinds.back().settle = lineSettle;
  add(61, "qocItemUnison",
      {RTI_INT(qocItemUnison, octaves, -128, 127), RTI_CHOICE(qocItemUnison, lineKind, 0, 1),
       RTI_CHOICE(qocItemUnison, octaveStyle, 0, 1, 2, 3), RTI_CHOICE(qocItemOctaveLine, range, 1, 2, 3),
       rtiCut(RTI_INT(qocItem, spanFlag, 0, 1), lineSpan)});
  kinds.back().settle = lineSettle;
  add(62, "qocItemMemo", {RTI_TEXT(qocItemTextBase, text), RTI_CHOICE(qocItemTextBase, style, 0, 1)});
  {
    std::vector<RtiField> f;
    rtiAddGradual<qocItemLongOut>(f);
    f.push_back(rtiChoice<qocItemLongOut>(
        "parameter", [](qocItemLongOut & x) -> auto& { return x.parameter; }, rtiPerfKinds()));
    add(63, "qocItemLongOut", f);
  }
  {
    std::vector<RtiField> f;
    rtiAddGradual<qocItemLongBend>(f);
    f.push_back(RTI_INT(qocItemLongBend, reset, 0, 255));
    f.push_back(RTI_INT(qocItemLongBend, rangeOn, 0, 255));
    f.push_back(RTI_INT(qocItemLongBend, range, 0, 64));
    add(64, "qocItemLongBend", f);
  }
  // The bounds of count are the whole signed 32-bit range, negative values included; the lowest
  // one is written as a difference.
  add(65, "qocItemRestMes",
      {RTI_INT(qocItemRestMes, count, -2147483647LL - 1, 2147483647LL),
       rtiCut(RTI_INT(qocItemRestMes, barIndex, 0, 999), "not stored: the layout sets it"),
       rtiCut(RTI_INT(qocItemRestMes, spanStart, 0, 999), "not stored: the layout sets it"),
       rtiCut(RTI_INT(qocItemRestMes, spanEnd, 0, 999), "not stored: the layout sets it"),
       rtiCut(RTI_INT(qocItemRestMes, leftInset, 0, 99), "not stored: the layout sets it"),
       rtiCut(RTI_INT(qocItemRestMes, rightInset, 0, 99), "not stored: the layout sets it")});
  add(66, "qocItemRest",
      {rtiLengthAndTuplet<qocItemRest>(), RTI_INT(qocItemRest, dot, 0, 4),
       rtiCut(RTI_INT(qocItemRest, writtenValue, 1, 64), "not stored: follows len and div")});
  {
    std::vector<RtiField> f = {
        rtiLengthAndTuplet<qocItemNote>(),
        RTI_INT(qocItemNote, dot, 0, 4),
        rtiCut(RTI_INT(qocItemNote, writtenValue, 1, 64), "not stored: follows len and div"),
        RTI_CHOICE(qocItemNote, dir, -1, 0, 1),
        RTI_CHOICE(qocItemNote, head, 0, 2, 3, 4, 5),
        RTI_INT(qocItemNote, bra, -128, 127),
        RTI_INT(qocItemNote, playLengthOn, 0, 255),
        RTI_INT(qocItemNote, playLength, -32768, 32767),
        RTI_INT(qocItemNote, timeFluctOn, 0, 255),
        RTI_INT(qocItemNote, timeFluct, -128, 127),
        RTI_INT(qocItemNote, startShiftOn, 0, 255),
        RTI_INT(qocItemNote, startShift, -32768, 32767),
        RTI_INT(qocItemNote, endShiftOn, 0, 255),
        RTI_INT(qocItemNote, endShift, -32768, 32767),
        RTI_INT(qocItemNote, velFluctOn, 0, 255),
        RTI_INT(qocItemNote, velFluct, -128, 127),
        RTI_INT(qocItemNote, velOffsetOn, 0, 255),
        RTI_INT(qocItemNote, velOffset, -128, 127),
        RTI_INT(qocItemNote, offVelOffsetOn, 0, 255),
        RTI_INT(qocItemNote, offVelOffset, -128, 127),
        rtiCut(RTI_INT(qocItemNote, param15On, 0, 1), "not stored: parameters 15 to 65 live in memory only"),
        rtiCut(RTI_INT(qocItemNote, param17, 0, 100), "not stored: parameters 15 to 65 live in memory only"),
        rtiCut(RTI_INT(qocItemNote, blocks[0].aValue, 0, 100),
               "not stored: parameters 15 to 65 live in memory only")};
    rtiAddFlagText<qocItemNote>(f, &qocItemNote::instrument);
    add(67, "qocItemNote", f);
  }
  return kinds;
}

// The frame's own fields, written by the container for every item.
std::vector<RtiField> rtiFrameFields() {
  std::vector<RtiField> f = {RTI_INT(qocItem, startPos, -32768, 32767),
                             RTI_INT(qocItem, startRow, -128, 127)};
  // The loop variable is a copy because the elements of a braced list are const, and each field
  // still has to be marked as belonging to span items.
  for (RtiField point : {RTI_INT(qocItem, startBar, -32768, 32767), RTI_INT(qocItem, endBar, -32768, 32767),
                         RTI_INT(qocItem, endPos, -32768, 32767), RTI_INT(qocItem, endRow, -128, 127)}) {
    point.spanOnly = true;
    f.push_back(point);
  }
  const char* frameOnly = "not stored: the item frame holds the kind and the points only";
  f.push_back(rtiCut(RTI_INT(qocItem, spareInt1, 0, 100), frameOnly));
  f.push_back(rtiCut(RTI_INT(qocItem, spareInt2, 0, 100), frameOnly));
  f.push_back(rtiCut(RTI_INT(qocItem, spareInt3, 0, 100), frameOnly));
  f.push_back(rtiCut(RTI_INT(qocItem, spareFlag, 0, 1), frameOnly));
  f.push_back(rtiCut(RTI_CHOICE(qocItem, align, 1, 2, 4), frameOnly));
  const char* layoutOnly = "not stored: the rhythm layout and the span cache set it";
  f.push_back(rtiCut(RTI_INT(qocItem, onset, 0, 999), layoutOnly));
  f.push_back(rtiCut(RTI_INT(qocItem, lengthNum, 1, 16), layoutOnly));
  f.push_back(rtiCut(RTI_INT(qocItem, lengthDen, 1, 16), layoutOnly));
  f.push_back(rtiCut(RTI_INT(qocItem, spanUnits, 0, 999), layoutOnly));
  f.push_back(rtiCut(RTI_INT(qocItem, spanRows, -9, 9), layoutOnly));
  return f;
}

// Texts: empty, the longest a short text holds, Shift-JIS whose trail
// bytes are 0x5C, then random printable and double-byte texts.
std::string rtiTextCase(int index, std::mt19937& random) {
  // The first three cases are fixed and draw nothing from the generator; from index 3 on the text
  // is random. The empty text of case 0 is replaced by the part test for fields marked nonEmpty.
  if (index == 0) return "";
  if (index == 1) {
    std::string s;
    // Runs through A to Z again and again, which makes a shifted or shortened text easy to see in
    // a failure message. 255 is the largest value of a one-byte length.
    for (int i = 0; i < 255; ++i) s += char('A' + i % 26);
    return s;
  }
  // 0x5C is also the ASCII backslash. Code that looks at single bytes instead of characters would
  // take these trail bytes for separators or escapes, so the text ends with a real backslash to
  // have both forms in one value.
  if (index == 2) return "\x95\x5C\x83\x5C\x94\x5C\\x";  // 表ソ能 and a backslash
  std::string s;
  int length = std::uniform_int_distribution<int>(0, 40)(random);
  // A double-byte character adds two bytes at once, so the text may end one byte above length, at
  // 41 bytes at most. That is still far below the 255-byte limit, and no character is cut in half.
  while ((int)s.size() < length) {
    if (random() % 3 == 0) {
      // Lead bytes run from 0x81 to 0x9F and trail bytes from 0x40 to 0x7E, which includes 0x5C
      // now and then. The two bytes are drawn in separate statements, so their order in the random
      // sequence is fixed.
      s += char(0x81 + random() % 31);
      s += char(0x40 + random() % 0x3F);
    } else {
      // Gives 0x20 to 0x7E, the printable ASCII characters, so control characters and the zero
      // byte do not occur.
      s += char(0x20 + random() % 0x5F);
    }
  }
  return s;
}

long long rtiIntCase(const RtiField& f, int index, std::mt19937& random) {
  // For a list, cases 0 and 1 take its two ends and all later ones a random element. The list may
  // hold values in any order; no range check is made.
  if (!f.choices.empty()) {
    if (index == 0) return f.choices.front();
    if (index == 1) return f.choices.back();
    return f.choices[random() % f.choices.size()];
  }
  auto inRange = [&f](long long v) { return v >= f.lo && v <= f.hi; };
  switch (index) {
    case 0:
      // Zero when the range contains it, otherwise the lowest value: a time signature value, which
      // runs from 1 to 64, starts at 1.
      return inRange(0) ? 0 : f.lo;
    case 1:
      return f.hi;
    case 2:
      return f.lo;
    case 3:
      // Picks a value that goes wrong when the width or the sign is mistaken. For 0 to 65535 it is
      // 256, whose low byte is zero; for 0 to 255 it is 128, which turns negative as a signed
      // byte. A range of -128 to 127 holds none of the three values and falls back to its upper
      // bound.
      if (inRange(256)) return 256;
      if (inRange(128)) return 128;
      return inRange(-129) ? -129 : f.hi;
  }
  // Reached from index 4 on. The standard fixes the output of mt19937 for a seed but not the way
  // this distribution uses it, so the values repeat with one standard library and may differ with
  // another.
  return std::uniform_int_distribution<long long>(f.lo, f.hi)(random);
}

std::string rtiBytes(const qoByteBuffer& out) {
  // Built from pointer and size, as the image contains zero bytes that would end a plain C string.
  return std::string((const char*)out.data, out.size);
}

// Empty when the images agree, else where they first differ and the bytes
// around it.
std::string rtiImageDifference(const std::string& a, const std::string& b) {
  if (a == b) return "";
  // Counts the equal bytes at the front. If one image is just the beginning of the other, the
  // count stops at the shorter size, and the two sizes in the message tell the case.
  size_t at = 0;
  while (at < a.size() && at < b.size() && a[at] == b[at]) ++at;
  char line[96];
  std::snprintf(line, sizeof line, "sizes %d and %d, first difference at %d:", (int)a.size(), (int)b.size(),
                (int)at);
  std::string text = line;
  for (const std::string* image : {&a, &b}) {
    text += "\n ";
    // Shows up to 16 bytes, from eight before the difference to seven after it. The test on at
    // keeps the unsigned subtraction from wrapping: for a difference at 3 the window is bytes 0 to
    // 10. The second limit ends the row at the end of a shorter image.
    for (size_t i = at >= 8 ? at - 8 : 0; i < at + 8 && i < image->size(); ++i) {
      // The cast to unsigned char matters where char is signed: a byte of 0x95 would otherwise be
      // widened as a negative number and printed as ffffff95.
      std::snprintf(line, sizeof line, " %02x", (unsigned char)(*image)[i]);
      text += line;
    }
  }
  return text;
}

class qofRoundTripItemsTest : public ::testing::Test {
protected:
  // Both tests of item kinds and their writing depend on these process-wide objects, so they are
  // made afresh for each test and taken down in the reverse order. A failed assertion here keeps
  // the test body from running.
  void SetUp() override {
    ASSERT_TRUE(qoaSettings::createGlobal());
    ASSERT_TRUE(qocItemFactory::createGlobal());
  }
  void TearDown() override {
    qocItemFactory::destroyGlobal();
    qoaSettings::destroyGlobal();
  }

  // Writes the item as the score writer does, in a part's span list or a
  // bar's item list.
  static std::string writeItem(qocItem* item, bool span) {
    qofScorePayloadWriter writer;
    qoByteBuffer out;
    // The two lists have separate writer calls, and the same choice must be made when reading, so
    // the caller decides on span once and uses it throughout.
    int result = span ? writer.writeSpanItem(out, item) : writer.writeBarItem(out, item);
    // An expectation and not an assertion, since the fatal macros need a function that returns
    // void. On failure the bytes written so far are returned and the comparison goes on with them.
    EXPECT_EQ(result, 0) << item->typeCode;
    return rtiBytes(out);
  }
};

// Twelve cases give a range its four edge values and eight random ones, a list of choices its two
// ends and ten random picks, and a text its three fixed forms and nine random ones.
constexpr int kRtiCasesPerKind = 12;

TEST_F(qofRoundTripItemsTest, EveryItemKindKeepsEveryStoredField) {
  std::vector<RtiKind> kinds = rtiItemKinds();
  // Points into kinds, which therefore must not grow or be moved while the map is in use.
  std::map<int, const RtiKind*> byCode;
  for (const RtiKind& kind : kinds) {
    // emplace does not overwrite, so a second row with the same code shows up as a false in the
    // returned pair.
    EXPECT_TRUE(byCode.emplace(kind.typeCode, &kind).second) << "two rows for " << kind.typeCode;
  }
  // Every kind the factory makes has its row, and every row a kind.
  int factoryKinds = 0;
  // Begins below zero and goes well past the highest row to check both directions: a code with an
  // item but no row fails, and so does a row whose code yields no item. A kind with a code of 300
  // or more would not be seen here.
  for (int code = -1; code < 300; ++code) {
    qocItem* item = qocItemFactory::instance()->createByCode(code);
    if (!item) {
      EXPECT_EQ(byCode.count(code), 0u) << "a row for a code the factory does not make: " << code;
      continue;
    }
    ++factoryKinds;
    EXPECT_EQ(byCode.count(code), 1u) << "the item kind " << code << " has no row";
    delete item;
  }

  // A single generator runs through all kinds and fields. Adding, removing or reordering a field
  // shifts the random values of everything that follows, so the case number of a random failure is
  // meaningful for one state of the tables.
  std::mt19937 random(0x72A17E);
  int fieldsCompared = 0, fieldsCut = 0, casesRun = 0;
  for (const RtiKind& kind : kinds) {
    // The frame fields come first, so a kind's own fields are set later and have the last word if
    // a setter touches something they share.
    std::vector<RtiField> fields = rtiFrameFields();
    fields.insert(fields.end(), kind.fields.begin(), kind.fields.end());
    int spanCases = 0;

    for (int index = 0; index < kRtiCasesPerKind; ++index) {
      qocItem* item = qocItemFactory::instance()->createByCode(kind.typeCode);
      ASSERT_NE(item, nullptr);
      // ints and texts run parallel to fields, one slot each; the slot of the other type stays
      // unused.
      std::vector<long long> ints(fields.size());
      std::vector<std::string> texts(fields.size());
      for (size_t i = 0; i < fields.size(); ++i) {
        if (fields[i].text) {
          texts[i] = rtiTextCase(index, random);
          fields[i].setText(item, texts[i]);
        } else {
          ints[i] = rtiIntCase(fields[i], index, random);
          fields[i].setInt(item, ints[i]);
        }
      }
      // Has to come after the last setter and before the expected values are read, otherwise those
      // would describe a state that the item no longer has when it is written.
      if (kind.settle) kind.settle(*item);
      // What must come back is what the item holds now.
      for (size_t i = 0; i < fields.size(); ++i) {
        // The value held may differ from the value handed in, because settle and setters such as
        // setParam adjust the item. Taking the expectation from the item itself leaves the file as
        // the only thing under test.
        if (fields[i].text)
          texts[i] = fields[i].getText(item);
        else
          ints[i] = fields[i].getInt(item);
      }
      // The item goes to the list its kind and content choose.
      const bool span = item->isSpan();
      spanCases += span ? 1 : 0;
      const std::string first = writeItem(item, span);

      // The reader works on the bytes of first, which lives until the end of this case and is
      // needed once more for the final comparison.
      qoMemReader in(first.data(), (int)first.size());
      qofScorePayloadReader reader(nullptr);
      // Both containers are new for each case, so the item that was read is element 0 of the list
      // it went to. It stays with that container; the delete further down is for the item made by
      // the factory.
      qocPartBar bar;
      qocPartNormal part;
      int result = span ? reader.readSpanItem(in, &part) : reader.readBarItem(in, &bar, 0);
      ASSERT_EQ(result, 0) << kind.name << " case " << index;
      qocItem* back = span ? part.spanItems.get(0) : bar.items.get(0);
      ASSERT_NE(back, nullptr);
      ASSERT_EQ(back->typeCode, kind.typeCode);
      // The reader must stop exactly at the end of the record. In a whole score the next item
      // follows at once, and a byte too few or too many would put all later reading out of step.
      EXPECT_EQ(in.position, (int)first.size()) << kind.name << " case " << index;

      for (size_t i = 0; i < fields.size(); ++i) {
        // A bar item's startBar, endBar, endPos and endRow are filled too, but they are not among
        // the values its list entry brings back, so they are left out unless the item was kept as
        // a span.
        if (fields[i].cut || (fields[i].spanOnly && !span)) continue;
        if (fields[i].text) {
          EXPECT_EQ(fields[i].getText(back), texts[i])
              << kind.name << "." << fields[i].name << " case " << index;
        } else {
          EXPECT_EQ(fields[i].getInt(back), ints[i])
              << kind.name << "." << fields[i].name << " case " << index;
        }
      }
      // Catches what the field table cannot: a byte that belongs to no listed field but comes back
      // with another value changes the second image. The failure message is the difference itself,
      // since the expected text is empty.
      EXPECT_EQ(rtiImageDifference(writeItem(back, span), first), "") << kind.name << " case " << index;
      delete item;
      ++casesRun;
    }
    // The span list's points count only for kinds that were kept there.
    std::string covered, cut;
    for (const RtiField& f : fields) {
      // A kind that was a bar item in all its cases never had its span points compared, so they
      // are neither printed nor counted. One span case is enough to list them.
      if (f.spanOnly && spanCases == 0) continue;
      (f.cut ? cut : covered) += " " + f.name;
      (f.cut ? fieldsCut : fieldsCompared) += 1;
    }
    std::printf("[items] %2d %-18s %2d in the span list:%s%s%s\n", kind.typeCode, kind.name, spanCases,
                covered.c_str(), cut.empty() ? "" : " | not stored:", cut.c_str());
  }
  std::printf("[items] %d kinds (the factory makes %d), %d fields compared, %d not stored, %d cases\n",
              (int)kinds.size(), factoryKinds, fieldsCompared, fieldsCut, casesRun);
  // Together with the check for duplicate codes and the scan above, equal totals mean that table
  // and factory match one to one within the scanned codes.
  EXPECT_EQ((int)kinds.size(), factoryKinds);
}

// The score whose setting lists the sound references of the part being
// filled point into: 0 none, 1 the list's only setting.
qocScore* g_rtiScore = nullptr;

template <class C, class Ref>
RtiField rtiSoundRef(const char* name, Ref ref, bool midi) {
  // A reference is a pointer into one score's list, and the loaded score has its own objects. The
  // field is therefore expressed as a position, which can be compared between the two scores.
  RtiField f;
  f.name = name;
  f.choices = {0, 1};
  // Looks up g_rtiScore when it is called, not when the field is made. The global must point to
  // the score that owns the part, otherwise the part would be given a setting of a different
  // score.
  f.setInt = [ref, midi](void* p, long long v) {
    qocPartSoundRef& r = ref(static_cast<C&>(*static_cast<qocPart*>(p)));
    qocPartSoundList& list = midi ? g_rtiScore->midiSettings : g_rtiScore->builtinSettings;
    (midi ? r.midiSetting : r.suSetting) = v ? list.get(0) : nullptr;
  };
  f.getInt = [ref, midi](void* p) -> long long {
    qocPartSoundRef& r = ref(static_cast<C&>(*static_cast<qocPart*>(p)));
    qocPartSound* s = midi ? r.midiSetting : r.suSetting;
    // No reference counts as 0, so the position in the list is moved up by one: the first and only
    // setting reads as 1, the same number the setter takes.
    if (!s) return 0;
    qocPartSoundList& list = midi ? g_rtiScore->midiSettings : g_rtiScore->builtinSettings;
    return list.indexOf(s) + 1;
  };
  return f;
}

// The same as the item macros but with qocPart as the base, because the test hands the accessors a
// qocPart pointer as void*. Using the item form here would cast through the wrong class.
#define PTI_INT(C, M, LO, HI) \
  rtiInt<C, qocPart>(         \
      #M, [](C & x) -> auto& { return x.M; }, LO, HI)
#define PTI_CHOICE(C, M, ...) rtiChoice<C, qocPart>(#M, [](C & x) -> auto& { return x.M; }, {__VA_ARGS__})
#define PTI_TEXT(C, M) \
  rtiText<C, qocPart>( \
      #M, [](C & x) -> auto& { return x.M; })
// Expands to two fields separated by a comma, one for each kind of setting, so it can stand in a
// braced list but not as the argument of push_back.
#define PTI_SOUND(C, M)                                                \
  rtiSoundRef<C>(                                                      \
      #M ".midi", [](C& x) -> qocPartSoundRef& { return x.M; }, true), \
      rtiSoundRef<C>(                                                  \
          #M ".builtin", [](C& x) -> qocPartSoundRef& { return x.M; }, false)

template <class C>
void rtiAddDynamics(std::vector<RtiField>& f) {
  f.push_back(PTI_INT(C, dynamics.softSteps, -128, 127));
  f.push_back(PTI_INT(C, dynamics.loudSteps, -128, 127));
  f.push_back(PTI_INT(C, dynamics.softestVelocity, -128, 127));
  f.push_back(PTI_INT(C, dynamics.loudestVelocity, -128, 127));
  f.push_back(PTI_INT(C, dynamics.curve, -128, 127));
}

std::vector<RtiKind> rtiPartKinds() {
  // These fields make up the whole row of kind 1 and the beginning of the other two, each of which
  // works on its own copy.
  std::vector<RtiField> common = {
      PTI_TEXT(qocPart, name),
      PTI_TEXT(qocPart, shortName),
      PTI_INT(qocPart, clefCode, 0, 8),
      PTI_INT(qocPart, clefPosition, -128, 127),
      PTI_INT(qocPart, ledgerAbove, -128, 127),
      PTI_INT(qocPart, ledgerBelow, -128, 127),
      PTI_INT(qocPart, shown, 0, 255),
      PTI_INT(qocPart, staffKind, 0, 4),
      PTI_INT(qocPart, instrumentCode, 0, 192),
      PTI_INT(qocPart, shown3, 0, 255),
      PTI_INT(qocPart, ownDynamics, 0, 255),
      PTI_INT(qocPart, showLyrics, 0, 255),
      PTI_INT(qocPart, lyricLines, 1, 255),
      PTI_INT(qocPart, displayCode, 0, 8),
      PTI_INT(qocPart, shown2, 0, 255),
      rtiCut(PTI_INT(qocPart, lineCode, 0, 3), "not stored apart: the staff kind decides it on reading"),
      rtiCut(PTI_INT(qocPart, partIndex, 0, 9), "not stored: the layout sets it"),
      rtiCut(PTI_INT(qocPart, staffFlag, 0, 1), "not stored: follows the staff kind")};
  std::vector<RtiKind> kinds;
  kinds.push_back({1, "qocPartConductor", common, {}});
  std::vector<RtiField> normal = common;
  normal.insert(
      normal.end(),
      {PTI_INT(qocPartNormal, soundFlagValue, 0, 255), PTI_INT(qocPartNormal, transpositionValue, -128, 127),
       PTI_INT(qocPartNormal, chordOctaveValue, -128, 127), PTI_SOUND(qocPartNormal, sound)});
  rtiAddDynamics<qocPartNormal>(normal);
  // variations.at(0) is evaluated each time an accessor runs, on the part given to it. The part
  // must already have a variation then: scoreWithPart adds one before filling, and the test
  // asserts the count before it reads from the loaded part.
  normal.insert(normal.end(), {PTI_INT(qocPartNormal, variations.at(0)->enabled, 0, 255),
                               rtiNonEmpty(PTI_TEXT(qocPartNormal, variations.at(0)->partVariation)),
                               PTI_SOUND(qocPartNormal, variations.at(0)->sound),
                               PTI_CHOICE(qocPartNormal, variations.at(0)->noteHead, 0, 2, 3, 4, 5),
                               PTI_CHOICE(qocPartNormal, variations.at(0)->decoration, 0, 1, 2),
                               PTI_TEXT(qocPartNormal, variations.at(0)->soundVariation),
                               rtiCut(PTI_INT(qocPartNormal, variations.at(0)->linkC, 0, 9),
                                      "not stored: copied with the variation only"),
                               rtiCut(PTI_INT(qocPartNormal, variations.at(0)->soundVariationIndex, 0, 9),
                                      "not stored: looked up from the sound variation's name")});
  kinds.push_back({2, "qocPartNormal", normal, {}});
  std::vector<RtiField> drum = common;
  drum.insert(drum.end(), {PTI_INT(qocPartDrum, soundFlagValue, 0, 255), PTI_SOUND(qocPartDrum, sound)});
  rtiAddDynamics<qocPartDrum>(drum);
  // These fields describe the first entry of the kit. Further entries keep their starting values
  // and are covered by the byte comparison and the count.
  drum.insert(
      drum.end(),
      {PTI_INT(qocPartDrum, drums.at(0)->flagA, 0, 255), PTI_TEXT(qocPartDrum, drums.at(0)->name),
       PTI_INT(qocPartDrum, drums.at(0)->row, -128, 127),
       PTI_CHOICE(qocPartDrum, drums.at(0)->head, 0, 2, 3, 4, 5),
       PTI_CHOICE(qocPartDrum, drums.at(0)->direction, -1, 0, 1),
       PTI_CHOICE(qocPartDrum, drums.at(0)->ornament, 0, 1, 2),
       PTI_CHOICE(qocPartDrum, drums.at(0)->ornamentSide, 0, 1, 2),
       PTI_SOUND(qocPartDrum, drums.at(0)->sound), PTI_TEXT(qocPartDrum, drums.at(0)->variationNameValue),
       rtiCut(PTI_INT(qocPartDrum, drums.at(0)->variationIndexValue, 0, 9),
              "not stored: looked up from the variation's name")});
  kinds.push_back({3, "qocPartDrum", drum, {}});
  return kinds;
}

class qofRoundTripPartKindsTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(qoaSettings::createGlobal());
    ASSERT_TRUE(qocItemFactory::createGlobal());
    // The sound settings used by these tests call for one more global object than the item tests.
    // It is made last and destroyed first.
    ASSERT_TRUE(suRack::createGlobal());
  }
  void TearDown() override {
    suRack::destroyGlobal();
    qocItemFactory::destroyGlobal();
    qoaSettings::destroyGlobal();
  }
  // A score with one setting of each sound kind and one part of kind, which
  // has one variation or one drum to fill.
  static qocScore* scoreWithPart(int kind) {
    // The caller owns the score and deletes it at the end of the case. One setting in each list is
    // enough to tell a reference that is set from one that is not.
    qocScore* score = new qocScore();
    qocPartSoundMidi* midi = new qocPartSoundMidi();
    midi->name = "Piano";
    score->midiSettings.append(midi);
    qocPartSoundSu* builtin = new qocPartSoundSu();
    builtin->name = "Strings";
    score->builtinSettings.append(builtin);
    qocPart* part = score->appendPart(kind);
    // A new normal part gets its variation here, as the field table reaches into the first one
    // without checking.
    if (kind == 2) static_cast<qocPartNormal*>(part)->variations.add(new qocVariation());
    // A drum part starts with its kit; the first entry is filled.
    if (kind == 3 && static_cast<qocPartDrum*>(part)->drums.count() == 0) {
      static_cast<qocPartDrum*>(part)->drums.append(new qocDrumDef());
    }
    return score;
  }
  static std::string write(qocScore* score) {
    qoByteBuffer out;
    qofScorePayloadWriter writer;
    EXPECT_EQ(writer.writeScorePayload(out, score), 0);
    // The save time (version, length and 14 characters) is the moment's.
    std::string bytes = rtiBytes(out);
    // Cuts 1 + 1 + 14 = 16 bytes from the front. Two writes at different moments would otherwise
    // differ there although the scores are equal. The result is for comparing only; without its
    // beginning it cannot be read as a payload.
    return bytes.size() > 16 ? bytes.substr(16) : bytes;
  }
};

TEST_F(qofRoundTripPartKindsTest, EveryPartKindKeepsEveryStoredField) {
  std::vector<RtiKind> kinds = rtiPartKinds();
  std::set<int> rows;
  for (const RtiKind& kind : kinds) rows.insert(kind.typeCode);
  int scoreKinds = 0;
  // Parts are made through a score, so this one exists just to be asked for each code. The parts
  // are not appended to it and are deleted in the loop.
  qocScore maker;
  for (int code = -1; code < 300; ++code) {
    qocPart* part = maker.createPart(code);
    if (!part) {
      EXPECT_EQ(rows.count(code), 0u) << "a row for a part kind the score does not make: " << code;
      continue;
    }
    ++scoreKinds;
    EXPECT_EQ(rows.count(code), 1u) << "the part kind " << code << " has no row";
    delete part;
  }

  std::mt19937 random(0x72BA27);
  int fieldsCompared = 0, fieldsCut = 0, casesRun = 0;
  for (const RtiKind& kind : kinds) {
    std::string covered, cut;
    // The fields of a part do not depend on the case, so the table line and the counts are done
    // once per kind before the cases run.
    for (const RtiField& f : kind.fields) (f.cut ? cut : covered) += " " + f.name;
    for (const RtiField& f : kind.fields) (f.cut ? fieldsCut : fieldsCompared) += 1;
    std::printf("[parts] %d %-16s:%s%s%s\n", kind.typeCode, kind.name, covered.c_str(),
                cut.empty() ? "" : " | not stored:", cut.c_str());
    for (int index = 0; index < kRtiCasesPerKind; ++index) {
      qocScore* score = scoreWithPart(kind.typeCode);
      // Set before the first setter runs, because the sound reference fields take their settings
      // from this score.
      g_rtiScore = score;
      qocPart* part = score->parts.get(0);
      std::vector<long long> ints(kind.fields.size());
      std::vector<std::string> texts(kind.fields.size());
      for (size_t i = 0; i < kind.fields.size(); ++i) {
        if (kind.fields[i].text) {
          texts[i] = rtiTextCase(index, random);
          // Covers case 0 and any random text of length zero. The text is drawn first and replaced
          // afterwards, so the random sequence is the same whether or not the field may be empty.
          if (texts[i].empty() && kind.fields[i].nonEmpty) texts[i] = "v";
          kind.fields[i].setText(part, texts[i]);
        } else {
          ints[i] = rtiIntCase(kind.fields[i], index, random);
          kind.fields[i].setInt(part, ints[i]);
        }
      }
      // As the editor sets a staff kind: its line code and staff lines follow.
      part->setStaffKind(part->staffKind);
      // Read after setStaffKind, so that the expected values include whatever that call changed in
      // the part.
      for (size_t i = 0; i < kind.fields.size(); ++i) {
        if (kind.fields[i].text)
          texts[i] = kind.fields[i].getText(part);
        else
          ints[i] = kind.fields[i].getInt(part);
      }
      const std::string first = write(score);
      qocScore* loaded = new qocScore();
      {
        // The payload is written again in full, since the helper's result has lost the bytes at
        // the front that the reader needs to find.
        qoByteBuffer whole;
        qofScorePayloadWriter writer;
        ASSERT_EQ(writer.writeScorePayload(whole, score), 0);
        std::string bytes = rtiBytes(whole);
        qoMemReader in(bytes.data(), (int)bytes.size());
        qofScorePayloadReader reader(nullptr);
        ASSERT_EQ(reader.readScore(in, loaded), 0) << kind.name << " case " << index;
      }
      ASSERT_EQ(loaded->parts.count(), 1);
      qocPart* back = loaded->parts.get(0);
      ASSERT_EQ(back->kind, kind.typeCode);
      // The count is asserted first because the variation fields below go straight to element 0. A
      // variation dropped on reading ends the test here with a clear message.
      if (kind.typeCode == 2) { ASSERT_EQ(static_cast<qocPartNormal*>(back)->variations.count(), 1) << index; }
      if (kind.typeCode == 3) {
        // Compared with the part that was written and not with a fixed number, as the size of the
        // starting kit is the part's own affair.
        ASSERT_EQ(static_cast<qocPartDrum*>(back)->drums.count(),
                  static_cast<qocPartDrum*>(part)->drums.count())
            << index;
      }
      // From here on the getters work on the loaded part, so its score has to supply the lists.
      // With the first score still in place, the settings of the loaded part would be looked up in
      // lists that do not hold them.
      g_rtiScore = loaded;
      for (size_t i = 0; i < kind.fields.size(); ++i) {
        if (kind.fields[i].cut) continue;
        if (kind.fields[i].text) {
          EXPECT_EQ(kind.fields[i].getText(back), texts[i])
              << kind.name << "." << kind.fields[i].name << " case " << index;
        } else {
          EXPECT_EQ(kind.fields[i].getInt(back), ints[i])
              << kind.name << "." << kind.fields[i].name << " case " << index;
        }
      }
      EXPECT_EQ(rtiImageDifference(write(loaded), first), "") << kind.name << " case " << index;
      // Cleared before the scores go, so that no pointer to a deleted score is left for the next
      // kind or test.
      g_rtiScore = nullptr;
      delete loaded;
      delete score;
      ++casesRun;
    }
  }
  std::printf("[parts] %d kinds (the score makes %d), %d fields compared, %d not stored, %d cases\n",
              (int)kinds.size(), scoreKinds, fieldsCompared, fieldsCut, casesRun);
  EXPECT_EQ((int)kinds.size(), scoreKinds);
}

}  // namespace

#undef RTI_INT
#undef RTI_CHOICE
#undef RTI_TEXT
#undef PTI_INT
#undef PTI_CHOICE
#undef PTI_TEXT
#undef PTI_SOUND
