/*
 * Checks a store that keeps records in 70 lists and owns what is appended to them. Lists 28 to 69
 * are also reached through a kind code, while the text readers' working lists are addressed by
 * index. Most checks are table rows of small functions that take the store. A loop gives each row
 * a fresh store, fills it with one matching record among near misses, and compares the answer by
 * address, number or order. State outside the stores is limited to a live-instance counter and two
 * vectors recording message boxes, and the tests reset both before counting on them.
 */
#include "qofData.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <functional>
#include <string>
#include <typeinfo>
#include <vector>

#include "qoMessageBox.h"
#include "qofArtRec.h"
#include "qofAudioPortRec.h"
#include "qofChannelRec.h"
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
#include "qofEffectParamRec.h"
#include "qofLocalChRec.h"
#include "qofMidiPortRec.h"
#include "qofPartRec.h"
#include "qofRackSlotRec.h"
#include "qofSpareRec.h"
#include "qofSymbolParamRec.h"
#include "qofVstRec.h"

namespace {

// --- making records from their kind codes ---------------------------------

struct DataKindClass {
  int kind;
  // A type_info cannot be copied, so the row holds a reference. The object it refers to lasts for
  // the whole program, which makes keeping the reference in a static table valid.
  const std::type_info& type;
};

// The 42 codes come in four runs: 142 to 161 (20), 174 to 185 (12), 192 to 199 (8) and 231 to 232
// (2). The two tests below take this table as the full set of valid codes, so a new kind needs a
// row here, a new total in the second test and a place in the list order checked after it.
const DataKindClass kDataKindClasses[] = {
    {142, typeid(qofDataRec142)}, {143, typeid(qofDataRec143)}, {144, typeid(qofDataRec144)},
    {145, typeid(qofDataRec145)}, {146, typeid(qofDataRec146)}, {147, typeid(qofDataRec147)},
    {148, typeid(qofDataRec148)}, {149, typeid(qofDataRec149)}, {150, typeid(qofDataRec150)},
    {151, typeid(qofDataRec151)}, {152, typeid(qofDataRec152)}, {153, typeid(qofDataRec153)},
    {154, typeid(qofDataRec154)}, {155, typeid(qofDataRec155)}, {156, typeid(qofDataRec156)},
    {157, typeid(qofDataRec157)}, {158, typeid(qofDataRec158)}, {159, typeid(qofDataRec159)},
    {160, typeid(qofDataRec160)}, {161, typeid(qofDataRec161)}, {174, typeid(qofDataRec174)},
    {175, typeid(qofDataRec175)}, {176, typeid(qofDataRec176)}, {177, typeid(qofDataRec177)},
    {178, typeid(qofDataRec178)}, {179, typeid(qofDataRec179)}, {180, typeid(qofDataRec180)},
    {181, typeid(qofDataRec181)}, {182, typeid(qofDataRec182)}, {183, typeid(qofDataRec183)},
    {184, typeid(qofDataRec184)}, {185, typeid(qofDataRec185)}, {192, typeid(qofDataRec192)},
    {193, typeid(qofDataRec193)}, {194, typeid(qofDataRec194)}, {195, typeid(qofDataRec195)},
    {196, typeid(qofDataRec196)}, {197, typeid(qofDataRec197)}, {198, typeid(qofDataRec198)},
    {199, typeid(qofDataRec199)}, {231, typeid(qofDataRec231)}, {232, typeid(qofDataRec232)},
};

TEST(qofData, EveryCodedKindMakesItsOwnRecordOutsideAnyList) {
  qofData store;
  for (const DataKindClass& k : kDataKindClasses) {
    // The record made here belongs to the caller: it is in no list, so the store's destructor will
    // not reach it and the loop has to delete it.
    qoDataRecord* r = store.prototype(k.kind);
    // This must stop the test on null, because typeid applied to a dereferenced null pointer of a
    // polymorphic type throws std::bad_typeid.
    ASSERT_NE(r, nullptr) << k.kind;
    // The base class has a virtual destructor, so typeid looks at the object itself and gives the
    // derived class, not qoDataRecord.
    EXPECT_TRUE(typeid(*r) == k.type) << k.kind;
    delete r;
    // A count of zero shows that making the record did not also append it to the list of its kind.
    EXPECT_EQ(store.list(k.kind)->count(), 0) << k.kind;
  }
}

TEST(qofData, CodesWithoutAKindMakeNothingAndHaveNoList) {
  qofData store;
  int kinds = 0;
  // The range starts below zero and runs past the highest code, 232, so the gaps between the four
  // runs and both outer ends are all visited.
  for (int code = -2; code <= 260; ++code) {
    qoDataRecord* r = store.prototype(code);
    bool known = false;
    // A code is valid exactly when the table has a row for it. The three checks that follow must
    // agree with that one answer, so a kind that can be made but has no list, or the reverse,
    // fails here.
    for (const DataKindClass& k : kDataKindClasses) known = known || k.kind == code;
    EXPECT_EQ(r != nullptr, known) << code;
    EXPECT_EQ(store.list(code) != nullptr, known) << code;
    // For a valid code createList answers the list that is already there, not a new one. For other
    // codes both sides are null.
    EXPECT_EQ(store.createList(code), store.list(code)) << code;
    if (r) ++kinds;
    // Deleting null does nothing, so codes without a kind need no test of their own here.
    delete r;
  }
  // Counts the codes that made a record, independently of the table's length. It catches a row
  // listed twice, which the comparison by code alone would let through.
  EXPECT_EQ(kinds, 42);
  // These are the codes just outside each run, such as 162 and 173 around the gap between 161 and
  // 174, plus -1 and 0. For them prepareKind answers false instead of emptying something.
  for (int code : {162, 173, 186, 191, 200, 230, 141, 233, -1, 0}) {
    EXPECT_EQ(store.prototype(code), nullptr) << code;
    EXPECT_FALSE(store.prepareKind(code)) << code;
  }
}

// Lists 28 to 69 hold the coded kinds in the store's own order.
TEST(qofData, CodedKindsHoldListsTwentyEightToSixtyNine) {
  qofData store;
  // Position i in this array stands for list 28 + i: kind 143 comes first and sits in list 28, and
  // 185 comes last, at position 41, in list 69. The order is not that of the codes, so an index
  // cannot be computed from a code by subtraction.
  const int order[] = {143, 149, 151, 156, 145, 152, 153, 157, 193, 142, 232, 192, 144, 150,
                       197, 146, 147, 148, 195, 194, 231, 198, 154, 155, 196, 199, 158, 159,
                       160, 161, 174, 175, 176, 177, 178, 179, 180, 181, 182, 183, 184, 185};
  for (int i = 0; i < 42; ++i) EXPECT_EQ(store.list(order[i]), &store.lists[28 + i]) << order[i];
  // Kind 174 is at position 30 of the array, and 28 + 30 gives 58.
  EXPECT_EQ(store.list(174), &store.lists[58]);
  EXPECT_EQ(store.list(186), nullptr);
}

// A record kind that counts its live instances.
class DataCountedRec : public qoDataRecord {
public:
  // Only this constructor counts up, so instances have to be made with it. A copy would go
  // uncounted and still be subtracted when destroyed.
  DataCountedRec() { ++live; }
  // Overrides a virtual destructor, so a delete through a qoDataRecord pointer, which is all the
  // lists hold, still reaches the decrement.
  ~DataCountedRec() override { --live; }
  static int live;
};
// The counter is shared by the tests that use this class, so each of them sets it to 0 before
// making records.
int DataCountedRec::live = 0;

TEST(qofData, PrepareKindEmptiesOnlyItsOwnList) {
  qofData store;
  DataCountedRec::live = 0;
  // Lists accept any qoDataRecord, whatever kind their code stands for. That lets the counting
  // class stand in for the real record of kind 147.
  store.list(147)->append(new DataCountedRec());
  store.list(147)->append(new DataCountedRec());
  store.list(148)->append(new DataCountedRec());
  EXPECT_TRUE(store.prepareKind(147));
  EXPECT_EQ(store.list(147)->count(), 0);
  // Three records were made and the two of kind 147 are gone. The one left shows both that
  // emptying a list deletes its records and that list 148 was not touched.
  EXPECT_EQ(DataCountedRec::live, 1);
  // Emptying an empty list is still a success. False is the answer for a code that has no list.
  EXPECT_TRUE(store.prepareKind(147));  // already empty
  EXPECT_EQ(store.list(148)->count(), 1);
}

TEST(qofData, DestroyingTheStoreDeletesTheRecordsOfEveryList) {
  DataCountedRec::live = 0;
  {
    // The inner scope ends the store's life before the final count, so the zero below can only
    // come from its destructor.
    qofData store;
    for (int i = 0; i < qofData::kListCount; ++i) store.lists[i].append(new DataCountedRec());
    // One record went into each list, so this also fixes kListCount at 70.
    EXPECT_EQ(DataCountedRec::live, 70);
  }
  EXPECT_EQ(DataCountedRec::live, 0);
}

// --- get-or-create --------------------------------------------------------

struct DataNeedCase {
  // Names the row in failure messages through SCOPED_TRACE, since the functions themselves cannot
  // be told apart there.
  const char* name;
  int kind;
  // The store's functions return different record classes. Going through qoDataRecord pointers
  // lets one table and one loop hold them all.
  std::function<qoDataRecord*(qofData&)> need;
  // May be null, which gives an empty std::function that tests as false. The loops check it before
  // calling, because calling an empty one throws std::bad_function_call.
  std::function<qoDataRecord*(qofData&)> first;
};

// Each row pairs a function that creates on demand with the one that only looks, and gives the
// kind code of the list both work on. The needComment row has no looking function to pair with.
const DataNeedCase kDataNeedCases[] = {
    {"needComment", 193, [](qofData& d) { return d.needComment(); }, nullptr},
    {"needHeader", 142, [](qofData& d) { return d.needHeader(); }, [](qofData& d) { return d.firstHeader(); }},
    {"needScoreInfo", 232, [](qofData& d) { return d.needScoreInfo(); }, [](qofData& d) { return d.firstScoreInfo(); }},
    {"needScoreParams", 192, [](qofData& d) { return d.needScoreParams(); },
     [](qofData& d) { return d.firstScoreParams(); }},
    {"needTemperament", 150, [](qofData& d) { return d.needTemperament(); },
     [](qofData& d) { return d.firstTemperament(); }},
    {"needPrintSettings", 194, [](qofData& d) { return d.needPrintSettings(); },
     [](qofData& d) { return d.firstPrintSettings(); }},
};

TEST(qofData, GetOrCreateMakesTheFirstRecordOnceAndAnswersItAgain) {
  for (const DataNeedCase& c : kDataNeedCases) {
    SCOPED_TRACE(c.name);
    qofData store;
    if (c.first) {
      // Asking for the first record of an empty list answers null. The count of 1 checked further
      // down also shows that this question did not create a record.
      EXPECT_EQ(c.first(store), nullptr);
    }
    qoDataRecord* made = c.need(store);
    ASSERT_NE(made, nullptr);
    // A second record of the same kind serves only as a type to compare with. It is in no list, so
    // it is deleted at once and does not disturb the counts.
    qoDataRecord* fresh = store.prototype(c.kind);
    EXPECT_TRUE(typeid(*made) == typeid(*fresh));
    delete fresh;
    EXPECT_EQ(store.list(c.kind)->count(), 1);
    // The record handed out is the one held in the list, so the store keeps ownership and the
    // caller must not delete it.
    EXPECT_EQ(store.list(c.kind)->at(0), made);
    // The second call finds the record made by the first. The count that follows would be 2 if it
    // had appended another.
    EXPECT_EQ(c.need(store), made);
    EXPECT_EQ(store.list(c.kind)->count(), 1);
    if (c.first) {
      EXPECT_EQ(c.first(store), made);
    }
  }
}

// A reader may append a second record itself; every first-record operation
// then answers the first one appended.
TEST(qofData, GetOrCreateAnswersTheFirstOfSeveral) {
  for (const DataNeedCase& c : kDataNeedCases) {
    SCOPED_TRACE(c.name);
    qofData store;
    // append answers the record it was given, which saves keeping the pointer from prototype
    // separately.
    qoDataRecord* first = store.list(c.kind)->append(store.prototype(c.kind));
    store.list(c.kind)->append(store.prototype(c.kind));
    EXPECT_EQ(c.need(store), first);
    if (c.first) {
      EXPECT_EQ(c.first(store), first);
    }
    // Still the two records appended above: with a record present, the need function adds nothing.
    EXPECT_EQ(store.list(c.kind)->count(), 2);
  }
}

TEST(qofData, DefaultsOfTheMadeScoreInfo) {
  qofData store;
  qofDataRec232* info = store.needScoreInfo();
  // These values are set when the record is made, since nothing has been read into the store. Code
  // that starts from an empty store depends on 50 bars, a part key flag of 1 and a tempo of 120.
  EXPECT_EQ(info->barCount, 50);
  EXPECT_EQ(info->partKeyFlag, 1);
  EXPECT_EQ(store.needScoreParams()->tempo, 120);
}

// Unlike the single records above, this get-or-create is keyed by a number: one record per number,
// all in list 176.
TEST(qofData, PlugParamsAreMadePerNumber) {
  qofData store;
  // Looking for a number does not create it. Only needPlugParams appends.
  EXPECT_EQ(store.findPlugParams(4), nullptr);
  qofDataRec176* four = store.needPlugParams(4);
  ASSERT_NE(four, nullptr);
  // The new record is stamped with the requested number. Without that the next call for 4 would
  // not find it and would append a duplicate.
  EXPECT_EQ(four->number, 4);
  EXPECT_EQ(four->paramCount, 0);
  EXPECT_EQ(store.needPlugParams(4), four);
  qofDataRec176* nine = store.needPlugParams(9);
  EXPECT_NE(nine, four);
  EXPECT_EQ(nine->number, 9);
  // Four need and find calls have been made by now, but only the numbers 4 and 9 caused an append.
  EXPECT_EQ(store.list(176)->count(), 2);
  EXPECT_EQ(store.findPlugParams(4), four);
}

// --- lookups --------------------------------------------------------------

// Appends a record of kind R set up by set; answers it.
template <class R, class Set>
R* putRecord(qoDataRecordList& l, Set set) {
  // The fields are set before the record goes into the list, and from then on the list owns it.
  // The pointer answered is borrowed and holds until the list is emptied or its store destroyed.
  R* r = new R();
  set(*r);
  l.append(r);
  return r;
}

// Three records: one that misses (for the searches on several fields it
// matches all but one of them), then two that match. Answers the first
// match.
template <class R, class Miss, class Match>
R* threeRecords(qoDataRecordList& l, Miss miss, Match match) {
  // The miss goes first so that a search that simply answers the first record, or compares the
  // wrong field, returns this one and fails.
  putRecord<R>(l, miss);
  R* first = putRecord<R>(l, match);
  // A second match goes last so that a search that keeps going and answers the last match fails as
  // well.
  putRecord<R>(l, match);
  return first;
}

// Answers are passed as plain addresses because each row deals with a different record class. The
// comparison is therefore one of identity, not of field values.
struct DataFindCase {
  const char* name;
  // Fills the store and answers the record the hit must find.
  std::function<const void*(qofData&)> fill;
  // Called twice by the loop: once on the empty store, where it must give null, and once after the
  // fill.
  std::function<const void*(qofData&)> hit;
  // Called on the filled store, so its null answer means that three records were compared and
  // rejected, not that the list was empty. Many rows swap the arguments of the hit here, which
  // would match if two fields were compared the wrong way round.
  std::function<const void*(qofData&)> miss;
};

// Both macros expect the store to be called d where they are used. This one dereferences the list
// without a test, so it may be given only codes that have a list.
#define L(kind) (*d.list(kind))
// Takes the bare name of a list index and adds the class name itself.
#define W(index) (d.lists[qofData::index])

// For the searches on one field, the first record often carries the wanted value in a neighbouring
// field. The row thereby pins down which field is compared, which the function's name does not
// always tell.
const DataFindCase kDataFindCases[] = {
    // coded kinds
    {"findPort",
     [](qofData& d) -> const void* {
       return threeRecords<qofDataRec199>(
           L(199), [](auto& r) { r.number = 1; }, [](auto& r) { r.number = 2; });
     },
     [](qofData& d) -> const void* { return d.findPort(2); }, [](qofData& d) -> const void* { return d.findPort(3); }},
    {"findPortByDevice",
     [](qofData& d) -> const void* {
       // Device names are compared exactly: "port b" does not find "Port B".
       return threeRecords<qofDataRec199>(
           L(199), [](auto& r) { r.deviceName = "Port A"; }, [](auto& r) { r.deviceName = "Port B"; });
     },
     [](qofData& d) -> const void* { return d.findPortByDevice("Port B"); },
     [](qofData& d) -> const void* { return d.findPortByDevice("port b"); }},
    {"findPortByLink",
     [](qofData& d) -> const void* {
       return threeRecords<qofDataRec199>(
           L(199), [](auto& r) { r.linkNumber = 10; }, [](auto& r) { r.linkNumber = 20; });
     },
     [](qofData& d) -> const void* { return d.findPortByLink(20); },
     [](qofData& d) -> const void* { return d.findPortByLink(-1); }},
    {"findModuleBinding",
     [](qofData& d) -> const void* {
       return threeRecords<qofDataRec159>(
           L(159), [](auto& r) { r.portNumber = 0; }, [](auto& r) { r.portNumber = 3; });
     },
     [](qofData& d) -> const void* { return d.findModuleBinding(3); },
     [](qofData& d) -> const void* { return d.findModuleBinding(-1); }},
    {"findModuleBindingByName",
     [](qofData& d) -> const void* {
       return threeRecords<qofDataRec159>(
           L(159), [](auto& r) { r.moduleName = "GS"; }, [](auto& r) { r.moduleName = "Roland SC-D70"; });
     },
     [](qofData& d) -> const void* { return d.findModuleBindingByName("Roland SC-D70"); },
     [](qofData& d) -> const void* { return d.findModuleBindingByName(""); }},
    {"findDeviceBindingByCode",
     [](qofData& d) -> const void* {
       return threeRecords<qofDataRec160>(
           L(160), [](auto& r) { r.code = 1; }, [](auto& r) { r.code = 2; });
     },
     [](qofData& d) -> const void* { return d.findDeviceBindingByCode(2); },
     [](qofData& d) -> const void* { return d.findDeviceBindingByCode(0); }},
    {"findTwoPointEntry",
     [](qofData& d) -> const void* {
       // Only value2 is compared. The first record has the 5 in value1 and must be passed over.
       return threeRecords<qofDataRec161>(
           L(161), [](auto& r) { r.value1 = 5; }, [](auto& r) { r.value2 = 5; });
     },
     [](qofData& d) -> const void* { return d.findTwoPointEntry(5); },
     [](qofData& d) -> const void* { return d.findTwoPointEntry(6); }},
    {"findTwoPointEntryByInt",
     [](qofData& d) -> const void* {
       // Compares further[0]. The same 8 in further[1] does not count.
       return threeRecords<qofDataRec161>(
           L(161), [](auto& r) { r.further[1] = 8; }, [](auto& r) { r.further[0] = 8; });
     },
     [](qofData& d) -> const void* { return d.findTwoPointEntryByInt(8); },
     [](qofData& d) -> const void* { return d.findTwoPointEntryByInt(9); }},
    {"findSetupBlock",
     [](qofData& d) -> const void* {
       return threeRecords<qofDataRec174>(
           L(174), [](auto& r) { r.number = 4; }, [](auto& r) { r.number = 5; });
     },
     [](qofData& d) -> const void* { return d.findSetupBlock(5); },
     [](qofData& d) -> const void* { return d.findSetupBlock(6); }},
    {"findAssignment",
     [](qofData& d) -> const void* {
       return threeRecords<qofDataRec231>(
           L(231), [](auto& r) { r.number = 0; }, [](auto& r) { r.number = 7; });
     },
     [](qofData& d) -> const void* { return d.findAssignment(7); },
     [](qofData& d) -> const void* { return d.findAssignment(1); }},
    {"findChannelByValue2",
     [](qofData& d) -> const void* {
       // The number is looked up in namedSettingNumber, and an equal assignmentNumber is ignored.
       return threeRecords<qofDataRec198>(
           L(198), [](auto& r) { r.assignmentNumber = 3; }, [](auto& r) { r.namedSettingNumber = 3; });
     },
     [](qofData& d) -> const void* { return d.findChannelByValue2(3); },
     [](qofData& d) -> const void* { return d.findChannelByValue2(4); }},
    {"findChannel",
     [](qofData& d) -> const void* {
       // The arguments are the assignment number, then the channel's own number. All three records
       // share assignment 2, so the second argument decides: 9 is rejected and 1 is found.
       return threeRecords<qofDataRec198>(
           L(198), [](auto& r) { r.assignmentNumber = 2, r.number = 9; },
           [](auto& r) { r.assignmentNumber = 2, r.number = 1; });
     },
     [](qofData& d) -> const void* { return d.findChannel(2, 1); },
     [](qofData& d) -> const void* { return d.findChannel(1, 2); }},
    {"findChannelOfCode1",
     [](qofData& d) -> const void* {
       // Only the assignment number is passed; the role of 1 is built into the search. The first
       // record has the right assignment but role 2, so it is skipped.
       return threeRecords<qofDataRec198>(
           L(198), [](auto& r) { r.assignmentNumber = 2, r.role = 2; },
           [](auto& r) { r.assignmentNumber = 2, r.role = 1; });
     },
     [](qofData& d) -> const void* { return d.findChannelOfCode1(2); },
     [](qofData& d) -> const void* { return d.findChannelOfCode1(1); }},
    {"findDrumNote",
     [](qofData& d) -> const void* {
       // Compares secondNumber, not number.
       return threeRecords<qofDataRec154>(
           L(154), [](auto& r) { r.number = 12; }, [](auto& r) { r.secondNumber = 12; });
     },
     [](qofData& d) -> const void* { return d.findDrumNote(12); },
     [](qofData& d) -> const void* { return d.findDrumNote(-2); }},
    {"findNamedSettingAt",
     [](qofData& d) -> const void* {
       // Name, port and channel must all agree. The miss changes nothing but the case of the name,
       // so "gs" is a different name from "GS".
       return threeRecords<qofDataRec155>(
           L(155), [](auto& r) { r.name = "GS", r.portNumber = 1, r.channelNumber = 3; },
           [](auto& r) { r.name = "GS", r.portNumber = 1, r.channelNumber = 2; });
     },
     [](qofData& d) -> const void* { return d.findNamedSettingAt("GS", 1, 2); },
     [](qofData& d) -> const void* { return d.findNamedSettingAt("gs", 1, 2); }},
    {"findNamedSettingByFlags",
     [](qofData& d) -> const void* {
       // The miss asks for (2, 2): the first record has port 2 and the others have channel 2, so a
       // search content with one of the two fields would wrongly answer here.
       return threeRecords<qofDataRec155>(
           L(155), [](auto& r) { r.portNumber = 2, r.channelNumber = 1; },
           [](auto& r) { r.portNumber = 1, r.channelNumber = 2; });
     },
     [](qofData& d) -> const void* { return d.findNamedSettingByFlags(1, 2); },
     [](qofData& d) -> const void* { return d.findNamedSettingByFlags(2, 2); }},
    {"findNamedSetting",
     [](qofData& d) -> const void* {
       return threeRecords<qofDataRec155>(
           L(155), [](auto& r) { r.numbers[0] = 6; }, [](auto& r) { r.number = 6; });
     },
     [](qofData& d) -> const void* { return d.findNamedSetting(6); },
     [](qofData& d) -> const void* { return d.findNamedSetting(-1); }},
    {"findTextsEntry",
     [](qofData& d) -> const void* {
       return threeRecords<qofDataRec175>(
           L(175), [](auto& r) { r.linkNumber = 2; }, [](auto& r) { r.number = 2; });
     },
     [](qofData& d) -> const void* { return d.findTextsEntry(2); },
     [](qofData& d) -> const void* { return d.findTextsEntry(3); }},
    {"findPlugParams",
     [](qofData& d) -> const void* {
       return threeRecords<qofDataRec176>(
           L(176), [](auto& r) { r.program = 1; }, [](auto& r) { r.number = 1; });
     },
     [](qofData& d) -> const void* { return d.findPlugParams(1); },
     [](qofData& d) -> const void* { return d.findPlugParams(2); }},
    {"findAudioIns",
     [](qofData& d) -> const void* {
       // The argument order differs from the field order: the first argument is compared with the
       // field third and the second with the field first. For (1, 2) that means third = 1 and
       // first = 2.
       return threeRecords<qofDataRec180>(
           L(180), [](auto& r) { r.third = 1, r.first = 1; }, [](auto& r) { r.third = 1, r.first = 2; });
     },
     [](qofData& d) -> const void* { return d.findAudioIns(1, 2); },
     [](qofData& d) -> const void* { return d.findAudioIns(2, 1); }},
    {"findAudioSnd",
     [](qofData& d) -> const void* {
       // Here the arguments do follow the fields, first and then second, unlike the row above.
       return threeRecords<qofDataRec181>(
           L(181), [](auto& r) { r.first = 1, r.second = 1; }, [](auto& r) { r.first = 1, r.second = 2; });
     },
     [](qofData& d) -> const void* { return d.findAudioSnd(1, 2); },
     [](qofData& d) -> const void* { return d.findAudioSnd(2, 1); }},
    {"findAudioTotal",
     [](qofData& d) -> const void* {
       return threeRecords<qofDataRec182>(
           L(182), [](auto& r) { r.second = 3; }, [](auto& r) { r.first = 3; });
     },
     [](qofData& d) -> const void* { return d.findAudioTotal(3); },
     [](qofData& d) -> const void* { return d.findAudioTotal(4); }},
    {"findPart",
     [](qofData& d) -> const void* {
       // This row and the next mirror each other. The part index and the source number are
       // separate keys, and a value found in one must not satisfy a search on the other.
       return threeRecords<qofDataRec197>(
           L(197), [](auto& r) { r.sourceNumber = 1; }, [](auto& r) { r.partIndex = 1; });
     },
     [](qofData& d) -> const void* { return d.findPart(1); }, [](qofData& d) -> const void* { return d.findPart(2); }},
    {"findPartBySource",
     [](qofData& d) -> const void* {
       return threeRecords<qofDataRec197>(
           L(197), [](auto& r) { r.partIndex = 4; }, [](auto& r) { r.sourceNumber = 4; });
     },
     [](qofData& d) -> const void* { return d.findPartBySource(4); },
     [](qofData& d) -> const void* { return d.findPartBySource(5); }},
    // the text readers' working lists
    {"findFormatLineByByte",
     [](qofData& d) -> const void* {
       return threeRecords<qofChannelRec>(
           W(kChannelEntryList), [](auto& r) { r.index = 9; }, [](auto& r) { r.channelNumber = 9; });
     },
     [](qofData& d) -> const void* { return d.findFormatLineByByte(9); },
     [](qofData& d) -> const void* { return d.findFormatLineByByte(8); }},
    {"findList2Record",
     [](qofData& d) -> const void* {
       // The key of these records is element 7 of numbers. Element 6 holds the same value in the
       // first record to catch an index that is off by one.
       return threeRecords<qofSpareRec>(
           W(kSpareList2), [](auto& r) { r.numbers[6] = 3; }, [](auto& r) { r.numbers[7] = 3; });
     },
     [](qofData& d) -> const void* { return d.findList2Record(3); },
     [](qofData& d) -> const void* { return d.findList2Record(4); }},
    {"findMidiPort",
     [](qofData& d) -> const void* {
       return threeRecords<qofMidiPortRec>(
           W(kMidiPortList), [](auto& r) { r.modulePort = 2; }, [](auto& r) { r.portNumber = 2; });
     },
     [](qofData& d) -> const void* { return d.findMidiPort(2); },
     [](qofData& d) -> const void* { return d.findMidiPort(3); }},
    {"findMidiChannel",
     [](qofData& d) -> const void* {
       return threeRecords<qofMidiChRec>(
           W(kMidiChannelList), [](auto& r) { r.portNumber = 1, r.channel = 4; },
           [](auto& r) { r.portNumber = 1, r.channel = 5; });
     },
     [](qofData& d) -> const void* { return d.findMidiChannel(1, 5); },
     [](qofData& d) -> const void* { return d.findMidiChannel(5, 1); }},
    {"findEffectParam",
     [](qofData& d) -> const void* {
       // The key and the name are needed together. The first record has the right name under key
       // 3, and the miss has the right key with another name.
       return threeRecords<qofEffectParamRec>(
           W(kEffectParamList), [](auto& r) { r.key = 3, r.name = "reverb.time"; },
           [](auto& r) { r.key = 2, r.name = "reverb.time"; });
     },
     [](qofData& d) -> const void* { return d.findEffectParam(2, "reverb.time"); },
     [](qofData& d) -> const void* { return d.findEffectParam(2, "reverb.level"); }},
    {"findAudioPort",
     [](qofData& d) -> const void* {
       // Searches by portNumber, while the next row searches the same list by plugNumber. Each
       // uses the other's field as its near miss.
       return threeRecords<qofAudioPortRec>(
           W(kAudioPortList), [](auto& r) { r.plugNumber = 6; }, [](auto& r) { r.portNumber = 6; });
     },
     [](qofData& d) -> const void* { return d.findAudioPort(6); },
     [](qofData& d) -> const void* { return d.findAudioPort(7); }},
    {"findAudioPortBySecond",
     [](qofData& d) -> const void* {
       return threeRecords<qofAudioPortRec>(
           W(kAudioPortList), [](auto& r) { r.portNumber = 6; }, [](auto& r) { r.plugNumber = 6; });
     },
     [](qofData& d) -> const void* { return d.findAudioPortBySecond(6); },
     [](qofData& d) -> const void* { return d.findAudioPortBySecond(7); }},
    {"findAudioChannel",
     [](qofData& d) -> const void* {
       return threeRecords<qofAudioChRec>(
           W(kAudioChannelList), [](auto& r) { r.portNumber = 0, r.channel = 1; },
           [](auto& r) { r.portNumber = 0, r.channel = 2; });
     },
     [](qofData& d) -> const void* { return d.findAudioChannel(0, 2); },
     [](qofData& d) -> const void* { return d.findAudioChannel(2, 0); }},
    {"findPartLine",
     [](qofData& d) -> const void* {
       return threeRecords<qofPartRec60>(
           W(kPartList), [](auto& r) { r.artNumber = 3; }, [](auto& r) { r.partIndex = 3; });
     },
     [](qofData& d) -> const void* { return d.findPartLine(3); },
     [](qofData& d) -> const void* { return d.findPartLine(4); }},
    {"findPartLineBySource",
     [](qofData& d) -> const void* {
       // Source here means artNumber in the part lines, whereas findPartBySource above compares a
       // field called sourceNumber.
       return threeRecords<qofPartRec60>(
           W(kPartList), [](auto& r) { r.partIndex = 3; }, [](auto& r) { r.artNumber = 3; });
     },
     [](qofData& d) -> const void* { return d.findPartLineBySource(3); },
     [](qofData& d) -> const void* { return d.findPartLineBySource(4); }},
    {"findPartDrum",
     [](qofData& d) -> const void* {
       // All four fields take part. The first record differs only in direction, 0 instead of -1,
       // and the miss swaps the last two arguments to fix their order as head kind, then
       // direction.
       return threeRecords<qofPartDrumRec>(
           W(kPartDrumList), [](auto& r) { r.partIndex = 1, r.soundNumber = 36, r.headKind = 2, r.direction = 0; },
           [](auto& r) { r.partIndex = 1, r.soundNumber = 36, r.headKind = 2, r.direction = -1; });
     },
     [](qofData& d) -> const void* { return d.findPartDrum(1, 36, 2, -1); },
     [](qofData& d) -> const void* { return d.findPartDrum(1, 36, -1, 2); }},
    {"findPartDrumByThird",
     [](qofData& d) -> const void* {
       // The third key is artNumber. A record whose partIndex is 5 is not an answer.
       return threeRecords<qofPartDrumRec>(
           W(kPartDrumList), [](auto& r) { r.partIndex = 5; }, [](auto& r) { r.artNumber = 5; });
     },
     [](qofData& d) -> const void* { return d.findPartDrumByThird(5); },
     [](qofData& d) -> const void* { return d.findPartDrumByThird(6); }},
    {"findArt",
     [](qofData& d) -> const void* {
       return threeRecords<qofArtRec>(
           W(kArtList), [](auto& r) { r.parentArtNumber = 2; }, [](auto& r) { r.artNumber = 2; });
     },
     [](qofData& d) -> const void* { return d.findArt(2); }, [](qofData& d) -> const void* { return d.findArt(3); }},
    {"findArtMidi",
     [](qofData& d) -> const void* {
       return threeRecords<qofArtMidiRec>(
           W(kArtMidiList), [](auto& r) { r.portNumber = 2; }, [](auto& r) { r.artNumber = 2; });
     },
     [](qofData& d) -> const void* { return d.findArtMidi(2); },
     [](qofData& d) -> const void* { return d.findArtMidi(3); }},
    {"findArtVst",
     [](qofData& d) -> const void* {
       return threeRecords<qofArtVstRec>(
           W(kArtVstList), [](auto& r) { r.portNumber = 2; }, [](auto& r) { r.artNumber = 2; });
     },
     [](qofData& d) -> const void* { return d.findArtVst(2); },
     [](qofData& d) -> const void* { return d.findArtVst(3); }},
    {"findRackChannel",
     [](qofData& d) -> const void* {
       return threeRecords<qofAudioRackChRec>(
           W(kAudioRackChannelList), [](auto& r) { r.portNumber = 1, r.channel = 0; },
           [](auto& r) { r.portNumber = 1, r.channel = 3; });
     },
     [](qofData& d) -> const void* { return d.findRackChannel(1, 3); },
     [](qofData& d) -> const void* { return d.findRackChannel(3, 1); }},
    {"findRackChannelByLink",
     [](qofData& d) -> const void* {
       // The link is the plugNumber field, the same one whose value rackChannelLink answers in the
       // number table further down.
       return threeRecords<qofAudioRackChRec>(
           W(kAudioRackChannelList), [](auto& r) { r.spareNumber = 4; }, [](auto& r) { r.plugNumber = 4; });
     },
     [](qofData& d) -> const void* { return d.findRackChannelByLink(4); },
     [](qofData& d) -> const void* { return d.findRackChannelByLink(5); }},
    {"findLocalChannel",
     [](qofData& d) -> const void* {
       return threeRecords<qofLocalChRec>(
           W(kLocalChannelList), [](auto& r) { r.settingNumber = 1; }, [](auto& r) { r.channelNumber = 1; });
     },
     [](qofData& d) -> const void* { return d.findLocalChannel(1); },
     [](qofData& d) -> const void* { return d.findLocalChannel(2); }},
    {"findVst",
     [](qofData& d) -> const void* {
       // Finds by plugNumber, although the record also has a field called number.
       return threeRecords<qofVstRec>(
           W(kVstList), [](auto& r) { r.number = 8; }, [](auto& r) { r.plugNumber = 8; });
     },
     [](qofData& d) -> const void* { return d.findVst(8); }, [](qofData& d) -> const void* { return d.findVst(9); }},
    {"findVstByName",
     [](qofData& d) -> const void* {
       // The name is element 4 of texts and is compared whole: "Reverb " with a trailing space
       // finds nothing.
       return threeRecords<qofVstRec>(
           W(kVstList), [](auto& r) { r.texts[3] = "Reverb"; }, [](auto& r) { r.texts[4] = "Reverb"; });
     },
     [](qofData& d) -> const void* { return d.findVstByName("Reverb"); },
     [](qofData& d) -> const void* { return d.findVstByName("Reverb "); }},
};

TEST(qofData, EveryFindAnswersTheFirstRecordMatchingAllItsFields) {
  for (const DataFindCase& c : kDataFindCases) {
    SCOPED_TRACE(c.name);
    qofData store;
    // Searching an empty list must answer null, and doing it before the fill proves that the later
    // answer comes from the records added.
    EXPECT_EQ(c.hit(store), nullptr);  // an empty store
    const void* expected = c.fill(store);
    EXPECT_EQ(c.hit(store), expected);
    EXPECT_EQ(c.miss(store), nullptr);
  }
}

TEST(qofData, FirstPartAndFirstPrintSettings) {
  qofData store;
  EXPECT_EQ(store.firstPart(), nullptr);
  EXPECT_EQ(store.firstPrintSettings(), nullptr);
  qofDataRec197* part = putRecord<qofDataRec197>(*store.list(197), [](auto& r) { r.partIndex = 3; });
  putRecord<qofDataRec197>(*store.list(197), [](auto&) {});
  qofDataRec194* print = putRecord<qofDataRec194>(*store.list(194), [](auto&) {});
  // First means first in the list. The part index of 3 plays no role, and the second part is left
  // at its defaults.
  EXPECT_EQ(store.firstPart(), part);
  EXPECT_EQ(store.firstPrintSettings(), print);
}

// Numbers answered by the lookups: the index of the first match, a field of
// it, or a count; -1 (or 0 for the count) when nothing matches.
struct DataNumberCase {
  const char* name;
  std::function<void(qofData&)> fill;
  std::function<int(qofData&)> hit;
  int expected;
  std::function<int(qofData&)> miss;
  // Needed per row because the answer for no match differs: -1 for an index or a field, 0 for a
  // count.
  int missed;
};

const DataNumberCase kDataNumberCases[] = {
    {"indexOfNamedSettingBySecondInt",
     [](qofData& d) {
       // Compares numbers[1]. The records at 0 and 1 have the 4 in the elements on either side, so
       // the first real match is at index 2, and the one at 3 must not be reached.
       putRecord<qofDataRec155>(L(155), [](auto& r) { r.numbers[0] = 4; });
       putRecord<qofDataRec155>(L(155), [](auto& r) { r.numbers[2] = 4; });
       putRecord<qofDataRec155>(L(155), [](auto& r) { r.numbers[1] = 4; });
       putRecord<qofDataRec155>(L(155), [](auto& r) { r.numbers[1] = 4; });
     },
     [](qofData& d) { return d.indexOfNamedSettingBySecondInt(4); }, 2,
     [](qofData& d) { return d.indexOfNamedSettingBySecondInt(5); }, -1},
    {"indexOfNamedSettingByThirdInt",
     [](qofData& d) {
       // The same idea for numbers[2]: index 0 has the value one element too early, and of the
       // matches at 1 and 2 the first is answered.
       putRecord<qofDataRec155>(L(155), [](auto& r) { r.numbers[1] = 4; });
       putRecord<qofDataRec155>(L(155), [](auto& r) { r.numbers[2] = 4; });
       putRecord<qofDataRec155>(L(155), [](auto& r) { r.numbers[2] = 4; });
     },
     [](qofData& d) { return d.indexOfNamedSettingByThirdInt(4); }, 1,
     [](qofData& d) { return d.indexOfNamedSettingByThirdInt(-2); }, -1},
    {"indexOfMidiPortByName",
     [](qofData& d) {
       // The name meant is moduleName. The first record has "Out B" only as its device name, so
       // the answer is 2, and "OUT B" fails because case counts.
       putRecord<qofMidiPortRec>(W(kMidiPortList), [](auto& r) { r.deviceName = "Out B"; });
       putRecord<qofMidiPortRec>(W(kMidiPortList), [](auto& r) { r.moduleName = "Out A"; });
       putRecord<qofMidiPortRec>(W(kMidiPortList), [](auto& r) { r.moduleName = "Out B"; });
       putRecord<qofMidiPortRec>(W(kMidiPortList), [](auto& r) { r.moduleName = "Out B"; });
     },
     [](qofData& d) { return d.indexOfMidiPortByName("Out B"); }, 2,
     [](qofData& d) { return d.indexOfMidiPortByName("OUT B"); }, -1},
    {"textsEntryNumberByLink",
     [](qofData& d) {
       // Searches by linkNumber but answers the number field of the match, not its index: link 7
       // gives 31. The first record has the 7 in value and would give 30.
       putRecord<qofDataRec175>(L(175), [](auto& r) { r.number = 30, r.value = 7; });
       putRecord<qofDataRec175>(L(175), [](auto& r) { r.number = 31, r.linkNumber = 7; });
       putRecord<qofDataRec175>(L(175), [](auto& r) { r.number = 32, r.linkNumber = 7; });
     },
     [](qofData& d) { return d.textsEntryNumberByLink(7); }, 31, [](qofData& d) { return d.textsEntryNumberByLink(8); },
     -1},
    {"rackChannelLink",
     [](qofData& d) {
       putRecord<qofAudioRackChRec>(W(kAudioRackChannelList), [](auto& r) { r.portNumber = 2, r.channel = 1; });
       // The first record that matches port and channel supplies its plugNumber, so (2, 5) gives
       // 17, and the 18 of the later duplicate is ignored.
       putRecord<qofAudioRackChRec>(W(kAudioRackChannelList),
                                    [](auto& r) { r.portNumber = 2, r.channel = 5, r.plugNumber = 17; });
       putRecord<qofAudioRackChRec>(W(kAudioRackChannelList),
                                    [](auto& r) { r.portNumber = 2, r.channel = 5, r.plugNumber = 18; });
     },
     [](qofData& d) { return d.rackChannelLink(2, 5); }, 17, [](qofData& d) { return d.rackChannelLink(5, 2); }, -1},
    {"countPartDrumsOf",
     [](qofData& d) {
       // Part 1 occurs three times among the five records, not next to each other, so the count
       // has to go through the whole list.
       for (int part : {1, 2, 1, 3, 1})
         putRecord<qofPartDrumRec>(W(kPartDrumList), [&](auto& r) { r.partIndex = part; });
     },
     [](qofData& d) { return d.countPartDrumsOf(1); }, 3, [](qofData& d) { return d.countPartDrumsOf(4); }, 0},
};

TEST(qofData, LookupsThatAnswerANumber) {
  for (const DataNumberCase& c : kDataNumberCases) {
    SCOPED_TRACE(c.name);
    qofData store;
    // Asked once before the fill and once after it: an empty list and a list without a match give
    // the same answer.
    EXPECT_EQ(c.miss(store), c.missed);
    c.fill(store);
    EXPECT_EQ(c.hit(store), c.expected);
    EXPECT_EQ(c.miss(store), c.missed);
  }
}

// A field held as a byte compares with its sign: a stored 200 is -56.
TEST(qofData, ByteFieldsCompareAsSignedBytes) {
  qofData store;
  // 200 stored in a signed byte reads back as 200 - 256 = -56, and 255 as -1.
  qofDataRec155* setting = putRecord<qofDataRec155>(
      *store.list(155), [](auto& r) { r.name = "GS", r.portNumber = 200, r.channelNumber = 255; });
  EXPECT_EQ(store.findNamedSettingByFlags(-56, -1), setting);
  // The caller's numbers are not narrowed to a byte first, so the value originally assigned does
  // not find the record. Callers have to pass the signed form.
  EXPECT_EQ(store.findNamedSettingByFlags(200, 255), nullptr);
  // The channel matches here, but the port of 200 still compares with -56, so one unsigned
  // argument is enough to miss.
  EXPECT_EQ(store.findNamedSettingByFlags(200, -1), nullptr);
  EXPECT_EQ(store.findNamedSettingAt("GS", -56, -1), setting);
  EXPECT_EQ(store.findNamedSettingAt("GS", 200, 255), nullptr);
  qofChannelRec* line =
      putRecord<qofChannelRec>(store.lists[qofData::kChannelEntryList], [](auto& r) { r.channelNumber = 255; });
  EXPECT_EQ(store.findFormatLineByByte(-1), line);
  EXPECT_EQ(store.findFormatLineByByte(255), nullptr);
}

// The drum-key index is a test of identity: an equal copy is not found.
TEST(qofData, IndexOfPartDrumIsIdentityNotEquality) {
  qofData store;
  qoDataRecordList& drums = store.lists[qofData::kPartDrumList];
  qofPartDrumRec* a = putRecord<qofPartDrumRec>(drums, [](auto& r) { r.keyNumber = 1; });
  qofPartDrumRec* b = putRecord<qofPartDrumRec>(drums, [](auto& r) { r.keyNumber = 2; });
  EXPECT_EQ(store.indexOfPartDrum(a), 0);
  EXPECT_EQ(store.indexOfPartDrum(b), 1);
  // The copy has the same field values as b but its own address, and it is not in the list. Only
  // the address is compared, so the answer is -1.
  qofPartDrumRec copy(*b);
  EXPECT_EQ(store.indexOfPartDrum(&copy), -1);
  // Null is accepted and treated as a record that is not in the list.
  EXPECT_EQ(store.indexOfPartDrum(nullptr), -1);
  // The same record in another list is not in list 8.
  EXPECT_EQ(store.indexOfPartDrum(putRecord<qofPartDrumRec>(store.lists[qofData::kArtList], [](auto&) {})), -1);
}

// With two ports of the same number, the one appended first is found.
TEST(qofData, SamePortNumberTwiceFindsTheFirst) {
  qofData store;
  qofDataRec199* first = putRecord<qofDataRec199>(*store.list(199), [](auto& r) { r.number = 4, r.deviceName = "A"; });
  putRecord<qofDataRec199>(*store.list(199), [](auto& r) { r.number = 4, r.deviceName = "B"; });
  EXPECT_EQ(store.findPort(4), first);
}

// --- collects ----------------------------------------------------------------

template <class R>
std::vector<R*> collectedRecords(const qoPtrList<R*>& l) {
  // Copies the pointers into a vector so that count, order and identity are checked in one
  // comparison, with a readable message on failure.
  std::vector<R*> v;
  for (int i = 0; i < l.count(); ++i) v.push_back(l.get(i));
  return v;
}

// Runs collect into an out list that holds a stale entry first; checks the
// answer and that the records kept the store's order and stayed the
// store's.
template <class R, class Collect>
void expectCollected(qofData& store, Collect collect, const std::vector<R*>& expected) {
  // This list only borrows its pointers. It holds a record on the stack and later records that the
  // store owns, so emptying or destroying it must not delete them.
  qoPtrList<R*> out;
  R stale;
  out.append(&stale);
  // Answers true even when nothing matches, as the empty expectation further down shows. Callers
  // have to look at the list to learn whether something was collected.
  EXPECT_TRUE(collect(store, out));
  EXPECT_EQ(collectedRecords(out), expected);
}

TEST(qofData, CollectsKeepTheStoreOrderAndEmptyTheOutListFirst) {
  qofData store;
  auto& list3 = store.lists[qofData::kSpareList3];
  auto* s1 = putRecord<qofSpareRec>(list3, [](auto& r) { r.numbers[0] = 2; });
  // Holds the 2 in numbers[1], so it would be collected only if the wrong element were compared.
  putRecord<qofSpareRec>(list3, [](auto& r) { r.numbers[0] = 3, r.numbers[1] = 2; });
  auto* s3 = putRecord<qofSpareRec>(list3, [](auto& r) { r.numbers[0] = 2; });
  expectCollected<qofSpareRec>(store, [](qofData& d, auto& out) { return d.collectList3(out, 2); }, {s1, s3});
  // No record has a 9. The out list must still lose its stale entry and end up empty.
  expectCollected<qofSpareRec>(store, [](qofData& d, auto& out) { return d.collectList3(out, 9); }, {});

  auto& localParams = store.lists[qofData::kLocalChannelParamList];
  auto* l1 = putRecord<qofLocalChPrmRec>(localParams, [](auto& r) { r.channelNumber = 1; });
  putRecord<qofLocalChPrmRec>(localParams, [](auto& r) { r.channelNumber = 0; });
  auto* l3 = putRecord<qofLocalChPrmRec>(localParams, [](auto& r) { r.channelNumber = 1; });
  expectCollected<qofLocalChPrmRec>(store, [](qofData& d, auto& out) { return d.collectLocalChannelParams(out, 1); },
                                    {l1, l3});

  auto& slots = store.lists[qofData::kRackSlotList];
  auto* r1 = putRecord<qofRackSlotRec>(slots, [](auto& r) { r.portNumber = 1, r.channel = 2; });
  // Has port and channel exchanged, and the record after it has the right port but another
  // channel. Both are left out.
  putRecord<qofRackSlotRec>(slots, [](auto& r) { r.portNumber = 2, r.channel = 1; });
  putRecord<qofRackSlotRec>(slots, [](auto& r) { r.portNumber = 1, r.channel = 3; });
  auto* r4 = putRecord<qofRackSlotRec>(slots, [](auto& r) { r.portNumber = 1, r.channel = 2; });
  expectCollected<qofRackSlotRec>(store, [](qofData& d, auto& out) { return d.collectRackSlots(out, 1, 2); }, {r1, r4});

  auto& audioParams = store.lists[qofData::kAudioChannelParamList];
  putRecord<qofAudioChPrmRec>(audioParams, [](auto& r) { r.portNumber = 0, r.channel = 1; });
  auto* a2 = putRecord<qofAudioChPrmRec>(audioParams, [](auto& r) { r.portNumber = 1, r.channel = 0; });
  expectCollected<qofAudioChPrmRec>(store, [](qofData& d, auto& out) { return d.collectAudioChannelParams(out, 1, 0); },
                                    {a2});

  auto* i1 = putRecord<qofDataRec148>(*store.list(148), [](auto& r) { r.offset = 0, r.unit = 4; });
  // Offset and unit are exchanged here, which fixes the argument order as offset, then unit.
  putRecord<qofDataRec148>(*store.list(148), [](auto& r) { r.offset = 4, r.unit = 0; });
  auto* i3 = putRecord<qofDataRec148>(*store.list(148), [](auto& r) { r.offset = 0, r.unit = 4; });
  expectCollected<qofDataRec148>(store, [](qofData& d, auto& out) { return d.collectItemsAt(out, 0, 4); }, {i1, i3});

  // Block items are chosen by partIndex, so a start bar of 2 does not qualify.
  putRecord<qofDataRec195>(*store.list(195), [](auto& r) { r.startBar = 2; });
  auto* b2 = putRecord<qofDataRec195>(*store.list(195), [](auto& r) { r.partIndex = 2; });
  expectCollected<qofDataRec195>(store, [](qofData& d, auto& out) { return d.collectBlockItems(out, 2); }, {b2});

  putRecord<qofDataRec198>(*store.list(198), [](auto& r) { r.assignmentNumber = 1, r.role = 2; });
  auto* c2 = putRecord<qofDataRec198>(*store.list(198), [](auto& r) { r.assignmentNumber = 1, r.role = 3; });
  // Carries the wanted pair (1, 3) the other way round. The arguments are assignment number, then
  // role.
  putRecord<qofDataRec198>(*store.list(198), [](auto& r) { r.assignmentNumber = 3, r.role = 1; });
  auto* c4 = putRecord<qofDataRec198>(*store.list(198), [](auto& r) { r.assignmentNumber = 1, r.role = 3; });
  expectCollected<qofDataRec198>(store, [](qofData& d, auto& out) { return d.collectChannels(out, 1, 3); }, {c2, c4});

  auto* n1 = putRecord<qofDataRec155>(*store.list(155), [](auto& r) { r.name = "GS"; });
  // Differs only in the case of one letter and is not collected.
  putRecord<qofDataRec155>(*store.list(155), [](auto& r) { r.name = "Gs"; });
  auto* n3 = putRecord<qofDataRec155>(*store.list(155), [](auto& r) { r.name = "GS"; });
  expectCollected<qofDataRec155>(store, [](qofData& d, auto& out) { return d.collectNamedSettings(out, "GS"); },
                                 {n1, n3});
}

// Channels 0 to 15 of the port, in channel order; a channel outside that
// range is never collected.
TEST(qofData, CollectRackChannelsWalksChannelsZeroToFifteen) {
  qofData store;
  auto& rack = store.lists[qofData::kAudioRackChannelList];
  // Channel 16 is one past the end of the range, and the -1 added last is one before its start.
  // Both have the right port and are still left out.
  putRecord<qofAudioRackChRec>(rack, [](auto& r) { r.portNumber = 1, r.channel = 16; });
  // Appended before the record for channel 3 yet expected after it: the result follows the channel
  // numbers, not the order of the list as in the other collects.
  auto* fifteen = putRecord<qofAudioRackChRec>(rack, [](auto& r) { r.portNumber = 1, r.channel = 15; });
  putRecord<qofAudioRackChRec>(rack, [](auto& r) { r.portNumber = 2, r.channel = 0; });
  auto* channel3 = putRecord<qofAudioRackChRec>(rack, [](auto& r) { r.portNumber = 1, r.channel = 3; });
  // A second record for the same port and channel is dropped, so each channel gives at most one
  // entry, its first.
  putRecord<qofAudioRackChRec>(rack, [](auto& r) { r.portNumber = 1, r.channel = 3; });
  putRecord<qofAudioRackChRec>(rack, [](auto& r) { r.portNumber = 1, r.channel = -1; });
  expectCollected<qofAudioRackChRec>(store, [](qofData& d, auto& out) { return d.collectRackChannels(out, 1); },
                                     {channel3, fifteen});
}

// --- sorts ---------------------------------------------------------------------

// "offset.unit.first.second" of the item list in its order.
std::vector<std::string> itemPlaces(qofData& store) {
  std::vector<std::string> v;
  qoDataRecordList& items = *store.list(148);
  for (int i = 0; i < items.count(); ++i) {
    // The cast is unchecked and relies on list 148 holding nothing but qofDataRec148 records,
    // which is so in the tests that call this.
    auto* r = static_cast<qofDataRec148*>(items.at(i));
    v.push_back(std::to_string(r->offset) + "." + std::to_string(r->unit) + "." + std::to_string(r->numbers[0]) + "." +
                std::to_string(r->numbers[1]));
  }
  return v;
}

TEST(qofData, SortItemsByPlaceTakesOffsetFirst) {
  qofData store;
  const int places[][4] = {{2, 0, 0, 0},  {1, 9, 0, 0},   {1, 2, 5, 1}, {1, 2, 5, 0},
                           {1, 2, -3, 7}, {-1, 50, 0, 0}, {1, 3, 0, 0}};
  for (const auto& p : places) {
    putRecord<qofDataRec148>(
        *store.list(148), [&](auto& r) { r.offset = p[0], r.unit = p[1], r.numbers[0] = p[2], r.numbers[1] = p[3]; });
  }
  EXPECT_TRUE(store.sortItemsByPlace());
  EXPECT_EQ(itemPlaces(store),
            (std::vector<std::string>{"-1.50.0.0", "1.2.-3.7", "1.2.5.0", "1.2.5.1", "1.3.0.0", "1.9.0.0", "2.0.0.0"}));
}

TEST(qofData, SortItemsByIndexAscending) {
  qofData store;
  // Includes a negative index and the value 3 twice. Equal indexes are both kept, and the check
  // does not depend on which of the two comes first.
  for (int index : {5, -2, 3, 0, 3, 40})
    putRecord<qofDataRec148>(*store.list(148), [&](auto& r) { r.itemIndex = index; });
  EXPECT_TRUE(store.sortItemsByIndex());
  std::vector<int> order;
  for (int i = 0; i < store.list(148)->count(); ++i)
    order.push_back(static_cast<qofDataRec148*>(store.list(148)->at(i))->itemIndex);
  EXPECT_EQ(order, (std::vector<int>{-2, 0, 3, 3, 5, 40}));
  // Sorting a store without items is a success, not an error.
  qofData empty;
  EXPECT_TRUE(empty.sortItemsByIndex());
  EXPECT_TRUE(empty.sortItemsByPlace());
}

// --- adding records ------------------------------------------------------------

TEST(qofData, NewItemIsIndexedByTheItemsBeforeIt) {
  qofData store;
  // The existing items all claim index 100, so an index built from the highest one would be 101.
  // The expected 7 shows that the number of items already in the list is used.
  for (int i = 0; i < 7; ++i) putRecord<qofDataRec148>(*store.list(148), [](auto& r) { r.itemIndex = 100; });
  qofDataRec148* item = store.newItem("ignored");
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->itemIndex, 7);
  EXPECT_EQ(store.list(148)->count(), 8);
  EXPECT_EQ(store.list(148)->at(7), item);
  EXPECT_TRUE(item->keyword.length() == 0);  // the text is not used
  // The item just added counts too, so the next one gets 8.
  EXPECT_EQ(store.newItem("")->itemIndex, 8);
}

TEST(qofData, RackSlotsTakeTheirChannelFromTheSource) {
  qofData store;
  // The source is a local that never enters the store. The new slot takes its port and channel
  // values from it, while key and value come from the two texts.
  qofMidiChRec source;
  source.portNumber = 3;
  source.channel = 9;
  source.settingNumber = 77;
  qofRackSlotRec* slot = store.addRackSlot(source, "pg", "12");
  ASSERT_NE(slot, nullptr);
  EXPECT_EQ(slot->portNumber, 3);
  EXPECT_EQ(slot->channel, 9);
  EXPECT_EQ(slot->key, "pg");
  EXPECT_EQ(slot->value, "12");
  // The slot is already in the store's list, so the pointer answered is borrowed and must not be
  // deleted.
  ASSERT_EQ(store.lists[qofData::kRackSlotList].count(), 1);
  EXPECT_EQ(store.lists[qofData::kRackSlotList].at(0), slot);
}

TEST(qofData, SymbolParamsAndTheirValues) {
  qofData store;
  EXPECT_EQ(store.symbolParamValue(1, "size"), "");
  qofSymbolParamRec* p = store.addSymbolParam(1, "size", "12");
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->number, 1);
  EXPECT_EQ(p->name, "size");
  EXPECT_EQ(p->value, "12");
  // Adding the same number and name again appends another record and does not overwrite the first,
  // so the old value "12" stays the one found.
  store.addSymbolParam(1, "size", "14");
  store.addSymbolParam(2, "size", "16");
  qofSymbolParamRec* named = store.addSymbolParamName(3, "font");
  ASSERT_NE(named, nullptr);
  EXPECT_TRUE(named->value.length() == 0);
  // Three records with values and one with only a name: adding appends each time, duplicates
  // included.
  EXPECT_EQ(store.lists[qofData::kSymbolParamList].count(), 4);
  EXPECT_EQ(store.symbolParamValue(1, "size"), "12");  // the first
  EXPECT_EQ(store.symbolParamValue(2, "size"), "16");
  // A parameter present without a value and one that is absent give the same answer, so this
  // function cannot tell a caller which of the two it met.
  EXPECT_EQ(store.symbolParamValue(3, "font"), "");
  EXPECT_EQ(store.symbolParamValue(1, "Size"), "");
  EXPECT_EQ(store.symbolParamValue(4, "size"), "");
  // The value answered is a copy.
  qoStr value = store.symbolParamValue(1, "size");
  value = "changed";
  EXPECT_EQ(p->value, "12");
}

// --- counting channel groups -------------------------------------------------

TEST(qofData, CountChannelGroupsCountsDistinctValuesTwoOfZeroOrMore) {
  const struct {
    // For {-1, 2, 0, 2, 5} the groups are 0, 2 and 5, so the answer is 3: negative values are left
    // out and the repeated 2 counts once. In {5, 1, 5, 1, 0} equal values are not neighbours, so
    // comparing each value with the one before it would not do.
    std::vector<int> values;
    int groups;
  } cases[] = {
      {{-1, 2, 0, 2, 5}, 3}, {{-1, -5}, 0}, {{}, 0}, {{7}, 1}, {{3, 3, 3}, 1}, {{5, 1, 5, 1, 0}, 3}, {{0}, 1},
  };
  for (const auto& c : cases) {
    qofData store;
    // The value that forms a group is namedSettingNumber. The other fields keep their defaults, so
    // they cannot be what tells the groups apart.
    for (int v : c.values) putRecord<qofDataRec198>(*store.list(198), [&](auto& r) { r.namedSettingNumber = v; });
    EXPECT_EQ(store.countChannelGroups(), c.groups) << ::testing::PrintToString(c.values);
  }
}

// --- the error box -------------------------------------------------------------

std::vector<std::string> g_dataBoxTexts;
// Filled in step with the texts, so entry i of both vectors describes the same box. They are
// globals because a plain function such as recordDataBox has no other place to keep what it saw.
std::vector<unsigned> g_dataBoxStyles;

int recordDataBox(HWND__*, const char* text, const char*, unsigned style) {
  // Stored as std::string, which copies the characters, so the check afterwards does not depend on
  // the caller's buffer still existing.
  g_dataBoxTexts.push_back(text);
  g_dataBoxStyles.push_back(style);
  // Answers as if the user had pressed OK.
  return IDOK;
}

TEST(qofData, ReportErrorShowsEveryCodeButOne) {
  // With the recorder installed no real dialog opens, which would otherwise block the run until
  // someone closed it.
  qoMessageBoxFn previous = qoMessageBoxInstall(recordDataBox);
  const struct {
    int code;
    // Null marks the code for which no box may appear. That is code 1 alone; 0 and negative codes
    // are shown with their sign, as in ERR:-3.
    const char* text;
  } cases[] = {
      {1, nullptr},
      {6, "エラーが発生しました。(ERR:6)\n"},
      {0, "エラーが発生しました。(ERR:0)\n"},
      {-3, "エラーが発生しました。(ERR:-3)\n"},
  };
  for (const auto& c : cases) {
    // The recordings outlast each pass of the loop, so they are emptied here. Otherwise the count
    // of 1 below would fail from the second shown code on.
    g_dataBoxTexts.clear();
    g_dataBoxStyles.clear();
    qofData store;
    // The answer is false whether or not a box is shown, so it does not tell a caller if the user
    // saw something.
    EXPECT_FALSE(store.reportError(nullptr, c.code)) << c.code;
    if (!c.text) {
      EXPECT_TRUE(g_dataBoxTexts.empty()) << c.code;
      continue;
    }
    // Has to stop the test when no box was recorded, because the next lines read element 0 of both
    // vectors.
    ASSERT_EQ(g_dataBoxTexts.size(), 1u) << c.code;
    EXPECT_EQ(g_dataBoxTexts[0], c.text);
    // The mask keeps only the icon bits, so the check holds whatever buttons or other style flags
    // are passed along.
    EXPECT_EQ(g_dataBoxStyles[0] & MB_ICONMASK, (unsigned)MB_ICONERROR);
  }
  qoMessageBoxInstall(previous);
}

#undef L
#undef W

}  // namespace
