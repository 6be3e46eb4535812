#include "qof0600.h"

#include <new>

#include "qoTrace.h"
#include "qofData.h"
#include "qofPartRec.h"

static const char* const kPartsTag = "qof0600";
// A part line is read to this many bytes; the rest counts as a line.
static const int kPartLineSize = 1024;

bool qof0600::readPartSection(FILE* file, qofData& store) {
  qoDataRecordList& parts = store.lists[qofData::kPartList];
  qofPartRec60* conductor = new (std::nothrow) qofPartRec60();
  if (conductor) {
    conductor->partIndex = parts.count();
    conductor->name = "Conductor";
    conductor->partKind = 1;
    conductor->staffKind = 0;
    conductor->clef = 0;
    conductor->layout1 = 0;
    conductor->layout2 = 0;
  }
  if (!qofData::adopt(&parts, conductor)) {
    traceLog("E:%s:%d\n", kPartsTag, 1151);
    return false;
  }
  bool columnsSeen = false;
  // A first word outside the three kinds takes the kind of the part line
  // before it, or a normal part's when there is none.
  int kind = 2;
  while (readLongLine(file, kPartLineSize)) {
    const char* p = tab.readTabField(longLine);
    qoStr first = tab.text();
    if (first == "{" || first == "format") continue;
    if (first == "}") break;
    if (first == "head") {
      // The first "head" line names the columns.
      if (!columnsSeen) {
        columnsSeen = true;
        continue;
      }
      kind = 0;
    } else if (first == "normal") {
      kind = 2;
    } else if (first == "drum") {
      kind = 3;
    }
    qofPartRec60* r = new (std::nothrow) qofPartRec60();
    if (r) {
      r->partIndex = parts.count();
      r->partKind = kind;
      qoStr staff = nextTabText(&p);
      if (staff == "line1") {
        r->staffKind = 2;
      } else if (staff == "line5") {
        r->staffKind = 1;
      }
      r->option = nextTabNumber(&p);
      r->name = nextTabText(&p);
      r->midiPort = nextTabNumber(&p);
      r->midiChannel = nextTabNumber(&p);
      r->audioPort = nextTabNumber(&p);
      r->audioChannel = nextTabNumber(&p);
      // Empty layout fields keep the record's defaults.
      qoStr layout = nextTabText(&p);
      if (layout.length() > 0) r->layout1 = layout.toInt() / 8;
      layout = nextTabText(&p);
      if (layout.length() > 0) r->layout2 = (int)(((long long)layout.toInt() - 4) / 8);
    }
    if (!qofData::adopt(&parts, r)) {
      traceLog("E:%s:%d\n", kPartsTag, 1152);
      return false;
    }
  }
  return true;
}
