#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

#include "mdefCellList.h"
#include "mdefItemBinding.h"
#include "mdefListItem.h"
#include "mdefListItemList.h"
#include "mdefTableList.h"
#include "mdefWinBuild.h"
#include "qoRect.h"
#include "qoTextScan.h"
#include "qoTrace.h"

// The columns of one control-file line by meaning; the bank and program
// files write them in different orders.
struct controlsLine {
  qoStr number;
  qoStr low;
  qoStr high;
  qoStr base;
  qoStr offset1;
  qoStr offset2;
  qoStr type;
  qoStr label;
  qoStr table;
};

// The controls of one file fill a grid of 80 x 40 cells, 84 apart, nine a
// row; a row that holds a control with a table is 80 high so the table's
// caption fits.
struct controlsGrid {
  int x = 0;
  int y = 0;
  int rowHeight = 60;
  int count = 0;

  qoRect place(bool hasTable) {
    qoRect rect(x, y, 80, 40);
    if (hasTable) rowHeight = 80;
    if (++count < 9) {
      x += 84;
    } else {
      count = 0;
      x = 0;
      y += rowHeight;
      rowHeight = 60;
    }
    return rect;
  }
};

// "5" gives "05", "5=2" gives "05.2"; an empty part after "=" counts as
// none ("5=" gives "05").
static qoStr controlsNumberText(qoStr field) {
  const char* text = field.text();
  const char* sep = strchr(text, '=');
  if (!sep || !sep[1]) return strFormat("%02d", atoi(text));
  return strFormat("%02d.%d", atoi(text), atoi(sep + 1));
}

// Reads the file after its header line; read fills one line's columns and
// answers false for a line that is skipped. False only when an entry cannot
// be made (logged).
template <class ReadColumns>
static bool controlsReadFile(mdefWinBuild& build, qoStr path, qoStr listName, mdefListItemList& params,
                             mdefCellList& cells, ReadColumns read) {
  FILE* file = fopen(path.text(), "r");
  if (!file) return true;  // the item simply has no controls
  char buf[1024];
  mdefWinBuild::readLine(file, buf);  // header
  controlsGrid grid;
  bool made = true;
  while (made && mdefWinBuild::readLine(file, buf)) {
    controlsLine line;
    if (!read(skipTabs(buf), line)) continue;
    int value = line.base.toInt() + build.offsetValue(line.offset1) + build.offsetValue(line.offset2);
    mdefListItem* param = params.append(new (std::nothrow) mdefListItem(
        listName, controlsNumberText(line.number), line.label, strFormat("%d", value)));
    mdefItemBinding* control = param ? new (std::nothrow) mdefItemBinding() : nullptr;
    if (!control) {
      traceLog("E:%s:%d\n", "mdefWinBuild", 2501);
      made = false;
      break;
    }
    control->controlType = build.controlTypeCode(line.type);
    control->item = param;
    control->low = line.low;
    control->high = line.high;
    control->offset1 = line.offset1;
    control->offset2 = line.offset2;
    control->table = build.definition.tables.findByName(line.table);
    qoRect rect = grid.place(control->table != nullptr);
    if (!cells.appendNew(param->label, &rect, control)) {
      traceLog("E:%s:%d\n", "mdefWinBuild", 2502);
      made = false;
    }
  }
  fclose(file);
  return made;
}

bool mdefWinBuild::readBankControls(qoStr path, qoStr listName, mdefListItemList& params, mdefCellList& cells) {
  // Every line counts, a blank one included: it makes a parameter "00".
  return controlsReadFile(*this, path, listName, params, cells, [](const char* p, controlsLine& line) {
    qoStr unused;
    p = readTabField(p, &line.number);
    p = readTabField(p, &line.low);
    p = readTabField(p, &line.high);
    p = readTabField(p, &line.base);
    p = readTabField(p, &line.offset1);
    p = readTabField(p, &unused);
    p = readTabField(p, &line.type);
    p = readTabField(p, &line.label);
    readTabField(p, &line.table);
    return true;
  });
}

bool mdefWinBuild::readProgramControls(qoStr path, qoStr listName, mdefListItemList& params, mdefCellList& cells) {
  return controlsReadFile(*this, path, listName, params, cells, [](const char* p, controlsLine& line) {
    if (*p == '/') return false;  // comment
    p = readTabField(p, &line.type);
    if (line.type.length() == 0) return false;  // blank
    qoStr unused;
    p = readTabField(p, &line.number);
    p = readTabField(p, &line.label);
    p = readTabField(p, &line.table);
    p = readTabField(p, &unused);
    p = readTabField(p, &line.low);
    p = readTabField(p, &line.high);
    p = readTabField(p, &line.base);
    p = readTabField(p, &line.offset1);
    readTabField(p, &line.offset2);
    return true;
  });
}

int mdefWinBuild::offsetValue(qoStr word) {
  if (word == "ofs.n") return 64;
  if (word == "ofs.n2") return 8192;
  if (word == "ofs.n4") return 32768;
  return word.toInt();
}
