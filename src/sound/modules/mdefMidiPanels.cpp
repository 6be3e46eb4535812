/*
 * Rebuilds bank and program lists, the channel strip, pages, placed controls and commands from a
 * qoMemReader. A list reader takes a count, then fills and appends one object per record, and
 * nested records are read in place by the reader for their type. Stored positions become pointers
 * at the moment they are read, through m_definition, a segment found in it, or the parameters of a
 * bank or program item. The entries they point to must therefore be loaded before the records that
 * name them. Failures travel up as result codes, and an object whose read failed is not handed on.
 */
#include "mdefMidi.h"

#include <new>

#include "mdefCell.h"
#include "mdefChCommand.h"
#include "mdefChannelBinding.h"
#include "mdefDef.h"
#include "mdefFileFormat.h"
#include "mdefFixedControl.h"
#include "mdefInstBinding.h"
#include "mdefItemBinding.h"
#include "mdefLayoutEntry.h"
#include "mdefListItem.h"
#include "mdefListItemList.h"
#include "mdefListOps.h"
#include "mdefOutFormList.h"
#include "mdefSegment.h"
#include "mdefSetupBlock.h"
#include "mdefSysCommand.h"
#include "mdefValueBinding.h"
#include "mdefVarMsbLsbParamSet.h"
#include "mdefVarNoParamSet.h"
#include "mdefVarMsbLsbControl.h"
#include "mdefVarNoControl.h"
#include "qoMemReader.h"
#include "qoRect.h"
#include "qoTrace.h"

using namespace mdefFileFormat;

// Passed to traceLog and mdefListAppend as the tag of this code.
static const char* const kPanelsTag = "mdefMidi";

// The fewest bytes one record of each list takes: every text empty, every
// list empty, every reference absent. A page or an element of a kind this
// format does not know ends after its kind, so those lists count their
// least records by that.
static const int kPanBankListMinBytes = 5;
// The leading byte, the 2-byte number and the two bank bytes make 5; the empty name and the two
// empty nested lists take the other 7. These minimums follow the readers below, so adding or
// removing a field means changing the matching constant.
static const int kPanBankItemMinBytes = 12;
static const int kPanProgramListMinBytes = 5;
// Two less than a bank item, because a program item has no bank bytes.
static const int kPanProgramItemMinBytes = 10;
// One leading byte and four empty texts of one byte each.
static const int kPanListParamMinBytes = 5;
static const int kPanStripItemMinBytes = 5;
// The leading byte, an empty label, four 2-byte coordinates and the presence byte: 1 + 1 + 8 + 1 =
// 11.
static const int kPanCellMinBytes = 11;
// The leading byte, the code, six empty texts and three absent references of one byte each: 1 + 1
// + 6 + 3 = 11.
static const int kPanCommandMinBytes = 11;
static const int kPanCommandListMinBytes = 6;
static const int kPanStepMinBytes = 6;
static const int kPanPageMinBytes = 2;

// A parameter or an output form of the segment a record named before it:
// none when that segment is none or the position lies outside its list.
static mdefParam* panelsParamAt(const mdefSegment* segment, int position) {
  // The position counts within this one segment, so the same number names different parameters in
  // different segments.
  return segment ? segment->get(position) : nullptr;
}

static mdefOutForm* panelsOutFormAt(const mdefSegment* segment, int position) {
  return segment ? segment->outForms.get(position) : nullptr;
}

// The entries at stored positions of the definition being read; none
// without one. The position is always read first, so the reader stays in
// step with the file either way.
static mdefSegment* panelsSegmentAt(const mdefDef* definition, int scope, int position) {
  // The scope picks where the segment is looked up; a position has no meaning without it.
  return definition ? definition->segmentAt(scope, position) : nullptr;
}

static mdefTable* panelsTableAt(const mdefDef* definition, int position) {
  return definition ? definition->tableAt(position) : nullptr;
}

// Bank lists ----------------------------------------------------------------

int mdefMidi::readBankLists(qoMemReader& in, mdefVarMsbLsbParamList& list) {
  int count = 0;
  int result = readCount(in, false, kPanBankListMinBytes, &count);
  if (result != kDone) return result;
  // readEntries is given three steps: how to make an empty entry, how to fill it from the file,
  // and how to append it. The last one turns a null from append into false.
  return readEntries<mdefVarMsbLsbParamSet>(
      count, [] { return new (std::nothrow) mdefVarMsbLsbParamSet(); }, [&](mdefVarMsbLsbParamSet& e) { return readBankList(in, e); },
      [&](mdefVarMsbLsbParamSet* e) { return list.append(e) != nullptr; });
}

int mdefMidi::readBankList(qoMemReader& in, mdefVarMsbLsbParamSet& list) {
  in.readUInt8();
  list.name = readText(in);
  list.labels = readText(in);
  int count = 0;
  int result = readItemCount(in, false, kPanBankItemMinBytes, &count);
  for (int i = 0; result == kDone && i < count; ++i) {
    mdefVarMsbLsbType* item = new (std::nothrow) mdefVarMsbLsbType();
    // Items appended before this point stay in the list; the caller gets a partly filled list
    // together with the error.
    if (!item) return kNoMemory;
    result = readBankItem(in, *item);
    if (result != kDone) {
      // The item still belongs to this function when its read fails, so it is deleted here. Once
      // it has been passed to append it is not touched here again.
      delete item;
    } else if (!list.append(item)) {
      result = kNoMemory;
    }
  }
  return result;
}

int mdefMidi::readBankItem(qoMemReader& in, mdefVarMsbLsbType& item) {
  in.readUInt8();
  item.number = in.readUInt16();
  item.name = readText(in);
  item.msb = in.readUInt8();
  item.lsb = in.readUInt8();
  // Checked before the nested lists, so their counts are not read after a failure in the fixed
  // fields.
  int result = endOf(in);
  // The parameters must be read before the cells: a list control among the cells looks its
  // parameter up in this list by position and keeps the pointer. Replacing or removing entries of
  // item.items later would leave such controls pointing at nothing valid.
  if (result == kDone) result = readListParams(in, item.items);
  // The item's controls name its own parameters; they sit on no page, so
  // their segment references have no scope.
  if (result == kDone) result = readCells(in, item.layout, 0, &item.items);
  return result;
}

// Program lists -------------------------------------------------------------

int mdefMidi::readProgramLists(qoMemReader& in, mdefVarNoParamList& list) {
  int count = 0;
  int result = readCount(in, false, kPanProgramListMinBytes, &count);
  if (result != kDone) return result;
  return readEntries<mdefVarNoParamSet>(
      count, [] { return new (std::nothrow) mdefVarNoParamSet(); }, [&](mdefVarNoParamSet& e) { return readProgramList(in, e); },
      [&](mdefVarNoParamSet* e) { return list.append(e) != nullptr; });
}

int mdefMidi::readProgramList(qoMemReader& in, mdefVarNoParamSet& list) {
  in.readUInt8();
  list.name = readText(in);
  list.labels = readText(in);
  int count = 0;
  int result = readItemCount(in, false, kPanProgramItemMinBytes, &count);
  for (int i = 0; result == kDone && i < count; ++i) {
    mdefVarNoType* item = new (std::nothrow) mdefVarNoType();
    if (!item) return kNoMemory;
    result = readProgramItem(in, *item);
    if (result != kDone) {
      delete item;
    } else if (!list.append(item)) {
      result = kNoMemory;
    }
  }
  return result;
}

// Differs from a bank item in its fixed fields: the name comes before the number, and there are no
// bank bytes. The nested parameters and cells follow in the same order and depend on each other in
// the same way.
int mdefMidi::readProgramItem(qoMemReader& in, mdefVarNoType& item) {
  in.readUInt8();
  item.name = readText(in);  // the text before the number
  item.number = in.readUInt16();
  int result = endOf(in);
  if (result == kDone) result = readListParams(in, item.items);
  if (result == kDone) result = readCells(in, item.layout, 0, &item.items);
  return result;
}

int mdefMidi::readListParams(qoMemReader& in, mdefListItemList& list) {
  int count = 0;
  int result = readCount(in, false, kPanListParamMinBytes, &count);
  if (result != kDone) return result;
  return readEntries<mdefListItem>(
      count, [] { return new (std::nothrow) mdefListItem(); }, [&](mdefListItem& e) { return readListParam(in, e); },
      [&](mdefListItem* e) { return list.append(e) != nullptr; });
}

int mdefMidi::readListParam(qoMemReader& in, mdefListItem& param) {
  in.readUInt8();
  param.setName = readText(in);
  // The number is a text here, unlike the 2-byte numbers of the bank and program items.
  param.number = readText(in);
  param.label = readText(in);
  param.value = readText(in);
  return endOf(in);
}

// Channel strip and placed controls -----------------------------------------

int mdefMidi::readChStrip(qoMemReader& in, mdefLayoutList& list, int scope) {
  int count = 0;
  int result = readCount(in, false, kPanStripItemMinBytes, &count);
  for (int i = 0; result == kDone && i < count; ++i) {
    mdefLayoutEntry entry;
    result = readChStripItem(in, entry, scope);
    if (result != kDone) break;
    // appendNew takes the binding over, deleting it when it cannot keep it.
    mdefKind* binding = entry.binding;
    // Cleared before the call, so the local entry holds no pointer to a binding it has given away
    // when it goes out of scope.
    entry.binding = nullptr;
    if (!list.appendNew(entry.label, entry.width, binding)) result = kNoMemory;
  }
  return result;
}

int mdefMidi::readChStripItem(qoMemReader& in, mdefLayoutEntry& entry, int scope) {
  in.readUInt8();
  entry.label = readText(in);
  entry.width = in.readUInt16();
  // Any value but zero means that an element record follows. An entry without one, or with one of
  // an unknown kind, is still kept with its label and width and no binding.
  bool present = in.readUInt8() != 0;
  int result = endOf(in);
  // The strip's controls sit on no bank or program item.
  if (result == kDone && present) result = readElement(in, &entry.binding, scope, nullptr);
  return result;
}

// Works like readChStrip, but passes params on so that list controls can find their parameter. It
// is null for cells that sit directly on a page.
int mdefMidi::readCells(qoMemReader& in, mdefCellList& list, int scope, const mdefListItemList* params) {
  int count = 0;
  int result = readCount(in, false, kPanCellMinBytes, &count);
  for (int i = 0; result == kDone && i < count; ++i) {
    mdefCell cell;
    result = readCell(in, cell, scope, params);
    if (result != kDone) break;
    mdefKind* binding = cell.binding;
    cell.binding = nullptr;
    if (!list.appendNew(cell.label, &cell.rect, binding)) result = kNoMemory;
  }
  return result;
}

int mdefMidi::readCell(qoMemReader& in, mdefCell& cell, int scope, const mdefListItemList* params) {
  in.readUInt8();
  cell.label = readText(in);
  // Read into locals first because C++ does not fix the order in which arguments of a call are
  // evaluated; four reads inside the call to set could swap the coordinates.
  int x = in.readUInt16();
  int y = in.readUInt16();
  int width = in.readUInt16();
  int height = in.readUInt16();
  cell.rect.set(x, y, width, height);
  bool present = in.readUInt8() != 0;
  int result = endOf(in);
  if (result == kDone && present) {
    // readElement overwrites the pointer without deleting what it held, so an earlier binding is
    // released first.
    delete cell.binding;
    cell.binding = nullptr;
    result = readElement(in, &cell.binding, scope, params);
  }
  return result;
}

// Reads the kind and then the part that belongs to it. The caller's pointer is cleared at the
// start and set again only after a complete read, so it is null after an error and also after an
// unknown kind, which still counts as kDone.
int mdefMidi::readElement(qoMemReader& in, mdefKind** element, int scope, const mdefListItemList* params) {
  *element = nullptr;
  in.readUInt8();
  int kind = readElementKind(in.readUInt16());
  // Checked before the switch, so a kind taken from a failed read does not lead to an allocation.
  int result = endOf(in);
  if (result != kDone) return result;
  mdefKind* made = nullptr;
  // Just two kinds need context from the caller: a parameter control uses the scope to find its
  // segment, and a list control uses params to find its item.
  switch (kind) {
    case 1: {
      mdefChannelBinding* column = new (std::nothrow) mdefChannelBinding();
      // Set before the read so that the shared cleanup after the switch can delete the object. If
      // the allocation failed it is null, and deleting null does nothing.
      made = column;
      result = column ? readChannelColumn(in, *column) : kNoMemory;
      break;
    }
    case 2: {
      mdefInstBinding* selector = new (std::nothrow) mdefInstBinding();
      made = selector;
      result = selector ? readInstSelector(in, *selector) : kNoMemory;
      break;
    }
    case 3: {
      mdefValueBinding* control = new (std::nothrow) mdefValueBinding();
      made = control;
      result = control ? readParamControl(in, *control, scope) : kNoMemory;
      break;
    }
    case 4: {
      mdefItemBinding* control = new (std::nothrow) mdefItemBinding();
      made = control;
      result = control ? readListControl(in, *control, params) : kNoMemory;
      break;
    }
    default:
      // A kind this format does not know: no element, and nothing more of
      // it in the file.
      return kDone;
  }
  if (result != kDone) {
    // Deletes through the base class, which depends on mdefKind having a virtual destructor.
    delete made;
    return result;
  }
  *element = made;
  return kDone;
}

// The record is a single byte that still has to be consumed, or the next record would start one
// byte too early.
int mdefMidi::readChannelColumn(qoMemReader& in, mdefChannelBinding& /*column: holds nothing*/) {
  in.readUInt8();
  return endOf(in);
}

int mdefMidi::readInstSelector(qoMemReader& in, mdefInstBinding& selector) {
  in.readUInt8();
  // The file keeps copies of the three commands; they belong to no list of
  // the file, so the definition takes them once all three are read.
  mdefChCommand* commands[3] = {nullptr, nullptr, nullptr};
  int result = kDone;
  // The first failure ends the loop and the remaining slots stay null. An absent command also
  // leaves its slot null, but reading goes on.
  for (int i = 0; result == kDone && i < 3; ++i) result = readOptionalChCommand(in, &commands[i]);
  for (int i = 0; i < 3; ++i) {
    if (!commands[i]) continue;
    // Covers two cases: a failed read, where the commands read before it are dropped, and a
    // missing definition, where the bytes are consumed, the result stays kDone and the selector
    // ends up without commands.
    if (result != kDone || !m_definition) {
      // Without a definition to own it a copy would be lost: none.
      delete commands[i];
      commands[i] = nullptr;
    } else if (!mdefListAppend(m_definition->selectorCommands, commands[i], kPanelsTag)) {
      // With result changed, a later copy is deleted by the branch above, while copies already
      // appended stay with the definition.
      commands[i] = nullptr;
      result = kNoMemory;
    }
  }
  // The slots have a fixed order in the file: program change, bank MSB, bank LSB. The selector
  // only refers to these commands; the definition's list holds them.
  selector.pcCommand = commands[0];
  selector.bankMsbCommand = commands[1];
  selector.bankLsbCommand = commands[2];
  return result;
}

int mdefMidi::readParamControl(qoMemReader& in, mdefValueBinding& control, int scope) {
  in.readUInt8();
  control.controlType = readControlType(in.readUInt8());
  // The segment has to be set before the parameter here and the output form at the end of the
  // record, since both are positions within it. Without a segment both become null, yet their
  // references are still read.
  control.segment = panelsSegmentAt(m_definition, scope, readRef(in, false));
  control.param = panelsParamAt(control.segment, readRef(in, false));
  control.element = readText(in);
  control.low = readText(in);
  control.high = readText(in);
  control.offset1 = readText(in);
  control.offset2 = readText(in);
  control.table = panelsTableAt(m_definition, readRef(in, false));
  control.outForm = panelsOutFormAt(control.segment, readRef(in, false));
  return endOf(in);
}

int mdefMidi::readListControl(qoMemReader& in, mdefItemBinding& control, const mdefListItemList* params) {
  in.readUInt8();
  control.controlType = readControlType(in.readUInt8());
  // Read on its own line, not inside the conditional, so the reference is consumed even when
  // params is null. On a page or the strip the control therefore gets no item, but reading stays
  // in step.
  int position = readRef(in, false);
  control.item = params ? params->get(position) : nullptr;
  control.text = readText(in);
  control.low = readText(in);
  control.high = readText(in);
  control.offset1 = readText(in);
  control.offset2 = readText(in);
  control.table = panelsTableAt(m_definition, readRef(in, false));
  return endOf(in);
}

// Pages ---------------------------------------------------------------------

int mdefMidi::readPages(qoMemReader& in, mdefControlList& list) {
  int count = 0;
  int result = readCount(in, false, kPanPageMinBytes, &count);
  for (int i = 0; result == kDone && i < count; ++i) {
    mdefControlBase* page = nullptr;
    result = readPage(in, &page);
    // The page is non-null here, because readPage gives kDone only together with a finished page.
    if (result == kDone && !list.append(page)) result = kNoMemory;
  }
  return result;
}

// Reads the kind, creates the matching class, fills the fields common to the three kinds and then
// calls the reader for the rest. Unlike an unknown element kind, an unknown page kind is an error
// and ends the whole page list.
int mdefMidi::readPage(qoMemReader& in, mdefControlBase** page) {
  *page = nullptr;
  in.readUInt8();
  int kind = readPageKind(in.readUInt8());
  int result = endOf(in);
  if (result != kDone) return result;
  mdefControlBase* made = nullptr;
  if (kind == 1) made = new (std::nothrow) mdefFixedControl();
  else if (kind == 2) made = new (std::nothrow) mdefVarMsbLsbControl();
  else if (kind == 3) made = new (std::nothrow) mdefVarNoControl();
  else {
    traceLog("E:%s:%d\n", kPanelsTag, 12);
    return kUnknownPageRead;
  }
  if (!made) return kNoMemory;
  made->name = readText(in);
  // Must be set before the part readers run, because they use the page's scope to look up the
  // segments of selectors and controls.
  made->scope = readPageScope(in.readUInt8());
  made->extended = in.readUInt8();
  // Taken into a local so that the reference is consumed whether or not there is a definition.
  int tonePosition = readRef(in, false);
  made->tone = m_definition ? m_definition->toneAt(tonePosition) : nullptr;
  result = endOf(in);
  if (result == kDone) {
    // The static casts are valid because the same kind chose the class that was created above.
    if (kind == 1) result = readFixedPagePart(in, *static_cast<mdefFixedControl*>(made));
    else if (kind == 2) result = readBankPagePart(in, *static_cast<mdefVarMsbLsbControl*>(made));
    else result = readProgramPagePart(in, *static_cast<mdefVarNoControl*>(made));
  }
  if (result != kDone) {
    delete made;
    return result;
  }
  *page = made;
  return kDone;
}

int mdefMidi::readFixedPagePart(qoMemReader& in, mdefFixedControl& page) {
  // The part has a leading byte of its own, in addition to the one at the start of the page.
  in.readUInt8();
  int result = endOf(in);
  // A fixed page has no selector, so its cells follow at once. They get null for params because
  // list controls look up their item only within a bank or program item.
  if (result == kDone) result = readCells(in, page.layout, page.scope, nullptr);
  return result;
}

int mdefMidi::readBankPagePart(qoMemReader& in, mdefVarMsbLsbControl& page) {
  in.readUInt8();
  // Both positions are read before the definition is tested, so the selector starts at the right
  // byte with or without it.
  int setPosition = readRef(in, false);
  int mapPosition = readRef(in, false);
  int result = endOf(in);
  if (m_definition) {
    page.paramSet = m_definition->bankListAt(setPosition);
    page.segMap = m_definition->segMaps.get(mapPosition);
  }
  // The selector comes before the cells in the file. Its three pointers are written straight into
  // the page, which readPage deletes if a later step fails.
  if (result == kDone) result = readSelector(in, page.scope, &page.selectSegment, &page.selectParam, &page.selectBlock);
  if (result == kDone) result = readCells(in, page.layout, page.scope, nullptr);
  return result;
}

int mdefMidi::readProgramPagePart(qoMemReader& in, mdefVarNoControl& page) {
  in.readUInt8();
  int setPosition = readRef(in, false);
  int mapPosition = readRef(in, false);
  int result = endOf(in);
  if (m_definition) {
    // The one difference from a bank page: the position counts in the program lists, not in the
    // bank lists.
    page.paramSet = m_definition->programListAt(setPosition);
    page.segMap = m_definition->segMaps.get(mapPosition);
  }
  if (result == kDone) result = readSelector(in, page.scope, &page.selectSegment, &page.selectParam, &page.selectBlock);
  if (result == kDone) result = readCells(in, page.layout, page.scope, nullptr);
  return result;
}

// Reads three references: a segment in the page's scope, a parameter of that segment and a command
// list of the definition. Command lists must therefore be loaded before pages, or the last pointer
// stays null.
int mdefMidi::readSelector(qoMemReader& in, int scope, mdefSegment** segment, mdefParam** param,
                           mdefSetupBlock** block) {
  *segment = panelsSegmentAt(m_definition, scope, readRef(in, false));
  *param = panelsParamAt(*segment, readRef(in, false));
  int blockPosition = readRef(in, false);
  *block = m_definition ? m_definition->commandLists.get(blockPosition) : nullptr;
  return endOf(in);
}

// Commands ------------------------------------------------------------------

template <class Command>
int mdefMidi::readCommandFields(qoMemReader& in, Command& command, int scope) {
  // Shared by system and channel commands, which have the same fields after their code. The
  // caller's scope is what separates them: it decides where this segment is looked up.
  command.segment = panelsSegmentAt(m_definition, scope, readRef(in, false));
  command.param = panelsParamAt(command.segment, readRef(in, false));
  command.element = readText(in);
  command.low = readText(in);
  command.high = readText(in);
  command.offset1 = readText(in);
  command.offset2 = readText(in);
  command.label = readText(in);
  command.outForm = panelsOutFormAt(command.segment, readRef(in, false));
  return endOf(in);
}

// Handles the presence byte, the allocation and the cleanup once for both command types; the
// reader for the record itself comes in as a member function pointer. The caller's pointer is set
// only after a complete read.
template <class Command>
int mdefMidi::readOptionalCommand(qoMemReader& in, Command** command,
                                  int (mdefMidi::*read)(qoMemReader&, Command&)) {
  *command = nullptr;
  bool present = in.readUInt8() != 0;
  int result = endOf(in);
  // An absent command is one zero byte and returns kDone with a null pointer, so callers have to
  // test the pointer and not just the result.
  if (result != kDone || !present) return result;
  Command* made = new (std::nothrow) Command();
  if (!made) return noMemory();
  result = (this->*read)(in, *made);
  if (result != kDone) {
    delete made;
    return result;
  }
  *command = made;
  return kDone;
}

int mdefMidi::readSysCommands(qoMemReader& in, mdefSysCommandList& list) {
  int count = 0;
  int result = readCount(in, false, kPanCommandMinBytes, &count);
  if (result != kDone) return result;
  return readEntries<mdefSysCommand>(
      count, [] { return new (std::nothrow) mdefSysCommand(); }, [&](mdefSysCommand& e) { return readSysCommand(in, e); },
      [&](mdefSysCommand* e) { return list.append(e) != nullptr; });
}

// Fixes the record reader for the template, which deduces the command type from it and from the
// pointer.
int mdefMidi::readOptionalSysCommand(qoMemReader& in, mdefSysCommand** command) {
  return readOptionalCommand(in, command, &mdefMidi::readSysCommand);
}

int mdefMidi::readSysCommand(qoMemReader& in, mdefSysCommand& command) {
  in.readUInt8();
  // The stored byte is translated before it is kept, so command.id holds the code used in memory,
  // not the one in the file.
  command.id = readSysCommandCode(in.readUInt8());
  return readCommandFields(in, command, mdefDef::kScopeSys);
}

int mdefMidi::readChCommands(qoMemReader& in, mdefChCommandList& list) {
  int count = 0;
  int result = readCount(in, false, kPanCommandMinBytes, &count);
  if (result != kDone) return result;
  return readEntries<mdefChCommand>(
      count, [] { return new (std::nothrow) mdefChCommand(); }, [&](mdefChCommand& e) { return readChCommand(in, e); },
      [&](mdefChCommand* e) { return list.append(e) != nullptr; });
}

int mdefMidi::readOptionalChCommand(qoMemReader& in, mdefChCommand** command) {
  return readOptionalCommand(in, command, &mdefMidi::readChCommand);
}

// The channel counterpart of readSysCommand, with its own code table and segments looked up in the
// channel scope. readInstSelector uses it too, through readOptionalChCommand.
int mdefMidi::readChCommand(qoMemReader& in, mdefChCommand& command) {
  in.readUInt8();
  command.id = readChCommandCode(in.readUInt8());
  return readCommandFields(in, command, mdefDef::kScopeCh);
}

// Command lists -------------------------------------------------------------

int mdefMidi::readCommandLists(qoMemReader& in, mdefSetupBlockList& list) {
  int count = 0;
  int result = readCount(in, false, kPanCommandListMinBytes, &count);
  if (result != kDone) return result;
  return readEntries<mdefSetupBlock>(
      count, [] { return new (std::nothrow) mdefSetupBlock(); }, [&](mdefSetupBlock& e) { return readCommandList(in, e); },
      [&](mdefSetupBlock* e) { return list.append(e) != nullptr; });
}

int mdefMidi::readCommandList(qoMemReader& in, mdefSetupBlock& block) {
  in.readUInt8();
  // Must be stored before block.scope() is called below, since the scope follows from the section.
  block.kind = readCommandListSection(in.readUInt8());
  block.name = readText(in);
  block.text = readText(in);
  // The section decides where the commands' segments are: system for the
  // two system sections, channel for the four channel ones, none else.
  int scope = block.scope();
  int count = 0;
  int result = readItemCount(in, false, kPanStepMinBytes, &count);
  for (int i = 0; result == kDone && i < count; ++i) {
    mdefSetupStep* step = new (std::nothrow) mdefSetupStep();
    if (!step) return kNoMemory;
    // The scope is passed down because a step does not store it; the steps of one list share the
    // scope of their section.
    result = readCommand(in, *step, scope);
    if (result != kDone) {
      // Same ownership as for bank items: deleted here after a failed read, left alone once append
      // has been called.
      delete step;
    } else if (!block.append(step)) {
      result = kNoMemory;
    }
  }
  return result;
}

// A step has no code and no range texts, just a label, a value and three references. The segment
// is resolved first, so a step whose segment is missing also ends up without parameter and output
// form, while its texts are kept.
int mdefMidi::readCommand(qoMemReader& in, mdefSetupStep& step, int scope) {
  in.readUInt8();
  step.label = readText(in);
  step.value = readText(in);
  step.segment = panelsSegmentAt(m_definition, scope, readRef(in, false));
  step.param = panelsParamAt(step.segment, readRef(in, false));
  step.outForm = panelsOutFormAt(step.segment, readRef(in, false));
  return endOf(in);
}
