// The interface pages and the channel strip ("gui.txt"). Pages are laid
// out while they are read: each control line takes the next place of its
// row, so a control's rectangle depends only on the lines above it. Every
// name refers to what the earlier steps read; a name not found leaves its
// reference none and the control or page is still made.

#include <new>

#include "mdefChannelBinding.h"
#include "mdefCell.h"
#include "mdefCellList.h"
#include "mdefChCommandList.h"
#include "mdefControlList.h"
#include "mdefFixedControl.h"
#include "mdefInstBinding.h"
#include "mdefLayoutEntry.h"
#include "mdefLayoutList.h"
#include "mdefOutForm.h"
#include "mdefOutFormList.h"
#include "mdefParam.h"
#include "mdefSegMapList.h"
#include "mdefSegment.h"
#include "mdefSetupBlock.h"
#include "mdefSetupBlockList.h"
#include "mdefTableList.h"
#include "mdefToneList.h"
#include "mdefValueBinding.h"
#include "mdefVarMsbLsbControl.h"
#include "mdefVarMsbLsbParamList.h"
#include "mdefVarMsbLsbParamSet.h"
#include "mdefVarNoControl.h"
#include "mdefVarNoParamList.h"
#include "mdefVarNoParamSet.h"
#include "mdefWinBuild.h"
#include "qoRect.h"
#include "qoTextScan.h"
#include "qoTrace.h"

namespace {

// Placement of the controls on a page.
const int kGuiControlHeight = 40;
const int kGuiControlGap = 4;
const int kGuiRowHeight = 60;
const int kGuiTableRowHeight = 80;  // a row holding a control with a table
const int kGuiFixedPlaces = 9;      // places of a fixed page's row
const int kGuiFixedNext = 80;       // "next" without a number on a fixed page

// The words that place a control; 0 for any other word.
int guiControlWord(const qoStr& word) {
  return mdefValueBinding::controlTypeOfKeyword(word);
}

// What a channel page's header has before the columns every page has.
struct guiPageHead {
  mdefTone* tone = nullptr;
  unsigned char extended = 0;
  const char* rest = "";
};

// A variable page's selector, for either kind of variable page.
template <class Page>
void guiSetSelector(Page& page, mdefSegment* segment, mdefParam* param, mdefSetupBlock* block) {
  page.selectSegment = segment;
  page.selectParam = param;
  page.selectBlock = block;
}

}  // namespace

// The two columns of a channel page's header: the tone ("-" for every
// tone) and the effect flag. A system page has neither.
static guiPageHead guiReadPageHead(mdefWinBuild& builder, const char* rest, int scope) {
  guiPageHead head;
  head.rest = rest ? rest : "";
  if (scope != mdefDef::kScopeCh) return head;
  qoStr toneName;
  qoStr flag;
  head.rest = readTabField(readTabField(head.rest, &toneName), &flag);
  builder.dashToEmpty(toneName);
  head.tone = builder.definition.tones.findByName(toneName);
  head.extended = flag == "extend.fx" ? 1 : 0;
  return head;
}

bool mdefWinBuild::readGui(qoStr folder) {
  // A section's reader answers false only when memory runs out (logged);
  // the other sections are still read.
  readSections(folder + "\\gui.txt", [&](FILE* file, const qoStr& field, const char*, const char* rest) {
    qoStr line(rest);
    if (field == "sys.fix") {
      readFixedPage(file, line, mdefDef::kScopeSys, definition.sysPages);
    } else if (field == "sys.var.msb.lsb.0200") {
      readBankPage(file, line, mdefDef::kScopeSys, definition.sysPages, folder);
    } else if (field == "sys.var.no.0201") {
      readProgramPage(file, line, mdefDef::kScopeSys, definition.sysPages, folder);
    } else if (field == "ch.fix") {
      readFixedPage(file, line, mdefDef::kScopeCh, definition.chPages);
    } else if (field == "ch.var.msb.lsb.0200") {
      readBankPage(file, line, mdefDef::kScopeCh, definition.chPages, folder);
    } else if (field == "ch.var.no.0201") {
      readProgramPage(file, line, mdefDef::kScopeCh, definition.chPages, folder);
    } else if (field == "ch.list") {
      readChList(file);
    }
    return true;
  });
  return true;
}

bool mdefWinBuild::readChList(FILE* file) {
  char buf[1024];
  while (readLine(file, buf)) {
    const char* rest = nullptr;
    qoStr field = firstField(buf, &rest);
    if (field.length() == 0 || isComment(field) || field == "{") continue;
    if (field == "}") break;
    qoStr width;
    qoStr label;
    mdefKind* binding = nullptr;
    if (field == "ch" || field == "inst") {
      const bool channel = field == "ch";
      readTabField(readTabField(rest, &width), &label);
      dashToEmpty(width);
      if (width.length() == 0) width = channel ? "50" : "220";
      if (channel) {
        binding = new (std::nothrow) mdefChannelBinding();
      } else {
        binding = mdefInstBinding::fromChannelCommands(definition.chCommands);
      }
    } else if (int type = guiControlWord(field)) {
      bool hasTable = false;
      qoStr after = readControlWidth(rest, type, &width);
      binding = readControlDef(after, type, mdefDef::kScopeCh, &label, &hasTable);
    } else {
      continue;  // an unknown word
    }
    if (!binding) {
      traceLog("E:%s:%d\n", "mdefWinBuild", 2101);
      return false;
    }
    if (!definition.chStrip.appendNew(label, width.toInt(), binding)) return false;  // logged there
  }
  return true;
}

bool mdefWinBuild::readFixedPage(FILE* file, qoStr rest, int scope, mdefControlList& pages) {
  guiPageHead head = guiReadPageHead(*this, rest.text(), scope);
  qoStr unused;
  qoStr label;
  readTabField(readTabField(head.rest, &unused), &label);
  mdefFixedControl* page =
      static_cast<mdefFixedControl*>(pages.append(new (std::nothrow) mdefFixedControl(scope, head.tone, head.extended, label)));
  if (!page) {
    traceLog("E:%s:%d\n", "mdefWinBuild", 2102);
    return false;
  }
  return layoutFixedPage(file, scope, page->layout);
}

// The columns every variable page's header has after the channel columns.
struct guiVarHead {
  qoStr listName;
  qoStr label;
  mdefSegMap* segMap = nullptr;
};

static guiVarHead guiReadVarHead(mdefWinBuild& builder, const char* rest) {
  guiVarHead head;
  qoStr mapName;
  readTabField(readTabField(readTabField(rest, &head.listName), &head.label), &mapName);
  head.segMap = builder.definition.segMaps.findByName(mapName);
  return head;
}

// The bank or program list a variable page names: found by name, it takes
// the page's label too; otherwise a new one is made and loaded once. A new
// list is named and labelled here as well, so a list without its
// "list.txt" is still found by the next page that names it. None when
// memory runs out.
template <class Set, class Sets, class Load>
static Set* guiListOf(Sets& lists, const guiVarHead& var, Load load) {
  Set* list = lists.findByName(var.listName);
  if (list) {
    list->addDisplayName(var.label);
    return list;
  }
  list = lists.append(new (std::nothrow) Set(var.listName));
  if (!list) return nullptr;
  list->labels = var.label;
  load(*list);
  return list;
}

// A bank or program page: its header, its list found or loaded, the page
// appended and its lines laid out. code and code + 1 number the two
// failures of memory.
template <class Page, class Set, class Sets, class Load>
static bool guiReadVarPage(mdefWinBuild& builder, FILE* file, qoStr rest, int scope, mdefControlList& pages,
                           Sets& lists, int code, Load load) {
  guiPageHead head = guiReadPageHead(builder, rest.text(), scope);
  guiVarHead var = guiReadVarHead(builder, head.rest);
  Set* list = guiListOf<Set>(lists, var, [&](Set& made) { load(var, made); });
  if (!list) {
    traceLog("E:%s:%d\n", "mdefWinBuild", code);
    return false;
  }
  Page* page = static_cast<Page*>(
      pages.append(new (std::nothrow) Page(scope, head.tone, head.extended, var.label, list, var.segMap)));
  if (!page) {
    traceLog("E:%s:%d\n", "mdefWinBuild", code + 1);
    return false;
  }
  return builder.layoutVarPage(file, scope, page->layout, *page);
}

bool mdefWinBuild::readBankPage(FILE* file, qoStr rest, int scope, mdefControlList& pages, qoStr folder) {
  return guiReadVarPage<mdefVarMsbLsbControl, mdefVarMsbLsbParamSet>(
      *this, file, rest, scope, pages, definition.bankLists, 2103,
      [&](const guiVarHead& var, mdefVarMsbLsbParamSet& made) {
        readBankList(folder, var.listName, var.listName, var.label, made);
      });
}

bool mdefWinBuild::readProgramPage(FILE* file, qoStr rest, int scope, mdefControlList& pages, qoStr folder) {
  return guiReadVarPage<mdefVarNoControl, mdefVarNoParamSet>(
      *this, file, rest, scope, pages, definition.programLists, 2105,
      [&](const guiVarHead& var, mdefVarNoParamSet& made) {
        readProgramList(folder, var.listName, var.listName, var.label, made);
      });
}

// One control line, past its word: the cell at (x, y), 40 high, of the
// line's width. x moves past it; hasTable tells whether its values are
// named by a table. False when memory runs out (logged).
static bool guiPlaceControl(mdefWinBuild& builder, const char* rest, int type, int scope, mdefCellList& cells,
                            int& x, int y, bool& hasTable) {
  qoStr width;
  qoStr label;
  qoStr after = builder.readControlWidth(rest, type, &width);
  const int w = width.toInt();
  qoRect rect(x, y, w, kGuiControlHeight);
  mdefValueBinding* control = builder.readControlDef(after, type, scope, &label, &hasTable);
  if (!control) {
    traceLog("E:%s:%d\n", "mdefWinBuild", 2107);
    return false;
  }
  if (!cells.appendNew(label, &rect, control)) return false;  // logged there
  x += w + kGuiControlGap;
  return true;
}

bool mdefWinBuild::layoutFixedPage(FILE* file, int scope, mdefCellList& cells) {
  int x = 0;
  int y = 0;
  int rowHeight = kGuiRowHeight;
  int places = 0;
  bool hasTable = false;  // of the control read last on the page
  char buf[1024];
  while (readLine(file, buf)) {
    const char* rest = nullptr;
    qoStr field = firstField(buf, &rest);
    if (field.length() == 0 || isComment(field) || field == "{") continue;
    if (field == "}") break;
    if (field == "ret") {
      qoStr step;
      readTabField(rest, &step);
      places = 0;
      x = 0;
      y += step.length() > 0 ? step.toInt() : rowHeight;
      rowHeight = kGuiRowHeight;
      continue;
    }
    if (field == "next") {
      qoStr step;
      readTabField(rest, &step);
      dashToEmpty(step);
      x += step.length() > 0 ? step.toInt() : kGuiFixedNext;
      continue;
    }
    if (int type = guiControlWord(field)) {
      if (!guiPlaceControl(*this, rest, type, scope, cells, x, y, hasTable)) return false;
    }
    // Any other word takes a place of the row as well.
    if (hasTable) rowHeight = kGuiTableRowHeight;
    if (++places == kGuiFixedPlaces) {
      places = 0;
      x = 0;
      y += rowHeight;
      rowHeight = kGuiRowHeight;
    }
  }
  return true;
}

bool mdefWinBuild::layoutVarPage(FILE* file, int scope, mdefCellList& cells, mdefControlBase& page) {
  int x = 0;
  int y = 0;
  int rowHeight = kGuiRowHeight;
  bool hasTable = false;  // of the control read last on the page
  char buf[1024];
  while (readLine(file, buf)) {
    const char* rest = nullptr;
    qoStr field = firstField(buf, &rest);
    if (field.length() == 0 || isComment(field) || field == "{") continue;
    if (field == "}") break;
    if (field == "ret") {
      qoStr step;
      readTabField(rest, &step);
      x = 0;
      y += step.length() > 0 ? step.toInt() : rowHeight;
      rowHeight = kGuiRowHeight;
    } else if (field == "next") {
      // No default step here: an empty column or "-" adds nothing.
      qoStr step;
      readTabField(rest, &step);
      x += step.toInt();
    } else if (field == "select") {
      qoStr segmentKey;
      qoStr paramKey;
      qoStr listName;
      readTabField(readTabField(readTabField(rest, &segmentKey), &paramKey), &listName);
      mdefSegment* segment = findSegment(scope, segmentKey);
      mdefParam* param = findSegParam(segment, paramKey);
      mdefSetupBlock* block = definition.commandLists.findByName(listName);
      if (mdefVarMsbLsbControl* bank = dynamic_cast<mdefVarMsbLsbControl*>(&page)) {
        guiSetSelector(*bank, segment, param, block);
      } else if (mdefVarNoControl* program = dynamic_cast<mdefVarNoControl*>(&page)) {
        guiSetSelector(*program, segment, param, block);
      }
    } else if (int type = guiControlWord(field)) {
      if (!guiPlaceControl(*this, rest, type, scope, cells, x, y, hasTable)) return false;
    }
    // After a "ret" too: the row after a control with a table is as high.
    if (hasTable) rowHeight = kGuiTableRowHeight;
  }
  return true;
}

qoStr mdefWinBuild::readControlWidth(qoStr rest, int controlType, qoStr* width) {
  qoStr text;
  const char* after = readTabField(rest.text(), &text);
  dashToEmpty(text);
  if (text.length() == 0) text = controlType == 2 ? "180" : "80";
  if (width) *width = text;
  return qoStr(after);
}

mdefValueBinding* mdefWinBuild::readControlDef(qoStr rest, int controlType, int scope, qoStr* label,
                                               bool* hasTable) {
  qoStr segmentKey, paramKey, tableName, value1, value2, value3, value4, option, caption;
  const char* p = rest.text();
  p = readTabField(p, &segmentKey);
  p = readTabField(p, &paramKey);
  p = readTabField(p, &tableName);
  p = readTabField(p, &value1);
  p = readTabField(p, &value2);
  p = readTabField(p, &value3);
  p = readTabField(p, &value4);
  p = readTabField(p, &option);
  readTabField(p, &caption);
  dashToEmpty(option);
  dashToEmpty(caption);

  mdefTable* table = definition.tables.findByName(tableName);
  mdefSegment* segment = findSegment(scope, segmentKey);
  mdefParam* param = findSegParam(segment, paramKey);
  mdefOutForm* message = segment ? segment->outForms.findByName(paramKey) : nullptr;
  if (caption.length() == 0) caption = param ? param->label : paramKey;
  if (label) *label = caption;
  if (hasTable) *hasTable = table != nullptr;
  mdefValueBinding* control = new (std::nothrow)
      mdefValueBinding(controlType, segment, param, message, option, value1, value2, value3, value4, table);
  if (!control) traceLog("E:%s:%d\n", "mdefWinBuild", 2108);
  return control;
}

int mdefWinBuild::controlTypeCode(qoStr word) {
  // "sw" 3, "knob" 1, "fade" 2; "table" and every other word a knob.
  int type = mdefValueBinding::controlTypeOfKeyword(word);
  return type != 0 ? type : 1;
}
