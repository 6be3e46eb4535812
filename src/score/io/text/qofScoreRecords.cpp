/*
 * Reads a container into the store, then turns records of replaced kinds into records of the kinds
 * that replaced them. A read method settles an empty path where it allows one, lets loadContainer
 * fill the listed kinds, and starts its upgrades only once that has succeeded. The upgrades share
 * nothing but the store: each reads one record list and appends to another. The source list keeps
 * its records, so running an upgrade twice on one store appends the new records twice.
 */
#include "qofScoreRecords.h"

#include "qoTrace.h"
#include "qoaPath.h"
#include "qofData.h"
#include "qofDataRec143.h"
#include "qofDataRec145.h"
#include "qofDataRec149.h"
#include "qofDataRec151.h"
#include "qofDataRec152.h"
#include "qofDataRec153.h"
#include "qofDataRec156.h"
#include "qofDataRec157.h"
#include "qofDataRec192.h"
#include "qofDataRec193.h"
#include "qofDataRec194.h"
#include "qofDataRec196.h"
#include "qofDataRec197.h"
#include "qofDataRec198.h"
#include "qofDataRec199.h"
#include "qofDataRec231.h"
#include "qofDataRec232.h"

static const char* const kRecordsTag = "qofScoreRecords";
// Every container kind of this generation keeps its magic in a 16-byte field.
static const int kRecordsMagicWidth = 16;

// A kind list goes to the store without a length, so 0 closes it. It has to name both halves of
// every pair its read method upgrades, for example 143 and 232 here: the old kind so that older
// records load, the new one for records already stored in that form.
static const int kScoreKinds[] = {142, 143, 232, 149, 192, 146, 147, 148, 195, 150, 151, 194, 145, 197,
                                  144, 152, 231, 153, 198, 154, 155, 156, 196, 157, 199, 158, 159, 160,
                                  161, 174, 175, 176, 177, 178, 179, 180, 181, 182, 183, 184, 185, 193, 0};
static const int kConfigKinds[] = {130, 131, 132, 133, 134, 135, 186, 187, 188, 189, 190, 191, 0};
// Holds the pairs 156/196, 157/199, 152/231 and 153/198 that readWorkspace upgrades; another
// upgrade there needs its two kinds added here.
static const int kWorkspaceKinds[] = {156, 196, 157, 199, 158, 159, 160, 161, 174, 175, 176, 177, 178, 179,
                                      180, 181, 182, 183, 184, 185, 144, 152, 231, 153, 198, 154, 155, 0};
static const int kPrintKinds[] = {151, 194, 0};
static const int kPartKinds[] = {145, 197, 152, 231, 153, 198, 154, 0};

// One new record per older record, in the older records' order. The new
// list may already hold records of its own (read from the container); the
// upgraded ones follow them.
template <class Older, class Newer, class Make>
static bool upgradeEach(qofData& store, Make make) {
  qoDataRecordList* from = store.list(Older::kKind);
  qoDataRecordList* to = store.list(Newer::kKind);
  if (!from || !to) return true;
  int n = from->count();
  for (int i = 0; i < n; ++i) {
    // The cast relies on the list of Older::kKind holding Older records only. If the second of 3
    // older records yields no new one, the target grows by 2, so places in the two lists need not
    // match.
    Newer* r = make(*static_cast<Older*>(from->at(i)));
    if (!r) continue;
    qofData::adopt(to, r);
  }
  return true;
}

// The container's version numbers are received and dropped, as nothing here chooses by version. On
// refusal the store's failure code goes to the log and the caller learns only false.
static bool loadContainer(qofData& store, qoStr path, const char* magic, const int* kinds) {
  int major = 0;
  int minor = 0;
  if (store.load(path, kRecordsMagicWidth, qoStr(magic), &major, &minor, kinds)) return true;
  traceLog("E:%s:%d\n", kRecordsTag, store.failure());
  return false;
}

qofScoreRecords::qofScoreRecords() {}

qofScoreRecords::~qofScoreRecords() {}

bool qofScoreRecords::upgradeHeader(qofData& store) {
  qoDataRecordList* older = store.list(qofDataRec143::kKind);
  // The answer text is made only for a header that needs it.
  if (!older || older->count() == 0) return true;
  // Fetched once: the same pointer serves every 143 record, so it has to stay valid until
  // upgradeEach returns.
  const qofDataRec193* answer = store.needComment();
  return upgradeEach<qofDataRec143, qofDataRec232>(
      store, [answer](const qofDataRec143& r) { return qofDataRec232::upgrade(r, answer); });
}

bool qofScoreRecords::upgradePrintLayout(qofData& store) {
  return upgradeEach<qofDataRec151, qofDataRec194>(store, &qofDataRec194::upgrade);
}

bool qofScoreRecords::upgradeKind156(qofData& store) {
  return upgradeEach<qofDataRec156, qofDataRec196>(store, &qofDataRec196::upgrade);
}

bool qofScoreRecords::upgradePartSettings(qofData& store) {
  return upgradeEach<qofDataRec145, qofDataRec197>(store, &qofDataRec197::upgrade);
}

bool qofScoreRecords::upgradeRackSlots(qofData& store) {
  return upgradeEach<qofDataRec152, qofDataRec231>(store, &qofDataRec231::upgrade);
}

bool qofScoreRecords::upgradeRackEntries(qofData& store) {
  return upgradeEach<qofDataRec153, qofDataRec198>(store, &qofDataRec198::upgrade);
}

bool qofScoreRecords::upgradeModules(qofData& store) {
  return upgradeEach<qofDataRec157, qofDataRec199>(store, &qofDataRec199::upgrade);
}

bool qofScoreRecords::readConfig(qoStr path, qofData& store) {
  if (path.length() == 0) {
    qoaPath* paths = qoaPath::instance();
    if (!paths) {
      // Number 101 here and 102 in readWorkspace tell in the log which read found no path object.
      traceLog("E:%s:%d\n", kRecordsTag, 101);
      return false;
    }
    path = paths->path(10, "config.dat", false);
  }
  return loadContainer(store, path, "QOMV-CONF", kConfigKinds);
}

bool qofScoreRecords::readScore(qoStr path, qofData& store) {
  if (!loadContainer(store, path, "QOMV-SCORE", kScoreKinds)) return false;
  // These calls can run in any order, since no pair's new kind is another pair's old kind. Their
  // results are ignored because upgradeEach answers true even when it skips records.
  upgradeHeader(store);
  upgradeEach<qofDataRec149, qofDataRec192>(store, &qofDataRec192::upgrade);
  upgradePrintLayout(store);
  upgradeKind156(store);
  upgradePartSettings(store);
  upgradeRackSlots(store);
  upgradeRackEntries(store);
  upgradeModules(store);
  return true;
}

bool qofScoreRecords::readPartFile(qoStr path, qofData& store, qoStr magic) {
  if (!loadContainer(store, path, magic.text(), kPartKinds)) return false;
  upgradePartSettings(store);
  upgradeRackSlots(store);
  upgradeRackEntries(store);
  return true;
}

bool qofScoreRecords::readPrint(qoStr path, qofData& store) {
  if (!loadContainer(store, path, "QOMV-PRINT", kPrintKinds)) return false;
  upgradePrintLayout(store);
  return true;
}

bool qofScoreRecords::readWorkspace(qoStr path, qofData& store) {
  if (path.length() == 0) {
    qoaPath* paths = qoaPath::instance();
    if (!paths) {
      traceLog("E:%s:%d\n", kRecordsTag, 102);
      return false;
    }
    path = paths->defaultSoundEnvFile();
  }
  if (!loadContainer(store, path, "QOMV-DWS", kWorkspaceKinds)) return false;
  upgradeKind156(store);
  upgradeRackSlots(store);
  upgradeRackEntries(store);
  upgradeModules(store);
  return true;
}
