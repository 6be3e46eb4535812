/*
 * Maps each coded record kind to its list, makes records with nothrow new and hands them to the
 * lists that then own them. A kind is resolved twice: list turns it into a position through
 * kCodedKinds, and prototype turns it into a new record; the need methods join the two. Records
 * added here go through adopt, which settles ownership when memory runs out, so callers only test
 * for null. Sorting reorders the item list in place, and the itemIndex set by newItem lets the
 * order of creation be restored.
 */
#include "qofData.h"

#include <new>

#include "qoMessageBox.h"
#include "qoTrace.h"
#include "qoWin.h"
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
#include "qofMidiPortRec.h"
#include "qofRackSlotRec.h"
#include "qofSymbolParamRec.h"

static const char* const kTag = "qofData";

// The position in this table decides the list, so moving an entry moves its kind to another list.
// Kind 143 at index 0 lives in list 28, and kind 185 at index 41 in list 69. Each kind here also
// needs a case in prototype, or the need methods could not make its first record.
const int qofData::kCodedKinds[qofData::kCodedKindCount] = {
    143, 149, 151, 156, 145, 152, 153, 157, 193, 142, 232, 192, 144, 150, 197, 146, 147, 148, 195, 194, 231,
    198, 154, 155, 196, 199, 158, 159, 160, 161, 174, 175, 176, 177, 178, 179, 180, 181, 182, 183, 184, 185,
};

// The caller gives up r in every case: afterwards it belongs to the list or is gone. Use only the
// returned pointer, since r may have been deleted.
qoDataRecord* qofData::adopt(qoDataRecordList* list, qoDataRecord* r) {
  if (!list || !r) {
    delete r;
    return nullptr;
  }
  int before = list->count();
  list->append(r);
  // An append that found no memory shows only as an unchanged count, so the count is taken before
  // and compared after.
  if (list->count() == before) {
    delete r;
    return nullptr;
  }
  return r;
}

qofData::qofData() : m_failure(0) {}

qofData::~qofData() {}

// Returning false lets a failing step record its code and leave in one statement. A later code
// replaces an earlier one.
bool qofData::fail(int code) {
  m_failure = code;
  return false;
}

// With nothrow, exhausted memory gives null instead of an exception; adopt accepts that null, so
// callers need no test in between.
template <class R>
static qoDataRecord* dataMake() {
  return new (std::nothrow) R();
}

// The caller owns the record until it is passed to adopt. The cases cover the same 42 kinds as
// kCodedKinds and must be kept in step with it.
qoDataRecord* qofData::prototype(int kind) {
  switch (kind) {
    case 142: return dataMake<qofDataRec142>();
    case 143: return dataMake<qofDataRec143>();
    case 144: return dataMake<qofDataRec144>();
    case 145: return dataMake<qofDataRec145>();
    case 146: return dataMake<qofDataRec146>();
    case 147: return dataMake<qofDataRec147>();
    case 148: return dataMake<qofDataRec148>();
    case 149: return dataMake<qofDataRec149>();
    case 150: return dataMake<qofDataRec150>();
    case 151: return dataMake<qofDataRec151>();
    case 152: return dataMake<qofDataRec152>();
    case 153: return dataMake<qofDataRec153>();
    case 154: return dataMake<qofDataRec154>();
    case 155: return dataMake<qofDataRec155>();
    case 156: return dataMake<qofDataRec156>();
    case 157: return dataMake<qofDataRec157>();
    case 158: return dataMake<qofDataRec158>();
    case 159: return dataMake<qofDataRec159>();
    case 160: return dataMake<qofDataRec160>();
    case 161: return dataMake<qofDataRec161>();
    case 174: return dataMake<qofDataRec174>();
    case 175: return dataMake<qofDataRec175>();
    case 176: return dataMake<qofDataRec176>();
    case 177: return dataMake<qofDataRec177>();
    case 178: return dataMake<qofDataRec178>();
    case 179: return dataMake<qofDataRec179>();
    case 180: return dataMake<qofDataRec180>();
    case 181: return dataMake<qofDataRec181>();
    case 182: return dataMake<qofDataRec182>();
    case 183: return dataMake<qofDataRec183>();
    case 184: return dataMake<qofDataRec184>();
    case 185: return dataMake<qofDataRec185>();
    case 192: return dataMake<qofDataRec192>();
    case 193: return dataMake<qofDataRec193>();
    case 194: return dataMake<qofDataRec194>();
    case 195: return dataMake<qofDataRec195>();
    case 196: return dataMake<qofDataRec196>();
    case 197: return dataMake<qofDataRec197>();
    case 198: return dataMake<qofDataRec198>();
    case 199: return dataMake<qofDataRec199>();
    case 231: return dataMake<qofDataRec231>();
    case 232: return dataMake<qofDataRec232>();
    default: return nullptr;
  }
}

// Nothing is allocated: the answer points into the lists array, so the caller must not delete it.
qoDataRecordList* qofData::createList(int kind) {
  return list(kind);
}

bool qofData::prepareKind(int kind) {
  qoDataRecordList* l = list(kind);
  if (!l) return false;
  return l->clear();
}

qoDataRecordList* qofData::list(int kind) {
  // The index found is offset by the 28 working lists: kind 148 stands at index 17, so its list is
  // 28 + 17 = 45.
  for (int i = 0; i < kCodedKindCount; ++i)
    if (kCodedKinds[i] == kind) return &lists[kFirstCodedList + i];
  return nullptr;
}

bool qofData::read(FILE* file, int width, const qoStr& magic, int* major, int* minor, const int* kinds) {
  if (qoDataStore::read(file, width, magic, major, minor, kinds)) return true;
  // Records appended before the failure would otherwise remain, so the same kinds are emptied
  // again before false is returned.
  prepareKinds(kinds);
  return false;
}

bool qofData::reportError(qoWin* owner, int code) {
  if (code == 1) return false;
  qoStr text = strFormat("エラーが発生しました。(ERR:%d)\n", code);
  // Without an owner the box gets a null window handle.
  HWND__* window = owner ? owner->hwnd : nullptr;
  qoMessageBox* boxes = qoMessageBox::instance();
  if (boxes) {
    boxes->error(window, text);
  } else {
    // Before the program's boxes are open: the same box, uncaptioned.
    qoMessageBox plain;
    plain.error(window, text);
  }
  return false;
}

// Gives -1, 0 or 1 without subtracting, because a - b can overflow: for INT_MIN and 1 this yields
// 0 - 1 = -1.
static int dataCompareInts(int a, int b) {
  return (a > b) - (a < b);
}

// The sort passes the address of a list slot, not the record, so the slot is read as a base
// pointer first and only then cast down to the item type.
static const qofDataRec148* dataItemAt(const void* element) {
  return static_cast<const qofDataRec148*>(*static_cast<qoDataRecord* const*>(element));
}

// Each further key is looked at only while the earlier ones tie, so offset dominates and
// numbers[1] decides last.
static int compareItemsByPlace(const void* a, const void* b) {
  const qofDataRec148* x = dataItemAt(a);
  const qofDataRec148* y = dataItemAt(b);
  int c = dataCompareInts(x->offset, y->offset);
  if (c == 0) c = dataCompareInts(x->unit, y->unit);
  if (c == 0) c = dataCompareInts(x->numbers[0], y->numbers[0]);
  if (c == 0) c = dataCompareInts(x->numbers[1], y->numbers[1]);
  return c;
}

static int compareItemsByIndex(const void* a, const void* b) {
  return dataCompareInts(dataItemAt(a)->itemIndex, dataItemAt(b)->itemIndex);
}

// Only the pointers in the list change places. Pointers to items stay valid, but positions in the
// list do not.
bool qofData::sortItemsByPlace() {
  return list(qofDataRec148::kKind)->records.sort(compareItemsByPlace);
}

// Brings back the order in which newItem made the items, as long as their itemIndex values are
// unchanged.
bool qofData::sortItemsByIndex() {
  return list(qofDataRec148::kKind)->records.sort(compareItemsByIndex);
}

qofRackSlotRec* qofData::addRackSlot(const qofMidiChRec& source, qoStr key, qoStr value) {
  qofRackSlotRec* r = new (std::nothrow) qofRackSlotRec();
  if (r) {
    r->portNumber = source.portNumber;
    r->channel = source.channel;
    r->key = key;
    r->value = value;
  }
  // One test covers both failures, a record that could not be made and a list that could not grow.
  if (!adopt(&lists[kRackSlotList], r)) {
    traceLog("E:%s:%d\n", kTag, 1233);
    return nullptr;
  }
  return r;
}

qofDataRec148* qofData::newItem(qoStr) {
  qoDataRecordList* items = list(qofDataRec148::kKind);
  qofDataRec148* r = new (std::nothrow) qofDataRec148();
  // Must be read before adopt appends the record: with three items present the new one gets index
  // 3, which is also its position.
  if (r) r->itemIndex = items->count();
  if (!adopt(items, r)) {
    traceLog("E:%s:%d\n", kTag, 1283);
    return nullptr;
  }
  return r;
}

qofSymbolParamRec* qofData::addSymbolParam(int number, qoStr name, qoStr value) {
  qofSymbolParamRec* r = new (std::nothrow) qofSymbolParamRec(number, name, value);
  if (!adopt(&lists[kSymbolParamList], r)) {
    traceLog("E:%s:%d\n", kTag, 1264);
    return nullptr;
  }
  return r;
}

// The value is a default-constructed text, so symbolParamValue answers the same for this record as
// for a name that is absent.
qofSymbolParamRec* qofData::addSymbolParamName(int number, qoStr name) {
  return addSymbolParam(number, name, qoStr());
}

// The first record of the kind, or a new one with its defaults appended
// when there is none.
static qoDataRecord* dataNeedFirst(qofData& store, int kind) {
  // The kind must be in kCodedKinds, because the list is used without a null test.
  qoDataRecordList* l = store.list(kind);
  if (l->count() > 0) return l->at(0);
  return qofData::adopt(l, store.prototype(kind));
}

// Unlike dataNeedFirst this leaves an empty list empty, so asking does not change what the store
// holds.
static qoDataRecord* dataFirstOf(qofData& store, int kind) {
  qoDataRecordList* l = store.list(kind);
  return l->count() > 0 ? l->at(0) : nullptr;
}

qofDataRec193* qofData::needComment() {
  return static_cast<qofDataRec193*>(dataNeedFirst(*this, qofDataRec193::kKind));
}

qofDataRec142* qofData::needHeader() {
  return static_cast<qofDataRec142*>(dataNeedFirst(*this, qofDataRec142::kKind));
}

qofDataRec232* qofData::needScoreInfo() {
  return static_cast<qofDataRec232*>(dataNeedFirst(*this, qofDataRec232::kKind));
}

qofDataRec192* qofData::needScoreParams() {
  return static_cast<qofDataRec192*>(dataNeedFirst(*this, qofDataRec192::kKind));
}

qofDataRec150* qofData::needTemperament() {
  return static_cast<qofDataRec150*>(dataNeedFirst(*this, qofDataRec150::kKind));
}

qofDataRec142* qofData::firstHeader() {
  return static_cast<qofDataRec142*>(dataFirstOf(*this, qofDataRec142::kKind));
}

qofDataRec232* qofData::firstScoreInfo() {
  return static_cast<qofDataRec232*>(dataFirstOf(*this, qofDataRec232::kKind));
}

qofDataRec192* qofData::firstScoreParams() {
  return static_cast<qofDataRec192*>(dataFirstOf(*this, qofDataRec192::kKind));
}

qofDataRec150* qofData::firstTemperament() {
  return static_cast<qofDataRec150*>(dataFirstOf(*this, qofDataRec150::kKind));
}

// The number identifies the record here, so the first record of the kind is not enough and
// dataNeedFirst cannot serve.
qofDataRec176* qofData::needPlugParams(int number) {
  qofDataRec176* found = findPlugParams(number);
  if (found) return found;
  qofDataRec176* r = new (std::nothrow) qofDataRec176();
  // Set before the record joins the list, so that the next findPlugParams with this number finds
  // it and no second one is made.
  if (r) r->number = number;
  return static_cast<qofDataRec176*>(adopt(list(qofDataRec176::kKind), r));
}

qofDataRec197* qofData::firstPart() {
  return static_cast<qofDataRec197*>(dataFirstOf(*this, qofDataRec197::kKind));
}

qofDataRec194* qofData::firstPrintSettings() {
  return static_cast<qofDataRec194*>(dataFirstOf(*this, qofDataRec194::kKind));
}

qofDataRec194* qofData::needPrintSettings() {
  return static_cast<qofDataRec194*>(dataNeedFirst(*this, qofDataRec194::kKind));
}
